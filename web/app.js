// The page's root: builds its parts and wires them. The settings live in the form (controls.js)
// and the link (link.js); the generator makes each table (generation.js); the result view shows
// it (result-view.js); messages.js says what went wrong; actions.js copies and downloads. Each
// part owns its own elements and state; they meet only here.
import { loadMarovel } from './marovel.js';
import { makeLanguage } from './language.js';
import { makeMessages, reason } from './messages.js';
import { makeControls } from './controls.js';
import { makeLink } from './link.js';
import { makeGeneration } from './generation.js';
import { makeResultView } from './result-view.js';
import { wireActions } from './actions.js';

// The HTML box shows at most this many characters of a very long table, and a longer table is
// not drawn in the preview (laying out megabytes would stall the page); Copy and the downloads
// always take the whole table.
const LIMITS = { shownCharacters: 1 << 16, previewCharacters: 1 << 18 };

const errorText = (error) => String(error && error.message ? error.message : error);

async function start() {
    const loading = loadMarovel(); // fetched and compiled while the page gets ready
    const language = makeLanguage(
        document,
        navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language],
    );
    const messages = makeMessages(document, language);
    const resultView = makeResultView(document, language, LIMITS);
    messages.problem('loading');
    let marovel;
    try {
        marovel = await loading;
    } catch (error) {
        messages.problem('loadFailed', errorText(error));
        return;
    }
    messages.clearProblem();
    messages.describe(marovel.description);
    const controls = makeControls(document, marovel.description, { readColour: (text) => marovel.readColor(text) });
    resultView.describe(marovel.description, () => controls.value('style'));
    language.label(document.getElementById('settings'));

    let opened = false; // the table on its way is a link's, whose refusals are already said
    const generation = makeGeneration({
        marovel,
        limits: LIMITS,
        onTable(result) {
            messages.clearProblem('generateFailed');
            messages.clearProblem('showFailed');
            if (!opened) {
                messages.edited(result.errors);
                controls.markInvalid(new Set(result.errors.map((e) => e.name)));
            }
            resultView.show(result);
        },
        onFailure: (error, stage) =>
            messages.problem(stage === 'show' ? 'showFailed' : 'generateFailed', reason(error)),
    });
    const link = makeLink({
        readLink: (fragment) => marovel.readLink(fragment),
        hasControl: controls.has,
        onOpen({ settings, faults, kept }) {
            controls.setAll(settings);
            controls.markInvalid(new Set());
            messages.opened(faults, kept);
            opened = true;
            generation.request(link.fragment(controls.pairs()), controls.estimatedBytes());
        },
        onTooLong: (length, most) =>
            length ? messages.problem('linkTooLong', length, most) : messages.clearProblem('linkTooLong'),
    });

    const form = document.getElementById('settings');
    form.addEventListener('submit', (event) => event.preventDefault());
    form.addEventListener('input', (event) => {
        controls.follow(event.target);
        messages.clearStatus(); // a confirmation of an earlier table
        opened = false;
        const fragment = link.fragment(controls.pairs());
        generation.request(fragment, controls.estimatedBytes());
        link.write(fragment);
    });
    wireActions(document, {
        generation,
        resultView,
        encoding: () => controls.value('encoding'),
        messages,
    });
    document.addEventListener(
        'marovel-shown',
        () => {
            document.documentElement.dataset.ready = 'true';
            performance.mark('marovel-ready'); // first load to interactive, for the benchmark
        },
        { once: true },
    );
    link.open();
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
        navigator.serviceWorker.register('sw.js').catch((error) => console.warn('marovel: no offline copy', error));
    }
}

start();
