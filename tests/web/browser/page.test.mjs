// The web page in a real browser, driven as a person would: a shared link, the keyboard, the
// pointer, Copy, the downloads, bad input, going offline, and axe-core in both languages.
// Every table is held to the command line's for the same settings: the page's own link is
// turned into `marovel --html|--png|--svg` options.
//   node --test page.test.mjs  (with MAROVEL_BROWSER=chromium|firefox, MAROVEL_SITE=<built site>,
//                               MAROVEL_PROGRAM=<the marovel program>)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite, openBrowser, axeSource, readPng, until } from './lib.mjs';
import { loadMarovel } from '../../../web/marovel.js';

const kind = process.env.MAROVEL_BROWSER || 'chromium';
const site = process.env.MAROVEL_SITE;
const program = process.env.MAROVEL_PROGRAM;
if (!site || !program)
    throw new Error('MAROVEL_SITE and MAROVEL_PROGRAM must name the built site and the marovel program');

let server, browser, page, marovel;

// What the command line prints for the settings of fragment, with action (--html, --png, --svg).
// Each command takes only the options that change its output, as the module's table says.
function command(action, fragment) {
    const args = [action];
    // Read by the generator's own link reader, which takes each setting once.
    for (const [name, value] of marovel.readLink(fragment).settings) {
        const option = marovel.options.find((o) => o.name === name);
        const takes = action === '--html' ? option.forHtml : option.forImages;
        if (takes) args.push(`--${name}`, ...(option.isSwitch ? [] : [value]));
    }
    return execFileSync(program, args, { maxBuffer: 1 << 30 });
}

const fragmentNow = () => page.evaluate(() => location.hash.slice(1));
const valueOf = (id) => page.evaluate((i) => document.getElementById(i).value, id);
const outputText = () => page.evaluate(() => document.getElementById('output').value);

// The preview's cells' colours, read inside the sandboxed frame, once it shows `cells` cells.
async function previewColours(cells) {
    return until(async () => {
        const frame = page.frames().find((f) => f !== page.mainFrame());
        if (!frame) return null;
        try {
            const colours = await frame.evaluate(() =>
                [...document.querySelectorAll('td, th')].map((cell) => getComputedStyle(cell).backgroundColor),
            );
            return colours.length === cells ? colours : null;
        } catch {
            return null; // the frame is between two documents
        }
    }, `a preview of ${cells} cells`);
}

