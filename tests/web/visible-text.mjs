// Text that is not there has no contrast to fail: over the table of cell texts that
// tests/generator/test_visibletext.cpp reads too (cell-texts.txt), black text on blue cells
// (2.44:1) fails marovel --html --min-contrast 4.5 with status 3 and one line when the text shows
// something, and passes silently when it shows nothing; the module's contrast is null then.
// Usage: node visible-text.mjs <marovel> <marovel.wasm>
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { loadMarovel } from '../../web/marovel.js';

const [program, wasmPath] = process.argv.slice(2);
const marovel = await loadMarovel(readFileSync(wasmPath));

const rows = readFileSync(new URL('../generator/cell-texts.txt', import.meta.url), 'utf8')
    .split('\n')
    .filter((line) => line !== '' && !line.startsWith('#'))
    .map((line) => {
        const tab = line.indexOf('\t');
        return { shows: line.slice(0, tab) === 'text', text: line.slice(tab + 1) };
    });

const blue = ['top-left', 'top-right', 'bottom-left', 'bottom-right'].flatMap((c) => [`--${c}`, '#0000FF']);
let failures = 0;
for (const { shows, text } of rows) {
    const what = `text ${JSON.stringify(text)}`;
    const run = spawnSync(program, ['--html', '--text', text, '--min-contrast', '4.5', ...blue]);
    const err = run.stderr.toString();
    const commandOk = shows
        ? run.status === 3 && /^marovel: lowest text contrast 2\.44:1 in row 1, column 1 /.test(err)
        : run.status === 0 && err === '';
    if (!commandOk) {
        failures++;
        console.error(`${what}: marovel exit status ${run.status}, said ${JSON.stringify(err)}`);
    }
    const fragment = `text=${encodeURIComponent(text)}&min-contrast=4.5&${blue
        .map((v, i) => (i % 2 ? encodeURIComponent(v) + '&' : v.slice(2) + '='))
        .join('')}`;
    const { contrast } = marovel.generate(fragment);
    const moduleOk = shows ? contrast !== null && contrast.below && contrast.ratio === '2.44' : contrast === null;
    if (!moduleOk) {
        failures++;
        console.error(`${what}: module contrast ${JSON.stringify(contrast)}`);
    }
}
if (failures > 0) {
    console.error(`${failures} failed, ${2 * rows.length - failures} passed`);
    process.exit(1);
}
console.log(`${2 * rows.length} passed, 0 failed`);
