// The whole mail document that marovel --html --document writes for the classic and email
// styles, opened from a file as a mail reader's engine opens it: in standards mode, in the
// encoding it declares, with the gradient table as the only thing that shows, centred.
//   node --test mail-document.test.mjs  (MAROVEL_BROWSER=chromium|firefox, MAROVEL_PROGRAM=marovel)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { openBrowser } from './lib.mjs';

const kind = process.env.MAROVEL_BROWSER || 'chromium';
const program = process.env.MAROVEL_PROGRAM;
if (!program) throw new Error('MAROVEL_PROGRAM must name the marovel program');

// Each row: the settings, the encoding the page must be read in, and the cell text shown.
const ROWS = [
    { name: 'email', args: ['--style', 'email', '--text-color', 'auto'], charset: 'UTF-8', text: '☆' },
    {
        name: 'classic in CP932',
        args: ['--rows', '3', '--cols', '8', '--header', '--text', '見本', '--encoding', 'cp932'],
        charset: 'Shift_JIS',
        text: '見本',
    },
    {
        name: 'email with sizes',
        args: ['--style', 'email', '--width', '60%', '--spacing', '4', '--padding', '6', '--border', '0'],
        charset: 'UTF-8',
        text: '☆',
    },
];

let browser, folder;
before(async () => {
    folder = mkdtempSync(path.join(tmpdir(), 'marovel-mail-'));
    browser = await openBrowser(kind);
});
after(async () => {
    await browser?.close();
    rmSync(folder, { recursive: true, force: true });
});

for (const row of ROWS) {
    test(`${kind}: ${row.name}`, async () => {
        const file = path.join(folder, `${row.name.replaceAll(' ', '-')}.html`);
        const args = ['--html', '--document', ...row.args];
        writeFileSync(file, execFileSync(program, args));
        const table = execFileSync(program, ['--html', ...row.args]);
        await browser.page.goto(`file://${file}`);
        const seen = await browser.page.evaluate(() => {
            const tables = [...document.querySelectorAll('table')];
            const gradient = tables.find((t) => !t.querySelector('table'));
            const box = gradient.getBoundingClientRect();
            // Every element that draws something of its own: text, a border or a background.
            const drawing = [...document.body.querySelectorAll('*')].filter((e) => {
                const style = getComputedStyle(e);
                const own = [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.data.trim());
                const border = ['Top', 'Right', 'Bottom', 'Left'].some((s) => parseFloat(style[`border${s}Width`]) > 0);
                return own || border || style.backgroundColor !== 'rgba(0, 0, 0, 0)';
            });
            return {
                mode: document.compatMode,
                charset: document.characterSet,
                outside: drawing.filter((e) => !gradient.contains(e)).map((e) => e.outerHTML.slice(0, 80)),
                bodyText: document.body.innerText.trim(),
                gradientText: gradient.innerText.trim(),
                cells: gradient.querySelectorAll('td, th').length,
                firstCell: gradient.querySelector('td, th').getAttribute('bgcolor'),
                left: box.left,
                right: document.documentElement.clientWidth - box.right,
                height: box.height,
            };
        });
        assert.equal(seen.mode, 'CSS1Compat');
        assert.equal(seen.charset, row.charset);
        assert.deepEqual(seen.outside, [], 'nothing outside the gradient table draws');
        assert.equal(seen.bodyText, seen.gradientText, 'the only text is the table’s');
        assert.ok(seen.gradientText.includes(row.text), `the cells show ${row.text}`);
        // The same table as the program writes alone: its cells and first colour.
        const alone = new TextDecoder(row.charset === 'Shift_JIS' ? 'shift_jis' : 'utf-8').decode(table);
        assert.equal(seen.cells, alone.match(/<T[DH] /g).length);
        assert.equal(seen.firstCell, alone.match(/bgcolor="(#[0-9A-F]{6})"/)[1]);
        assert.ok(seen.height > 0, 'the table shows');
        assert.ok(Math.abs(seen.left - seen.right) <= 1, `centred: ${seen.left} and ${seen.right} either side`);
    });
}
