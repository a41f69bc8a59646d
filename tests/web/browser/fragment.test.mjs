// The page's own reading and writing of a link (web/fragment.js): it reads a link as the
// generator does, and what it writes reads back as what was written. Node alone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseFragment, buildFragment, decodePart, wellFormed } from '../../../web/fragment.js';

test('a link reads as the generator reads it', () => {
    const cases = [
        ['rows=3', [{ name: 'rows', value: '3' }]],
        ['header', [{ name: 'header', value: null }]],
        ['header=', [{ name: 'header', value: '' }]],
        ['text=%E8%A6%8B%E6%9C%AC', [{ name: 'text', value: '見本' }]],
        ['text=見本', [{ name: 'text', value: '見本' }]], // as a browser's address bar may hand it on
        ['text=a+b%2Bc', [{ name: 'text', value: 'a b+c' }]], // '+' a space, as forms write one
        [
            'text=50%&width=80%25',
            [
                { name: 'text', value: '50%' },
                { name: 'width', value: '80%' },
            ],
        ],
        ['text=%zz%4', [{ name: 'text', value: '%zz%4' }]], // a '%' that starts no %XX stays
        ['text=%ff%C3', [{ name: 'text', value: '\uFFFD\uFFFD' }]], // bytes that are no UTF-8
        ['&&rows=1&&', [{ name: 'rows', value: '1' }]],
        ['a=b=c', [{ name: 'a', value: 'b=c' }]],
        ['', []],
    ];
    for (const [fragment, pairs] of cases) assert.deepEqual(parseFragment(fragment), pairs, fragment);
});

test('a lone surrogate becomes U+FFFD, in reading and in writing', () => {
    assert.equal(wellFormed('a\uD800b\uDFFFc\uD83D\uDE00'), 'a\uFFFDb\uFFFDc\uD83D\uDE00');
    assert.equal(decodePart('x\uD800'), 'x\uFFFD');
    assert.equal(buildFragment([{ name: 'text', value: '\uDC00' }]), 'text=%EF%BF%BD');
});

test('what the page writes reads back as written', () => {
    const values = [
        '',
        ' ',
        '+',
        '%',
        '%25',
        '&',
        '=',
        '#',
        '見本',
        '☆',
        'a b+c&d=e#f%g',
        '\u0001\u007F',
        '😀',
        'x'.repeat(5000),
    ];
    for (const value of values) {
        const fragment = buildFragment([
            { name: 'text', value },
            { name: 'header', value: null },
            { name: 'top-left', value: '#00FF00' },
        ]);
        assert.doesNotMatch(fragment, /[#\s]/, JSON.stringify(value));
        assert.deepEqual(parseFragment(fragment), [
            { name: 'text', value },
            { name: 'header', value: null },
            { name: 'top-left', value: '#00FF00' },
        ]);
    }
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
