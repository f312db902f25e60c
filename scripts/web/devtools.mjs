// Headless Chromium driven through its DevTools protocol over a pipe, so nothing but Node.js and
// Debian's chromium is needed; and a static file server on 127.0.0.1 for the page. Used by the
// page check (scripts/web/page-check.mjs) and the page's tests (tests/web/).
import { spawn } from 'node:child_process';
import { createReadStream, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm', // streaming compilation wants this type
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};
// The copies scripts/web/pack-page.py made, best first.
const encodings = [['br', '.br'], ['gzip', '.gz']];

function sizeOf(file) {
  try {
    const stat = statSync(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

// Serves `folder` on 127.0.0.1 (on `port`, or a free one); resolves to { url, close, requests }.
// A file goes out as its compressed copy where the browser takes that encoding; the browser may
// keep what it got, and asks again each time whether it still holds (the service worker's
// install is answered from there). `requests` lists every path asked for, and the bytes sent.
export function serveFolder(root, { port = 0, log = false } = {}) {
  const folder = resolve(root);
  const requests = [];
  const server = createServer((request, response) => {
    let path;
    try {
      path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    const stat = file.startsWith(folder + sep) ? sizeOf(file) : null;
    if (!stat) {
      requests.push({ path, status: 404, bytes: 0 });
      if (log) console.log(`404 ${path}`);
      response.writeHead(404).end();
      return;
    }
    const accepted = String(request.headers['accept-encoding'] || '');
    let sent = { file, stat, encoding: null };
    for (const [encoding, suffix] of encodings) {
      const copy = sizeOf(file + suffix);
      if (copy && new RegExp(`\\b${encoding}\\b`).test(accepted)) {
        sent = { file: file + suffix, stat: copy, encoding };
        break;
      }
    }
    const tag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${sent.encoding ? '-' + sent.encoding : ''}"`;
    const headers = {
      'Content-Type': contentTypes[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: tag,
      Vary: 'Accept-Encoding',
    };
    if (request.headers['if-none-match'] === tag) {
      requests.push({ path, status: 304, bytes: 0 });
      response.writeHead(304, headers).end();
      return;
    }
    if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
    headers['Content-Length'] = sent.stat.size;
    requests.push({ path, status: 200, bytes: sent.stat.size, encoding: sent.encoding });
    if (log) console.log(`200 ${path} ${sent.stat.size} bytes${sent.encoding ? ' ' + sent.encoding : ''}`);
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else createReadStream(sent.file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections?.();
        }),
      });
    });
  });
}

// One headless Chromium with a profile of its own (kept across reloads, removed on close).
export class Browser {
  constructor({ windowSize = '1280,720', extraFlags = [] } = {}) {
    this.profile = mkdtempSync(join(tmpdir(), 'timber-chromium-'));
    const flags = [
      '--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--window-size=${windowSize}`, `--user-data-dir=${this.profile}`, '--remote-debugging-pipe',
      ...extraFlags, 'about:blank',
    ];
    // Chromium's sandbox does not start for root; a developer's own account keeps it.
    if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
    this.process = spawn(process.env.CHROMIUM || 'chromium', flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.process.stderr.resume();
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffered = '';
    this.process.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.receive(message);
      }
    });
    this.exited = new Promise((resolve) => this.process.once('exit', resolve));
  }

  receive(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.process.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  // A new tab, attached.
  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    return page;
  }

  // Asks Chromium to quit, so it is done with its profile before the profile goes.
  async close() {
    const quit = this.send('Browser.close').catch(() => {});
    if ((await Promise.race([this.exited.then(() => true), sleep(5000)])) !== true) {
      this.process.kill('SIGKILL');
      await this.exited;
    }
    await quit;
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}

