// What the person does with a table: Copy and the downloads (HTML, PNG, SVG). Owns the four
// buttons. Each takes the whole latest table from the generator, however little of it is on
// screen, and says the outcome on the status line.
import { gridPng } from './images.js';

function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    // The browser has taken the blob by the time a minute has passed.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// generation: the tables' maker; resultView: the table on screen; encoding(): the download's
// encoding setting; messages: the status line.
export function wireActions(document, { generation, resultView, encoding, messages }) {
    const on = (id, action) =>
        document.getElementById(id).addEventListener('click', () => {
            if (resultView.result) action(resultView.result);
        });
    on('copy', async (result) => {
        try {
            const { html } = await generation.whole('html');
            await navigator.clipboard.writeText(html);
            messages.say('copied', result.utf8Length);
        } catch (error) {
            messages.say('copyFailed', error && error.message ? error.message : String(error));
        }
    });
    on('download-html', async () => {
        const cp932 = encoding() === 'cp932';
        const { bytes } = await generation.whole(cp932 ? 'cp932' : 'utf8');
        download(
            new Blob([bytes], { type: cp932 ? 'text/html;charset=shift_jis' : 'text/html;charset=utf-8' }),
            cp932 ? 'marovel-table-sjis.html' : 'marovel-table.html',
        );
    });
    on('download-svg', async () => {
        const { svg } = await generation.whole('svg');
        download(new Blob([svg], { type: 'image/svg+xml' }), 'marovel-grid.svg');
    });
    on('download-png', async (result) => download(await gridPng(result), 'marovel-grid.png'));
}
