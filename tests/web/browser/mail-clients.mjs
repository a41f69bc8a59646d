// Every element, attribute and CSS property that marovel --html writes, over a table of settings,
// held to the mail clients' support data of the npm package caniemail (pinned in package.json,
// installed by `npm ci` with the browser drivers; only its data/caniemail.json is read). The
// classic and email styles fail on a feature that a major client does not support; partial
// support is listed. For html5, which is for pages, the clients where it falls short are listed.
// Usage: node mail-clients.mjs <marovel>   (MAROVEL_BROWSER_MODULES: the installed packages)
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const program = process.argv[2];
const here = path.dirname(new URL(import.meta.url).pathname);
const modulesDir = process.env.MAROVEL_BROWSER_MODULES || path.join(here, '../../../build/browser-tests/node_modules');
// The package exports no data path: its folder is found from its package.json.
const packageDir = path.dirname(createRequire(path.join(modulesDir, 'noop.js')).resolve('caniemail/package.json'));
const dataFile = path.join(packageDir, 'data', 'caniemail.json');

// Version keys such as "2013" or "16" are integers to JavaScript, which would put them before
// the dated keys; marked, every platform's results keep the data's order, oldest first.
const data = JSON.parse(readFileSync(dataFile, 'utf8').replace(/"(\d+)":/g, '"#$1":'));
const features = new Map(data.data.map((feature) => [feature.slug, feature]));
const unmark = (key) => key.replace(/^#/, '');

// The clients listed: each family's platforms, at their latest test, and every Outlook for
// Windows from 2013 on (each version is its own program: 2013 to 2021, then the new one). A mail
// style must work in all of them but Outlook's other programs (Windows Mail, iOS, Android),
// which are listed only.
const FAMILIES = ['outlook', 'gmail', 'apple-mail', 'yahoo', 'aol', 'samsung-email', 'thunderbird'];
const HELD_OUTLOOK = new Set(['windows', 'macos', 'outlook-com']);
function clientResults(feature) {
    const results = [];
    for (const family of FAMILIES) {
        for (const [platform, tests] of Object.entries(feature.stats[family] ?? {})) {
            const keys = Object.keys(tests);
            const chosen =
                family === 'outlook' && platform === 'windows'
                    ? keys.filter((key) => Number.parseInt(unmark(key), 10) >= 2013)
                    : keys.slice(-1);
            for (const key of chosen) {
                const [support, ...notes] = tests[key].split(' ');
                const client = `${data.nicenames.family[family]} ${data.nicenames.platform[platform] ?? platform} ${unmark(key)}`;
                const held = family !== 'outlook' || HELD_OUTLOOK.has(platform);
                // The notes' keys are marked as the versions are ("#1"), as the results name them.
                results.push({ client, held, support, notes: notes.map((n) => feature.notes_by_num?.[n] ?? n) });
            }
        }
    }
    return results;
}

// The settings the outputs are made from: every style with each of these.
const SETTINGS = [
    [],
    ['--text-color', 'auto', '--header'],
    ['--text-color', '#123456', '--interpolation', 'oklab', '--border', '0'],
    ['--interpolation', 'oklch', '--hue', 'longer', '--border', '9', '--text', 'a&amp;b'],
    ['--width', '80%', '--height', '50%', '--spacing', '0', '--padding', '4'],
    ['--width', '640px', '--height', '200', '--spacing', '12', '--padding', '0', '--text-color', 'auto'],
    ['--rows', '1', '--cols', '30', '--border', '99', '--header', '--text-color', 'auto'],
];
const STYLES = ['classic', 'email', 'html5'];
const TABLE_PARTS = new Set(['tr', 'td', 'th', 'tbody', 'thead', 'tfoot', 'caption']);

// Where a feature was seen: its caniemail slug, or what has no entry in the data.
function featuresOf(html, into) {
    const add = (slug, what) => {
        if (!into.has(slug)) into.set(slug, new Set());
        into.get(slug).add(what);
    };
    const known = (slug, what, fallback) => add(features.has(slug) ? slug : fallback, what);
    if (/^\s*<!DOCTYPE html>/i.test(html)) add('html-doctype', '<!DOCTYPE html>');
    for (const [, rawName, attributeText] of html.matchAll(/<([A-Za-z][A-Za-z0-9]*)([^>]*)>/g)) {
        const element = rawName.toLowerCase();
        const attributes = [...attributeText.matchAll(/([A-Za-z-]+)\s*=\s*"([^"]*)"/g)];
        if (element === 'meta' && attributes.some(([, n, v]) => n.toLowerCase() === 'name' && v === 'color-scheme'))
            add('html-meta-color-scheme', '<meta name="color-scheme">');
        known(TABLE_PARTS.has(element) ? 'html-table' : `html-${element}`, `<${element}>`, `no data: <${element}>`);
        for (const [, rawAttribute, value] of attributes) {
            const attribute = rawAttribute.toLowerCase();
            if (attribute !== 'style') {
                known(`html-${attribute}`, `${attribute}= on <${element}>`, `no data: ${attribute}= on <${element}>`);
                continue;
            }
            for (const declaration of value.split(';').filter(Boolean)) {
                const [property, cssValue] = declaration.split(':');
                known(`css-${property}`, `${property} on <${element}>`, `no data: CSS ${property}`);
                if (/\dpx\b/.test(cssValue)) add('css-unit-px', `${property}: ${cssValue}`);
                if (/\d%/.test(cssValue)) add('css-unit-percent', `${property}: ${cssValue}`);
            }
        }
    }
}

const marovel = (args) => execFileSync(program, ['--html', ...args], { encoding: 'utf8' });

// The table's features, and the document's, whose frame (everything outside <body>) holds only
// hints that a client may ignore: they are listed, not held.
function collect(style) {
    const table = new Map();
    for (const settings of SETTINGS) featuresOf(marovel(['--style', style, ...settings]), table);
    const document = marovel(['--style', style, '--document', '--text-color', 'auto']);
    const [frameStart, rest] = document.split(/<body[^>]*>/);
    const [body, frameEnd] = rest.split('</body>');
    featuresOf(body, table);
    const frame = new Map();
    featuresOf(frameStart + '<body>' + frameEnd, frame);
    return { table, frame };
}

const faults = [];
const say = (line) => console.log(line);

function report(style, found, { held }) {
    const unsupported = [];
    for (const [slug, uses] of [...found].sort(([a], [b]) => a.localeCompare(b))) {
        const feature = features.get(slug);
        if (!feature) {
            say(`  ${slug.replace(/^no data: /, '')}: not in the data`);
            continue;
        }
        const results = clientResults(feature);
        const lacking = results.filter((r) => r.support === 'n');
        const partial = results.filter((r) => r.support === 'a');
        say(
            `  ${slug} (${[...uses].slice(0, 3).join(', ')}): ${lacking.length ? 'unsupported in ' + lacking.length : partial.length ? 'partial in ' + partial.length : 'supported'} of ${results.length} clients`,
        );
        for (const r of lacking) {
            const listed = r.held ? '' : ' [listed only]';
            say(`    not supported: ${r.client}${r.notes.length ? ' (' + r.notes.join(' ') + ')' : ''}${listed}`);
            if (r.held) unsupported.push(`${style}: ${slug} in ${r.client}`);
        }
        for (const r of partial) say(`    partial: ${r.client}: ${r.notes.join(' ')}`);
    }
    if (held) faults.push(...unsupported);
}

for (const style of STYLES) {
    const { table, frame } = collect(style);
    // A table always shows: an output that named none was not read.
    if (!table.has('html-table')) faults.push(`${style}: no table found in its output`);
    const mail = style !== 'html5';
    say(`${style}: the table${mail ? '' : ' (for pages: where it falls short in mail)'}`);
    report(style, table, { held: mail });
    say(`${style}: the document's frame (hints a client may ignore)`);
    report(style, frame, { held: false });
}

if (faults.length) {
    console.error(`mail-clients: a mail style uses what a client does not support:\n  ${faults.join('\n  ')}`);
    process.exitCode = 1;
} else {
    say(`mail-clients: classic and email use nothing these clients lack (caniemail ${data.last_update_date})`);
}
