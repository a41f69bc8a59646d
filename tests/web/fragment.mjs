// A link's fragment read by the module, by the command line's rules: bad and unknown
// parameters each named in one error, with their settings left at the default and every other
// setting applied; the last of a repeated setting counts, refused or not; a setting that breaks
// a rule between settings is refused; values in messages escaped and cut. And input no page
// should choke on: 100 KB fragments, every parameter wrong, lone surrogates, control
// characters, malformed percent escapes. The output stays well-formed UTF-8 throughout.
// Usage: node fragment.mjs <marovel.wasm>
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { instantiateMarovel, loadMarovel, Marovel } from '../../web/marovel.js';
import { settingError } from '../../web/setting-errors.js';

const marovel = await loadMarovel(readFileSync(process.argv[2]));
const strictUtf8 = new TextDecoder('utf-8', { fatal: true });
const defaults = marovel.generate('');
let checks = 0;

function generate(fragment) {
    const r = marovel.generate(fragment);
    assert.equal(strictUtf8.decode(r.utf8), r.html, 'the HTML is well-formed UTF-8');
    assert.match(r.html, /^<(TABLE|table)[^]*<\/(TABLE|table)>$/, 'a whole table');
    assert.equal(r.colors.length, r.rows * r.cols);
    checks++;
    return r;
}
// C0, DEL and C1: what a terminal or a page could take as a command.
const isControl = (c) => c < ' ' || (c >= '\x7F' && c <= '\x9F');
const names = (r) => r.errors.map((e) => e.name);
const cellTexts = (r) => [...r.html.matchAll(/^ <t[dh][^>]*>(.*)<\/t[dh]>\r$/gim)].map((m) => m[1]);

// The options the module reads are the table's, in --help order.
assert.deepEqual(
    marovel.options.map((o) => o.name),
    [
        'rows',
        'cols',
        'top-left',
        'top-right',
        'bottom-left',
        'bottom-right',
        'text',
        'header',
        'border',
        'width',
        'height',
        'spacing',
        'padding',
        'style',
        'interpolation',
        'hue',
        'text-color',
        'document',
        'min-contrast',
        'encoding',
        'cell-size',
    ],
);
assert.equal(marovel.options.find((o) => o.name === 'header').isSwitch, true);
assert.equal(marovel.options.find((o) => o.name === 'rows').isSwitch, false);
assert.equal(marovel.options.find((o) => o.name === 'rows').defaultText, '5');
assert.equal(marovel.options.find((o) => o.name === 'rows').max, 30);
assert.deepEqual(
    marovel.options.filter((o) => !o.forHtml).map((o) => o.name),
    ['cell-size'],
    'only the cell size leaves the HTML alone',
);
assert.deepEqual(
    marovel.options.filter((o) => o.forImages).map((o) => o.name),
    ['rows', 'cols', 'top-left', 'top-right', 'bottom-left', 'bottom-right', 'interpolation', 'hue', 'cell-size'],
);

// The least contrast the page marks against: min-contrast when given, else WCAG 2's readable one.
assert.equal(defaults.contrast.least, String(marovel.description.readableContrast));
assert.equal(marovel.description.readableContrast, 4.5);
assert.equal(generate('min-contrast=7').contrast.least, '7');
assert.equal(generate('min-contrast=7').contrast.below, true);
assert.equal(generate('min-contrast=1.5&text-color=auto').contrast.below, false);

// A good link: everything applied.
{
    const r = generate('rows=3&cols=8&header&text=%E8%A6%8B%E6%9C%AC&width=80%25&top-left=%23000000&style=html5');
    assert.deepEqual(r.errors, []);
    assert.equal(r.rows, 3);
    assert.equal(r.cols, 8);
    assert.equal(r.colors[0], 0x000000);
    assert.ok(cellTexts(r).every((t) => t === '見本'));
    assert.match(r.html, /^<table style="[^"]*width:80%/);
    assert.match(r.html, /<th /);
}

