// What the page tells the person besides the table: the message box (the generator could not
// load or make a table, the address bar cannot hold the link, a link's or a box's settings that
// were refused, settings of the link the page keeps without a control) and the status line
// (Copy's and the downloads' outcome). Owns #messages and #status; says each in the page's
// language.
import { settingError } from './setting-errors.js';

// Why something failed, in the page's words where the failure is one it knows ({ key }, said
// in the language of the moment), else the browser's message.
const REASONS = { 'too-large': 'reasonTooLarge', stopped: 'reasonStopped', version: 'reasonVersion' };
export function reason(error) {
    if (REASONS[error?.code]) return { key: REASONS[error.code] };
    if (error instanceof RangeError || error?.name === 'QuotaExceededError') return { key: 'reasonMemory' };
    return String(error && error.message ? error.message : error);
}

// How many refusals are listed; a link of thousands of bad pairs gives a count instead.
const LISTED_ERRORS = 8;

export function makeMessages(document, language) {
    const box = document.getElementById('messages');
    const statusLine = document.getElementById('status');
    const t = language.t;
    let description = { options: [], rules: [], readableContrast: 0 };
    let problem = null; // [key, ...values]
    let linkErrors = [];
    let kept = []; // [name, value] of the link that no control shows
    let status = null;

    const errorList = (heading, errors) => {
        const block = document.createElement('div');
        const title = document.createElement('p');
        title.textContent = t(heading);
        const list = document.createElement('ul');
        for (const error of errors.slice(0, LISTED_ERRORS)) {
            const item = document.createElement('li');
            const name = document.createElement('code');
            name.textContent = error.name;
            item.append(name, ' — ', settingError(language.code, error, description));
            list.append(item);
        }
        if (errors.length > LISTED_ERRORS) {
            const item = document.createElement('li');
            item.textContent = t('moreErrors', errors.length - LISTED_ERRORS);
            list.append(item);
        }
        block.append(title, list);
        return block;
    };
    // [key, ...values], a value { key } said as that text.
    const say = ([key, ...values]) => t(key, ...values.map((v) => (v?.key ? t(v.key) : v)));
    const line = (content) => {
        const p = document.createElement('p');
        p.textContent = content;
        return p;
    };
    const show = () => {
        const blocks = [];
        if (problem) blocks.push(line(say(problem)));
        if (linkErrors.length) blocks.push(errorList('linkErrors', linkErrors));
        if (kept.length) blocks.push(line(t('keptSettings', kept.map(([n, v]) => `${n}=${v}`).join(' '))));
        // Written only when it changes, so that the alert is not announced again for nothing.
        const wanted = blocks.map((b) => b.outerHTML).join('');
        if (box.innerHTML !== wanted) box.replaceChildren(...blocks);
        box.hidden = blocks.length === 0;
        statusLine.textContent = status ? say(status) : '';
    };
    language.onChange(show);

    return {
        describe(generatorDescription) {
            description = generatorDescription;
        },
        // A failure, or null when it is over; only the failure of the given key is cleared.
        problem(key, ...values) {
            problem = [key, ...values];
            show();
        },
        clearProblem(key) {
            if (problem && (key === undefined || problem[0] === key)) problem = null;
            show();
        },
        // A link was opened: its refusals and what it keeps.
        opened(errors, keptSettings) {
            linkErrors = errors;
            kept = keptSettings;
            show();
        },
        // The person changed a setting: the link's refusals are over (a box's own are said beside
        // it, by the form).
        edited() {
            linkErrors = [];
            show();
        },
        // The status line, emptied first so that the same confirmation twice is announced twice.
        say(key, ...values) {
            status = null;
            show();
            setTimeout(() => {
                status = [key, ...values];
                show();
            }, 0);
        },
        clearStatus() {
            status = null;
            show();
        },
    };
}
