// Headless Chromium driven through its DevTools protocol over a pipe, so nothing but Node.js and
// Debian's chromium is needed; and a static file server on 127.0.0.1 for the page. Used by the
// page check (scripts/web/page-check.mjs) and the page's tests (tests/web/).
import { spawn } from 'node:child_process';
import { createReadStream, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm', // streaming compilation wants this type
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Serves `folder` on a free port of 127.0.0.1; resolves to { url, close }.
export function serveFolder(root) {
  const folder = resolve(root);
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    let size;
    try {
      size = file.startsWith(folder) ? statSync(file).size : -1;
    } catch {
      size = -1;
    }
    if (size < 0) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': contentTypes[extname(file)] || 'application/octet-stream',
      'Content-Length': size,
      'Cache-Control': 'no-store',
    });
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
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
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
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

  // The value of a JavaScript expression in the page (promises are awaited).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Waits until `expression` is truthy in the page; its value, or an error after `timeoutMs`.
  // While the page loads, what the expression reads may not be there yet: that counts as false.
  async waitFor(expression, timeoutMs, what = expression) {
    const started = Date.now();
    let lastError = null;
    while (Date.now() - started < timeoutMs) {
      try {
        const value = await this.evaluate(expression);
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