// Bad and unknown parameters: each named once; its setting default; the rest applied. Faults
// the link's words make (unknown, a switch with a value, a value missing) come first, in the
// order given, then the values refused, in the order of each setting's last appearance.
{
    const r = generate(
        'rows=3&bogus=1&cols=0&text=%E8%A6%8B&top-left=%23GGGGGG&style=html5&header=yes&width=10%25&bogus=1' +
            '&spacing&rows=0&cols=4',
    );
    assert.deepEqual(names(r), ['bogus', 'header', 'spacing', 'top-left', 'rows']);
    assert.deepEqual(
        r.errors.map((e) => e.fault),
        ['unknown', 'takes-no-value', 'needs-value', 'not-accepted', 'not-accepted'],
    );
    for (const e of r.errors) assert.ok(e.message.includes(e.name), `"${e.message}" names ${e.name}`);
    assert.match(r.errors[0].message, /unknown/);
    const good = generate('cols=4&text=%E8%A6%8B&style=html5&width=10%25');
    assert.equal(r.html, good.html);
    assert.equal(r.rows, 5, 'rows=0 came last: refused, so the default, not rows=3');
    assert.equal(r.cols, 4, 'cols=4 came last: taken, and cols=0 before it said nothing');
}

// The last of a repeated setting counts, refused or not, and a refused one is said once.
{
    const cases = [
        // [fragment, rows, cols, faults as 'name:value']
        ['rows=abc&rows=3', 3, 5, []],
        ['rows=3&rows=abc', 5, 5, ['rows:abc']],
        ['rows=3&rows=4&rows=2', 2, 5, []],
        ['rows=0&rows=0&rows=0', 5, 5, ['rows:0']],
        ['rows=30&cols=30&rows=0&cols=0', 5, 5, ['rows:0', 'cols:0']],
        ['cols=0&rows=30&cols=31&rows=0', 5, 5, ['cols:31', 'rows:0']],
        ['rows=2&cols=x&rows=x&cols=2', 5, 2, ['rows:x']],
    ];
    for (const [fragment, rows, cols, faults] of cases) {
        const r = generate(fragment);
        assert.deepEqual(
            r.errors.map((e) => `${e.name}:${e.value}`),
            faults,
            fragment,
        );
        assert.ok(
            r.errors.every((e) => e.fault === 'not-accepted'),
            fragment,
        );
        assert.deepEqual([r.rows, r.cols], [rows, cols], fragment);
        // readLink reads the same and hands back only what was taken, as the page sets it.
        const link = marovel.readLink(fragment);
        assert.deepEqual(link.faults, r.errors, fragment);
        const taken = [
            ['rows', rows],
            ['cols', cols],
        ].filter(([, n]) => n !== 5);
        assert.deepEqual(
            link.settings,
            taken.map(([name, n]) => [name, String(n)]),
            fragment,
        );
    }
}

// A rule between settings: the hue's way round only with interpolation=oklch, whatever the
// order; the hue is refused and stays at its default, the other settings apply.
{
    const shorter = generate('interpolation=oklch&hue=shorter&rows=3');
    for (const [fragment, given] of [
        ['hue=longer&interpolation=rgb&rows=3', 'rgb'],
        ['rows=3&hue=longer', 'rgb'],
        ['interpolation=oklab&rows=3&hue=shorter', 'oklab'],
        ['hue=increasing&interpolation=oklch&rows=3&interpolation=oklab', 'oklab'],
    ]) {
        const r = generate(fragment);
        assert.equal(r.errors.length, 1, fragment);
        const [e] = r.errors;
        assert.deepEqual(
            [e.name, e.fault, e.needs, e.needsValue, e.given],
            ['hue', 'breaks-rule', 'interpolation', 'oklch', given],
            fragment,
        );
        assert.equal(e.value, /hue=(\w+)/.exec(fragment)[1], fragment);
        assert.equal(e.message, `hue works only with interpolation=oklch, not with interpolation=${given}`);
        const interpolation = fragment.includes('interpolation=') ? [['interpolation', given]] : [];
        assert.deepEqual(marovel.readLink(fragment).settings, [['rows', '3'], ...interpolation], fragment);
        assert.equal(r.html, generate(`rows=3&interpolation=${given}`).html, fragment);
    }
    // With OKLCH last the hue is taken, and it turns the colours.
    const longer = generate('hue=longer&interpolation=rgb&rows=3&interpolation=oklch');
    assert.deepEqual(longer.errors, []);
    assert.notEqual(longer.html, shorter.html);
    // A value refused comes before the rule: "up" is no way round at all.
    assert.equal(generate('hue=up&interpolation=rgb').errors[0].fault, 'not-accepted');
}

