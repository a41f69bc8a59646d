// The page: reads the controls into a URL fragment, hands it to the generator, shows what comes
// back (HTML, preview, colour grid) and offers Copy and the downloads. The fragment is the one
// description of the settings: the address bar, a shared link and the generator all read it.
// A small table is made here, at once; a large one in a worker, so that no table, however
// large, stops the page.
import { loadMarovel } from './marovel.js';
import { startGenerator } from './generator-client.js';
import { tableSummary } from './table-summary.js';
import { TEXTS, pickLanguage, text } from './texts.js';
import { parseFragment, buildFragment } from './fragment.js';
import { drawGrid, gridPng } from './images.js';
import { makeControls } from './controls.js';
import { writeText, makePreview } from './views.js';
import { settingError } from './setting-errors.js';

// The text area shows at most this many characters of a very long table (a 2 MiB cell text);
// Copy and the downloads always take the whole table.
const SHOWN_CHARACTERS = 1 << 16;
// A longer table is not drawn in the preview: laying out megabytes would stall the page.
const PREVIEW_CHARACTERS = 1 << 18;
// Pixels per cell in the on-page colour grid.
const GRID_CELL_PIXELS = 10;
// How many error lines are listed; a fragment of thousands of bad pairs gives a count instead.
const LISTED_ERRORS = 8;
// A longer link is not written to the address bar: browsers take a long URL slowly (about a
// second per megabyte in Chromium) or not at all, and nobody shares one that long.
const LINK_CHARACTERS = 1 << 18;
// Tables estimated above this many bytes of HTML are made in the worker: below it, making
// one here takes a few milliseconds, less than the worker's round trip.
const LOCAL_BYTES = 1 << 20;
// The address bar follows the settings at most this often (ms).
const LINK_INTERVAL = 200;
const LIMITS = { shownCharacters: SHOWN_CHARACTERS, previewCharacters: PREVIEW_CHARACTERS };

const $ = (id) => document.getElementById(id);
const page = {
    marovel: null, // the generator here
    generator: null, // the worker, started for the first large table
    full: null, // the whole latest table when it was made here; null when the worker has it
    queued: null, // { fragment, fromLink } waiting for the generator
    busy: false,
    frameHeld: false, // a table was made since the last frame: the next change waits for one
    language: 'en',
    controls: null,
    preview: null,
    result: null, // the last table made
    linkErrors: [], // from the link the page was opened with, until the first change
    inputErrors: [],
    problem: '', // a failure of the generator or of the address bar, in the current language
    problemArgs: null,
    status: null, // [key, ...args] of the status line
    generation: 0,
    link: null, // the address the settings ask for, not yet written
    linkTimer: null,
};

function t(key, ...values) {
    return text(page.language, key, ...values);
}

function applyTexts() {
    document.documentElement.lang = page.language;
    document.title = t('pageTitle');
    for (const element of document.querySelectorAll('[data-text]')) element.textContent = t(element.dataset.text);
    for (const element of document.querySelectorAll('[data-text-label]')) {
        const argument = element.dataset.textArg ? t(element.dataset.textArg) : undefined;
        element.setAttribute('aria-label', t(element.dataset.textLabel, argument));
    }
    for (const element of document.querySelectorAll('[data-text-title]')) element.title = t(element.dataset.textTitle);
    $('language').value = page.language;
    showMessages();
    showStatus();
    showNotes();
}

function errorList(heading, errors) {
    const block = document.createElement('div');
    const title = document.createElement('p');
    title.textContent = t(heading);
    block.append(title);
    const list = document.createElement('ul');
    for (const error of errors.slice(0, LISTED_ERRORS)) {
        const item = document.createElement('li');
        const name = document.createElement('code');
        name.textContent = error.name;
        item.append(name, ' — ', settingError(page.language, error, page.marovel?.options ?? []));
        list.append(item);
    }
    if (errors.length > LISTED_ERRORS) {
        const item = document.createElement('li');
        item.textContent = t('moreErrors', errors.length - LISTED_ERRORS);
        list.append(item);
    }
    block.append(list);
    return block;
}

function showMessages() {
    const box = $('messages');
    const blocks = [];
    if (page.problem) {
        const line = document.createElement('p');
        line.textContent = t(page.problem, ...(page.problemArgs || []));
        blocks.push(line);
    }
    if (page.linkErrors.length) blocks.push(errorList('linkErrors', page.linkErrors));
    if (page.inputErrors.length) blocks.push(errorList('inputErrors', page.inputErrors));
    const wanted = blocks.map((b) => b.outerHTML).join('');
    if (box.innerHTML !== wanted) box.replaceChildren(...blocks);
    box.hidden = blocks.length === 0;
    const invalid = new Set(page.inputErrors.map((e) => e.name));
    page.controls?.markInvalid(invalid);
}

function showStatus() {
    $('status').textContent = page.status ? t(...page.status) : '';
}

function setStatus(key, ...values) {
    // Emptied first, so that the same confirmation twice is announced twice.
    page.status = null;
    showStatus();
    setTimeout(() => {
        page.status = [key, ...values];
        showStatus();
    }, 0);
}

