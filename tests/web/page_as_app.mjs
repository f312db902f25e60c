// The browser build as a web app, in headless Chromium on a phone: what the page downloads before
// its first frame is small once compressed (each file gzip -9 counted) and goes out compressed,
// the loading bar counts every byte the game waits for, the page draws at no more than two pixels
// to a CSS pixel, Chromium finds it installable, its icons are the sizes the manifest says, the
// settings' fullscreen toggle goes fullscreen on the tap that presses it, a new build waits for a
// save and then takes over, and the page plays inside a portal's <iframe> without scrolling or
// selecting the portal's page, and stops when hidden.
//
//   node tests/web/page_as_app.mjs PAGE_DIR OUTPUT_DIR
//
// Writes OUTPUT_DIR/page-in-a-frame.png and page-update-waiting.png and prints one JSON line of
// figures. Exits 77 (skipped)
// when Chromium is not installed.
import { spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser, serveFolder, sleep } from '../../scripts/web/devtools.mjs';

const [pageDir, outputDir] = process.argv.slice(2);
if (!pageDir || !outputDir) {
  console.error('usage: node tests/web/page_as_app.mjs PAGE_DIR OUTPUT_DIR');
  process.exit(2);
}
if (spawnSync(process.env.CHROMIUM || 'chromium', ['--version']).status !== 0) {
  console.log('SKIPPED: chromium is not installed (scripts/web/setup.sh installs it)');
  process.exit(77);
}
const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// What a web game portal asks of a game's first download.
const FIRST_DOWNLOAD_BYTES = 2.5e6;

const figures = {};
const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  return condition;
}
const state = (page, options) => page.evaluate('JSON.parse(Module.UTF8ToString(Module._timber_page_state()))', options);
const onTheScreen = '(() => { const s = JSON.parse(Module.UTF8ToString(Module._timber_page_state())); return s && s.Joystick; })()';
// And free to take a finger: no advert over it.
const onScreen = '(() => { const s = JSON.parse(Module.UTF8ToString(Module._timber_page_state())); return s && s.Joystick && !s.FullScreenAd; })()';

async function tap(page, at) {
  const point = { x: at[0], y: at[1] };
  await page.touch('touchStart', [point]);
  await sleep(80);
  await page.touch('touchEnd', []);
}

// The first visit: what it downloads, how the loading bar counts, how finely it draws, whether
// Chromium would install it.
async function firstVisit(browser, server) {
  const page = await browser.newPage();
  await page.send('Network.enable');
  await page.emulatePhone({ scale: 3 });
  await page.navigate(server.url);
  await page.waitFor('window.timber.firstFrameAt !== null', 60000, 'the first frame');
  const firstFrameAt = Date.now();
  const before = [...page.network.values()].filter((r) => r.done && r.finishedAt <= firstFrameAt && r.url.startsWith('http'));
  const paths = [...new Set(before.map((r) => new URL(r.url).pathname))];
  figures.firstFrameFiles = paths;
  figures.firstFrameWireBytes = before.reduce((sum, r) => sum + r.bytes, 0);
  figures.firstFrameGzipBytes = paths.reduce((sum, path) => {
    const file = join(pageDir, path.endsWith('/') ? path + 'index.html' : path);
    // gzip's own -9: Node's zlib at level 9 packs these files a tenth larger.
    return sum + spawnSync('gzip', ['-9', '-c', file], { maxBuffer: 1 << 28 }).stdout.length;
  }, 0);
  check(paths.includes('/timber-isles.wasm') && paths.includes('/timber-isles.data'), `the game's files come before its first frame (${paths})`);
  check(figures.firstFrameGzipBytes <= FIRST_DOWNLOAD_BYTES,
        `the first frame waits for ${figures.firstFrameGzipBytes} bytes gzip -9, at most ${FIRST_DOWNLOAD_BYTES}`);
  check(figures.firstFrameWireBytes < figures.firstFrameGzipBytes, `and they come compressed (${figures.firstFrameWireBytes} bytes on the wire)`);
  const missing = server.requests.filter((r) => r.status === 404).map((r) => r.path);
  check(missing.length === 0, `nothing the page asks for is missing (${missing})`);

  const bar = await page.evaluate('({ width: document.querySelector("#bar > div").style.width, files: Object.keys(build.files) })');
  check(bar.width === '100%', `the loading bar was full at the first frame (${bar.width})`);
  check(['timber-isles.js', 'timber-isles.wasm', 'timber-isles.data'].every((f) => bar.files.includes(f)), `the bar counts ${bar.files}`);

  const density = await page.evaluate('canvas.width / canvas.getBoundingClientRect().width');
  figures.pixelsPerCssPixel = Math.round(density * 100) / 100;
  check(Math.abs(density - 2) < 0.02, `a phone at three pixels to a CSS pixel is drawn at two (${figures.pixelsPerCssPixel})`);

  await page.waitFor('navigator.serviceWorker.ready.then((r) => !!r.active)', 30000, 'the service worker');
  const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, `Chromium finds the page installable (${JSON.stringify(installabilityErrors)})`);
  const icons = await page.evaluate(`(async () => {
    const manifest = await (await fetch('manifest.webmanifest')).json();
    const sizes = [];
    for (const icon of manifest.icons) {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      sizes.push({ declared: icon.sizes, purpose: icon.purpose, drawn: bitmap.width + 'x' + bitmap.height });
    }
    return { sizes, display: manifest.display, start: manifest.start_url };
  })()`);
  check(icons.sizes.every((i) => i.declared === i.drawn) && icons.sizes.some((i) => i.purpose === 'maskable'),
        `the manifest's icons are the sizes it says, one maskable (${JSON.stringify(icons.sizes)})`);
  return page;
}

