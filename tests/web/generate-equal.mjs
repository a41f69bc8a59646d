// The WebAssembly generator against the desktop's `marovel --html`, `--html --encoding cp932`
// and `--svg` over a table of settings: every style, interpolation and text colour, the
// limits, widths and heights in % and px, CP932's awkward characters and characters it lacks,
// a long cell text, the largest table, and seeded random tables. Byte for byte, no tolerance.
// Usage: node generate-equal.mjs <marovel> <marovel.wasm>
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { loadMarovel } from '../../web/marovel.js';

const [program, wasmPath] = process.argv.slice(2);
const marovel = await loadMarovel(readFileSync(wasmPath));

const enc = encodeURIComponent;
const cases = [
    '',
    'rows=1&cols=1',
    'rows=30&cols=30',
    'rows=30&cols=30&style=html5&interpolation=oklab&text-color=auto&header',
    'rows=30&cols=1&interpolation=oklab',
    'rows=1&cols=30&style=email&text-color=%23FFFFFF',
    'border=0&spacing=0&padding=0&width=0&height=0',
    'border=99&spacing=99&padding=99&width=9999&height=9999',
    'width=100%25&height=50%25',
    'width=80px&height=120px&style=html5',
    'width=9999%25&height=1px&style=email',
    'width=0%25&style=html5&border=0',
    'cell-size=1&rows=3&cols=4',
    'cell-size=100&rows=2&cols=2',
    'cell-size=37&rows=30&cols=30&interpolation=oklab',
    'encoding=cp932&rows=4',
    'top-left=%23000000&top-right=%23FFFFFF&bottom-left=%23FFFFFF&bottom-right=%23000000&interpolation=oklab',
    'top-left=%23ff8000&top-right=%230080ff&bottom-left=%23123456&bottom-right=%23fedcba&rows=13&cols=17',
    // Characters CP932 maps its own way, and characters it lacks (each one "?", or nothing).
    `text=${enc('～－①¥‖')}`,
    `text=${enc('−¬—‾¢£＼〜∥｀')}&style=html5`,
    `text=${enc('é😀𠮷\u{E0041}x')}&style=email`,
    `text=${enc('ｱｲｳ漢字かなカナ')}&header&style=html5&text-color=auto`,
    `text=${enc('<b>&amp;"\'</b>')}`,
    'text=',
    `text=${enc('あ'.repeat(2000))}&rows=3&cols=3`,
    `text=${enc('見本'.repeat(100))}&rows=30&cols=30&style=html5&interpolation=oklab&text-color=auto`,
    // OKLCH: every way round, a rainbow, grey ends, and colours outside sRGB clipped.
    'interpolation=oklch&rows=30&cols=30',
    'interpolation=oklch&hue=longer&rows=1&cols=30&top-left=%23FF0000&top-right=%23FF0000',
    'interpolation=oklch&hue=increasing&rows=17&cols=23&top-left=%23FFFFFF&bottom-right=%23000000',
    'interpolation=oklch&hue=decreasing&rows=30&cols=30&top-left=%23808080&top-right=%23FF00FF&style=html5',
    // The whole document of each style, declaring utf-8 in the UTF-8 bytes and Shift_JIS in the CP932 ones.
    'document',
    `document&style=email&text=${enc('見本')}&rows=30&cols=30&text-color=auto`,
    'document&style=html5&header&width=80%25',
];
for (const style of ['classic', 'email', 'html5']) {
    for (const interpolation of ['rgb', 'oklab', 'oklch&hue=longer']) {
        for (const textColor of [null, 'auto', '#3A7F0C']) {
            let f = `style=${style}&interpolation=${interpolation}&rows=7&cols=9&header`;
            if (textColor) f += `&text-color=${enc(textColor)}`;
            cases.push(f);
        }
    }
}
// Seeded random tables, the same every run.
let seed = 20261213;
const random = (n) => {
    seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
    return seed % n;
};
const color = () => enc('#' + random(0x1000000).toString(16).toUpperCase().padStart(6, '0'));
for (let i = 0; i < 24; i++) {
    let f = `rows=${1 + random(30)}&cols=${1 + random(30)}&top-left=${color()}&top-right=${color()}`;
    f += `&bottom-left=${color()}&bottom-right=${color()}`;
    f += `&style=${['classic', 'email', 'html5'][random(3)]}&interpolation=${['rgb', 'oklab', 'oklch'][random(3)]}`;
    if (f.endsWith('oklch')) f += `&hue=${['shorter', 'longer', 'increasing', 'decreasing'][random(4)]}`;
    f += ['', '&text-color=auto', `&text-color=${color()}`][random(3)];
    if (random(2)) f += '&header';
    cases.push(f);
}

