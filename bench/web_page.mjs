// The web page in headless Chromium against a fresh game server: the load to the first drawn
// frame (five fresh loads, milliseconds from navigation; target under 1500) and the frames per
// second of a running race (target 60).
//   node bench/web_page.mjs [SERVER_EXE=build/release/marrowind-server] [WEB_ROOT=build/web]
// Needs scripts/web-build.sh --tests (the page and the test folder's npm packages).
import path from 'node:path';
import { GamePage, launchBrowser, sleep, startServer, tempDir } from '../tests/web/web_harness.mjs';

const exe = process.argv[2] || 'build/release/marrowind-server';
const root = path.resolve(process.argv[3] || 'build/web');
const dir = tempDir('marrowind-bench-');
const server = await startServer(exe, root, dir, { interval: 60, firstRaceIn: 25 });
const browser = await launchBrowser(dir);
try {
  const loads = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 800, height: 600 });
    const g = new GamePage(page);
    await g.open(server.origin);
    loads.push((await g.state()).firstFrameMs);
    await context.close();
  }
  loads.sort((a, b) => a - b);
  console.log(`load to first frame: median ${loads[2].toFixed(0)} ms ` +
              `(${loads.map((ms) => ms.toFixed(0)).join(', ')})`);

  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  const g = new GamePage(page);
  await g.open(server.origin);
  await g.tap('LoginGuest');
  await g.waitShown('RaceScene/MainInterface/BetButton', 30000);
  await g.waitFor('Countdown', (o) => !o.found || !o.active, 'the race to start', 60000);
  await sleep(1000);
  const before = (await g.state()).frames;
  const start = Date.now();
  await sleep(5000);
  const frames = (await g.state()).frames - before;
  console.log(`running race: ${(frames * 1000 / (Date.now() - start)).toFixed(1)} frames per second`);
} finally {
  await browser.close();
  server.stop();
}
