// Keeps the site for offline use and answers from it, so that a visit after the first waits for
// no server (Firefox started the page about 100 ms later when each file went to the server
// first). The cache holds one version of the whole site, so that one visit is enough. The build
// writes the site's digest into VERSION: a changed site is a changed sw.js, which the browser
// finds at the next visit; the new worker fetches the new version beside the old, takes over,
// and the load after that shows it. A page open across the takeover keeps its own version: its
// generator worker asks for its files with ?version=<the page's> (generator-client.js), answered
// from that version's cache, which is kept until no page that was open at the takeover is left.
const VERSION = 'unbuilt';
const PREFIX = 'marovel-site';
const CACHE = `${PREFIX}-${VERSION}`;
const OLDER = 'marovel-older-pages'; // the ids of the pages open at the takeover, as JSON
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

// The pages open when this version took over are of older versions: their caches stay while
// any of them is open. Written down, as a service worker's memory goes when it sleeps.
async function olderPages() {
    const record = await caches.match('pages', { cacheName: OLDER });
    return record ? record.json() : [];
}

async function dropUnused() {
    // A version on its way out leaves the caches to the one installing, whose own is among them.
    if (self.registration.installing || self.registration.waiting) return;
    const unused = (await caches.keys()).filter((name) => name.startsWith(PREFIX) && name !== CACHE);
    if (unused.length === 0) return;
    const open = await Promise.all((await olderPages()).map((id) => self.clients.get(id)));
    if (open.some(Boolean)) return;
    for (const name of unused) await caches.delete(name);
}

self.addEventListener('activate', (event) => {
    event.waitUntil(
        (async () => {
            const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
            const ids = pages.map((page) => page.id);
            for (const id of await olderPages()) if (!ids.includes(id) && (await self.clients.get(id))) ids.push(id);
            await (await caches.open(OLDER)).put('pages', new Response(JSON.stringify(ids)));
            await dropUnused();
            await self.clients.claim();
        })(),
    );
});

// A request marked ?version= is answered from that version's cache while it is kept.
// caches.match, not caches.open: a worker on its way out must not make again the cache that
// the new version's worker has just deleted.
async function fromCacheElseServer(request) {
    const version = new URL(request.url).searchParams.get('version');
    const wanted = version !== null && `${PREFIX}-${version}`;
    const cacheName = wanted && (await caches.has(wanted)) ? wanted : CACHE;
    return (await caches.match(request, { cacheName, ignoreSearch: true })) ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(fromCacheElseServer(request));
    event.waitUntil(dropUnused());
});
