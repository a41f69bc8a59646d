// The page as a person uses it: the result in view while settings change at every size, calm
// typing (a half-typed value marks its field and leaves the table and the link alone), the
// corner buttons, Reset, Copy link, a setting the page has no control for kept in the link,
// the language remembered, and the hue offered only where the generator takes it.
//   node --test usability.test.mjs  (with MAROVEL_BROWSER=chromium|firefox, MAROVEL_SITE=<built site>)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serveSite, openBrowser, until } from './lib.mjs';

const kind = process.env.MAROVEL_BROWSER || 'chromium';
const site = process.env.MAROVEL_SITE;
if (!site) throw new Error('MAROVEL_SITE must name the built site');

let server, browser, page;

const valueOf = (id) => page.evaluate((i) => document.getElementById(i).value, id);
const generation = () => page.evaluate(() => Number(document.documentElement.dataset.generation));
const resize = (width, height) =>
    kind === 'chromium' ? page.setViewportSize({ width, height }) : page.setViewport({ width, height });

async function open(link = '') {
    await page.goto(`${server.origin}/${link}`);
    await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
}

// Types text into the box with id, as keys, after emptying it.
async function typeInto(id, text) {
    await page.focus(`#${id}`);
    await browser.selectAll();
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
}

before(async () => {
    server = await serveSite(site);
    browser = await openBrowser(kind, { languages: ['en-GB', 'en'] });
    page = browser.page;
    await browser.grantClipboard(server.origin);
});

after(async () => {
    await browser?.close();
    await server?.stop();
});

test('the preview and Copy stay in view while any setting is changed', async () => {
    const sizes = [
        [390, 844],
        [800, 600],
        [1280, 720],
    ];
    for (const [width, height] of sizes) {
        await resize(width, height);
        await open('#rows=30&cols=30');
        const settings = await page.evaluate(() =>
            [...document.querySelectorAll('[data-option]')].map((element) => element.id),
        );
        for (const id of settings) {
            // Scrolled to as the browser does for a focused field, then read where Copy and the
            // preview are.
            const seen = await page.evaluate((i) => {
                document.getElementById(i).scrollIntoView({ block: 'nearest' });
                const inView = (e) => {
                    const r = e.getBoundingClientRect();
                    return r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth;
                };
                const preview = document.getElementById('preview').getBoundingClientRect();
                const field = document.getElementById(i).getBoundingClientRect();
                return {
                    copy: inView(document.getElementById('copy')),
                    preview: preview.top >= 0 && preview.top + 80 <= innerHeight,
                    field: field.bottom > 0 && field.top < innerHeight,
                };
            }, id);
            assert.deepEqual(seen, { copy: true, preview: true, field: true }, `${width} x ${height}, #${id}`);
        }
    }
    await resize(1280, 720);
});

