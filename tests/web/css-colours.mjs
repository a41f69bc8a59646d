// CSS colours read by the one reader of the options table, held to one table of colours
// (css-colours.txt) on the command line and in the module alike: as a corner colour and as the
// fixed text colour, what the table gets, the one note for a colour brought into sRGB, and the
// message for a refused one; and the module's readColor, which the page's colour boxes ask.
// Usage: node css-colours.mjs <marovel> <marovel.wasm>
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { loadMarovel } from '../../web/marovel.js';

const [program, wasmPath] = process.argv.slice(2);
const marovel = await loadMarovel(readFileSync(wasmPath));

const rows = readFileSync(new URL('css-colours.txt', import.meta.url), 'utf8')
    .split('\n')
    .filter((line) => line !== '' && !line.startsWith('//'))
    .map((line) => {
        const [input, expected] = line.split('\t');
        const refused = expected.startsWith('refused: ') ? expected.slice('refused: '.length) : null;
        const [colour, mapped] = refused ? [null, false] : [expected.split(' ')[0], expected.endsWith(' mapped')];
        return { input, colour, mapped, refused };
    });

let failures = 0;
let checks = 0;
const check = (ok, what) => {
    checks++;
    if (!ok) {
        failures++;
        console.error(what);
    }
};
const hex = (word) => '#' + word.toString(16).toUpperCase().padStart(6, '0');

// Where each setting's colour shows in a one-cell classic table.
const settings = [
    { name: 'top-left', pattern: /<TD bgcolor="(#[0-9A-F]{6})"/, module: (r) => hex(r.colors[0]) },
    {
        name: 'text-color',
        pattern: /<FONT color="(#[0-9A-F]{6})"/,
        module: (r) => /<FONT color="(#[0-9A-F]{6})"/.exec(r.html)?.[1],
    },
];

for (const { input, colour, mapped, refused } of rows) {
    for (const setting of settings) {
        const what = `${setting.name} "${input}"`;
        // The command line.
        const run = spawnSync(program, ['--html', '--rows', '1', '--cols', '1', `--${setting.name}`, input]);
        const out = run.stdout.toString();
        const err = run.stderr.toString();
        if (refused) {
            check(run.status === 2, `${what}: marovel exit status ${run.status}, not 2`);
            check(
                err.startsWith(`marovel: --${setting.name}: "${input}" `) &&
                    err.includes(refused) &&
                    err.indexOf('\n') === err.length - 1,
                `${what}: marovel said ${JSON.stringify(err)}, not ...${refused}`,
            );
        } else {
            check(run.status === 0, `${what}: marovel exit status ${run.status}: ${err}`);
            check(
                setting.pattern.exec(out)?.[1] === colour,
                `${what}: marovel wrote ${setting.pattern.exec(out)?.[1]}`,
            );
            const note = mapped ? `marovel: --${setting.name}: ${input} is outside sRGB; written as ${colour}\n` : '';
            check(err === note, `${what}: marovel said ${JSON.stringify(err)}, not ${JSON.stringify(note)}`);
        }
        // The module, given it in a link.
        const r = marovel.generate(`rows=1&cols=1&${setting.name}=${encodeURIComponent(input)}`);
        if (refused) {
            check(
                r.errors.length === 1 && r.errors[0].name === setting.name && r.errors[0].message.includes(refused),
                `${what}: module errors ${JSON.stringify(r.errors)}`,
            );
        } else {
            check(r.errors.length === 0, `${what}: module errors ${JSON.stringify(r.errors)}`);
            check(setting.module(r) === colour, `${what}: module made ${setting.module(r)}`);
            const notes = mapped ? [{ name: setting.name, value: input, written: colour }] : [];
            check(
                JSON.stringify(r.notes) === JSON.stringify(notes),
                `${what}: module notes ${JSON.stringify(r.notes)}, not ${JSON.stringify(notes)}`,
            );
        }
    }
    // The page's colour boxes ask readColor to keep the picker in step.
    const read = marovel.readColor(input);
    const readOk = refused
        ? Object.keys(read).join() === 'fault' &&
          (refused.startsWith('a CSS colour such as') ? read.fault === '' : read.fault.includes(refused))
        : JSON.stringify(read) === JSON.stringify({ color: colour, mapped });
    check(readOk, `readColor "${input}": ${JSON.stringify(read)}`);
}

if (failures > 0) {
    console.error(`${failures} failed, ${checks - failures} passed`);
    process.exit(1);
}
console.log(`${checks} passed, 0 failed (${rows.length} colours: the command line, the module and readColor)`);
