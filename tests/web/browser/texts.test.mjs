// The page's texts: every text in every language, every text the page names exists, the
// language chosen from the browser's list. Runs in Node, no browser.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { TEXTS, LANGUAGES, pickLanguage, text } from '../../../web/texts.js';

const html = readFileSync(new URL('../../../web/index.html', import.meta.url), 'utf8');
const webFolder = new URL('../../../web/', import.meta.url);
const code = readdirSync(webFolder)
    .filter((name) => name.endsWith('.js'))
    .map((name) => readFileSync(new URL(name, webFolder), 'utf8'))
    .join('\n');

test('both languages are there', () => {
    assert.deepEqual(LANGUAGES.slice().sort(), ['en', 'ja']);
});

test('every text exists in every language, not empty', () => {
    const keys = new Set(LANGUAGES.flatMap((language) => Object.keys(TEXTS[language])));
    for (const key of keys) {
        for (const language of LANGUAGES) {
            assert.equal(typeof TEXTS[language][key], 'string', `"${key}" has no ${language} text`);
            assert.notEqual(TEXTS[language][key].trim(), '', `"${key}" is empty in ${language}`);
        }
    }
});

test('the same placeholders in every language', () => {
    for (const key of Object.keys(TEXTS.en)) {
        const marks = (language) => (TEXTS[language][key].match(/%\d/g) || []).sort().join();
        for (const language of LANGUAGES) assert.equal(marks(language), marks('en'), `"${key}" in ${language}`);
    }
});

test('every text the page and its code name is defined', () => {
    const named = new Set();
    for (const [, key] of html.matchAll(/data-text(?:-label|-title|-arg)?="([^"]+)"/g)) named.add(key);
    for (const [, key] of code.matchAll(/\b(?:t|say|problem|clearProblem)\('([A-Za-z0-9]+)'/g)) named.add(key);
    for (const [, key] of code.matchAll(/\b(?:t|text)\(\s*(?:language(?:\.code)?,\s*)?'([A-Za-z0-9]+)'/g))
        named.add(key);
    assert.ok(named.size > 40, `only ${named.size} texts found: the pattern is stale`);
    for (const key of named) assert.ok(key in TEXTS.en, `the page names "${key}", which texts.js lacks`);
});

test("the language follows the browser's list", () => {
    const cases = [
        [['ja-JP', 'en'], 'ja'],
        [['en-GB', 'ja'], 'en'],
        [['de-DE', 'ja-JP'], 'ja'],
        [['fr'], 'en'],
        [[], 'en'],
        [['JA'], 'ja'],
        [undefined, 'en'],
    ];
    for (const [languages, expected] of cases)
        assert.equal(pickLanguage(languages), expected, JSON.stringify(languages));
});

test('placeholders are filled in', () => {
    assert.equal(text('en', 'copied', 918), 'Copied 918 bytes');
    assert.equal(text('ja', 'copied', 918), 'コピーしました 918 バイト');
    assert.equal(
        text('en', 'longOutput', 1, 2),
        'The box shows the first 1 of 2 characters; Copy and Download take the whole table.',
    );
});
