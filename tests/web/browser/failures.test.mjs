// The page when things fail: a table longer than the browser's longest string, a generator
// worker that dies, a clipboard that refuses. Each failure is said plainly in the page's
// language, and "Copied" only when the clipboard took the text.
//   node --test failures.test.mjs  (with MAROVEL_BROWSER=chromium|firefox, MAROVEL_SITE=<built site>,
//                                   MAROVEL_PROGRAM=<the marovel program>)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { serveSite, openBrowser } from './lib.mjs';
import { loadMarovel } from '../../../web/marovel.js';
import { text } from '../../../web/texts.js';

const kind = process.env.MAROVEL_BROWSER || 'chromium';
const site = process.env.MAROVEL_SITE;
const program = process.env.MAROVEL_PROGRAM;
if (!site || !program)
    throw new Error('MAROVEL_SITE and MAROVEL_PROGRAM must name the built site and the marovel program');

let server, browser, page, marovel;
const language = 'en';
const say = (key, ...values) => text(language, key, ...values);
const statusText = () => page.evaluate(() => document.getElementById('status').textContent);
const html = (fragment) => command('--html', fragment);

function command(action, fragment) {
    const args = [action];
    for (const [name, value] of marovel.readLink(fragment).settings) {
        const option = marovel.options.find((o) => o.name === name);
        if (action === '--html' ? option.forHtml : option.forImages)
            args.push(`--${name}`, ...(option.isSwitch ? [] : [value]));
    }
    return execFileSync(program, args, { maxBuffer: 1 << 30 });
}

// Opens link and waits for its table; `generation` counts the tables shown.
async function open(link) {
    await page.goto('about:blank');
    await page.goto(`${server.origin}/#${link}`);
    await browser.waitFor(() => document.documentElement.dataset.ready === 'true', undefined, 600000);
}

// Clicks Copy and gives the status line once it says something.
async function copy() {
    await page.evaluate(() => (document.getElementById('status').textContent = ''));
    await page.click('#copy');
    await browser.waitFor(() => document.getElementById('status').textContent !== '', undefined, 600000);
    return statusText();
}

before(async () => {
    marovel = await loadMarovel(readFileSync(path.join(site, 'marovel.wasm')));
    server = await serveSite(site);
    browser = await openBrowser(kind, { languages: ['en-US', 'en'] });
    page = browser.page;
    // Every worker the page starts, so that a test can end one as a crash would.
    await browser.onNewDocument(() => {
        const Original = window.Worker;
        window.startedWorkers = [];
        window.Worker = class extends Original {
            constructor(...args) {
                super(...args);
                window.startedWorkers.push(this);
            }
        };
    });
});

after(async () => {
    await browser?.close();
    await server?.stop();
});

// A browser refuses Copy when it is not allowed the clipboard, or no longer counts the click
// (Chromium grants its headless pages a click's copy, so the refusal is the clipboard's own
// answer): the page says what to do and selects the box, which holds the whole table.
test('a refused clipboard gives one sentence and selects the HTML box', async () => {
    await open('rows=2&cols=3');
    await page.evaluate(() => {
        navigator.clipboard.writeText = () =>
            Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
    });
    assert.equal(await copy(), say('copyRefused'));
    const selection = await page.evaluate(() => {
        const box = document.getElementById('output');
        return {
            focused: document.activeElement === box,
            start: box.selectionStart,
            end: box.selectionEnd,
        };
    });
    const whole = await page.evaluate(() => document.getElementById('output').value.length);
    assert.deepEqual(selection, { focused: true, start: 0, end: whole });
    assert.ok(whole > 0);
});

test('a generator worker that dies is replaced, and Copy still takes the table on screen', async () => {
    await browser.grantClipboard(server.origin);
    // Over a megabyte of HTML: made in the worker.
    const link = `rows=30&cols=30&text=${'w'.repeat(1500)}`;
    await open(link);
    assert.equal(await page.evaluate(() => window.startedWorkers.length), 1);
    // As the browser tells of a worker that crashed: it is gone, and an error event comes.
    await page.evaluate(() => {
        const worker = window.startedWorkers[0];
        worker.terminate();
        worker.dispatchEvent(new ErrorEvent('error', { message: 'the worker crashed' }));
    });
    const expected = html(link);
    assert.equal(await copy(), say('copied', expected.length));
    assert.equal(await browser.readClipboard(), expected.toString('utf8'));
    assert.equal(await page.evaluate(() => window.startedWorkers.length), 2);
    // And the next table comes from the new worker.
    const shown = await page.evaluate(() => document.documentElement.dataset.generation);
    await page.evaluate(() => {
        const rows = document.getElementById('rows');
        rows.value = '29';
        rows.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await browser.waitFor((n) => document.documentElement.dataset.generation !== n, shown, 60000);
    assert.equal(await page.evaluate(() => window.startedWorkers.length), 2);
    assert.equal(await page.evaluate(() => document.getElementById('messages').hidden), true);
});

// The smallest 30 x 30 table of A's whose HTML is longer than the browser's longest string
// (Firefox's is twice Chromium's: too heavy to reach here).
test(
    'a table longer than the browser can hold as text can still be downloaded',
    { skip: kind !== 'chromium' },
    async () => {
        const longest = await page.evaluate(() => {
            let [fits, fails] = [1, 2 ** 31];
            while (fails - fits > 1) {
                const middle = Math.floor((fits + fails) / 2);
                try {
                    'A'.repeat(middle);
                    fits = middle;
                } catch {
                    fails = middle;
                }
            }
            return fits;
        });
        const base = marovel.generate('rows=30&cols=30&text=').utf8.length;
        const perCharacter = marovel.generate('rows=30&cols=30&text=A').utf8.length - base;
        const count = Math.floor((longest - base) / perCharacter) + 1;
        const link = `rows=30&cols=30&text=${'A'.repeat(count)}`;
        const started = Date.now();
        await open(link);
        const made = Date.now() - started;
        // The module's own bytes: a link this long is more than a command line takes.
        const expected = Buffer.from(marovel.generate(link).utf8);
        assert.ok(expected.length > longest);
        const shown = await page.evaluate(() => ({
            box: document.getElementById('output').value.slice(0, 7),
            note: document.getElementById('output-note').textContent,
        }));
        assert.deepEqual(shown, {
            box: '<TABLE ',
            note: say('tooLargeOutput', expected.length),
        });
        assert.equal(await copy(), say('copyTooLarge'));
        const download = await browser.download('#download-html');
        assert.equal(download.bytes.length, expected.length);
        assert.ok(download.bytes.equals(expected), 'the download is not the command line table');
        console.log(`# ${count} A's: ${expected.length} bytes; shown in ${made} ms, all in ${Date.now() - started} ms`);
        assert.deepEqual(browser.problems, []);
    },
);
