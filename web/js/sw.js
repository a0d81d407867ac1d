// The site's service worker (not one of the page's modules: web/assemble.py
// writes it at the site's root as sw.js, with the list of the site's files
// and a version made of their content). It keeps every file of the site (the
// page, its hashed script, style and module, the 2020 data set and every
// entry's slice of the UN's files) in a cache of that version, so that a
// second visit runs every option without a network: a file is served from
// the cache first, a page (a navigation) from the network first, and from
// the kept index.html when there is none. A new build brings a new worker,
// whose cache replaces the old one.

const VERSION = 'unbuilt';
const FILES = [];
const PREFIX = 'populokinetoscope-';
const CACHE = PREFIX + VERSION;
// Files fetched at once while the cache is filled.
const AT_ONCE = 6;

// The site's address of a file of the list (relative to the worker).
const address = (name) => new URL(name, self.registration ? self.registration.scope : self.location.href).href;

// Fills the cache with every file of the site; fails (and the worker is not
// installed) when one of them cannot be had.
async function fill() {
  const cache = await caches.open(CACHE);
  const left = [...FILES];
  async function next() {
    while (left.length > 0) {
      const name = left.shift();
      // Past the browser's own cache: it may hold a file of an earlier build.
      const response = await fetch(new Request(address(name), { cache: 'no-cache' }));
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      await cache.put(address(name), response);
    }
  }
  await Promise.all(Array.from({ length: AT_ONCE }, next));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

// The caches of earlier builds go once this one is active.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function answer(request) {
  const cache = await caches.open(CACHE);
  if (request.mode === 'navigate') {
    try {
      return await fetch(request);
    } catch (error) {
      // No network: the kept page (index.html?program=... included).
      const kept = await cache.match(address('index.html')) || await cache.match(address('./'));
      if (kept) return kept;
      throw error;
    }
  }
  const kept = await cache.match(request);
  if (kept) return kept;
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
