#!/usr/bin/env python3
"""Leaves out of the built site's text files what only a reader of the sources needs: comments,
blank lines and indentation (about a third of the page's code). Nothing is renamed, joined or
rewritten: each module stays the module it is in web/, line for line what runs.

Usage: compact-site.py <site dir>
"""
import pathlib
import re
import sys

# A JavaScript line that is a comment and nothing else. Block comments and comments after code
# stay: telling them from a string or a regular expression would need a parser. No module may
# have a string that runs over lines, whose indentation would be its text: the build stops on a
# template literal that does.
JS_COMMENT_LINE = re.compile(r'^\s*//')


def compact_js(text, name):
    for number, line in enumerate(text.split('\n'), 1):
        if line.count('`') % 2:
            sys.exit(f'compact-site.py: {name}:{number}: a template literal over lines; keep it on one')
    lines = [line.strip() for line in text.split('\n')]
    return '\n'.join(line for line in lines if line and not JS_COMMENT_LINE.match(line)) + '\n'


def compact_css(text):
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    lines = [line.strip() for line in text.split('\n')]
    return '\n'.join(line for line in lines if line) + '\n'


def compact_html(text):
    return re.sub(r'\n?[ \t]*<!--.*?-->', '', text, flags=re.S)


def main():
    site = pathlib.Path(sys.argv[1])
    for path in sorted(site.rglob('*')):
        text = path.read_text(encoding='utf-8') if path.suffix in ('.js', '.css', '.html') else None
        if path.suffix == '.js':
            path.write_text(compact_js(text, path.name), encoding='utf-8')
        elif path.suffix == '.css':
            path.write_text(compact_css(text), encoding='utf-8')
        elif path.suffix == '.html':
            path.write_text(compact_html(text), encoding='utf-8')


if __name__ == '__main__':
    main()
