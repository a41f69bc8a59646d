#!/usr/bin/env python3
"""Writes the page's English texts into the built index.html's empty text elements (those marked
data-text), so that the first paint already has every label at its size: the page's script
then changes only the language, and nothing moves under the reader while the page loads. The
texts stay written once, in web/texts.js.

Usage: fill-site-texts.py <site dir>
"""
import html
import pathlib
import re
import sys


def english_texts(source):
    block = source[source.index('en: {'):source.index('ja: {')]
    texts = {}
    for key, text in re.findall(r"^\s*([A-Za-z0-9]+):\s*'((?:[^'\\]|\\.)*)'", block, flags=re.M):
        texts[key] = re.sub(r'\\(.)', r'\1', text)
    return texts


def main():
    site = pathlib.Path(sys.argv[1])
    texts = english_texts((site / 'texts.js').read_text(encoding='utf-8'))
    page = site / 'index.html'

    def fill(match):
        key = match.group(2)
        if key not in texts:
            sys.exit(f'fill-site-texts.py: index.html names the text "{key}", which texts.js lacks')
        return f'{match.group(1)}{html.escape(texts[key], quote=False)}{match.group(3)}'

    text = re.sub(r'(<[a-z0-9]+\b[^>]*\bdata-text="([A-Za-z0-9]+)"[^>]*>)(</)', fill, page.read_text(encoding='utf-8'))
    page.write_text(text, encoding='utf-8')


if __name__ == '__main__':
    main()
