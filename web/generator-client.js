// The page's side of generator-worker.js: each request a promise of its reply.
export function startGenerator() {
    const worker = new Worker(new URL('./generator-worker.js', import.meta.url), { type: 'module' });
    const waiting = new Map();
    let serial = 0;
    worker.addEventListener('message', ({ data }) => {
        const request = waiting.get(data.serial);
        waiting.delete(data.serial);
        if (data.ok) request.resolve(data.reply);
        else request.reject(new Error(data.message));
    });
    worker.addEventListener('error', (event) => {
        // The worker could not start or load the module: every request fails with the reason.
        event.preventDefault();
        for (const request of waiting.values()) request.reject(new Error(event.message || 'the generator stopped'));
        waiting.clear();
    });
    return {
        ask(request) {
            return new Promise((resolve, reject) => {
                serial += 1;
                waiting.set(serial, { resolve, reject });
                worker.postMessage({ ...request, serial });
            });
        },
    };
}
