// The service worker of the browser build: after the first visit the game's files come from its
// cache, so a return visit and play offline need no network. Each build names its cache after
// the files it holds (web/finish_page.py fills in the two lines below); a new build served
// installs its own cache and deletes the old ones. Saved progress lives in IndexedDB, which this
// never touches.
const kCache = 'cranework-@VERSION@';
const kFiles = @FILES@;

self.addEventListener('install', (event) => {
  // Checked with the server (the page has just fetched them: mostly "not modified"), so the new
  // cache cannot hold an older build's file.
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('cranework-') && k !== kCache)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache (an address with a query, such as ?level=3, is the same
// page); anything else, such as ad requests, goes to the network untouched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  let name = url.pathname.substring(self.registration.scope.length - self.location.origin.length);
  if (name === '') name = 'index.html';
  if (!kFiles.includes(name)) return;
  event.respondWith(caches.open(kCache).then((cache) => cache.match(name))
    .then((hit) => hit || fetch(request)));
});
