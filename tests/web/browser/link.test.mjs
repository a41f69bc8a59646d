// The links the page writes (web/link.js), read back by the generator's own link reader: what
// the page writes reads as what it wrote. Node alone, with the built module.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { buildFragment, wellFormed } from '../../../web/link.js';
import { loadMarovel } from '../../../web/marovel.js';

const marovel = await loadMarovel(readFileSync(path.join(process.env.MAROVEL_SITE, 'marovel.wasm')));

test('what the page writes reads back as written', () => {
    const values = ['', ' ', '+', '%', '%25', '&', '=', '#', '見本', '☆', 'a b+c&d=e#f%g', '&nbsp;<b>x</b>', '😀'];
    for (const value of [...values, 'x'.repeat(5000)]) {
        const fragment = buildFragment([
            { name: 'top-left', value: '#00FF00' },
            { name: 'text', value },
            { name: 'header', value: null },
        ]);
        assert.doesNotMatch(fragment, /[#\s]/, JSON.stringify(value));
        const { settings, faults } = marovel.readLink(fragment);
        assert.deepEqual(faults, [], JSON.stringify(value));
        assert.deepEqual(
            settings,
            [
                ['top-left', '#00FF00'],
                ['text', value],
                ['header', ''],
            ],
            JSON.stringify(value),
        );
    }
});

test('a lone surrogate is written as U+FFFD, as any UTF-8 encoder writes it', () => {
    assert.equal(wellFormed('a\uD800b\uDFFFc\uD83D\uDE00'), 'a\uFFFDb\uFFFDc\uD83D\uDE00');
    assert.equal(buildFragment([{ name: 'text', value: '\uDC00' }]), 'text=%EF%BF%BD');
    assert.deepEqual(marovel.readLink(buildFragment([{ name: 'text', value: 'x\uD800' }])).settings, [
        ['text', 'x\uFFFD'],
    ]);
});

test("the written link keeps the command line's names and readable values", () => {
    assert.equal(
        buildFragment([
            { name: 'rows', value: '3' },
            { name: 'header', value: null },
            { name: 'width', value: '80%' },
            { name: 'top-left', value: '#000000' },
            { name: 'text', value: '見本' },
        ]),
        'rows=3&header&width=80%25&top-left=%23000000&text=%E8%A6%8B%E6%9C%AC',
    );
});
