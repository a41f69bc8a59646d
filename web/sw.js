// Keeps the site for offline use and answers from it, so that a visit after the first waits for
// no server (Firefox started the page about 100 ms later when each file went to the server
// first). The cache holds one version of the whole site, so that one visit is enough. The build
// writes the site's digest into VERSION: a changed site is a changed sw.js, which the browser
// finds at the next visit; the new worker fetches the new version beside the old, takes over,
// and the load after that shows it. (A page open across the takeover that starts its generator
// worker only then gets the worker's files of the new version: a large table on the first visit
// after an update.)
const VERSION = 'unbuilt';
const PREFIX = 'marovel-site';
const CACHE = `${PREFIX}-${VERSION}`;
const SITE = ['./']; // replaced by the build with every file of the site

self.addEventListener('install', (event) => {
    // From the server, never from the browser's HTTP cache, which may still hold the old files.
    const requests = SITE.map((file) => new Request(file, { cache: 'no-cache' }));
    event.waitUntil(
        caches
            .open(CACHE)
            .then((cache) => cache.addAll(requests))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        (async () => {
            for (const name of await caches.keys()) {
                if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
            }
            await self.clients.claim();
        })(),
    );
});

// caches.match, not caches.open: a worker on its way out must not make again the cache that
// the new version's worker has just deleted.
async function fromCacheElseServer(request) {
    return (await caches.match(request, { cacheName: CACHE, ignoreSearch: true })) ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(fromCacheElseServer(request));
});
