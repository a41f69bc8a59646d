// The result: the HTML box, the preview, the colour grid and the notes beside them (a box
// that shows only the start of a long table, the lowest text contrast, a preview left out).
// Owns #output, #preview, #grid, #output-note, #preview-note, #contrast, #text-loss (how many
// of the cell text's characters Shift-JIS lacks, written as ?), #output-size (the bytes Copy
// puts on the clipboard, beside it) and #gmail-clip (a mail style's table past Gmail's clip);
// shows each table it is given and says its notes in the page's language.
import { drawGrid } from './images.js';
import { makePreview } from './preview.js';

// #colour-notes, also this view's: each colour given outside sRGB and the #RRGGBB written for it,
// named by its control's label.
const COLOUR_LABELS = {
    'top-left': 'topLeft',
    'top-right': 'topRight',
    'bottom-left': 'bottomLeft',
    'bottom-right': 'bottomRight',
    'text-color': 'textColour',
};

// Pixels per cell in the on-page colour grid.
const GRID_CELL_PIXELS = 10;

// Sets the text area's text unless it is already that: writing it costs Chromium a layout
// of the whole text.
function writeText(area, text) {
    // The value reads back with CR LF and lone CR as LF, so compare in that form.
    const next = text.includes('\r') ? text.replace(/\r\n?/g, '\n') : text;
    if (area.value !== next) area.value = next;
}

export function makeResultView(document, language, limits) {
    const $ = (id) => document.getElementById(id);
    const output = $('output');
    const grid = $('grid');
    const preview = makePreview($('preview'));
    const t = language.t;
    let result = null;
    let generation = 0;
    // Gmail's clip and the styles meant for mail, from the generator's description.
    let mail = { clipBytes: Infinity, styles: [], style: () => '' };

    const showNotes = () => {
        const long = result && (result.tooLarge || result.htmlLength > limits.shownCharacters);
        const outputNote = $('output-note');
        outputNote.hidden = !long;
        outputNote.textContent = !long
            ? ''
            : result.tooLarge
              ? t('tooLargeOutput', result.utf8Length)
              : t('longOutput', limits.shownCharacters, result.htmlLength);
        const contrast = result?.contrast;
        const line = $('contrast');
        line.textContent = contrast
            ? t(
                  contrast.below ? 'lowestContrastBelow' : 'lowestContrast',
                  contrast.ratio,
                  contrast.row + 1,
                  contrast.col + 1,
                  contrast.least,
              )
            : '';
        line.classList.toggle('below', Boolean(contrast?.below));
        const lost = result?.textWithoutForm ?? 0;
        const lossNote = $('text-loss');
        lossNote.hidden = lost === 0;
        lossNote.textContent = lost === 0 ? '' : lost === 1 ? t('textWithoutFormOne') : t('textWithoutForm', lost);
        const notes = result?.notes ?? [];
        const colourNotes = $('colour-notes');
        colourNotes.hidden = notes.length === 0;
        colourNotes.textContent = notes
            .map((n) => t('colourMapped', t(COLOUR_LABELS[n.name] ?? n.name), n.value, n.written))
            .join('; ');
        $('output-size').textContent = result ? t('outputSize', result.utf8Length) : '';
        const clips = Boolean(result) && mail.styles.includes(mail.style()) && result.utf8Length > mail.clipBytes;
        const clipNote = $('gmail-clip');
        clipNote.hidden = !clips;
        clipNote.textContent = clips ? t('gmailClips', mail.clipBytes) : '';
        const tooLarge = result && result.preview === null;
        const previewNote = $('preview-note');
        previewNote.hidden = !tooLarge;
        previewNote.textContent = !tooLarge
            ? ''
            : result.tooLarge
              ? t('longPreviewBytes', result.utf8Length)
              : t('longPreview', result.htmlLength);
    };
    language.onChange(showNotes);

    return {
        // A table long in the making: said, and the preview marked busy, until it is shown.
        making(on) {
            $('making').hidden = !on;
            $('preview').closest('figure').setAttribute('aria-busy', String(on));
        },
        // The preview on a light or a dark page, as the table will stand on one.
        setBackdrop(backdrop) {
            $('preview').classList.toggle('dark', backdrop === 'dark');
        },
        // The description's gmailClipBytes and mailStyles; style() names the current style.
        describe(description, style) {
            mail = { clipBytes: description.gmailClipBytes, styles: description.mailStyles.split(' '), style };
        },
        get result() {
            return result;
        },
        // Selects the HTML box's text for the keyboard's copy (when the browser refused Copy).
        selectOutput() {
            output.focus();
            output.select();
        },
        show(table) {
            result = table;
            writeText(output, table.shown);
            preview.show(table.preview === true ? table.shown : (table.preview ?? ''));
            // One canvas pixel per cell, enlarged by CSS without smoothing: the least to draw.
            drawGrid(grid, table, 1);
            grid.style.width = `${table.cols * GRID_CELL_PIXELS}px`;
            grid.style.height = `${table.rows * GRID_CELL_PIXELS}px`;
            showNotes();
            generation += 1;
            document.documentElement.dataset.generation = String(generation);
            document.dispatchEvent(new CustomEvent('marovel-shown'));
        },
    };
}