// The bgcolor-or-style colours the HTML names, in order, as rgb(r, g, b).
function namedColours(html) {
    return [...html.matchAll(/<t[dh][^>]*?(?:bgcolor="|background-color:)#([0-9A-F]{6})/gi)].map(([, hex]) => {
        const n = parseInt(hex, 16);
        return `rgb(${n >> 16}, ${(n >> 8) & 255}, ${n & 255})`;
    });
}

// The page's table is the command line's for the page's own link, in the text area and
// in the preview.
async function assertFollows() {
    const fragment = await fragmentNow();
    const expected = command('--html', fragment).toString('utf8');
    assert.equal(await outputText(), expected.replace(/\r\n/g, '\n'), `output for #${fragment}`);
    const colours = namedColours(expected);
    assert.deepEqual(await previewColours(colours.length), colours, `preview for #${fragment}`);
    return { fragment, expected };
}

// Chooses the page's language with its switch and waits until the page speaks it.
async function switchTo(language) {
    await page.evaluate((l) => {
        const s = document.getElementById('language');
        s.value = l;
        s.dispatchEvent(new Event('change'));
    }, language);
    await browser.waitFor((l) => document.documentElement.lang === l, language);
}

before(async () => {
    marovel = await loadMarovel(readFileSync(path.join(site, 'marovel.wasm')));
    server = await serveSite(site);
    browser = await openBrowser(kind, { languages: ['ja-JP', 'ja', 'en'] });
    page = browser.page;
    await browser.grantClipboard(server.origin);
});

after(async () => {
    await browser?.close();
    await server?.stop();
});

test("a shared link opens with its settings, in the browser's language", async () => {
    const link = '#rows=3&cols=8&header&text=%E8%A6%8B%E6%9C%AC&width=80%25&top-left=%23000000&style=html5';
    await page.goto(server.origin + '/' + link);
    await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(await page.evaluate(() => document.getElementById('copy').textContent), 'ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ');
    assert.equal(await valueOf('rows'), '3');
    assert.equal(await valueOf('text'), '見本');
    assert.equal(await valueOf('top-left-code'), '#000000');
    assert.equal(await valueOf('style'), 'html5');
    const expected = command('--html', link.slice(1)).toString('utf8');
    assert.equal(await outputText(), expected.replace(/\r\n/g, '\n'));
    assert.equal((await previewColours(24)).length, 24);
    assert.equal(await page.evaluate(() => document.getElementById('messages').hidden), true);
});

test('Copy puts the whole HTML with CR LF on the clipboard and says so in both languages', async () => {
    const expected = command('--html', await fragmentNow());
    await page.click('#copy');
    await browser.waitFor(
        (n) => document.getElementById('status').textContent === `コピーしました ${n} バイト`,
        expected.length,
    );
    assert.equal(await browser.readClipboard(), expected.toString('utf8'));
    assert.equal(await page.evaluate(() => document.getElementById('status').getAttribute('aria-live')), 'polite');
    // The language switch, from the keyboard.
    await page.focus('#language');
    await page.keyboard.press('ArrowUp');
    await browser.waitFor(() => document.documentElement.lang === 'en');
    await page.click('#copy');
    await browser.waitFor(
        (n) => document.getElementById('status').textContent === `Copied ${n} bytes`,
        expected.length,
    );
});

test('the keyboard changes the settings; output, preview and link follow', async () => {
    await page.focus('#rows');
    for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowUp');
    await browser.waitFor(() => /(^#|&)rows=6(&|$)/.test(location.hash));
    await page.focus('#style');
    await page.keyboard.press('ArrowUp'); // html5 -> email
    await browser.waitFor(() => /(^#|&)style=email(&|$)/.test(location.hash));
    await page.focus('#interpolation');
    await page.keyboard.press('ArrowDown'); // rgb -> oklab
    await browser.waitFor(() => /(^#|&)interpolation=oklab(&|$)/.test(location.hash));
    await page.focus('#header');
    await page.keyboard.press(' '); // header off
    await browser.waitFor(() => !/(^#|&)header(&|$)/.test(location.hash));
    await page.focus('#text');
    await page.keyboard.press('End');
    await page.keyboard.type('ab<');
    await browser.waitFor(() => location.hash.includes('text=%E8%A6%8B%E6%9C%ACab%3C'));
    await assertFollows();
});

test('every control is reached with Tab and shows its focus', async () => {
    // A click on the heading puts the start of Tab's order before the first control.
    await page.click('h1');
    const wanted = await page.evaluate(() =>
        [...document.querySelectorAll('input, select, button, textarea')]
            .filter((e) => !e.disabled && !e.hidden)
            .map((e) => e.id),
    );
    // Every stop in Tab's order (the groups' headings, the presets and the preview too), and a few more.
    const stops = await page.evaluate(
        () => document.querySelectorAll('a[href], summary, iframe, input, select, button, textarea').length,
    );
    const reached = [];
    for (let i = 0; i < stops + 6; i++) {
        await page.keyboard.press('Tab');
        const focus = await page.evaluate(() => {
            const e = document.activeElement;
            const style = getComputedStyle(e);
            return {
                id: e.id,
                ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2,
            };
        });
        if (focus.id) reached.push(focus);
    }
    for (const id of wanted) {
        const seen = reached.find((r) => r.id === id);
        assert.ok(seen, `Tab never reaches #${id}`);
        assert.ok(seen.ring, `#${id} shows no focus ring`);
    }
});

test('the pointer changes the settings; output, preview and link follow', async () => {
    await page.click('label[for="header"]');
    await browser.waitFor(() => /(^#|&)header(&|$)/.test(location.hash));
    await page.click('#top-right-code');
    await browser.selectAll();
    await page.keyboard.type('#123456');
    await browser.waitFor(() => /top-right=%23123456/.test(location.hash));
    assert.equal(await valueOf('top-right-picker'), '#123456');
    await browser.choose('#text-color-mode', 'auto');
    await browser.waitFor(() => /text-color=auto/.test(location.hash));
    await assertFollows();
});

test('downloads: HTML in CP932, SVG and PNG as the command line makes them', async () => {
    await page.focus('#cell-size');
    await browser.selectAll();
    await page.keyboard.type('7');
    await page.focus('#encoding');
    await page.keyboard.press('ArrowDown'); // cp932
    await browser.waitFor(() => /cell-size=7/.test(location.hash) && /encoding=cp932/.test(location.hash));
    const fragment = await fragmentNow();
    const html = await browser.download('#download-html');
    assert.deepEqual(html.bytes, command('--html', fragment));
    const svg = await browser.download('#download-svg');
    assert.deepEqual(svg.bytes, command('--svg', fragment));
    const png = readPng((await browser.download('#download-png')).bytes);
    const reference = readPng(command('--png', fragment));
    assert.equal(png.width, reference.width);
    assert.equal(png.height, reference.height);
    assert.ok(Buffer.from(png.rgb).equals(Buffer.from(reference.rgb)), 'PNG pixels differ from marovel --png');
    // And each cell is one flat square of the colour the HTML names.
    const colours = namedColours(command('--html', fragment).toString('latin1'));
    const cols = png.width / 7;
    colours.forEach((colour, i) => {
        const x0 = (i % cols) * 7,
            y0 = Math.floor(i / cols) * 7;
        for (let y = y0; y < y0 + 7; y++)
            for (let x = x0; x < x0 + 7; x++) {
                const p = (y * png.width + x) * 3;
                assert.equal(`rgb(${png.rgb[p]}, ${png.rgb[p + 1]}, ${png.rgb[p + 2]})`, colour, `pixel ${x},${y}`);
            }
    });
});

test('a link with bad parameters names each, keeps them at their defaults and applies the rest', async () => {
    await page.goto(server.origin + '/#rows=0&cols=2&bogus=1&top-left=redd&padding=4');
    await browser.waitFor(() => location.hash.includes('bogus') && document.getElementById('cols').value === '2');
    const named = await page.evaluate(() => [...document.querySelectorAll('#messages code')].map((c) => c.textContent));
    assert.deepEqual(named.sort(), ['bogus', 'rows', 'top-left']);
    assert.equal(await page.evaluate(() => document.getElementById('messages').hidden), false);
    // Said in the page's language, and again in the other one when the language changes.
    const messages = () => page.evaluate(() => document.getElementById('messages').textContent);
    assert.match(await messages(), /rows — "0" is not a whole number from 1 to 30/);
    await switchTo('ja');
    assert.match(await messages(), /rows — 「0」は使えません。1 から 30 までの整数にしてください/);
    assert.match(await messages(), /bogus — この名前の設定はありません/);
    assert.doesNotMatch(await messages(), / is not |unknown/);
    await switchTo('en');
    assert.equal(await valueOf('rows'), '5');
    assert.equal(await valueOf('top-left-code'), '#FFFF00');
    assert.equal(await outputText(), command('--html', 'cols=2&padding=4').toString('utf8').replace(/\r\n/g, '\n'));
});

test('bad input: control characters, lone surrogates, a 2 MiB paste, a 100 KB link', async () => {
    const typeIn = (text) =>
        page.evaluate((t) => {
            const field = document.getElementById('text');
            field.value = t;
            field.dispatchEvent(new Event('input', { bubbles: true }));
        }, text);
    // A control character: the cell text is one line, so the generator refuses it; the page
    // marks the box and says why beside it (escaped), with no alert, and keeps the last good
    // table and link.
    await typeIn('a\u0001\u001F\u007F\u0085<');
    await browser.waitFor(() => document.getElementById('text').getAttribute('aria-invalid') === 'true');
    assert.match(
        await page.evaluate(() => document.getElementById('text-error').textContent),
        /a\\x01\\x1F\\x7F\\u0085</,
    );
    assert.equal(await page.evaluate(() => document.getElementById('messages').hidden), true);
    assert.doesNotMatch(await fragmentNow(), /(^|&)text=/);
    assert.equal(await outputText(), command('--html', 'cols=2&padding=4').toString('utf8').replace(/\r\n/g, '\n'));
    // Lone surrogates (U+FFFD in the link, '?' in CP932) and HTML's own characters.
    await typeIn('a\uD800b\uDFFF<&>"');
    await browser.waitFor(() => location.hash.includes('text=a%EF%BF%BDb%EF%BF%BD%3C%26%3E%22'));
    assert.equal(await page.evaluate(() => document.getElementById('messages').hidden), true);
    assert.equal(await page.evaluate(() => document.getElementById('text').hasAttribute('aria-invalid')), false);
    await assertFollows();
    // 2 MiB of text in one paste: the other settings stay, the output stays whole.
    await page.evaluate(() =>
        navigator.clipboard.writeText('見本'.repeat(1 << 10) + 'x'.repeat((1 << 21) - (1 << 11))),
    );
    await page.focus('#text');
    await browser.selectAll();
    await browser.paste();
    // The box takes the first 65,536 characters, as its maxlength says.
    await browser.waitFor(
        () => document.getElementById('text').value.length === 1 << 16 && location.hash.includes('xxxxxxxx'),
        undefined,
        60000,
    );
    assert.equal(await valueOf('text'), '見本'.repeat(1 << 10) + 'x'.repeat((1 << 16) - (1 << 11)));
    assert.equal(await valueOf('cols'), '2');
    assert.equal(await valueOf('padding'), '4');
    await page.click('#copy');
    await browser.waitFor(() => /\d/.test(document.getElementById('status').textContent), undefined, 60000);
    const copied = await page.evaluate(async () => {
        const text = await navigator.clipboard.readText();
        return {
            end: text.slice(-10),
            cells: text.split('<TD').length - 1,
            length: text.length,
        };
    });
    assert.equal(copied.end, '\r\n</TABLE>');
    assert.equal(copied.cells, 10);
    // A link of 100 KB, and one of thousands of bad pairs.
    await page.goto(server.origin + '/#rows=2&text=' + 'z'.repeat(100 * 1024));
    await browser.waitFor(() => document.getElementById('text').value.length === 100 * 1024);
    await page.goto(
        server.origin + '/#' + Array.from({ length: 5000 }, (_, i) => `bad${i}=${i}`).join('&') + '&cols=2',
    );
    await browser.waitFor(
        () =>
            document.getElementById('cols').value === '2' &&
            /4992/.test(document.getElementById('messages').textContent),
    );
    await assertFollows();
    assert.deepEqual(browser.problems, []);
});

test('OKLCH with a hue direction, and the lowest contrast line, as the command line gives them', async () => {
    const link = '#rows=1&cols=9&top-left=%23FF0000&top-right=%23FF0000&interpolation=oklch&hue=longer';
    await page.goto(server.origin + '/' + link);
    await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
    await assertFollows();
    assert.equal(await page.evaluate(() => document.getElementById('hue').disabled), false);
    // The command line names the worst cell when asked for more contrast than any table has.
    let line = '';
    try {
        execFileSync(
            program,
            [
                '--html',
                '--rows',
                '1',
                '--cols',
                '9',
                '--top-left',
                '#FF0000',
                '--top-right',
                '#FF0000',
                '--interpolation',
                'oklch',
                '--hue',
                'longer',
                '--min-contrast',
                '21',
            ],
            { stdio: ['ignore', 'ignore', 'pipe'] },
        );
    } catch (error) {
        assert.equal(error.status, 3);
        line = error.stderr.toString('utf8');
    }
    const [, ratio, row, col] = /contrast ([0-9.]+):1 in row (\d+), column (\d+)/.exec(line);
    const shown = await page.evaluate(() => document.getElementById('contrast').textContent);
    const english = await page.evaluate(() => document.documentElement.lang === 'en');
    const below = Number(ratio) < 4.5;
    assert.equal(
        shown,
        english
            ? `Lowest contrast ${ratio}:1 (row ${row}, column ${col})${below ? ', below 4.5:1' : ''}`
            : `最低コントラスト ${ratio}:1 (${row} 行 ${col} 列)${below ? ' 4.5:1 未満' : ''}`,
    );
    // Back to RGB with the pointer: the hue rests and leaves the link.
    await browser.choose('#interpolation', 'rgb');
    await browser.waitFor(() => !/(^#|&)(hue|interpolation)=/.test(location.hash));
    assert.equal(await page.evaluate(() => document.getElementById('hue').disabled), true);
    await assertFollows();
});

test('HTML in the cell text is shown in the preview and none of its scripts runs', async () => {
    // Each handler would mark this page: the preview may be reached from here, so a script
    // run inside it could reach back.
    const mark = 'parent.document.documentElement.dataset.ran';
    const text =
        `<img src=x onerror="${mark}='img';this.dataset.ran=1"><b onclick="${mark}='b'">bold</b>` +
        `<svg onload="${mark}='svg'"></svg><iframe srcdoc="<script>parent.${mark}='iframe'</script>"></iframe>`;
    const problemsBefore = browser.problems.length;
    await page.goto(server.origin + '/#rows=1&cols=2&text=' + encodeURIComponent(text));
    await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
    const preview = () => page.frames().find((f) => f.parentFrame() === page.mainFrame());
    // Once the preview shows n cells, each with its image refused (the frame loads nothing),
    // an error and a click dispatched by hand reach every handler at once: none may run.
    const provoked = (n) =>
        until(async () => {
            try {
                return await preview().evaluate((cells) => {
                    const images = [...document.querySelectorAll('td img')];
                    if (
                        document.querySelectorAll('td b').length !== cells ||
                        images.length !== cells ||
                        !images.every((i) => i.complete)
                    )
                        return null;
                    for (const image of images) image.dispatchEvent(new Event('error'));
                    for (const bold of document.querySelectorAll('td b')) bold.click();
                    return images.map((i) => i.dataset.ran ?? 'not run');
                }, n);
            } catch {
                return null; // the frame is between two documents
            }
        }, `a preview of ${n} cells with their images`);
    assert.deepEqual(await provoked(2), ['not run', 'not run']);
    // The next tables go into the same preview document, written anew (every cell changes
    // with the columns) or merged into the last (only the table's width changes): the same holds.
    const change = (id, value) =>
        page.evaluate(
            ([i, v]) => {
                const box = document.getElementById(i);
                box.value = v;
                box.dispatchEvent(new Event('input', { bubbles: true }));
            },
            [id, value],
        );
    await change('cols', '3');
    assert.deepEqual(await provoked(3), ['not run', 'not run', 'not run']);
    await change('width', '50');
    await until(
        () =>
            preview()
                .evaluate(() => /^50/.test(document.querySelector('table')?.getAttribute('width') ?? ''))
                .catch(() => false),
        'the preview at width 50',
    );
    assert.deepEqual(await provoked(3), ['not run', 'not run', 'not run']);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ran), undefined);
    assert.ok(!server.requests.some((r) => r.startsWith('/x')), "the preview fetched the cell text's image");
    // What the browser said meanwhile is only that it refused them.
    const said = browser.problems.splice(problemsBefore);
    for (const line of said) assert.match(line, /Content.Security.Policy|sandbox|allow-scripts/i, line);
});

test('axe-core finds no violation in either language', async () => {
    await page.goto(server.origin + '/#header&text-color=%23112233');
    await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
    await page.evaluate(await axeSource());
    for (const language of ['en', 'ja']) {
        await switchTo(language);
        const violations = await page.evaluate(async () =>
            (await window.axe.run(document, { iframes: false })).violations.map(
                (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`,
            ),
        );
        assert.deepEqual(violations, [], `axe-core in ${language}`);
    }
});

test('after one visit the page works offline and can be installed, and no request left the origin', async () => {
    await browser.waitFor(() => navigator.serviceWorker.controller !== null, undefined, 30000);
    const installability = await browser.installability();
    if (installability !== null) assert.deepEqual(installability, []);
    await server.stop();
    await page.goto(server.origin + '/#rows=2&cols=3&interpolation=oklab');
    await page.reload();
    await browser.waitFor(
        () => document.documentElement.dataset.ready === 'true' && document.getElementById('rows').value === '2',
    );
    assert.equal(
        await outputText(),
        command('--html', 'rows=2&cols=3&interpolation=oklab').toString('utf8').replace(/\r\n/g, '\n'),
    );
    const elsewhere = browser.requested.filter(
        (url) => !url.startsWith(server.origin + '/') && !/^(data|blob|about):/.test(url),
    );
    assert.deepEqual(elsewhere, []);
    assert.deepEqual(browser.problems, []);
});

// The site is served from the visitor's copy: a new version must still reach them, whole. A
// page open across the update starts its generator worker from its own version.
test('a new version of the site shows at the load after the visit that finds it', async () => {
    const copy = mkdtempSync(path.join(tmpdir(), 'marovel-site-'));
    cpSync(site, copy, { recursive: true });
    const updated = await serveSite(copy);
    const cacheNames = () =>
        page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('marovel-site-')));
    const newVersion = () => page.evaluate(() => document.querySelector('meta[name="marovel-test-version"]') !== null);
    const change = (file, from, to) => {
        const where = path.join(copy, file);
        const before = readFileSync(where, 'utf8');
        assert.ok(before.includes(from), `${file} has no ${from}`);
        writeFileSync(where, before.replace(from, to));
    };
    try {
        await page.goto(updated.origin + '/');
        await browser.waitFor(() => navigator.serviceWorker.controller !== null, undefined, 30000);
        const [before] = await cacheNames();
        change('index.html', '<title>', '<meta name="marovel-test-version" content="2"><title>');
        change('generator-worker.js', 'let latest = null;', 'let latest = null; // version 2');
        execFileSync('bash', [fileURLToPath(new URL('../../../scripts/stamp-site-version.sh', import.meta.url)), copy]);
        // This load is answered from the copy kept; it finds the new service worker.
        await page.reload();
        await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
        assert.equal(await newVersion(), false);
        await until(
            async () =>
                (await cacheNames()).some((name) => name !== before) &&
                page.evaluate(async () => {
                    const registration = await navigator.serviceWorker.getRegistration();
                    return (
                        !registration.installing && !registration.waiting && registration.active.state === 'activated'
                    );
                }),
            'the new version in charge',
            30000,
        );
        const names = await cacheNames();
        assert.equal(names.length, 2);
        assert.ok(names.includes(before));
        // The old page's first large table: its worker is of the old version, kept for it.
        await page.evaluate(() => {
            for (const [id, value] of [
                ['rows', '30'],
                ['cols', '30'],
                ['text', 'v'.repeat(1500)],
            ]) {
                const box = document.getElementById(id);
                box.value = value;
                box.dispatchEvent(new Event('input', { bubbles: true }));
            }
        });
        await browser.waitFor(() => document.documentElement.dataset.workerVersion !== undefined, undefined, 30000);
        assert.equal(
            await page.evaluate(() => document.documentElement.dataset.workerVersion),
            before.slice('marovel-site-'.length),
        );
        assert.equal(await page.evaluate(() => document.getElementById('messages').hidden), true);
        await page.reload();
        await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
        assert.equal(await newVersion(), true);
        await until(
            async () => {
                const now = await cacheNames();
                return now.length === 1 && now[0] !== before;
            },
            'the new version kept in place of the old',
            30000,
        );
        assert.deepEqual(browser.problems, []);
    } finally {
        await updated.stop();
        rmSync(copy, { recursive: true, force: true });
    }
});