function showNotes() {
    const result = page.result;
    const outputNote = $('output-note');
    const previewNote = $('preview-note');
    const long = result && result.htmlLength > SHOWN_CHARACTERS;
    outputNote.hidden = !long;
    outputNote.textContent = long ? t('longOutput', SHOWN_CHARACTERS, result.htmlLength) : '';
    const contrast = result?.contrast;
    const line = $('contrast');
    line.textContent = contrast
        ? t(
              contrast.below ? 'lowestContrastBelow' : 'lowestContrast',
              contrast.ratio,
              contrast.row + 1,
              contrast.col + 1,
          )
        : '';
    line.classList.toggle('below', Boolean(contrast?.below));
    const tooLarge = result && result.preview === null;
    previewNote.hidden = !tooLarge;
    previewNote.textContent = tooLarge ? t('longPreview', result.htmlLength) : '';
}

function show(result) {
    page.result = result;
    writeText($('output'), result.shown);
    page.preview.show(result.preview === true ? result.shown : (result.preview ?? ''));
    // One canvas pixel per cell, enlarged by CSS without smoothing: the least to draw.
    const grid = $('grid');
    drawGrid(grid, result, 1);
    grid.style.width = `${result.cols * GRID_CELL_PIXELS}px`;
    grid.style.height = `${result.rows * GRID_CELL_PIXELS}px`;
    showNotes();
    page.generation += 1;
    document.documentElement.dataset.generation = String(page.generation);
    document.dispatchEvent(new CustomEvent('marovel-shown'));
}

function worker() {
    if (!page.generator) page.generator = startGenerator();
    return page.generator;
}

// The HTML's size from the link, roughly: the cells times their text (three bytes a character
// at most) and their markup.
function estimatedBytes(fragment) {
    let rows = 5,
        cols = 5,
        text = 1;
    for (const { name, value } of parseFragment(fragment)) {
        const number = Math.min(30, Math.max(1, Number.parseInt(value, 10) || 1));
        if (name === 'rows') rows = number;
        else if (name === 'cols') cols = number;
        else if (name === 'text') text = (value || '').length;
    }
    return rows * cols * (3 * text + 200);
}

// The whole latest table's HTML text, bytes (utf8, cp932) or SVG.
async function wholeTable(part) {
    const full = page.full;
    if (!full) return worker().ask({ kind: 'table', part });
    if (part === 'html') return { html: full.html };
    if (part === 'svg') return { svg: full.svg };
    return { bytes: part === 'cp932' ? full.cp932 : full.utf8 };
}

function failed(key, error) {
    page.problem = key;
    page.problemArgs = [String(error && error.message ? error.message : error)];
}

// Asks for the table of fragment. The first change after a frame is made at once; changes
// that follow before the next frame, or while the worker makes a table, wait, and only the
// latest is made: a burst of keys makes one table a frame, not one per key.
function request(fragment, fromLink) {
    page.queued = { fragment, fromLink };
    document.documentElement.dataset.busy = 'true';
    if (page.busy || page.frameHeld) return;
    page.frameHeld = true;
    const next = () => {
        page.frameHeld = false;
        if (page.queued && !page.busy) pump();
    };
    // A hidden page draws no frames; a timer lets it catch up all the same.
    if (document.visibilityState === 'hidden') setTimeout(next, 0);
    else requestAnimationFrame(next);
    pump();
}

async function pump() {
    page.busy = true;
    document.documentElement.dataset.busy = 'true';
    while (page.queued) {
        const { fragment, fromLink } = page.queued;
        page.queued = null;
        try {
            let result;
            if (page.marovel && estimatedBytes(fragment) <= LOCAL_BYTES) {
                try {
                    page.full = page.marovel.generate(fragment);
                } catch (error) {
                    // The module here has stopped (a trap retires it): the worker's goes on.
                    console.warn('marovel: the generator on the page stopped; the worker takes over', error);
                    page.marovel = null;
                    if (!page.queued) page.queued = { fragment, fromLink }; // unless a newer one waits
                    continue;
                }
                result = tableSummary(page.full, LIMITS);
            } else {
                result = await worker().ask({ kind: 'generate', fragment, ...LIMITS });
                page.full = null;
            }
            if (page.problem === 'generateFailed') page.problem = '';
            if (fromLink) {
                page.linkErrors = result.errors;
                page.inputErrors = [];
                await keepGoodSettings(fragment, result.errors);
            } else {
                page.linkErrors = [];
                page.inputErrors = result.errors;
                writeFragment(fragment);
            }
            show(result);
        } catch (error) {
            // The last table stays.
            failed('generateFailed', error);
            console.warn('marovel generate:', error);
        }
        showMessages();
    }
    page.busy = false;
    if (!page.queued) delete document.documentElement.dataset.busy;
}