// The settings' toggle turns fullscreen on with the tap that presses it, and off again.
async function fullscreenOnTheFirstTap(page) {
  await page.waitFor(onScreen, 60000, 'the game on the screen, no advert over it');
  const offer = await page.waitFor('JSON.parse(Module.UTF8ToString(Module._timber_page_state())).Buttons.Cancel', 8000, 'an offer')
    .catch(() => null);
  if (offer) await tap(page, offer);
  const gear = (await state(page)).Buttons.Settings;
  if (!check(gear, 'the Settings button on the screen')) return;
  await tap(page, gear);
  const toggle = await page.waitFor('JSON.parse(Module.UTF8ToString(Module._timber_page_state())).Buttons.Fullscreen', 5000, 'the fullscreen toggle')
    .catch(() => null);
  if (!check(toggle, 'the settings show the fullscreen toggle')) return;
  await tap(page, toggle);
  const on = await page.waitFor('document.fullscreenElement !== null', 3000, 'fullscreen').then(() => true, () => false);
  check(on, 'one tap on the fullscreen toggle goes fullscreen');
  await sleep(300);
  await tap(page, (await state(page)).Buttons.Fullscreen);
  const off = await page.waitFor('document.fullscreenElement === null', 3000, 'back in the page').then(() => true, () => false);
  check(off, 'and the next tap leaves it');
}

// A second build of the page in `dir`, as a new release would bring (its page changed).
function buildAgain(dir) {
  const web = mkdtempSync(join(tmpdir(), 'timber-web-'));
  cpSync(join(repo, 'web'), web, { recursive: true });
  writeFileSync(join(web, 'index.html'), readFileSync(join(web, 'index.html'), 'utf8') + '<!-- the next release -->\n');
  const packed = spawnSync('/usr/bin/python3', [join(repo, 'scripts', 'web', 'pack-page.py'), web, dir], { encoding: 'utf8' });
  rmSync(web, { recursive: true, force: true });
  if (packed.status !== 0) throw new Error('pack-page.py: ' + packed.stderr);
  return /"version": "([0-9a-f]+)"/.exec(readFileSync(join(dir, 'index.html'), 'utf8'))[1];
}

// A page kept by the service worker meets a new build: it says so, waits for the game's save,
// and reloads into the new version, whose cache replaces the old one.
async function update(browser, page, dir) {
  const old = await page.evaluate('window.timber.version');
  await page.send('Page.bringToFront');
  await page.reload();
  await page.waitFor(onTheScreen, 60000, 'the game again, from the service worker');
  check(await page.evaluate('!!navigator.serviceWorker.controller'), 'a reload is served by the service worker');
  const next = buildAgain(dir);
  await page.waitFor('!!window.timber.serviceWorker', 30000, 'the service worker registered again');
  await page.evaluate('window.timber.serviceWorker.update()');
  await page.waitFor('window.timber.updateWaiting', 30000, 'the new version waiting').catch((error) => check(false, error.message));
  check(await page.evaluate('!document.getElementById("notice").classList.contains("hidden")'), 'the page says a new version is ready');
  writeFileSync(join(outputDir, 'page-update-waiting.png'), await page.screenshot());
  check(await page.evaluate('window.timber.version') === old, 'and keeps playing the old one until the game saves');
  // Switching away saves the game, and the update may go ahead.
  const other = await browser.newPage();
  await other.send('Page.bringToFront');
  await page.waitFor(`window.timber && window.timber.version === ${JSON.stringify(next)}`, 30000, 'the new version after the save')
    .catch((error) => check(false, error.message));
  await page.send('Page.bringToFront');
  await other.send('Target.closeTarget', { targetId: other.targetId });
  await page.waitFor(onTheScreen, 60000, 'the game of the new version').catch((error) => check(false, error.message));
  const caches = await page.evaluate('caches.keys()');
  check(caches.length === 1 && caches[0] === 'timber-isles-' + next, `the new version's cache replaces the old (${caches})`);
}

