// Keeps the build for playing offline. Each build has its own cache, named by its version; a new
// build's worker fills its own and deletes the others when it takes over.
'use strict';

const VERSION = '@AIRTURN_VERSION@';
const CACHE = 'airturn-' + VERSION;
const BUILD = ['./', 'index.html', 'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png',
               'page.js?v=' + VERSION, 'airturn.js?v=' + VERSION, 'airturn.wasm?v=' + VERSION,
               'airturn.data?v=' + VERSION];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(BUILD)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('airturn-') && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    // The page itself from the network when there is one, so that a new build is seen at once.
    event.respondWith(fetch(request).catch(() =>
      caches.open(CACHE).then((cache) => cache.match('index.html'))));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request).then((hit) => hit || fetch(request))));
});
