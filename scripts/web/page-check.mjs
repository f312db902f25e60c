// Serves the page on 127.0.0.1, opens it in headless Chromium, lets the game run and writes a
// screenshot: for looking at the page on a desktop and on a phone, and for the loading and frame
// figures.
//
//   node scripts/web/page-check.mjs [PAGE_DIR] [SCREENSHOT.png] [--view VIEW[,VIEW...]] [--seconds N]
//                                   [--megabits N [--latency MS]]
//
// VIEW: desktop, phone (3 pixels to a CSS pixel), phone2 (2) or phone-landscape; several views are
// looked at one after the other in one run, each in a fresh browser, their screenshots named after
// them. --megabits throttles the network until the first frame, as DevTools does.
// Prints one JSON line a view: the time to the first frame and the bytes the network brought by
// then, the frames drawn, the frame rate over the last two seconds, the game's own time per frame,
// the canvas's size and the share of it the scene is drawn at. Exits 1 when the page stops with an
// error.
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser, serveFolder, sleep } from './devtools.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const positional = [];
const options = { view: 'desktop', seconds: 6, megabits: 0, latencyMs: 0 };
for (let i = 2; i < process.argv.length; i++) {
  const arg = process.argv[i];
  if (arg === '--view') options.view = process.argv[++i];
  else if (arg === '--seconds') options.seconds = Number(process.argv[++i]);
  else if (arg === '--megabits') options.megabits = Number(process.argv[++i]);
  else if (arg === '--latency') options.latencyMs = Number(process.argv[++i]);
  else positional.push(arg);
}
const [pageDir = join(repo, 'build-web', 'page'), screenshot = join(repo, 'build-web', 'page.png')] = positional;
const views = {
  desktop: { width: 1280, height: 720, scale: 1, mobile: false },
  phone: { width: 390, height: 844, scale: 3, mobile: true },
  phone2: { width: 390, height: 844, scale: 2, mobile: true },
  'phone-landscape': { width: 844, height: 390, scale: 3, mobile: true },
};
const chosen = options.view.split(',');
for (const name of chosen) {
  if (!views[name]) {
    console.error(`page-check: --view is one or more of ${Object.keys(views).join(', ')}, with commas between`);
    process.exit(2);
  }
}

// One view in a browser of its own (nothing kept from an earlier visit): its figures.
async function look(server, name, shot) {
  const view = views[name];
  const browser = new Browser();
  try {
    const page = await browser.newPage();
    if (view.mobile) {
      await page.emulatePhone(view);
    } else {
      await page.send('Emulation.setDeviceMetricsOverride', { width: view.width, height: view.height, deviceScaleFactor: 1, mobile: false });
    }
    await page.send('Network.enable');
    if (options.megabits > 0) await page.throttle({ megabits: options.megabits, latencyMs: options.latencyMs });
    await page.navigate(server.url);
    await page.waitFor('window.timber.firstFrameAt !== null', 300000, 'the first frame');
    const wireBytes = [...page.network.values()].filter((r) => r.done).reduce((sum, r) => sum + r.bytes, 0);
    await page.throttle();
    await sleep(Math.max(0, options.seconds * 1000 - 2000));
    const before = await page.evaluate('window.timber.frames');
    const t0 = Date.now();
    await sleep(2000);
    const timber = await page.evaluate('window.timber');
    const canvas = await page.evaluate('[canvas.width, canvas.height]');
    writeFileSync(shot, await page.screenshot());
    const crash = page.crash();
    return {
      ok: !crash,
      view: name,
      firstFrameMs: Math.round(timber.firstFrameAt - timber.startedAt),
      wireBytesToFirstFrame: wireBytes,
      frames: timber.frames,
      framesPerSecond: Math.round(((timber.frames - before) * 10000) / (Date.now() - t0)) / 10,
      frameMs: Math.round(timber.frameMs * 100) / 100,
      canvas,
      sceneScale: timber.resolutionScale,
      screenshot: shot,
      crash,
      console: page.console.slice(-12).map((l) => l.text),
    };
  } finally {
    await browser.close();
  }
}

const server = await serveFolder(pageDir);
let ok = true;
try {
  for (const name of chosen) {
    const shot = chosen.length > 1 ? screenshot.replace(/\.png$/, '') + `-${name}.png` : screenshot;
    const figures = await look(server, name, shot);
    ok = ok && figures.ok;
    console.log(JSON.stringify(figures));
  }
} catch (error) {
  console.error('page-check: ' + error.message);
  ok = false;
} finally {
  await server.close();
}
process.exit(ok ? 0 : 1);
