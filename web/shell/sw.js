// Offline play after the first visit: every file of the game is fetched from
// the network when it can be (so an update shows at once) and kept in the
// cache; with no network the cached copy is served.
var CACHE = 'laststreet-v1';
var CORE = ['./', 'index.html', 'boot.js', 'page.css', 'manifest.webmanifest',
            'laststreet.js', 'laststreet.wasm', 'laststreet.data', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(CORE); }).then(function () { return self.skipWaiting(); }));
});
self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE; }).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});
self.addEventListener('fetch', function (e) {
  var req = e.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  e.respondWith(fetch(req).then(function (res) {
    if (res.ok) {
      var copy = res.clone();
      // The page with its query string is the same page offline.
      caches.open(CACHE).then(function (c) { c.put(new URL(req.url).pathname === new URL('./', self.location).pathname ? './' : req, copy); });
    }
    return res;
  }).catch(function () {
    return caches.match(req, { ignoreSearch: true }).then(function (hit) {
      return hit || caches.match('./');
    });
  }));
});
