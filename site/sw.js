// SPDX-License-Identifier: MIT
// Keeps every file of the site (the build fills in the list and the version), so the game starts
// offline after the first visit. Same-origin requests are answered from the cache first; a new
// build is a new cache, and the old one goes when it takes over.
const CACHE = "emberfrost-@VERSION@";
const FILES = [@FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("emberfrost-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request).catch(() =>
        request.mode === "navigate" ? cache.match("./") : Promise.reject(new Error("offline: " + request.url))))));
});
