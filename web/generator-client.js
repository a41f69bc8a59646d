// The page's side of generator-worker.js: each request a promise of its reply.
//
// A page and its worker are one version of the site. The build writes the site's version here
// (scripts/stamp-site-version.sh); the worker is started as generator-worker.js?version=<it>
// and asks for its own files with the same mark, and the service worker (sw.js) answers each
// marked request from that version's copy, which it keeps while a page of that version is
// open. So a page open across an update still starts its worker from its own version.

export const SITE_VERSION = 'unbuilt';

// A failure with a code the page says in its own words: 'too-large' (longer than the browser's
// longest string), 'stopped' (the worker is gone: the next request needs a new one), 'version'.
export function failure(message, code) {
    return Object.assign(new Error(message), { code });
}

// onStop: called once when the worker can answer no more; every waiting request has failed.
export function startGenerator(onStop = () => {}) {
    const url = new URL(`./generator-worker.js?version=${encodeURIComponent(SITE_VERSION)}`, import.meta.url);
    const worker = new Worker(url, { type: 'module', name: SITE_VERSION });
    const waiting = new Map();
    let serial = 0;
    let stopped = null;
    const stop = (message) => {
        if (stopped) return;
        stopped = failure(message || 'the generator stopped', 'stopped');
        worker.terminate();
        for (const request of waiting.values()) request.reject(stopped);
        waiting.clear();
        onStop();
    };
    worker.addEventListener('message', ({ data }) => {
        const request = waiting.get(data.serial);
        if (!request) return;
        waiting.delete(data.serial);
        if (data.ok) request.resolve(data.reply);
        else request.reject(failure(data.message, data.code));
        if (data.code === 'stopped') stop(data.message);
    });
    // The worker could not start, load its module, or it failed outside a request.
    worker.addEventListener('error', (event) => {
        event.preventDefault();
        stop(event.message);
    });
    worker.addEventListener('messageerror', () => stop('a reply could not be read'));
    return {
        // Ends the worker and what it is making: a newer change wants another table.
        cancel: () => stop('cancelled for a newer change'),
        ask(request) {
            if (stopped) return Promise.reject(stopped);
            return new Promise((resolve, reject) => {
                serial += 1;
                waiting.set(serial, { resolve, reject });
                worker.postMessage({ ...request, serial });
            });
        },
    };
}
