// The generator in a worker of its own, so that a large table (30 x 30 cells of a long text
// makes tens of megabytes) never stops the page. The page gets what it shows: the start of the
// HTML, the preview's HTML when it is small enough, the cell colours and the errors; the whole
// table stays here until Copy or a download asks for it.
import { loadMarovel } from './marovel.js';

const loading = loadMarovel();
let latest = null; // { id, result }

function summary(id, result, { shownCharacters, previewCharacters }) {
    const { html } = result;
    return {
        id,
        shown: html.length > shownCharacters ? html.slice(0, shownCharacters) : html,
        htmlLength: html.length,
        // true: the same text as `shown` (sent once: each copy across costs time).
        preview: html.length > previewCharacters ? null : html.length <= shownCharacters ? true : html,
        utf8Length: result.utf8.length,
        rows: result.rows,
        cols: result.cols,
        colors: result.colors,
        cellSize: result.cellSize,
        errors: result.errors,
    };
}

async function answer(request) {
    const marovel = await loading;
    switch (request.kind) {
        case 'options':
            return { options: marovel.options };
        case 'generate': {
            const result = marovel.generate(request.fragment);
            latest = { id: request.id, result };
            return summary(request.id, result, request);
        }
        case 'accepts': // which of these one-setting fragments the generator takes
            return { accepted: request.fragments.map((fragment) => marovel.generate(fragment).errors.length === 0) };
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
        self.postMessage({ serial: data.serial, ok: false, message: String(error && error.message ? error.message : error) });
    }
});
