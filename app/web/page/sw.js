// Keeps the game's files so it starts again without a network once it has loaded. Each
// request goes to the network first (a new build is picked up at once) and falls back on the
// copy kept from the last time it was loaded.
'use strict';
var CACHE = 'supermarket-v2';
var FILES = ['./', 'index.html', 'supermarket.js', 'supermarket.wasm', 'supermarket.data',
             'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png',
             'icon-maskable-192.png', 'icon-maskable-512.png'];

self.addEventListener('install', function (e) {
  // Each file on its own: one the site lacks (a folder's address a static host does not
  // answer, say) leaves the others kept.
  e.waitUntil(caches.open(CACHE).then(function (c) {
    return Promise.all(FILES.map(function (f) { return c.add(f).catch(function () {}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (e) {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith(fetch(e.request).then(function (r) {
    if (r.ok && !new URL(e.request.url).search) {
      var copy = r.clone();
      caches.open(CACHE).then(function (c) { c.put(e.request, copy); });
    }
    return r;
  }).catch(function () {
    return caches.match(e.request, {ignoreSearch: true}).then(function (r) {
      return r || Response.error();
    });
  }));
});