// One tab: its console lines, uncaught exceptions, and the calls the tests make.
export class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.console = [];
    // The default JavaScript context of each frame (the page's and its frames'), by frame id.
    this.contexts = new Map();
    // What the network brought, by request: its address and the bytes that came over the wire.
    this.network = new Map();
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.executionContextCreated') {
        const context = message.params.context;
        if (context.auxData?.isDefault) this.contexts.set(context.auxData.frameId, context.id);
      } else if (message.method === 'Network.requestWillBeSent') {
        this.network.set(message.params.requestId, { url: message.params.request.url, at: Date.now(), bytes: 0, done: false });
      } else if (message.method === 'Network.loadingFinished') {
        const request = this.network.get(message.params.requestId);
        if (request) Object.assign(request, { bytes: message.params.encodedDataLength, done: true, finishedAt: Date.now() });
      } else if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        this.console.push({ level: message.params.type, text });
      } else if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        this.console.push({ level: 'exception', text: details.exception?.description ?? details.text });
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // The value of a JavaScript expression in the page, or in one of its frames (promises are awaited).
  async evaluate(expression, { frameId } = {}) {
    const contextId = frameId ? this.contexts.get(frameId) : undefined;
    if (frameId && !contextId) throw new Error(`no JavaScript in frame ${frameId} yet`);
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true, contextId,
    });
    if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Waits until `expression` is truthy in the page; its value, or an error after `timeoutMs`.
  // While the page loads, what the expression reads may not be there yet: that counts as false.
  async waitFor(expression, timeoutMs, what = expression, options = {}) {
    const started = Date.now();
    let lastError = null;
    while (Date.now() - started < timeoutMs) {
      try {
        const value = await this.evaluate(expression, options);
        if (value) return value;
        lastError = null;
      } catch (error) {
        lastError = error;
      }
      const crash = this.crash();
      if (crash) throw new Error(`${what}: the page stopped: ${crash}`);
      await sleep(50);
    }
    throw new Error(`${what}: not within ${timeoutMs} ms${lastError ? ' (' + lastError.message + ')' : ''}`);
  }

  // The first uncaught exception, or the page's own crash notice; null while all is well.
  crash() {
    const line = this.console.find((l) => l.level === 'exception' || l.text.includes('Timber Isles stopped'));
    return line ? line.text : null;
  }

  async navigate(url) {
    await this.send('Page.navigate', { url });
  }

  // The network as a player's: `offline`, or `megabits` a second down (a quarter of that up)
  // with `latencyMs` to each answer; with no arguments, the machine's own.
  async throttle({ offline = false, megabits = 0, latencyMs = 0 } = {}) {
    await this.send('Network.enable');
    const bytesPerSecond = megabits > 0 ? (megabits * 1e6) / 8 : -1;
    await this.send('Network.emulateNetworkConditions', {
      offline, latency: latencyMs, downloadThroughput: bytesPerSecond,
      uploadThroughput: bytesPerSecond > 0 ? bytesPerSecond / 4 : -1,
    });
  }

  // Resolves once the new document is there (the old one answers until it goes).
  async reload() {
    await this.evaluate('window.beforeTheReload = true');
    await this.send('Page.reload', { ignoreCache: false });
    await this.waitFor('window.beforeTheReload === undefined', 30000, 'the reloaded document');
  }

  // A phone held upright (or, with width and height swapped, turned), touch and all.
  async emulatePhone({ width = 390, height = 844, scale = 3 } = {}) {
    await this.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: scale, mobile: true,
      screenOrientation: width < height ? { type: 'portraitPrimary', angle: 0 } : { type: 'landscapePrimary', angle: 90 },
    });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  // Touch points: [{ x, y, id }] in CSS pixels.
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // A finger put down at `from`, slid to `to` in `steps` moves, held for `holdMs`, lifted.
  async drag(from, to, { steps = 8, holdMs = 0 } = {}) {
    await this.touch('touchStart', [from]);
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
      await sleep(16);
    }
    if (holdMs > 0) await sleep(holdMs);
    await this.touch('touchEnd', []);
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }
}