// The page says each fault in its own words, from the fault, the value and the option's kind:
// the English close to the command line's, and Japanese with none of its English.
{
    const cases = [
        ['bogus=1', 'no such setting', 'この名前の設定はありません'],
        ['rows=0', '"0" is not a whole number from 1 to 30', '「0」は使えません。1 から 30 までの整数にしてください'],
        [
            'width=9x',
            '"9x" is not a whole number from 0 to 9999, optionally followed by % or px',
            '「9x」は使えません。0 から 9999 までの整数（後ろに % か px を付けられます）にしてください',
        ],
        [
            'top-left=redd',
            '"redd" is not a CSS colour such as #FF0000, red, rgb(255 0 0) or oklch(62.8% 0.258 29.2)',
            '「redd」は使えません。CSS の色（#FF0000、red、rgb(255 0 0)、oklch(62.8% 0.258 29.2) など）にしてください',
        ],
        [
            'top-left=rgb(255%200%200%20%2F%2050%25)',
            '"rgb(255 0 0 / 50%)" has alpha 50%: a table cell has nothing beneath it to show through; give an opaque colour',
            '「rgb(255 0 0 / 50%)」は不透明度 50% です。表のセルの下には透けて見えるものがないので、不透明な色にしてください',
        ],
        [
            'bottom-right=%23ff000080',
            '"#ff000080" has alpha 80: a table cell has nothing beneath it to show through; give an opaque colour',
            '「#ff000080」は不透明度 80 です。表のセルの下には透けて見えるものがないので、不透明な色にしてください',
        ],
        [
            'text-color=Transparent',
            '"Transparent" is transparent: a table cell has nothing beneath it to show through; give an opaque colour',
            '「Transparent」は透明です。表のセルの下には透けて見えるものがないので、不透明な色にしてください',
        ],
        [
            'top-right=currentColor',
            '"currentColor" is the colour of the text around an element, which a table\'s setting does not have; give a colour',
            '「currentColor」は周りの文字の色で、表の設定にはそれがありません。色を指定してください',
        ],
        [
            'text-color=bleu',
            '"bleu" is not auto or a CSS colour such as #FF0000, red or oklch(62.8% 0.258 29.2)',
            '「bleu」は使えません。auto か CSS の色（#FF0000、red、oklch(62.8% 0.258 29.2) など）にしてください',
        ],
        [
            'style=fancy',
            '"fancy" is not one of classic, email, html5',
            '「fancy」は使えません。classic、email、html5 のどれかにしてください',
        ],
        [
            'hue=up',
            '"up" is not one of shorter, longer, increasing, decreasing',
            '「up」は使えません。shorter、longer、increasing、decreasing のどれかにしてください',
        ],
        [
            'min-contrast=30',
            '"30" is not a contrast ratio from 1 to 21, such as 4.5',
            '「30」は使えません。1 から 21 までのコントラスト比（4.5 など）にしてください',
        ],
        [
            'text=a%0Ab',
            '"a\\x0Ab" is not one line of HTML without line breaks or other control characters',
            '「a\\x0Ab」は使えません。改行などの制御文字を含まない 1 行の HTMLにしてください',
        ],
        [
            'header=yes',
            'takes no value; write header alone to turn it on',
            '値はとりません。header とだけ書くとオンになります',
        ],
        ['cols', 'needs a value, as cols=N', '値が要ります（cols=N のように）'],
        [
            'hue=longer',
            'works only with interpolation=oklch, not with interpolation=rgb',
            'interpolation=oklch のときだけ使えます（今は interpolation=rgb）',
        ],
        [
            'interpolation=oklab&hue=shorter',
            'works only with interpolation=oklch, not with interpolation=oklab',
            'interpolation=oklch のときだけ使えます（今は interpolation=oklab）',
        ],
    ];
    for (const [fragment, en, ja] of cases) {
        const [error] = generate(fragment).errors;
        assert.equal(settingError('en', error, marovel.description), en, fragment);
        assert.equal(settingError('ja', error, marovel.description), ja, fragment);
    }
    // Every option that takes a value has words for what it accepts.
    for (const option of marovel.options.filter((o) => !o.isSwitch)) {
        const [error] = generate(`${option.name}=%01`).errors;
        assert.equal(error?.fault, 'not-accepted', option.name);
        assert.doesNotMatch(settingError('ja', error, marovel.description), /undefined|%\d| is not /, option.name);
    }
}

