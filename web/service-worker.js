// The page's service worker: it keeps the page and every file it needs in a cache of the build's
// own version, so that the game starts, and continues its saved progress, with no network at all.
// scripts/web/pack-page.py fills in the version and each file with the SHA-256 digest of the
// build's copy; a file that arrives otherwise (a server holding a newer build already) fails the
// install, which the browser tries again later, so a cache never mixes two builds.
//
// A new build brings a new worker, which caches the new files and then waits while a page of the
// old version runs: the page tells the player, and once the game has saved it asks the new worker
// to take over ('activate') and reloads (index.html).
'use strict';

const VERSION = '__VERSION__';
const FILES = '__FILES__';
const PREFIX = 'timber-isles-';
const CACHE = PREFIX + VERSION;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(name) {
  // The browser's HTTP cache may answer (the page has just downloaded these), after asking the
  // server whether its copy is still the one it has.
  const response = await fetch(new Request(name, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const body = await response.clone().arrayBuffer();
  const sha256 = hex(await crypto.subtle.digest('SHA-256', body));
  if (sha256 !== FILES[name]) throw new Error(`${name}: not the file of build ${VERSION}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const names = Object.keys(FILES);
    const responses = await Promise.all(names.map(fetchChecked));
    await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

// The cache first; what it does not hold (nothing the game needs) from the network. Every page
// of the scope is the game's page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const scope = new URL(self.registration.scope);
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = request.mode === 'navigate' ? 'index.html' : url.pathname.slice(scope.pathname.length);
  if (!(name in FILES)) return;
  event.respondWith((async () => {
    const cached = await caches.match(name, { cacheName: CACHE });
    return cached || fetch(request);
  })());
});