test('a half-typed colour marks its field, keeps the table and the link, and clears when complete', async () => {
    await open('#rows=3&cols=3');
    const table = await valueOf('output');
    const shown = await generation();
    await typeInto('top-left-code', '#12');
    await browser.waitFor(() => document.getElementById('top-left-code').getAttribute('aria-invalid') === 'true');
    const line = await page.evaluate(() => document.getElementById('top-left-error')?.textContent ?? '');
    assert.match(line, /"#12" is not/);
    assert.equal(
        await page.evaluate(() => document.getElementById('top-left-code').getAttribute('aria-describedby')),
        'top-left-error',
    );
    assert.equal(await page.evaluate(() => document.getElementById('messages').hidden), true, 'no alert');
    assert.equal(await valueOf('output'), table, 'the last good table stays');
    assert.equal(await generation(), shown);
    await page.keyboard.type('3456');
    await browser.waitFor(() => /(^#|&)top-left=%23123456(&|$)/.test(location.hash));
    assert.equal(
        await page.evaluate(() => document.getElementById('top-left-code').hasAttribute('aria-invalid')),
        false,
    );
    assert.equal(await page.evaluate(() => document.getElementById('top-left-error')), null);
    assert.match(await valueOf('output'), /#123456/);
});

test('a colour box takes any CSS colour: the picker follows, a colour outside sRGB is said', async () => {
    await open('#rows=3&cols=3');
    await typeInto('top-left-code', 'oklch(70% 0.4 150)');
    await browser.waitFor(() => document.getElementById('top-left-picker').value === '#00c248');
    await browser.waitFor(() => !document.getElementById('colour-notes').hidden);
    assert.match(
        await page.evaluate(() => document.getElementById('colour-notes').textContent),
        /^Top left: oklch\(70% 0\.4 150\) is outside sRGB; written as #00C248$/,
    );
    assert.match(await valueOf('output'), /#00C248/);
    // The box keeps what was typed, and so does the link.
    assert.equal(await valueOf('top-left-code'), 'oklch(70% 0.4 150)');
    await browser.waitFor(() => location.hash.includes('top-left=oklch('));
    await typeInto('top-left-code', 'RebeccaPurple');
    await browser.waitFor(() => document.getElementById('top-left-picker').value === '#663399');
    await browser.waitFor(() => document.getElementById('colour-notes').hidden);
});

test('the corner buttons move the colours round, Reset brings back the defaults', async () => {
    await open('#top-left=%23111111&top-right=%23222222&bottom-left=%23333333&bottom-right=%23444444');
    const corners = () =>
        Promise.all(['top-left', 'top-right', 'bottom-left', 'bottom-right'].map((c) => valueOf(`${c}-code`)));
    const cases = [
        ['turn-corners', ['#333333', '#111111', '#444444', '#222222']],
        ['mirror-corners', ['#111111', '#333333', '#222222', '#444444']],
        ['flip-corners', ['#222222', '#444444', '#111111', '#333333']],
    ];
    for (const [button, expected] of cases) {
        const before = await generation();
        await page.click(`#${button}`);
        await browser.waitFor((n) => Number(document.documentElement.dataset.generation) > n, before);
        assert.deepEqual(await corners(), expected, button);
        assert.match(await valueOf('output'), new RegExp(expected[0]), `${button}: the table follows`);
    }
    await page.click('#random-corners');
    await browser.waitFor(() => /(^#|&)top-left=%23[0-9A-F]{6}/.test(location.hash));
    for (const colour of await corners()) assert.match(colour, /^#[0-9A-F]{6}$/);
    await page.click('#reset');
    await browser.waitFor(() => location.hash === '' && document.getElementById('rows').value === '5');
    assert.deepEqual(await corners(), ['#FFFF00', '#FF00FF', '#0000FF', '#00FFFF']);
});

test('Copy link gives the address of the settings; a setting without a control stays in it', async () => {
    await open('#rows=2&min-contrast=7');
    const messages = await page.evaluate(() => document.getElementById('messages').textContent);
    assert.match(messages, /min-contrast=7/, 'the kept setting is said');
    assert.match(await page.evaluate(() => document.getElementById('contrast').textContent), /7:1/);
    await page.focus('#cols');
    await page.keyboard.press('ArrowUp');
    await browser.waitFor(() => /cols=6/.test(location.hash));
    assert.match(await page.evaluate(() => location.hash), /min-contrast=7/, 'kept after an edit');
    if (kind === 'chromium') {
        await page.click('#copy-link');
        await browser.waitFor(() => document.getElementById('status').textContent === 'Link copied');
        assert.equal(await browser.readClipboard(), `${server.origin}/#rows=2&cols=6&min-contrast=7`);
    }
    // A browser that refuses the clipboard: what to do, never its exception text.
    await page.evaluate(() => {
        navigator.clipboard.writeText = () => Promise.reject(new DOMException('Write permission denied.'));
    });
    await page.click('#copy-link');
    await browser.waitFor(() => /address bar/.test(document.getElementById('status').textContent));
    assert.doesNotMatch(await page.evaluate(() => document.getElementById('status').textContent), /permission/);
});

test('the hue is offered only with OKLCH, as the generator takes it', async () => {
    await open();
    const hue = () => page.evaluate(() => document.getElementById('hue').disabled);
    assert.equal(await hue(), true);
    await browser.choose('#interpolation', 'oklch');
    await browser.waitFor(() => !document.getElementById('hue').disabled);
    await browser.choose('#hue', 'longer');
    await browser.waitFor(() => /hue=longer/.test(location.hash));
    await browser.choose('#interpolation', 'rgb');
    await browser.waitFor(() => document.getElementById('hue').disabled && !/hue=/.test(location.hash));
});

test('the language chosen is remembered at the next visit', async () => {
    await open();
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    await browser.choose('#language', 'ja');
    await browser.waitFor(() => document.documentElement.lang === 'ja');
    await open();
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(await valueOf('language'), 'ja');
    await browser.choose('#language', 'en');
    await browser.waitFor(() => document.documentElement.lang === 'en');
});

test('a table long in the making says so, and a newer change ends it', async () => {
    // Tens of megabytes of HTML: made in the worker, for well over the moment a person notices.
    await page.goto(`${server.origin}/#rows=30&cols=30&text=${'A'.repeat(60000)}`);
    await until(
        () => page.evaluate(() => !document.getElementById('making').hidden),
        'the making of the large table to show',
        60000,
    );
    assert.equal(await page.evaluate(() => document.documentElement.hasAttribute('data-busy')), true);
    // A change now: the large table is not waited for; the small one is what shows.
    await page.evaluate(() => {
        const text = document.getElementById('text');
        text.value = 'small';
        text.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await browser.waitFor(
        () =>
            document.getElementById('making').hidden &&
            document.getElementById('output').value.includes('>small<') &&
            /text=small/.test(location.hash),
        undefined,
        60000,
    );
    assert.equal(await page.evaluate(() => document.getElementById('output').value.includes('AAAA')), false);
});
