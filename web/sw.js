// Keeps the site for offline use. Every file is fetched from the server first, so a new
// version shows at the next load; the copy in the cache answers only when the server does
// not (offline, or the server gone). The list is the whole site, so that one visit is enough.
const CACHE = 'marovel-site';
const SITE = [
    './', 'index.html', 'app.js', 'controls.js', 'fragment.js', 'images.js', 'texts.js',
    'generator-client.js', 'generator-worker.js', 'table-summary.js', 'views.js', 'setting-errors.js',
    'marovel.js', 'marovel.wasm', 'style.css', 'manifest.webmanifest',
    'icons/icon-32.png', 'icons/icon-192.png', 'icons/icon-512.png',
];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(self.clients.claim());
});

// The response goes to the page at once; the cache is written beside it.
async function fromNetworkThenCache(event) {
    const request = event.request;
    const cache = caches.open(CACHE);
    try {
        const response = await fetch(request);
        if (response.ok && response.type === 'basic') {
            const copy = response.clone();
            event.waitUntil(cache.then((c) => c.put(request, copy)));
        }
        return response;
    } catch (error) {
        const cached = await (await cache).match(request, { ignoreSearch: true });
        if (cached) return cached;
        throw error;
    }
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(fromNetworkThenCache(event));
});
