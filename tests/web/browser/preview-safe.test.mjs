// A link's cell text may hold markup that points elsewhere. The preview shows the table and the
// text's formatting, and the browser must not look up, connect to, fetch from or navigate to
// any host the markup names, though the page's HTML keeps the markup as written. Held by the
// browser's own network log (Chromium's net log, Firefox's MOZ_LOG), which names every host it
// resolves or connects to, whatever the page's CSP later refuses.
//   node --test preview-safe.test.mjs  (with MAROVEL_BROWSER=chromium|firefox, MAROVEL_SITE=<built site>)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serveSite, openBrowser, until } from './lib.mjs';

const kind = process.env.MAROVEL_BROWSER || 'chromium';
const site = process.env.MAROVEL_SITE;
if (!site) throw new Error('MAROVEL_SITE must name the built site');

// Host names that resolve nowhere; each row names its own, so a log line tells which row it was.
const host = (n) => `marovel-probe-${n}.invalid`;
// Looked up on purpose after each row, in a page of its own: the log must name these, which
// shows that it records look-ups at all, and that the row's own had their time to happen.
const control = (n) => `marovel-control-${n}.invalid`;

// Each row: the cell text (with {h} for its host), and what a visitor does in the preview then.
const ROWS = [
    { name: 'iframe', text: '<iframe src=http://{h}/></iframe>' },
    { name: 'dns-prefetch', text: '<link rel=dns-prefetch href=//{h}>' },
    { name: 'preconnect', text: '<link rel=preconnect href=http://{h}>' },
    { name: 'prefetch', text: '<link rel=prefetch href=http://{h}/p>' },
    { name: 'preload', text: '<link rel=preload as=image href=http://{h}/p.png>' },
    { name: 'stylesheet', text: '<link rel=stylesheet href=http://{h}/s.css>' },
    { name: 'image', text: '<img src=http://{h}/i.png alt=picture>' },
    { name: 'picture', text: '<picture><source srcset=http://{h}/s.png><img alt=p></picture>' },
    { name: 'meta refresh', text: '<meta http-equiv=refresh content="0;url=http://{h}/">' },
    { name: 'base', text: '<base href=http://{h}/><img src=i.png alt=relative>' },
    { name: 'video poster', text: '<video poster=http://{h}/p.png src=http://{h}/v.webm></video>' },
    { name: 'audio', text: '<audio src=http://{h}/a.ogg autoplay></audio>' },
    { name: 'object', text: '<object data=http://{h}/o></object>' },
    { name: 'embed', text: '<embed src=http://{h}/e>' },
    { name: 'svg image', text: '<svg><image href=http://{h}/i.png width=9 height=9 /></svg>' },
    { name: 'style url', text: '<span style="background:url(//{h}/b.png)">bg</span>' },
    { name: 'style image-set', text: '<span style="background-image:image-set(\'//{h}/b.png\' 1x)">set</span>' },
    { name: 'table background', text: '<table background=//{h}/t.png><tr><td>t</td></tr></table>' },
    { name: 'link clicked', text: '<a href=http://{h}/ ping=http://{h}/ping>follow</a>', click: 'td a' },
    { name: 'form submitted', text: '<form action=http://{h}/><button>send</button></form>', click: 'td button' },
];

let server, browser, page, controlPage, logs;

const preview = () => page.frames().find((f) => f.parentFrame() === page.mainFrame());

// What the preview's document shows now: its table's cells' text and a mark this test left on
// the document, or null while the frame has no document to read.
async function previewState() {
    try {
        return await preview().evaluate(() => ({
            cells: [...(document.querySelector('table')?.rows ?? [])].flatMap((r) =>
                [...r.cells].map((cell) => cell.textContent),
            ),
            marked: document.documentElement.dataset.probe ?? null,
        }));
    } catch {
        return null;
    }
}

