// What the person does with a table: Copy and the downloads (HTML, PNG, SVG). Owns the four
// buttons. Each takes the whole latest table from the generator, however little of it is on
// screen, and says the outcome on the status line.
import { gridPng } from './images.js';
import { reason } from './messages.js';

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
// encoding setting; messages: the status line. Every outcome is said: "Copied" only once the
// clipboard took the text.
export function wireActions(document, { generation, resultView, encoding, messages }) {
    const on = (id, action, failed) =>
        document.getElementById(id).addEventListener('click', async () => {
            const result = resultView.result;
            if (!result) return;
            try {
                await action(result);
            } catch (error) {
                messages.say(failed, reason(error));
                console.warn(`marovel ${id}:`, error);
            }
        });
    on(
        'copy',
        async (result) => {
            if (result.tooLarge) return messages.say('copyTooLarge');
            let html;
            try {
                ({ html } = await generation.whole('html'));
            } catch (error) {
                if (error.code !== 'too-large') throw error;
                return messages.say('copyTooLarge');
            }
            try {
                await navigator.clipboard.writeText(html);
            } catch (error) {
                // Refused (no permission, no user gesture left, no clipboard at all): the keyboard
                // can still copy what the box holds, when it holds the whole table.
                console.warn('marovel copy:', error);
                if (result.shown.length !== html.length) {
                    return messages.say('copyRefusedLong');
                }
                resultView.selectOutput();
                return messages.say('copyRefused');
            }
            messages.say('copied', result.utf8Length);
        },
        'copyNotMade',
    );
    on(
        'download-html',
        async () => {
            const cp932 = encoding() === 'cp932';
            const { bytes } = await generation.whole(cp932 ? 'cp932' : 'utf8');
            download(
                new Blob([bytes], { type: cp932 ? 'text/html;charset=shift_jis' : 'text/html;charset=utf-8' }),
                cp932 ? 'marovel-table-sjis.html' : 'marovel-table.html',
            );
        },
        'downloadFailed',
    );
    on(
        'download-svg',
        async () => {
            const { svg } = await generation.whole('svg');
            download(new Blob([svg], { type: 'image/svg+xml' }), 'marovel-grid.svg');
        },
        'downloadFailed',
    );
    on('download-png', async (result) => download(await gridPng(result), 'marovel-grid.png'), 'downloadFailed');
}
