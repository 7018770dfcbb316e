// Keeps the game's files so it starts again without a network once it has loaded. Each
// request goes to the network first (a new build is picked up at once) and falls back on the
// copy kept from the last time it was loaded.
'use strict';
var CACHE = 'supermarket-v1';
var FILES = ['./', 'index.html', 'supermarket.js', 'supermarket.wasm', 'supermarket.data',
             'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }).catch(function () {}));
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