// A portal's page on another origin, taller than the screen, with the game in a frame.
async function inAFrame(browser, server) {
  const host = mkdtempSync(join(tmpdir(), 'timber-portal-'));
  writeFileSync(join(host, 'index.html'), `<!doctype html><meta name="viewport" content="width=device-width">
    <body style="margin:0"><p>A game portal</p>
    <iframe src="${server.url}" allow="fullscreen" style="width:390px;height:640px;border:0"></iframe>
    <div style="height:3000px">More games</div></body>`);
  const portal = await serveFolder(host);
  try {
    const page = await browser.newPage();
    await page.emulatePhone({ scale: 2 });
    // Another port: another origin, as a portal is, in the same process (which the test can reach).
    await page.navigate(portal.url);
    let frameId = null;
    for (let i = 0; i < 200 && !frameId; i++) {
      const { frameTree } = await page.send('Page.getFrameTree');
      const child = frameTree.childFrames?.[0]?.frame;
      if (child && page.contexts.has(child.id)) frameId = child.id;
      else await sleep(100);
    }
    if (!frameId) throw new Error('no game frame in the portal');
    const inFrame = { frameId };
    await page.waitFor(onScreen, 60000, 'the game in the frame', inFrame);
    const offset = await page.evaluate('(() => { const r = document.querySelector("iframe").getBoundingClientRect(); return [r.left, r.top]; })()');
    const before = await state(page, inFrame);
    const [x, y, radius] = before.Joystick;
    await page.drag({ x: offset[0] + x, y: offset[1] + y }, { x: offset[0] + x, y: offset[1] + y - radius * 0.8 }, { steps: 6, holdMs: 700 });
    await page.send('Input.dispatchMouseEvent', { type: 'mouseWheel', x: offset[0] + 200, y: offset[1] + 300, deltaX: 0, deltaY: 600 });
    await page.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: offset[0] + 200, y: offset[1] + 300, button: 'left', clickCount: 2 });
    await page.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: offset[0] + 200, y: offset[1] + 300, button: 'left', clickCount: 2 });
    await sleep(400);
    const after = await state(page, inFrame);
    figures.walkedInAFrame = Math.round((after.Avatar[2] - before.Avatar[2]) * 100) / 100;
    check(after.Avatar[2] - before.Avatar[2] > 0.5, `a finger on the stick walks the avatar inside the frame (moved ${figures.walkedInAFrame})`);
    check(await page.evaluate('window.scrollY') === 0, `the portal's page does not scroll under the game (${await page.evaluate('window.scrollY')})`);
    const selected = await page.evaluate('document.getSelection().toString()', inFrame);
    check(selected === '', `nothing of the game gets selected (${JSON.stringify(selected)})`);
    writeFileSync(join(outputDir, 'page-in-a-frame.png'), await page.screenshot());

    const other = await browser.newPage();
    await other.send('Page.bringToFront');
    await page.waitFor('document.visibilityState === "hidden"', 5000, 'the frame hidden', inFrame);
    const hiddenAt = await page.evaluate('window.timber.frames', inFrame);
    await sleep(600);
    check(await page.evaluate('window.timber.frames', inFrame) === hiddenAt, 'a hidden frame draws no frames');
    await other.send('Target.closeTarget', { targetId: other.targetId });
    const crash = page.crash();
    check(!crash, `no error in the frame${crash ? ': ' + crash : ''}`);
    // Its game shares the game page's storage and worker (one site): it goes before the update.
    await page.send('Target.closeTarget', { targetId: page.targetId });
  } finally {
    await portal.close();
    rmSync(host, { recursive: true, force: true });
  }
}

mkdirSync(outputDir, { recursive: true });
// The update rewrites the page: it plays from a copy.
const copy = mkdtempSync(join(tmpdir(), 'timber-page-'));
cpSync(pageDir, copy, { recursive: true });
const server = await serveFolder(copy);
const browser = new Browser();
let page = null;
try {
  page = await firstVisit(browser, server);
  await fullscreenOnTheFirstTap(page);
  await inAFrame(browser, server);
  await update(browser, page, copy);
  const crash = page.crash();
  check(!crash, `no error in the page${crash ? ': ' + crash : ''}`);
} catch (error) {
  failures.push(error.message);
} finally {
  await browser.close();
  await server.close();
  rmSync(copy, { recursive: true, force: true });
}
console.log(JSON.stringify(figures));
if (failures.length) {
  for (const failure of failures) console.error('FAILED: ' + failure);
  if (page) console.error('Last console lines:\n' + page.console.slice(-25).map((l) => `  ${l.level}: ${l.text}`).join('\n'));
  process.exit(1);
}
console.log('page as an app: all checks passed');