function writeFragment(fragment) {
    const tooLong = fragment.length > LINK_CHARACTERS;
    if (tooLong) {
        page.problem = 'linkTooLong';
        page.problemArgs = [fragment.length, LINK_CHARACTERS];
    } else if (page.problem === 'linkTooLong') page.problem = '';
    page.link = location.pathname + location.search + (fragment && !tooLong ? '#' + fragment : '');
    // Each address change held Chromium 5 to 12 ms on this page, in the frame of the key that
    // caused it (a held arrow key makes 30 a second): the address follows the settings a
    // moment later, at most once per LINK_INTERVAL, always ending on the latest.
    if (page.linkTimer === null) page.linkTimer = setTimeout(flushLink, LINK_INTERVAL);
}

function flushLink() {
    clearTimeout(page.linkTimer);
    page.linkTimer = null;
    const url = page.link;
    page.link = null;
    if (url === null) return;
    try {
        history.replaceState(history.state, '', url);
    } catch (error) {
        // A link longer than the browser keeps (a cell text of megabytes): the page goes on
        // without it; the settings are all still in the controls.
        console.warn('marovel: the link is too long for the address bar', error);
    }
}

function regenerate() {
    page.status = null; // a confirmation of an earlier table
    showStatus();
    request(page.controls.fragment(), false);
}

// Opens the settings of a link: every good pair is applied, every bad one named and left at
// its default.
function applyFragment(fragment) {
    page.controls.reset();
    for (const pair of parseFragment(fragment)) {
        if (page.controls.has(pair.name)) page.controls.set(pair.name, pair.value);
    }
    request(fragment, true);
}

// After the generator named the link's bad settings: their controls go back to the default,
// then take the link's pairs for them that the generator does take (a link may repeat a
// setting, and a later pair wins).
async function keepGoodSettings(fragment, errors) {
    const rejected = new Set(errors.map((e) => e.name).filter((name) => page.controls.has(name)));
    if (rejected.size === 0) return;
    const pairs = parseFragment(fragment).filter((pair) => rejected.has(pair.name));
    const accepts = (pair) => {
        try {
            return page.marovel.generate(buildFragment([pair])).errors.length === 0;
        } catch {
            return false;
        }
    };
    const accepted = pairs.map((pair) => page.marovel !== null && accepts(pair));
    page.controls.reset([...rejected]);
    pairs.forEach((pair, i) => {
        if (accepted[i]) page.controls.set(pair.name, pair.value);
    });
}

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

function wireActions() {
    $('copy').addEventListener('click', async () => {
        if (!page.result) return;
        try {
            const { html } = await wholeTable('html');
            await navigator.clipboard.writeText(html);
            setStatus('copied', page.result.utf8Length);
        } catch (error) {
            setStatus('copyFailed', error && error.message ? error.message : String(error));
        }
    });
    $('download-html').addEventListener('click', async () => {
        if (!page.result) return;
        const cp932 = $('encoding').value === 'cp932';
        const { bytes } = await wholeTable(cp932 ? 'cp932' : 'utf8');
        download(
            new Blob([bytes], { type: cp932 ? 'text/html;charset=shift_jis' : 'text/html;charset=utf-8' }),
            cp932 ? 'marovel-table-sjis.html' : 'marovel-table.html',
        );
    });
    $('download-svg').addEventListener('click', async () => {
        if (!page.result) return;
        const { svg } = await wholeTable('svg');
        download(new Blob([svg], { type: 'image/svg+xml' }), 'marovel-grid.svg');
    });
    $('download-png').addEventListener('click', async () => {
        if (!page.result) return;
        download(await gridPng(page.result), 'marovel-grid.png');
    });
}

async function start() {
    const loading = loadMarovel(); // fetched and compiled while the page gets ready
    page.language = pickLanguage(
        navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language],
    );
    page.problem = 'loading';
    page.preview = makePreview($('preview'));
    applyTexts();
    $('language').addEventListener('change', (event) => {
        if (TEXTS[event.target.value]) page.language = event.target.value;
        applyTexts();
    });
    try {
        page.marovel = await loading;
    } catch (error) {
        failed('loadFailed', error);
        showMessages();
        return;
    }
    page.problem = '';
    page.controls = makeControls(document, page.marovel.options);
    const form = $('settings');
    form.addEventListener('submit', (event) => event.preventDefault());
    form.addEventListener('input', (event) => {
        page.controls.follow(event.target);
        regenerate();
    });
    wireActions();
    window.addEventListener('hashchange', () => {
        page.link = null; // a link typed or opened now wins over one not yet written
        applyFragment(location.hash.slice(1));
    });
    // The latest settings reach the address before the page goes (a reload or a bookmark).
    window.addEventListener('pagehide', flushLink);
    document.addEventListener(
        'marovel-shown',
        () => {
            document.documentElement.dataset.ready = 'true';
            performance.mark('marovel-ready'); // first load to interactive, for the benchmark
        },
        { once: true },
    );
    applyFragment(location.hash.slice(1));
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
        navigator.serviceWorker.register('sw.js').catch((error) => console.warn('marovel: no offline copy', error));
    }
}

start();
