// The page's size beside Copy and Gmail's clip, against marovel --html for the same settings:
// the size is the bytes Copy puts on the clipboard, the clip is said for a mail style's table
// past it and for no other, and the Whole document checkbox gives marovel --html --document.
//   node --test mail-page.test.mjs  (MAROVEL_BROWSER=chromium|firefox, MAROVEL_SITE=<built
//   site>, MAROVEL_PROGRAM=marovel)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { serveSite, openBrowser } from './lib.mjs';
import { TEXTS } from '../../../web/texts.js';

const kind = process.env.MAROVEL_BROWSER || 'chromium';
const site = process.env.MAROVEL_SITE;
const program = process.env.MAROVEL_PROGRAM;
if (!site || !program) throw new Error('MAROVEL_SITE and MAROVEL_PROGRAM must be given');

let server, browser, page;
before(async () => {
    server = await serveSite(site);
    browser = await openBrowser(kind, { languages: ['en-GB', 'en'] });
    page = browser.page;
});
after(async () => {
    await browser?.close();
    await server?.stop();
});

const x40 = 'x'.repeat(40);
// Each row: the link's settings, the same as arguments, whether Gmail clips it.
const ROWS = [
    { link: `style=email&rows=30&cols=30&text-color=auto&text=${x40}`, clipped: true },
    { link: `rows=30&cols=30&text-color=auto&text=${x40}`, clipped: false },
    { link: `style=html5&rows=30&cols=30&text-color=auto&text=${x40}`, clipped: false },
    { link: `document&rows=30&cols=30&text-color=auto&text=${'x'.repeat(70)}`, clipped: true },
    { link: 'document&style=html5', clipped: false },
    { link: '', clipped: false },
];
const argumentsOf = (link) =>
    link
        .split('&')
        .filter(Boolean)
        .flatMap((p) =>
            p.includes('=') ? [`--${p.slice(0, p.indexOf('='))}`, p.slice(p.indexOf('=') + 1)] : [`--${p}`],
        );

for (const row of ROWS) {
    test(`${kind}: ${row.link || 'the starting table'}`, async () => {
        const html = execFileSync(program, ['--html', ...argumentsOf(row.link)], { stdio: ['ignore', 'pipe', 'pipe'] });
        await page.goto(`${server.origin}/#${row.link}`);
        const size = TEXTS.en.outputSize.replace('%1', html.length);
        await browser.waitFor((text) => document.getElementById('output-size').textContent === text, size);
        const note = await page.evaluate(() => {
            const p = document.getElementById('gmail-clip');
            return { hidden: p.hidden, text: p.textContent };
        });
        assert.equal(!note.hidden, row.clipped);
        assert.equal(note.text, row.clipped ? TEXTS.en.gmailClips.replace('%1', '102000') : '');
        const shown = await page.evaluate(() => document.getElementById('output').value.slice(0, 15));
        assert.equal(shown, html.toString('utf8').slice(0, 15));
        const checked = await page.evaluate(() => document.getElementById('document').checked);
        assert.equal(checked, row.link.split('&').includes('document'));
    });
}

test(`${kind}: the Whole document checkbox makes the document, and the size stays where it was`, async () => {
    await page.goto(`${server.origin}/#style=email`);
    await browser.waitFor(() => document.getElementById('output-size').textContent !== '');
    const next = () =>
        page.evaluate(() => document.getElementById('output-size').nextElementSibling.getBoundingClientRect().left);
    const before = await next();
    await page.click('label[for="document"]');
    const html = execFileSync(program, ['--html', '--style', 'email', '--document']);
    const size = TEXTS.en.outputSize.replace('%1', html.length);
    await browser.waitFor((text) => document.getElementById('output-size').textContent === text, size);
    await browser.waitFor(() => /(^#|&)document(&|$)/.test(location.hash));
    assert.ok((await page.evaluate(() => document.getElementById('output').value)).startsWith('<!DOCTYPE html>'));
    assert.equal(await next(), before, 'what follows the size does not move');
});