// The same settings as command-line arguments for --html or for --svg: only the options that
// change that output (the command refuses the others), and never the encoding, which each run
// gives itself.
function argumentsOf(fragment, output) {
    const args = [];
    for (const parameter of fragment.split('&').filter((p) => p !== '')) {
        const equals = parameter.indexOf('=');
        const name = equals < 0 ? parameter : parameter.slice(0, equals);
        const option = marovel.options.find((o) => o.name === name);
        if (name === 'encoding' || !(output === 'html' ? option.forHtml : option.forImages)) continue;
        args.push(`--${name}`);
        if (equals >= 0) args.push(decodeURIComponent(parameter.slice(equals + 1)));
    }
    return args;
}

function run(args) {
    const r = spawnSync(program, args, { maxBuffer: 256 << 20 });
    if (r.status !== 0) throw new Error(`marovel ${args.join(' ')}: exit ${r.status}: ${r.stderr}`);
    return new Uint8Array(r.stdout);
}

function firstDifference(a, b) {
    const n = Math.min(a.length, b.length);
    for (let i = 0; i < n; i++) if (a[i] !== b[i]) return i;
    return a.length === b.length ? -1 : n;
}

let failures = 0;
function compare(what, fragment, got, expected) {
    const at = firstDifference(got, expected);
    if (at < 0) return;
    failures++;
    const show = (bytes) => new TextDecoder().decode(bytes.subarray(Math.max(0, at - 40), at + 40));
    console.error(
        `${what} differs for "${fragment}" at byte ${at} (module ${got.length} bytes, desktop ${expected.length}):`,
    );
    console.error(`  module:  ${JSON.stringify(show(got))}`);
    console.error(`  desktop: ${JSON.stringify(show(expected))}`);
}

for (const fragment of cases) {
    const args = argumentsOf(fragment, 'html');
    const r = marovel.generate(fragment);
    if (r.errors.length > 0) {
        failures++;
        console.error(`"${fragment}" gave errors: ${JSON.stringify(r.errors)}`);
        continue;
    }
    compare('--html', fragment, r.utf8, run(['--html', ...args]));
    compare('--html --encoding cp932', fragment, r.cp932, run(['--html', '--encoding', 'cp932', ...args]));
    compare('--svg', fragment, new TextEncoder().encode(r.svg), run(['--svg', ...argumentsOf(fragment, 'svg')]));
    // The HTML string is the UTF-8 decoded, CR LF kept; the colours are the cells' in the HTML.
    if (new TextDecoder().decode(r.utf8) !== r.html || (r.rows > 0 && !r.html.includes('\r\n'))) {
        failures++;
        console.error(`"${fragment}": html is not the UTF-8 bytes as a string`);
    }
    // The lowest contrast is the command line's: asked for 21:1, it names the worst cell.
    const check = spawnSync(program, ['--html', ...args, '--min-contrast', '21'], { maxBuffer: 256 << 20 });
    const named = /contrast ([0-9.]+):1 in row (\d+), column (\d+)/.exec(check.stderr.toString());
    const c = r.contrast;
    // No text (text=): nothing to measure, no line and status 0.
    const same =
        check.status === 0
            ? c === null || c.ratio === '21.00'
            : c !== null &&
              named &&
              named[1] === c.ratio &&
              Number(named[2]) === c.row + 1 &&
              Number(named[3]) === c.col + 1;
    if (!same) {
        failures++;
        console.error(`"${fragment}": contrast ${JSON.stringify(c)}, command line: ${check.stderr}`);
    }
    const cellColors = [...r.html.matchAll(/^ <T[DH] (?:bgcolor="|style="background-color:)#([0-9A-F]{6})/gim)].map(
        (m) => parseInt(m[1], 16),
    );
    if (cellColors.join() !== Array.from(r.colors).join() || cellColors.length !== r.rows * r.cols) {
        failures++;
        console.error(`"${fragment}": colors do not match the cells of the HTML`);
    }
}
if (failures > 0) {
    console.error(`${failures} differences in ${cases.length} settings`);
    process.exit(1);
}
console.log(`${cases.length} settings: HTML (UTF-8 and CP932) and SVG byte for byte as marovel prints them`);