// Every parameter wrong: one error each, and the default table.
{
    const fragment = marovel.options.map((o) => (o.isSwitch ? `${o.name}=on` : `${o.name}=%01wrong`)).join('&');
    const r = generate(fragment);
    // The switch's fault is the link's own words, said first; the values after, in order.
    assert.deepEqual(names(r), [
        ...marovel.options.filter((o) => o.isSwitch).map((o) => o.name),
        ...marovel.options.filter((o) => !o.isSwitch).map((o) => o.name),
    ]);
    assert.equal(r.html, defaults.html);
    assert.equal(r.svg, defaults.svg);
    assert.equal(r.cellSize, defaults.cellSize);
}

// Names and values decode as percent-encoded UTF-8; '+' is a space; a stray '%' stays.
{
    assert.deepEqual(generate('%72ows=2').errors, []);
    assert.equal(generate('%72ows=2').rows, 2);
    assert.deepEqual(cellTexts(generate('rows=1&cols=1&text=a+b%2Bc')), ['a b+c']);
    assert.deepEqual(cellTexts(generate('rows=1&cols=1&text=100%&')), ['100%']);
    assert.deepEqual(cellTexts(generate('rows=1&cols=1&text=%G1%4')), ['%G1%4']);
    assert.deepEqual(generate('&&rows=2&&').errors, []);
    // location.hash as it stands, with its '#'.
    assert.equal(generate('#rows=2&cols=3').html, generate('rows=2&cols=3').html);
    assert.deepEqual(generate('#rows=2').errors, []);
}

// Lone surrogates, as escaped bytes and in the string itself, are characters CP932 lacks.
{
    for (const fragment of [
        'rows=1&cols=1&text=%ED%A0%80',
        'rows=1&cols=1&text=\uD800',
        'rows=1&cols=1&text=%ED%B0%80x\uDFFF',
    ]) {
        const r = generate(fragment);
        assert.deepEqual(r.errors, []);
        assert.match(cellTexts(r)[0], /^\?+x?\?*$/, fragment);
    }
    assert.equal(generate('\uD800=1').errors.length, 1);
    // Control characters in a name are shown escaped, the loader's separators among them.
    assert.deepEqual(names(generate('a%1Fb=1&c%1Ed=2&e%0Af')), ['a\\x1Fb', 'c\\x1Ed', 'e\\x0Af']);
}

