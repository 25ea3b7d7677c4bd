// The service worker: keeps the game's files so that it starts offline after the first visit.
// web/build.sh fills in the version (a hash of the files), so each build replaces the cache once.
const CACHE = 'wordgame-@VERSION@';
const FILES = ['./', 'index.html', 'manifest.webmanifest', 'privacy.html', 'icon-192.png', 'icon-512.png',
  'wordgame.js', 'wordgame.wasm', 'wordgame.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('wordgame-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache (a page address with ?seed=… is the page); anything else as usual.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
