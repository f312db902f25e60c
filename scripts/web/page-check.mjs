// Serves the page on 127.0.0.1, opens it in headless Chromium, lets the game run and writes a
// screenshot: for looking at the page on a desktop and on a phone, and for the loading and frame
// figures.
//
//   node scripts/web/page-check.mjs [PAGE_DIR] [SCREENSHOT.png] [--view desktop|phone|phone-landscape]
//                                   [--seconds N]
//
// Prints one JSON line: the time to the first frame, the frames drawn, the frame rate over the
// last two seconds and the game's own time per frame. Exits 1 when the page stops with an error.
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser, serveFolder, sleep } from './devtools.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const positional = [];
const options = { view: 'desktop', seconds: 6 };
for (let i = 2; i < process.argv.length; i++) {
  const arg = process.argv[i];
  if (arg === '--view') options.view = process.argv[++i];
  else if (arg === '--seconds') options.seconds = Number(process.argv[++i]);
  else positional.push(arg);
}
const [pageDir = join(repo, 'build-web', 'page'), screenshot = join(repo, 'build-web', `page-${options.view}.png`)] = positional;
const views = {
  desktop: { width: 1280, height: 720, scale: 1, mobile: false },
  phone: { width: 390, height: 844, scale: 3, mobile: true },
  'phone-landscape': { width: 844, height: 390, scale: 3, mobile: true },
};
const view = views[options.view];
if (!view) {
  console.error(`page-check: --view is one of ${Object.keys(views).join(', ')}`);
  process.exit(2);
}

const server = await serveFolder(pageDir);
const browser = new Browser();
let ok = false;
try {
  const page = await browser.newPage();
  if (view.mobile) {
    await page.emulatePhone(view);
  } else {
    await page.send('Emulation.setDeviceMetricsOverride', { width: view.width, height: view.height, deviceScaleFactor: 1, mobile: false });
  }
  await page.navigate(server.url);
  await page.waitFor('window.timber.firstFrameAt !== null', 90000, 'the first frame');
  await sleep(Math.max(0, options.seconds * 1000 - 2000));
  const before = await page.evaluate('window.timber.frames');
  const t0 = Date.now();
  await sleep(2000);
  const timber = await page.evaluate('window.timber');
  writeFileSync(screenshot, await page.screenshot());
  const crash = page.crash();
  ok = !crash;
  console.log(JSON.stringify({
    ok,
    view: options.view,
    firstFrameMs: Math.round(timber.firstFrameAt - timber.startedAt),
    frames: timber.frames,
    framesPerSecond: Math.round(((timber.frames - before) * 10000) / (Date.now() - t0)) / 10,
    frameMs: Math.round(timber.frameMs * 100) / 100,
    screenshot,
    crash,
    console: page.console.slice(-12).map((l) => l.text),
  }));
} catch (error) {
  console.error('page-check: ' + error.message);
} finally {
  await browser.close();
  await server.close();
}
process.exit(ok ? 0 : 1);
