// Starts the game server with a web root and Debian's Chromium, and drives the game's page:
// objects are found by name through the page's object query, then tapped, clicked and typed at
// with the browser's own input events.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function parseArgs(argv, names) {
  const out = {};
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!names.includes(key) || i + 1 >= argv.length) {
      throw new Error(`usage: --${names.join(' DIR --')} DIR (got ${argv[i]})`);
    }
    out[key] = argv[i + 1];
  }
  for (const n of names) if (!out[n]) throw new Error(`--${n} is required`);
  return out;
}

// A fresh server with its own database in dir, serving webRoot. The first race starts
// firstRaceIn seconds after the start (the server clock is set so), the next ones every
// interval seconds.
export async function startServer(exe, webRoot, dir, { interval = 60, firstRaceIn = 45 } = {}) {
  const now = Math.floor(Date.now() / 1000);
  const offset = (((interval - firstRaceIn - (now % interval)) % interval) + interval) % interval;
  const portFile = path.join(dir, 'port');
  const log = fs.openSync(path.join(dir, 'server.log'), 'w');
  const child = spawn(exe, ['--db', path.join(dir, 'server.db'), '--outbox', path.join(dir, 'outbox'),
                            '--port', '0', '--port-file', portFile, '--web-root', webRoot,
                            '--race-interval', String(interval), '--clock-offset', String(offset)],
                      { stdio: ['ignore', log, log] });
  for (let i = 0; i < 200 && !fs.existsSync(portFile); ++i) {
    if (child.exitCode !== null) break;
    await sleep(50);
  }
  const port = fs.existsSync(portFile) ? fs.readFileSync(portFile, 'utf8').trim() : '';
  if (!port) {
    child.kill();
    throw new Error('the server did not start:\n' + fs.readFileSync(path.join(dir, 'server.log'), 'utf8'));
  }
  return { child, origin: `http://127.0.0.1:${port}`, stop: () => child.kill('SIGTERM') };
}

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('chromium is not on PATH (scripts/install-deps.sh installs it)');
}

export async function launchBrowser(dir) {
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    userDataDir: fs.mkdtempSync(path.join(dir, 'profile-')),
  });
}

export function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// One page of the game, with what the game logs kept for a failure's report.
export class GamePage {
  constructor(page, { touch = false } = {}) {
    this.page = page;
    this.touch = touch;
    this.log = [];
    page.on('console', (m) => this.log.push(m.text()));
    page.on('pageerror', (e) => this.log.push('page error: ' + e.message));
  }

  async open(url) {
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.marrowind && window.marrowind.frames > 0,
                                    { timeout: 30000 });
  }

  state() {
    return this.page.evaluate(() => window.marrowind);
  }

  query(name) {
    return this.page.evaluate((n) => (window.Module && Module.marrowindQuery
                                        ? Module.marrowindQuery(n) : null), name);
  }

  // Polls until check(query(name)) holds; fails with the game's last log lines.
  async waitFor(name, check, what, timeoutMs = 20000) {
    const end = Date.now() + timeoutMs;
    let last = null;
    while (Date.now() < end) {
      last = await this.query(name);
      if (last && check(last)) return last;
      await sleep(100);
    }
    throw new Error(`timed out waiting for ${what} (${name}: ${JSON.stringify(last)})\n` +
                    this.log.slice(-25).join('\n'));
  }

  waitShown(name, timeoutMs) {
    return this.waitFor(name, (o) => o.found && o.active, `${name} to be shown`, timeoutMs);
  }

  // Taps (or clicks) the centre of the shown object, in CSS pixels.
  async tap(name) {
    const o = await this.waitShown(name);
    const ratio = await this.page.evaluate(() => window.devicePixelRatio);
    const x = o.x / ratio;
    const y = o.y / ratio;
    if (this.touch) await this.page.touchscreen.tap(x, y);
    else await this.page.mouse.click(x, y);
    return o;
  }

  async shot(dir, name) {
    fs.mkdirSync(dir, { recursive: true });
    const file = path.join(dir, name + '.png');
    await this.page.screenshot({ path: file });
    return file;
  }
}