// Clicks the middle of what selector finds in the preview, as a visitor's pointer would, if the
// preview kept it.
async function clickInPreview(selector) {
    const inner = await preview().evaluate((s) => {
        const box = document.querySelector(s)?.getBoundingClientRect();
        return box ? { x: box.x + box.width / 2, y: box.y + box.height / 2 } : null;
    }, selector);
    if (inner === null) return;
    const outer = await page.evaluate(() => {
        const frame = document.getElementById('preview');
        frame.scrollIntoView({ block: 'nearest', behavior: 'instant' });
        const box = frame.getBoundingClientRect();
        const style = getComputedStyle(frame);
        return {
            x: box.x + frame.clientLeft + parseFloat(style.paddingLeft),
            y: box.y + frame.clientTop + parseFloat(style.paddingTop),
        };
    });
    await page.mouse.click(outer.x + inner.x, outer.y + inner.y);
}

// Looks up a control host in a page of its own: its navigation fails, once the host has been
// asked for, and so after whatever the preview had started before.
async function lookUp(name) {
    await controlPage.goto(`http://${name}/`).then(
        () => assert.fail(`${name} loaded`),
        () => {},
    );
    await page.bringToFront();
}

before(async () => {
    logs = mkdtempSync(path.join(tmpdir(), 'marovel-network-log-'));
    server = await serveSite(site);
    browser = await openBrowser(kind, { networkLog: logs });
    page = browser.page;
    controlPage = await (kind === 'chromium' ? page.context().newPage() : page.browser().newPage());
    await page.bringToFront();
});

after(async () => {
    await browser?.close();
    await server?.stop();
    rmSync(logs, { recursive: true, force: true });
});

test('hostile markup in the cell text makes the browser reach no host, and the HTML keeps it', async () => {
    // Opened without a cell text: each row then changes only the fragment, which the page
    // follows in place; a log may name a loaded page's address, fragment and all.
    await page.goto(`${server.origin}/#rows=1&cols=1`);
    await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
    const left = []; // rows whose click took the preview's table away
    for (const [n, row] of ROWS.entries()) {
        const text = `${row.text.replaceAll('{h}', host(n))}row ${n}`;
        const generation = await page.evaluate(() => Number(document.documentElement.dataset.generation ?? 0));
        await page.goto(`${server.origin}/#rows=1&cols=1&text=${encodeURIComponent(text)}`);
        await browser.waitFor(
            ([before, t]) =>
                Number(document.documentElement.dataset.generation ?? 0) > before &&
                document.getElementById('output').value.includes(t),
            [generation, text],
        );
        // The HTML box holds the markup as written, once.
        assert.equal(
            (await page.evaluate(() => document.getElementById('output').value)).split(text).length,
            2,
            `${row.name}: the markup in the HTML`,
        );
        const shown = await until(async () => {
            const state = await previewState();
            return state?.cells.length === 1 && state.cells[0].endsWith(`row ${n}`) ? state : null;
        }, `${row.name}: the preview of row ${n}`);
        if (row.click) {
            // A visitor's click in the preview, and then the preview still shows the table.
            await preview().evaluate((mark) => (document.documentElement.dataset.probe = mark), String(n));
            await clickInPreview(row.click);
            await lookUp(control(n));
            const after = await previewState();
            if (after?.marked !== String(n) || after.cells.join() !== shown.cells.join()) left.push(row.name);
        } else {
            await lookUp(control(n));
        }
    }
    await browser.close();
    browser = null;
    const log = readdirSync(logs)
        .map((name) => readFileSync(path.join(logs, name), 'latin1'))
        .join('\n');
    for (const [n] of ROWS.entries()) assert.ok(log.includes(control(n)), `the network log names ${control(n)}`);
    // Each row whose host the log names, with the first line that does.
    const lines = log.split('\n');
    const reached = ROWS.flatMap((row, n) => {
        const line = lines.find((l) => l.includes(host(n)));
        return line === undefined ? [] : [`${row.name}: ${line.slice(0, 300)}`];
    });
    assert.deepEqual(reached, [], 'rows whose host the browser looked up or connected to');
    assert.deepEqual(left, [], 'rows whose click took the table out of the preview');
});
