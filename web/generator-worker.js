// The generator in a worker of its own, so that a large table (30 x 30 cells of a long text
// makes tens of megabytes) never stops the page. The page gets what it shows: the start of the
// HTML, the preview's HTML when it is small enough, the cell colours and the errors; the whole
// table stays here until Copy or a download asks for it.
//
// Started as generator-worker.js?version=<the page's version>, named that version (the address
// it sees is the cached file's, without the mark): its modules and marovel.wasm are asked for
// with the same mark, so that the service worker gives them from that version (see
// generator-client.js), and a worker of another version refuses to answer.
const mark = `?version=${encodeURIComponent(self.name)}`;
const loading = Promise.all([
    import(`./marovel.js${mark}`),
    import(`./table-summary.js${mark}`),
    import(`./generator-client.js${mark}`),
]).then(async ([{ loadMarovel }, { tableSummary, htmlText }, { SITE_VERSION, failure }]) => {
    if (mark !== `?version=${encodeURIComponent(SITE_VERSION)}`) {
        throw failure(`the page's version ${mark} is not this worker's ${SITE_VERSION}; reload the page`, 'version');
    }
    const marovel = await loadMarovel(new URL(`marovel.wasm${mark}`, self.location.href));
    return { marovel, tableSummary, htmlText, SITE_VERSION, failure };
});
// A worker that could not load answers nothing: the page starts another.
const ready = loading.catch((error) => {
    throw error.code ? error : Object.assign(error, { code: 'stopped' });
});
let latest = null; // the last table made here

async function answer(request) {
    const { marovel, tableSummary, htmlText, SITE_VERSION, failure } = await ready;
    switch (request.kind) {
        case 'generate': {
            latest = null; // the last one's memory is the next one's
            try {
                latest = marovel.generate(request.fragment);
            } catch (error) {
                // Once the module has stopped, no table comes from this worker again.
                if (error.cause instanceof WebAssembly.RuntimeError) throw failure(error.message, 'stopped');
                throw error;
            }
            return { ...tableSummary(latest, request), version: SITE_VERSION };
        }
        case 'table': {
            // The whole of the latest table: its HTML text, its bytes in one encoding, or its SVG.
            if (!latest) throw new Error('no table yet');
            if (request.part === 'html') {
                const html = htmlText(latest);
                if (html === null) throw failure('the table is too long for a text', 'too-large');
                return { html };
            }
            if (request.part === 'svg') return { svg: latest.svg };
            const bytes = request.part === 'cp932' ? latest.cp932 : latest.utf8;
            return { bytes: bytes.slice() };
        }
        default:
            throw new Error(`unknown request ${request.kind}`);
    }
}

self.addEventListener('message', async ({ data }) => {
    try {
        const reply = await answer(data);
        const transfer = reply.bytes ? [reply.bytes.buffer] : [];
        self.postMessage({ serial: data.serial, ok: true, reply }, transfer);
    } catch (error) {
        self.postMessage({
            serial: data.serial,
            ok: false,
            message: String(error && error.message ? error.message : error),
            code: error?.code,
        });
    }
});
