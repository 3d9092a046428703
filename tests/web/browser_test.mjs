// The web build in Debian's headless Chromium against the real game server, as a new player:
// the sign-in screen, PLAY AS GUEST, a Win bet through the betting panel, the race under way,
// a reload that keeps the player signed in with the same cash (the data folder lives in the
// browser's store), on a phone-shaped touch screen an e-mail typed right after the tap on its
// field keeping every character, and with the server gone after the page loaded, the retry box.
// Screenshots go to --out (800x600 and 390x844).
//   node browser_test.mjs --server EXE --web-root DIR --out DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { GamePage, launchBrowser, parseArgs, sleep, startServer, tempDir } from './web_harness.mjs';

const args = parseArgs(process.argv.slice(2), ['server', 'web-root', 'out']);
const out = args.out;
fs.rmSync(out, { recursive: true, force: true });

const kPanel = 'BettingUI/BettingPanel/Panel/';
const kStake = 'BettingUI/BetAmountPanel/Panel/';
const kBox = 'Popups/GameMessage/Panel/';
const cash = (o) => Number(String(o.text).replace(/<[^>]*>/g, '').replace(/[^0-9-]/g, ''));

async function desktop(browser, origin) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
  const g = new GamePage(page);
  try {
    await g.open(origin);
    await g.waitShown('LoginGuest');
    await g.shot(out, '800x600-01-signin');

    await g.tap('LoginGuest');
    await g.waitShown('RaceScene/MainInterface/BetButton', 30000);
    // The server's clock puts the first start well ahead: the race shown takes bets.
    const countdown = await g.waitFor('CountdownText', (o) => /^Jump in \d+ seconds$/.test(o.text),
                                      'the countdown');
    const secondsLeft = Number(countdown.text.match(/\d+/)[0]);
    assert.ok(secondsLeft >= 15, `only ${secondsLeft} s left to bet`);
    await sleep(1500);  // the scene's fade-in
    const startCash = cash(await g.waitShown('CashText'));
    assert.ok(startCash > 0, 'a new guest has cash');
    await g.shot(out, '800x600-02-race-screen');

    // A Win bet on box 1 through the panel, with the stake typed.
    await g.tap('RaceScene/MainInterface/BetButton');
    await g.waitShown('BettingUI/BettingPanel');
    await sleep(700);
    await g.tap(kPanel + 'BetTypes/Win');
    await g.tap(kPanel + 'Rows/Viewport/Content/Row1');
    await g.shot(out, '800x600-03-win-picked');
    await g.tap(kPanel + 'ButtonBar/Bet');
    await g.waitShown('BettingUI/BetAmountPanel');
    await sleep(500);
    await g.tap(kStake + 'FieldRow/Field');
    for (let i = 0; i < 10; ++i) await page.keyboard.press('Backspace');
    await page.keyboard.type('20');
    await g.waitFor(kStake + 'FieldRow/Field', (o) => o.field === '20', 'the stake 20');
    const savesBefore = (await g.state()).saves;
    await g.tap(kStake + 'Confirm');
    await g.waitFor(kBox + 'HeaderBand/Header', (o) => o.active && o.text === '<b>Bet Placed</b>',
                    'the bet confirmation');
    await sleep(400);
    await g.shot(out, '800x600-04-bet-placed');
    await g.tap(kBox + 'Buttons/Button1');
    const betCash = cash(await g.waitFor('CashText', (o) => cash(o) === startCash - 20,
                                         'the stake taken from the cash'));
    // The player file with the bet reaches the browser's store.
    await page.waitForFunction((n) => window.marrowind.saves > n, { timeout: 10000 }, savesBefore);

    // Back to the race view; the race runs: the countdown is hidden while the hounds are out.
    await g.tap(kPanel + 'HeaderBand/Close');
    await g.waitFor('BettingUI/BettingPanel', (o) => !o.found || !o.active, 'the panel to close');
    await g.waitFor('Countdown', (o) => !o.found || !o.active, 'the race to start', 90000);
    await sleep(4000);
    await g.shot(out, '800x600-05-race-under-way');

    // A reload: the same guest, signed in by its stored session, with the same cash.
    await page.reload();
    await page.waitForFunction(() => window.marrowind && window.marrowind.frames > 0,
                               { timeout: 30000 });
    await g.waitShown('RaceScene/MainInterface/BetButton', 30000);
    const reloadedCash = cash(await g.waitFor('CashText', (o) => o.active && cash(o) > 0,
                                              'the cash after the reload'));
    assert.equal(reloadedCash, betCash, 'the cash after the reload');
    await sleep(1500);
    await g.shot(out, '800x600-06-after-reload');

    // The window turned into a phone's shape: the canvas follows it.
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2 });
    await g.waitFor('CashText', (o) => o.screenWidth === 780 && o.screenHeight === 1688,
                    'the canvas at 390x844 and pixel ratio 2');
    await sleep(800);
    await g.shot(out, '390x844-03-race-screen');
  } catch (e) {
    await g.shot(out, 'failure-desktop').catch(() => {});
    throw e;
  }
}

