// The service worker: keeps the game's files so that it starts offline after the first visit.
// web/make_site.py fills in the big files' names (by their content) and the version (a hash of all it keeps),
// so each build replaces the cache once.
const CACHE = 'wordgame-@VERSION@';
const FILES = ['./', 'index.html', 'manifest.webmanifest', 'privacy.html', 'icon-192.png', 'icon-512.png',
  'icon-maskable-512.png'];
const HASHED = ['@HASHED_FILES@'];

// A hashed name never changes its content, so the copy the page has just fetched is taken from the HTTP
// cache whatever the server said about it (one download on a first visit); the other files are fetched
// again past the HTTP cache, which may hold an older build's.
function precache(cache) {
  return Promise.all([...FILES.map((f) => [f, 'reload']), ...HASHED.map((f) => [f, 'force-cache'])]
    .map(([file, mode]) => fetch(new Request(file, {cache: mode})).then((response) => {
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      return cache.put(file, response);
    })));
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then(precache).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('wordgame-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// A page comes from the server when it answers (so a new build runs at the next visit), kept for an offline
// start, else from the cache (a page address with ?seed=… is the page). The game's files from the cache.
function page(event) {
  const url = event.request.url;
  return caches.open(CACHE).then((cache) => fetch(url, {cache: 'no-cache'}).then((response) => {
    if (response.ok) event.waitUntil(cache.put(new URL(url).pathname, response.clone()));
    return response;
  }).catch((error) => cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || Promise.reject(error))));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(event));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request))));
});
