#!/usr/bin/env python3
"""Fails when README.md or a docs/*.md page links to a file or a heading that is not there.

Every inline link and image outside code, [text](target) and ![alt](target), is checked:
a target on another host (http:, https:, mailto:) is left alone; a path must name a file or
folder of the repository, taken from the linking page's folder; a #anchor must be the slug of
a heading of the page it points into, made as the code host makes it (the heading's text
without its markup, lowercase, punctuation dropped, each space a '-', and a repeated slug
given -1, -2, ...).

Usage: doc_links.py <repository root>
"""
import glob
import os
import re
import sys
from urllib.parse import unquote

FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
# [text](target) or ![alt](target); text may hold one level of brackets or code.
LINK = re.compile(r"!?\[((?:[^\[\]]|\[[^\]]*\])*)\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")


def prose_lines(path):
    """(line number, text) of the lines outside fenced code blocks, code spans blanked."""
    inside = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f.read().split("\n"), 1):
            fence = FENCE.match(line)
            if fence:
                if inside is None:
                    inside = fence.group(1)
                elif fence.group(1) == inside:
                    inside = None
                continue
            if inside is None:
                yield number, CODE_SPAN.sub(lambda m: " " * len(m.group(0)), line)


def slug(text):
    """The anchor the code host gives a heading with this Markdown text."""
    text = re.sub(r"!?\[((?:[^\[\]]|\[[^\]]*\])*)\]\([^)]*\)", r"\1", text)  # links: their text
    text = re.sub(r"<[^>]+>", "", text)  # inline HTML
    text = text.lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    found = set()
    counts = {}
    inside = None
    with open(path, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            fence = FENCE.match(line)
            if fence:
                inside = fence.group(1) if inside is None else (None if fence.group(1) == inside else inside)
                continue
            m = HEADING.match(line) if inside is None else None
            if not m:
                continue
            base = slug(m.group(2))
            n = counts.get(base, 0)
            counts[base] = n + 1
            found.add(base if n == 0 else f"{base}-{n}")
    return found


def main():
    root = os.path.abspath(sys.argv[1])
    pages = [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    headings = {}
    faults = []
    links = 0
    for page in pages:
        where_page = os.path.relpath(page, root)
        for number, line in prose_lines(page):
            for m in LINK.finditer(line):
                target = m.group(2)
                if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):
                    continue
                links += 1
                where = f"{where_page}:{number}: ({target})"
                path, _, anchor = target.partition("#")
                file = os.path.normpath(os.path.join(os.path.dirname(page), unquote(path))) if path else page
                if not file.startswith(root + os.sep) and file != root:
                    faults.append(f"{where}: leads out of the repository")
                    continue
                if not os.path.exists(file):
                    faults.append(f"{where}: no file {os.path.relpath(file, root)}")
                    continue
                if not anchor:
                    continue
                if not file.endswith(".md"):
                    faults.append(f"{where}: an anchor into a file that is not Markdown")
                    continue
                if file not in headings:
                    headings[file] = anchors(file)
                if unquote(anchor) not in headings[file]:
                    faults.append(f"{where}: no heading #{anchor} in {os.path.relpath(file, root)}")
    for fault in faults:
        print("FAIL " + fault)
    if links == 0:
        print("FAIL: no link found in README.md or docs/*.md")
        return 1
    print(f"{links} links in {len(pages)} pages, {len(faults)} broken")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
