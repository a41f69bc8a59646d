// The page's language: which one it is, and every text of the page's markup in it. Owns
// <html lang>, the title, the language switch and the elements marked data-text,
// data-text-label and data-text-title; the other parts ask t() for their own texts and draw
// them again when told the language changed.
import { TEXTS, pickLanguage, text } from './texts.js';

// The language chosen is remembered for the next visit; the first follows the browser's list.
const KEY = 'marovel-language';
const remembered = () => {
    try {
        return localStorage.getItem(KEY);
    } catch {
        return null; // storage turned off: every visit follows the browser
    }
};
const remember = (language) => {
    try {
        localStorage.setItem(KEY, language);
    } catch {
        // storage turned off or full: the choice lasts this visit
    }
};

export function makeLanguage(document, browserLanguages) {
    let language = TEXTS[remembered()] ? remembered() : pickLanguage(browserLanguages);
    const listeners = [];
    const t = (key, ...values) => text(language, key, ...values);
    const select = document.getElementById('language');

    // Every marked element under root (elements made later, such as a choice's options, too).
    const label = (root) => {
        for (const element of root.querySelectorAll('[data-text]')) element.textContent = t(element.dataset.text);
        for (const element of root.querySelectorAll('[data-text-label]')) {
            const argument = element.dataset.textArg ? t(element.dataset.textArg) : undefined;
            element.setAttribute('aria-label', t(element.dataset.textLabel, argument));
        }
        for (const element of root.querySelectorAll('[data-text-title]')) element.title = t(element.dataset.textTitle);
    };
    const apply = () => {
        document.documentElement.lang = language;
        document.title = t('pageTitle');
        label(document);
        select.value = language;
        for (const listener of listeners) listener();
    };
    select.addEventListener('change', () => {
        if (TEXTS[select.value]) {
            language = select.value;
            remember(language);
        }
        apply();
    });
    apply();
    return {
        t,
        get code() {
            return language;
        },
        label,
        onChange: (listener) => listeners.push(listener),
    };
}
