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
import { settingError } from './setting-errors.js';

// The HTML box shows at most this many characters of a very long table, and a longer table is
// not drawn in the preview (laying out megabytes would stall the page); Copy and the downloads
// always take the whole table.
const LIMITS = { shownCharacters: 1 << 16, previewCharacters: 1 << 18 };

const errorText = (error) => String(error && error.message ? error.message : error);

async function start() {
    const loading = loadMarovel(); // fetched and compiled while the page gets ready
    const $ = (id) => document.getElementById(id);
    const language = makeLanguage(
        document,
        navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language],
    );
    const messages = makeMessages(document, language);
    const resultView = makeResultView(document, language, LIMITS);
    messages.say('loading');
    let marovel;
    try {
        marovel = await loading;
    } catch (error) {
        messages.problem('loadFailed', errorText(error));
        return;
    }
    messages.clearStatus();
    messages.describe(marovel.description);
    const controls = makeControls(document, marovel.description, { readColour: (text) => marovel.readColor(text) });
    resultView.describe(marovel.description, () => controls.value('style'));
    language.label($('settings'));

    const generation = makeGeneration({
        marovel,
        limits: LIMITS,
        onTable(result) {
            messages.clearProblem('generateFailed');
            messages.clearProblem('showFailed');
            resultView.show(result);
        },
        onMaking: (on) => resultView.making(on),
        onFailure: (error, stage) =>
            messages.problem(stage === 'show' ? 'showFailed' : 'generateFailed', reason(error)),
    });
    const make = () => generation.request(link.fragment(controls.pairs()), controls.estimatedBytes());
    const link = makeLink({
        readLink: (fragment) => marovel.readLink(fragment),
        hasControl: controls.has,
        onOpen({ settings, faults, kept }) {
            controls.setAll(settings);
            showFieldFaults([]);
            messages.opened(faults, kept);
            make();
        },
        onTooLong: (length, most) =>
            length ? messages.problem('linkTooLong', length, most) : messages.clearProblem('linkTooLong'),
    });

    // A value that is not (yet) right marks its own field and keeps the last good table on
    // screen and out of the link: no alert while typing.
    let fieldFaults = [];
    const showFieldFaults = (faults) => {
        fieldFaults = faults;
        controls.markInvalid(new Map(faults.map((f) => [f.name, settingError(language.code, f, marovel.description)])));
    };
    language.onChange(() => showFieldFaults(fieldFaults));
    const changed = () => {
        messages.clearStatus(); // a confirmation of an earlier table
        messages.edited();
        const fragment = link.fragment(controls.pairs());
        const faults = marovel.checkLink(fragment);
        showFieldFaults(faults);
        if (faults.length) return;
        generation.request(fragment, controls.estimatedBytes());
        link.write(fragment);
    };

    $('settings').addEventListener('submit', (event) => event.preventDefault());
    document.querySelector('main').addEventListener('input', (event) => {
        if (!event.target.closest('[data-option], .pair')) return;
        controls.follow(event.target);
        changed();
    });
    const on = (id, action) => $(id).addEventListener('click', action);
    for (const how of ['turn', 'mirror', 'flip', 'random']) {
        on(`${how}-corners`, () => {
            controls.moveCorners(how);
            changed();
        });
    }
    on('reset', () => {
        link.clear();
        controls.setAll([]);
        showFieldFaults([]);
        messages.opened([], []);
        make();
        messages.say('resetDone');
    });
    on('copy-link', async () => {
        try {
            await navigator.clipboard.writeText(link.url(link.fragment(controls.pairs())));
            messages.say('linkCopied');
        } catch (error) {
            console.warn('marovel: the browser did not allow the copy', error);
            messages.say('linkCopyRefused');
        }
    });
    $('backdrop').addEventListener('change', (event) => resultView.setBackdrop(event.target.value));
    wireActions(document, { generation, resultView, encoding: () => controls.value('encoding'), messages });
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
