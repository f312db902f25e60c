// Opens the page in headless Chromium through the DevTools protocol (over a pipe, so nothing
// but Node.js and Chromium is needed), waits for the game's frames, and writes a screenshot.
//
//   node scripts/web/page-check.mjs URL SCREENSHOT.png [FRAMES]
//
// Prints one JSON line: the time to the first frame, the frames counted and the frame rate
// over the last seconds. Exits 1 when the page draws fewer frames or stops with an error.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [url, screenshot, framesWanted = '120'] = process.argv.slice(2);
if (!url || !screenshot) {
  console.error('usage: node scripts/web/page-check.mjs URL SCREENSHOT.png [FRAMES]');
  process.exit(2);
}
const timeoutMs = 90000;

const profile = mkdtempSync(join(tmpdir(), 'timber-chromium-'));
const flags = [
  '--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--window-size=1280,720', `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank',
];
// Chromium's sandbox does not start for root; a developer's own account keeps it.
if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
const browser = spawn(process.env.CHROMIUM || 'chromium', flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
const toBrowser = browser.stdio[3];
const fromBrowser = browser.stdio[4];

let nextId = 1;
const pending = new Map();
const consoleLines = [];
let buffered = '';
fromBrowser.on('data', (chunk) => {
  buffered += chunk.toString('utf8');
  let end;
  while ((end = buffered.indexOf('\0')) >= 0) {
    const message = JSON.parse(buffered.slice(0, end));
    buffered = buffered.slice(end + 1);
    if (message.id && pending.has(message.id)) {
      const { resolve, reject } = pending.get(message.id);
      pending.delete(message.id);
      message.error ? reject(new Error(message.error.message)) : resolve(message.result);
    } else if (message.method === 'Runtime.consoleAPICalled') {
      consoleLines.push(message.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
    } else if (message.method === 'Runtime.exceptionThrown') {
      consoleLines.push('exception: ' + message.params.exceptionDetails.exception?.description);
    }
  }
});

function send(method, params = {}, sessionId) {
  const id = nextId++;
  toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const page = (method, params) => send(method, params, sessionId);
  await page('Runtime.enable');
  await page('Page.enable');
  await page('Page.navigate', { url });
  const evaluate = async (expression) => (await page('Runtime.evaluate', { expression, returnByValue: true })).result.value;

  const started = Date.now();
  let state = null;
  while (Date.now() - started < timeoutMs) {
    state = await evaluate('window.timber && JSON.stringify(window.timber)');
    state = state ? JSON.parse(state) : null;
    if (state && state.frames >= Number(framesWanted)) break;
    if (consoleLines.some((line) => line.startsWith('exception:') || line.includes('Timber Isles stopped'))) break;
    await sleep(100);
  }
  // The frame rate over two seconds of play.
  const before = state ? state.frames : 0;
  const t0 = Date.now();
  await sleep(2000);
  const after = JSON.parse(await evaluate('JSON.stringify(window.timber)'));
  const fps = ((after.frames - before) * 1000) / (Date.now() - t0);

  const shot = await page('Page.captureScreenshot', { format: 'png' });
  writeFileSync(screenshot, Buffer.from(shot.data, 'base64'));
  const crashed = consoleLines.some((line) => line.startsWith('exception:') || line.includes('Timber Isles stopped'));
  const ok = !crashed && after.firstFrameAt !== null && after.frames >= Number(framesWanted);
  console.log(JSON.stringify({
    ok,
    firstFrameMs: after.firstFrameAt === null ? null : Math.round(after.firstFrameAt - after.startedAt),
    frames: after.frames,
    framesPerSecond: Math.round(fps * 10) / 10,
    frameMs: Math.round(after.frameMs * 100) / 100,
    console: consoleLines.slice(-20),
  }));
  return ok;
}

let ok = false;
try {
  ok = await main();
} catch (error) {
  console.error('page-check: ' + error.message);
} finally {
  browser.kill();
  await sleep(200);
  rmSync(profile, { recursive: true, force: true });
}
process.exit(ok ? 0 : 1);
