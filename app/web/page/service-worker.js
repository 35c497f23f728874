// Keeps one build of the game, and starts the page from it whatever the network does: the kept
// copy answers first, always from the same build, so a script never meets the .wasm of
// another. A new build arrives as a new worker (this file names its build), which fetches its
// files in the background and waits until the page lets it take over.
'use strict';

const BUILD = '@ZARVELLO_BUILD@';
const CACHE = `zarvello-${BUILD}`;
const FILES = ['./', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
               'icon-maskable-512.png', 'PrivacyPolicy/policy.html',
               ...['zarvello.js', 'zarvello.wasm', 'lifecycle.js', 'phone.js']
                 .map((name) => `build-${BUILD}/${name}`)];

self.addEventListener('install', (event) => {
  // Through the browser's cache: on a first visit the page has just fetched these.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') {
    self.skipWaiting();
  }
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // The start page is kept as './', whatever the address it is opened by.
  const path = new URL(request.url).pathname;
  const start = path === new URL('./', self.location).pathname || path.endsWith('/index.html');
  const kept = start ? './' : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(kept, { ignoreSearch: true }))
    .then((response) => response || fetch(request)));
});
