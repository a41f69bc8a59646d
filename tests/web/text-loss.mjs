// How many characters of the cell text Shift-JIS (CP932) lacks, written as "?": one table of
// texts, each held to `marovel --html`'s line on standard error (its status still 0) and to
// the count the WebAssembly module hands the page.
// Usage: node text-loss.mjs <marovel> <marovel.wasm>
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { loadMarovel } from '../../web/marovel.js';

const [program, wasmPath] = process.argv.slice(2);
const marovel = await loadMarovel(readFileSync(wasmPath));

// [cell text, characters written as "?"]
const table = [
    ['☆', 0],
    ['€', 1],
    ['€😀𠮷', 3],
    ['a😀b', 1],
    // CP932 has a form for these (the full-width tilde and minus): changed, not lost.
    ['〜−¬‖', 0],
    // A "?" given is no loss; a character lacking a form counts each time it comes.
    ['??€?€', 2],
    ['<b>見本</b>&nbsp;é', 1],
    ['ｱｲｳ漢字', 0],
    ['€'.repeat(1000), 1000],
];

const line = (count) =>
    count === 0
        ? ''
        : count === 1
          ? 'marovel: --text: 1 character has no Shift-JIS form and was written as ?\n'
          : `marovel: --text: ${count} characters have no Shift-JIS form and were written as ?\n`;

let passed = 0;
let failed = 0;
const check = (ok, message) => {
    if (ok) {
        passed += 1;
    } else {
        failed += 1;
        console.error(`FAIL: ${message}`);
    }
};
for (const [text, count] of table) {
    const shown = text.length > 20 ? `${text.slice(0, 20)}… (${text.length})` : text;
    for (const encoding of ['utf-8', 'cp932']) {
        const run = spawnSync(program, ['--html', '--text', text, '--encoding', encoding], {
            encoding: 'utf8',
            env: { ...process.env, LC_ALL: 'C.UTF-8' },
        });
        check(run.status === 0, `${shown} (${encoding}): exit status ${run.status}`);
        check(
            run.stderr === line(count),
            `${shown} (${encoding}): standard error ${JSON.stringify(run.stderr)}, not ${JSON.stringify(line(count))}`,
        );
        check(run.stdout.endsWith('</TABLE>'), `${shown} (${encoding}): no table printed`);
    }
    const result = marovel.generate(`text=${encodeURIComponent(text)}`);
    check(result.textWithoutForm === count, `${shown}: the module counts ${result.textWithoutForm}, not ${count}`);
}
// The last of a text given twice counts, for the count as for the table.
const twice = marovel.generate(`text=${encodeURIComponent('€€')}&text=ok`);
check(twice.textWithoutForm === 0, `a later text=ok leaves the count at ${twice.textWithoutForm}`);

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
