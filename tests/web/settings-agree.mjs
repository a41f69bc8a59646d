// The command line and a link read the same settings the same way: each case below is given to
// the real `marovel --html` as options and to the module as a link, and both must take it (the
// same HTML bytes) or both refuse it for the same reason (the command line's message in its
// "--name value" words is the link's in "name=value" words). Each case also says which outcome
// is right, so the two cannot agree on a wrong one. The command line stops at its first fault
// and the link reports all, so a case with several compares the first.
// Usage: node settings-agree.mjs <marovel> <marovel.wasm>
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { loadMarovel } from '../../web/marovel.js';

const [program, wasmPath] = process.argv.slice(2);
const marovel = await loadMarovel(readFileSync(wasmPath));
const strictUtf8 = new TextDecoder('utf-8', { fatal: true });

const long = 100 * 1024;
// [link, outcome]: { rows, cols } for a table taken, or the faults [name, kind] of a link
// refused (cell-size is left out: the command line refuses it with --html, changing nothing).
const cases = [
    ['hue=longer&interpolation=rgb', ['hue', 'breaks-rule']],
    ['hue=longer', ['hue', 'breaks-rule']],
    ['interpolation=oklab&hue=shorter', ['hue', 'breaks-rule']],
    ['hue=increasing&interpolation=oklch&interpolation=oklab', ['hue', 'breaks-rule']],
    ['hue=longer&interpolation=oklch', { rows: 5, cols: 5 }],
    ['hue=longer&interpolation=rgb&interpolation=oklch&rows=1&cols=30', { rows: 1, cols: 30 }],
    ['hue=up&interpolation=oklch', ['hue', 'not-accepted']],
    ['rows=abc&rows=3', { rows: 3, cols: 5 }],
    ['rows=3&rows=abc', ['rows', 'not-accepted']],
    ['rows=30&cols=30&rows=0&cols=0', ['rows', 'not-accepted'], ['cols', 'not-accepted']],
    ['cols=0&rows=7&cols=2', { rows: 7, cols: 2 }],
    ['style=html5&style=fancy', ['style', 'not-accepted']],
    ['style=fancy&style=html5&header&text=%E8%A6%8B%E6%9C%AC', { rows: 5, cols: 5 }],
    ['rows=3%C2%9B2J', ['rows', 'not-accepted']],
    ['text=a%1B%5B2Jb', ['text', 'not-accepted']],
    ['text=a%C2%85b', ['text', 'not-accepted']],
    [`rows=${'9'.repeat(long)}`, ['rows', 'not-accepted']],
    [`text=${'a'.repeat(long)}%0A`, ['text', 'not-accepted']],
    ['top-left=%23GGGGGG', ['top-left', 'not-accepted']],
    ['width=9x', ['width', 'not-accepted']],
    ['width=80%25&height=120px&spacing=0&padding=99&border=0', { rows: 5, cols: 5 }],
    ['text-color=bleu', ['text-color', 'not-accepted']],
    ['text-color=blue&top-left=oklch(70%25%200.4%20150)', { rows: 5, cols: 5 }],
    ['top-left=rgb(255%200%200%20%2F%200.5)', ['top-left', 'not-accepted']],
    ['min-contrast=7', { rows: 5, cols: 5 }],
    ['min-contrast=1.5&text-color=auto', { rows: 5, cols: 5 }],
    ['min-contrast=30', ['min-contrast', 'not-accepted']],
    ['encoding=cp932&rows=2&text=%E8%A6%8B%E6%9C%AC%EF%BD%9E', { rows: 2, cols: 5 }],
    ['encoding=sjis', ['encoding', 'not-accepted']],
];

// A link's parameters as the command line's arguments, every one of them (no '+' in the cases).
function argumentsOf(fragment) {
    const args = ['--html'];
    for (const parameter of fragment.split('&')) {
        const equals = parameter.indexOf('=');
        args.push(`--${decodeURIComponent(equals < 0 ? parameter : parameter.slice(0, equals))}`);
        if (equals >= 0) args.push(decodeURIComponent(parameter.slice(equals + 1)));
    }
    return args;
}

