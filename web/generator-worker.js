// The generator in a worker of its own, so that a large table (30 x 30 cells of a long text
// makes tens of megabytes) never stops the page. The page gets what it shows: the start of the
// HTML, the preview's HTML when it is small enough, the cell colours and the errors; the whole
// table stays here until Copy or a download asks for it.
import { loadMarovel } from './marovel.js';
import { tableSummary } from './table-summary.js';

const loading = loadMarovel();
let latest = null; // { result }: the last table made here

async function answer(request) {
    const marovel = await loading;
    switch (request.kind) {
        case 'generate': {
            const result = marovel.generate(request.fragment);
            latest = { result };
            return tableSummary(result, request);
        }
        case 'table': {
            // The whole of the latest table: its HTML text, its bytes in one encoding, or its SVG.
            if (!latest) throw new Error('no table yet');
            const { result } = latest;
            if (request.part === 'html') return { html: result.html };
            if (request.part === 'svg') return { svg: result.svg };
            const bytes = request.part === 'cp932' ? result.cp932 : result.utf8;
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
        });
    }
});