async function phone(browser, origin) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                           hasTouch: true });
  const g = new GamePage(page, { touch: true });
  try {
    await g.open(origin);
    await g.waitShown('LoginGuest');
    await g.shot(out, '390x844-01-signin');
    await g.tap('LoginAccount');
    await g.waitShown('AuthUI/LoginPanel/Panel/Email');
    await sleep(500);
    // Typed at once after the tap, as a person with a password manager or a fast thumb does.
    // (puppeteer types '+' and '-' as keypad keys, for which Chromium makes no keypress.)
    const email = 'rex.bolt_7@example.com';
    // The keys follow the finger's lift at once, before the game's next frame has seen the tap.
    const field = await g.waitShown('AuthUI/LoginPanel/Panel/Email');
    await page.touchscreen.touchStart(field.x / 3, field.y / 3);
    await Promise.all([page.touchscreen.touchEnd(), page.keyboard.type(email)]);
    await g.waitFor('AuthUI/LoginPanel/Panel/Email', (o) => o.field === email, 'every typed character',
                    3000);
    await g.shot(out, '390x844-02-email-typed');
  } catch (e) {
    await g.shot(out, 'failure-phone').catch(() => {});
    throw e;
  } finally {
    await context.close();
  }
}

// The page loaded, then the server gone: a guest sign-in says so and offers RETRY.
async function serverDown(browser) {
  const downDir = tempDir('marrowind-web-down-');
  const down = await startServer(args.server, path.resolve(args['web-root']), downDir);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 800, height: 600 });
  const g = new GamePage(page);
  try {
    await g.open(down.origin);
    await g.waitShown('LoginGuest');
    down.stop();
    await sleep(300);
    await g.tap('LoginGuest');
    // The sign-in's own box, or the request layer's retry box: both offer RETRY.
    await g.waitFor(kBox + 'Content/Body',
                    (o) => o.active && /cannot be reached|requires a working internet/.test(o.text),
                    'the unreachable-server box', 40000);
    const retry = await g.waitShown(kBox + 'Buttons/Button1/Label');
    assert.equal(retry.text, '<b>RETRY</b>');
    await sleep(400);
    await g.shot(out, '800x600-07-server-down');
  } catch (e) {
    await g.shot(out, 'failure-server-down').catch(() => {});
    throw e;
  } finally {
    down.stop();
    await context.close();
    fs.rmSync(downDir, { recursive: true, force: true });
  }
}

const dir = tempDir('marrowind-web-');
// The first start a good minute ahead leaves a slow machine time to sign in and bet.
const server = await startServer(args.server, path.resolve(args['web-root']), dir,
                                 { interval: 90, firstRaceIn: 75 });
let browser;
let failed = false;
try {
  browser = await launchBrowser(dir);
  for (const [name, run] of [['phone', phone], ['desktop', desktop], ['server down', serverDown]]) {
    try {
      await run(browser, server.origin);
      console.log(`ok - ${name}`);
    } catch (e) {
      failed = true;
      console.log(`not ok - ${name}\n${e.stack || e}`);
    }
  }
} finally {
  if (browser) await browser.close();
  server.stop();
  if (failed) console.log('server log:\n' + fs.readFileSync(path.join(dir, 'server.log'), 'utf8').slice(-3000));
  fs.rmSync(dir, { recursive: true, force: true });
}
console.log(`screenshots in ${out}`);
process.exit(failed ? 1 : 0);
