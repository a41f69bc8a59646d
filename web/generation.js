// Making tables: the generator on the page for small tables, and in a worker for large ones,
// so that no table, however large, stops the page. Owns both generators, the queue of changes
// and the whole latest table; hands each table it makes to onTable, and each failure to
// onFailure, while the last table stays on screen. A worker that stops (it crashed, or its
// module ran out of memory) is dropped, and the next table starts a new one.
import { startGenerator, SITE_VERSION, failure } from './generator-client.js';
import { tableSummary } from './table-summary.js';

// Tables estimated above this many bytes of HTML are made in the worker: below it, making
// one here takes a few milliseconds, less than the worker's round trip.
const LOCAL_BYTES = 1 << 20;
// A table that takes longer than this (ms) shows that it is being made, and a newer change
// ends it rather than waiting for a table nobody wants any more.
const LONG_WORK = 200;

// onFailure(error, stage): stage 'show' when the table was made but could not be shown.
// onMaking(true | false): a table has been in the making for LONG_WORK, or is no longer.
export function makeGeneration({ marovel, limits, onTable, onFailure, onMaking = () => {} }) {
    let local = marovel; // null once it has stopped: the worker's goes on
    let worker = null; // started for the first large table
    let full = null; // the whole latest table when it was made here; null when the worker has it
    let onScreen = null; // the fragment of the table shown
    let held = null; // the fragment of the table the worker holds
    let queued = null; // { fragment, estimate } waiting
    let busy = false;
    let cancelled = false; // the worker was ended for a newer change
    let frameHeld = false; // a table was made since the last frame: the next change waits for one
    const root = document.documentElement;

    const theWorker = () => {
        if (worker) return worker;
        const started = startGenerator(() => {
            if (worker === started) worker = null;
            held = null;
        });
        return (worker = started);
    };
    let asked = 0; // tables asked of the worker: only the last one asked is held there
    let long = null; // the timer, then true, while the worker makes a table
    const making = (on) => {
        if (!on) {
            if (long === true) onMaking(false);
            clearTimeout(long);
            long = null;
        } else {
            long = setTimeout(() => {
                long = true;
                onMaking(true);
            }, LONG_WORK);
        }
    };
    const askWorker = async (fragment) => {
        const serial = ++asked;
        held = null;
        making(true);
        const result = await theWorker()
            .ask({ kind: 'generate', fragment, ...limits })
            .finally(() => making(false));
        if (result.version !== SITE_VERSION) throw failure(`worker ${result.version}`, 'version');
        if (serial === asked) held = fragment;
        root.dataset.workerVersion = result.version; // for tests: which version made it
        return result;
    };

    async function pump() {
        busy = true;
        while (queued) {
            const { fragment, estimate } = queued;
            queued = null;
            let result;
            try {
                if (local && estimate <= LOCAL_BYTES) {
                    try {
                        full = local.generate(fragment);
                    } catch (error) {
                        // The module here has stopped (a trap retires it): the worker's goes on.
                        console.warn('marovel: the generator on the page stopped; the worker takes over', error);
                        local = null;
                        queued ??= { fragment, estimate }; // unless a newer one waits
                        continue;
                    }
                    result = tableSummary(full, limits);
                } else {
                    result = await askWorker(fragment);
                    full = null;
                }
            } catch (error) {
                if (queued && error.code === 'stopped' && cancelled) continue; // a newer change ended it
                onFailure(error, 'make');
                console.warn('marovel generate:', error);
                continue;
            } finally {
                cancelled = false;
            }
            onScreen = fragment;
            try {
                onTable(result);
            } catch (error) {
                onFailure(error, 'show');
                console.warn('marovel show:', error);
            }
        }
        busy = false;
        if (!queued) delete root.dataset.busy;
    }

    return {
        // Asks for the table of fragment. The first change after a frame is made at once;
        // changes that follow before the next frame, or while the worker makes a table, wait,
        // and only the latest is made: a burst of keys makes one table a frame, not one per key.
        request(fragment, estimate) {
            queued = { fragment, estimate };
            root.dataset.busy = 'true';
            if (long === true && worker) {
                cancelled = true;
                worker.cancel();
            }
            if (busy || frameHeld) return;
            frameHeld = true;
            const next = () => {
                frameHeld = false;
                if (queued && !busy) pump();
            };
            // A hidden page draws no frames; a timer lets it catch up all the same.
            if (document.visibilityState === 'hidden') setTimeout(next, 0);
            else requestAnimationFrame(next);
            pump();
        },
        // The whole latest table's HTML text ({ html }), bytes ({ bytes }, utf8 or cp932) or SVG.
        // A worker that stopped since took the table with it: a new one makes it again.
        async whole(part) {
            if (!full) {
                if (held !== onScreen) await askWorker(onScreen);
                return theWorker().ask({ kind: 'table', part });
            }
            if (part === 'html') return { html: full.html };
            if (part === 'svg') return { svg: full.svg };
            return { bytes: part === 'cp932' ? full.cp932 : full.utf8 };
        },
    };
}