// A value in a message is shown escaped, one character at a time: C0 controls and DEL as \xHH,
// C1 controls as \u00HH, bytes that make no UTF-8 character as \xHH each; cut after 64
// characters (an escape counting as one) with "…".
{
    const cases = [
        ['%1B%5B2J', '\\x1B[2J'],
        ['%7F%00', '\\x7F\\x00'],
        ['3%C2%9B2J', '3\\u009B2J'],
        ['%C2%80%C2%9F%C2%A0', '\\u0080\\u009F\u00A0'],
        ['%FF%FE', '\\xFF\\xFE'],
        ['%E8%A6', '\\xE8\\xA6'],
        ['%C0%AF', '\\xC0\\xAF'],
        ['%ED%A0%80', '\\xED\\xA0\\x80'],
        ['%E8%A6%8B%22%5C', '見"\\'],
        ['a'.repeat(64), 'a'.repeat(64)],
        ['a'.repeat(65), 'a'.repeat(64) + '…'],
        ['%E8%A6%8B'.repeat(100), '見'.repeat(64) + '…'],
        ['%1B'.repeat(65), '\\x1B'.repeat(64) + '…'],
        ['b'.repeat(63) + '%C2%9B%C2%9B', 'b'.repeat(63) + '\\u009B…'],
    ];
    for (const [value, shown] of cases) {
        const [e] = generate(`rows=${value}`).errors;
        assert.equal(e.value, shown, value);
        assert.equal(e.message, `rows: "${shown}" is not a whole number from 1 to 30`, value);
        assert.ok(![...e.message].some((c) => isControl(c) || c === '\uFFFD'), value);
    }
    // Names too, in the message for an unknown one.
    const [unknown] = generate(`x%C2%9B${'n'.repeat(100)}=1`).errors;
    assert.equal(unknown.name, `x\\u009B${'n'.repeat(62)}…`);
    assert.equal(unknown.message, `unknown setting "${unknown.name}"`);
}

// Control characters: the text refuses them, named, and keeps its default.
for (const control of ['%00', '%01', '%0A', '%0D%0A', '%7F', '%C2%85']) {
    const r = generate(`rows=2&text=a${control}b`);
    assert.deepEqual(names(r), ['text'], control);
    assert.deepEqual(cellTexts(r), cellTexts(defaults).slice(0, 10), control);
    assert.ok(!/[\r\n]/.test(r.errors[0].message), 'a message is one line');
}

// 100 KB fragments.
{
    const kanji = '%E8%A6%8B'.repeat((100 * 1024) / 9);
    const r = generate(`rows=2&cols=2&text=${kanji}`);
    assert.deepEqual(r.errors, []);
    assert.equal(cellTexts(r)[0], '見'.repeat(((100 * 1024) / 9) | 0));

    const many = [];
    for (let i = 0; many.join('&').length < 100 * 1024; i++) many.push(`unknown${i}=${i}`);
    const u = generate(`${many.join('&')}&rows=4`);
    assert.equal(u.errors.length, many.length);
    assert.equal(u.rows, 4);

    const repeated = generate('x=1&'.repeat(25 * 1024) + 'cols=3');
    assert.deepEqual(names(repeated), ['x']);
    assert.equal(repeated.cols, 3);

    const longName = generate('n'.repeat(100 * 1024) + '=1');
    assert.equal(longName.errors.length, 1);
    assert.ok(longName.errors[0].name.length < 100 && longName.errors[0].message.length < 400);

    const badValue = generate(`rows=${'9'.repeat(100 * 1024)}&text=${'%01'.repeat(30000)}`);
    assert.deepEqual(names(badValue), ['rows', 'text']);
    assert.deepEqual(
        badValue.errors.map((e) => e.value),
        ['9'.repeat(64) + '…', '\\x01'.repeat(64) + '…'],
    );
    assert.ok(badValue.errors.every((e) => e.message.length < 400));
    assert.equal(badValue.html, defaults.html);
}

// The largest table with a long text, twice in a row: results are copies, not views of memory
// the next call reuses.
{
    const a = generate(
        `rows=30&cols=30&text=${'%E8%A6%8B'.repeat(300)}&style=html5&interpolation=oklab&text-color=auto`,
    );
    const copy = a.utf8.slice();
    generate('rows=1&cols=1');
    assert.deepEqual(a.utf8, copy);
    assert.equal(a.rows * a.cols, 900);
}
// A module that traps (as when its memory runs out) is not used again: generate() says so
// every time after, without calling into the half-written state.
{
    const exports = await instantiateMarovel(readFileSync(process.argv[2]));
    let calls = 0;
    const trapping = {
        ...exports,
        marovel_generate() {
            calls++;
            throw new WebAssembly.RuntimeError('unreachable');
        },
    };
    const broken = new Marovel(trapping);
    assert.throws(() => broken.generate('rows=2'), /load it again/);
    assert.throws(() => broken.generate(''), /load it again/);
    assert.equal(calls, 1);
}
console.log(`fragment: ${checks} fragments read as expected`);