// The link's message in the command line's words: "name=value" as "--name value", and the
// setting that opens it ("rows: ...", "hue works ...") with its dashes.
const optionNames = marovel.options.map((o) => o.name).join('|');
const inLinkWords = new RegExp(`(^| )(${optionNames})=`, 'g');
const leading = new RegExp(`^(${optionNames})([: ])`);
const commandLineWords = (message) => message.replace(inLinkWords, '$1--$2 ').replace(leading, '--$1$2');

// Where the command line's output first differs from the module's, not a dump of both.
function sameBytes(printed, generated) {
    let at = 0;
    while (at < printed.length && printed[at] === generated[at]) at++;
    if (at === printed.length && at === generated.length) return;
    const near = (bytes) => JSON.stringify(bytes.subarray(Math.max(0, at - 30), at + 30).toString());
    assert.fail(
        `the HTML differs at byte ${at} (marovel ${printed.length} bytes, module ${generated.length}): ` +
            `marovel ${near(printed)}, module ${near(generated)}`,
    );
}

// C0, DEL and C1: what a terminal could take as a command.
const isControl = (c) => c < ' ' || (c >= '\x7F' && c <= '\x9F');

const hex = (rgb) => '#' + rgb.toString(16).toUpperCase().padStart(6, '0');

let failures = 0;
for (const [fragment, ...expected] of cases) {
    const shown = fragment.length > 80 ? `${fragment.slice(0, 60)}… (${fragment.length} characters)` : fragment;
    try {
        const cli = spawnSync(program, argumentsOf(fragment), {
            maxBuffer: 64 << 20,
        });
        const stderr = Buffer.from(cli.stderr);
        const r = marovel.generate(fragment);
        const link = marovel.readLink(fragment);
        assert.deepEqual(link.faults, r.errors, 'readLink and generate read alike');
        if (!Array.isArray(expected[0])) {
            // Taken by both: the same bytes, in the encoding asked for.
            const [{ rows, cols }] = expected;
            assert.deepEqual(r.errors, [], 'the link is taken');
            assert.deepEqual([r.rows, r.cols], [rows, cols], 'the last of each setting counts');
            // Asked for a least contrast, the command line says the worst cell when it falls below.
            const c = r.contrast;
            const below = fragment.includes('min-contrast=') && c.below;
            assert.equal(cli.status, below ? 3 : 0, `the command line is taken: ${stderr}`);
            sameBytes(Buffer.from(cli.stdout), Buffer.from(r.encoding === 'cp932' ? r.cp932 : r.utf8));
            const cell = `row ${c.row + 1}, column ${c.col + 1} (${hex(c.text)} on ${hex(c.cell)})`;
            const line = `marovel: lowest text contrast ${c.ratio}:1 in ${cell}, below ${c.least}:1\n`;
            // A colour brought into sRGB is said first, one line each, as the module's notes have it.
            const notes = r.notes.map(
                (n) => `marovel: --${n.name}: ${n.value} is outside sRGB; written as ${n.written}\n`,
            );
            assert.equal(stderr.toString(), notes.join('') + (below ? line : ''));
        } else {
            // Refused by both, for the same reason, said on one short line of plain text.
            assert.deepEqual(
                r.errors.map((e) => [e.name, e.fault]),
                expected,
                'the link is refused',
            );
            assert.equal(cli.status, 2, `the command line is refused: ${stderr}`);
            assert.equal(cli.stdout.length, 0);
            const text = strictUtf8.decode(stderr);
            assert.equal(text, `marovel: ${commandLineWords(r.errors[0].message)}\n`);
            assert.ok(stderr.length < 300, `${stderr.length} bytes on standard error`);
            assert.ok(!stderr.includes(0x1b) && !stderr.includes(0x9b), 'no escape byte, 7-bit or 8-bit');
            assert.ok(![...text.slice(0, -1)].some(isControl), 'no control character');
            if (fragment.length > long) assert.match(text, /…" /, 'a long value is cut');
        }
    } catch (error) {
        failures++;
        console.error(`"${shown}": ${error.message}`);
    }
}
if (failures > 0) {
    console.error(`${failures} of ${cases.length} settings read differently`);
    process.exit(1);
}
console.log(`${cases.length} settings read alike by marovel --html and by a link`);
