#!/usr/bin/env python3
"""Fails when a product folder includes a header from a folder it may not include from.

The rules are the list in docs/layout.md's "Layers" section, one line a folder:
    - `window` → `accessible`, `outputbox`, `images`, `generator`, `platform`
    - `clipboard`, `platform`, `core` → nothing
A folder may include from itself, from the folders its line names and, in turn, from theirs.
Every quoted include of a listed folder's .h and .cpp files is resolved to the folder that
holds the header; one that no listed folder holds is generated at build time (ui_tab.h,
cp932tables.inc) or a resource, and is no one's layer.

Usage: check-layers.py [root]   (default: this repository)
"""

import os
import re
import sys

# Folders that hold C++ but are no part of the product: they may include from anywhere.
NOT_PRODUCT = {"tests", "bench", "fuzz", "build", ".git", "node_modules"}
RULE = re.compile(r"^\s*[-*]\s+(`[^`]+`(?:\s*(?:,|and)\s*`[^`]+`)*)\s*→\s*(.+?)\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def fail_setup(message):
    print(f"check-layers: {message}", file=sys.stderr)
    sys.exit(2)


def read_rules(layout):
    try:
        with open(layout, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        fail_setup(f"cannot read {layout}: {e.strerror}")
    section = re.search(r"^## Layers\n(.*?)(?=^## |\Z)", text, re.M | re.S)
    if not section:
        fail_setup(f"{layout} has no '## Layers' section")
    rules = {}
    for line in section.group(1).splitlines():
        m = RULE.match(line)
        if not m:
            continue
        below = [] if m.group(2) == "nothing" else re.findall(r"`([^`]+)`", m.group(2))
        if m.group(2) != "nothing" and not below:
            fail_setup(f"cannot read the Layers line: {line.strip()}")
        for folder in re.findall(r"`([^`]+)`", m.group(1)):
            if folder in rules:
                fail_setup(f"`{folder}` has two lines in the Layers list")
            rules[folder] = below
    if not rules:
        fail_setup(f"no folder → folders list in {layout}'s Layers section")
    for folder, below in rules.items():
        for other in below:
            if other not in rules:
                fail_setup(f"`{folder}` → `{other}`, but `{other}` has no line of its own")
    return rules


def reachable(rules):
    """Each folder's allowed folders: itself and everything below it. Fails on a cycle,
    where 'below' would mean nothing."""
    allowed = {}

    def walk(folder, path):
        if folder in path:
            fail_setup("the Layers list goes round: " + " → ".join(path + [folder]))
        if folder not in allowed:
            found = {folder}
            for other in rules[folder]:
                found |= walk(other, path + [folder])
            allowed[folder] = found
        return allowed[folder]

    for folder in rules:
        walk(folder, [])
    return allowed


def unlisted_folders(root, rules):
    """Folders holding C++ sources that the list forgets, so no include of theirs escapes."""
    missing = []
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames
                             if not (d in NOT_PRODUCT or (rel == "." and d.startswith("build"))))
        if rel != "." and rel not in rules and any(f.endswith((".h", ".cpp")) for f in filenames):
            missing.append(rel)
    return missing


def holder(root, rules, source, name):
    """The listed folders holding the header that `#include "name"` in `source` names."""
    # A quoted include looks beside the including file first, then along the include path.
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
    if os.path.isfile(beside):
        rel = os.path.relpath(beside, root)
        return [f for f in rules if os.path.dirname(rel) == f][:1]
    return [f for f in rules if os.path.isfile(os.path.join(root, f, name))]


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                           else os.path.join(os.path.dirname(__file__), ".."))
    rules = read_rules(os.path.join(root, "docs", "layout.md"))
    allowed = reachable(rules)
    faults = []
    for folder in unlisted_folders(root, rules):
        faults.append(f"{folder}/ holds C++ sources but has no line in docs/layout.md's Layers list")

    checked = 0
    for folder in sorted(rules):
        directory = os.path.join(root, folder)
        if not os.path.isdir(directory):
            faults.append(f"{folder}/ is in docs/layout.md's Layers list but not in the tree")
            continue
        for name in sorted(os.listdir(directory)):
            if not name.endswith((".h", ".cpp")):
                continue
            source = os.path.join(directory, name)
            with open(source, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    checked += 1
                    holders = holder(root, rules, source, m.group(1))
                    if len(holders) > 1:
                        faults.append(f"{folder}/{name}:{number}: #include \"{m.group(1)}\" is "
                                      f"in {', '.join(h + '/' for h in holders)}: which one?")
                        continue
                    for target in holders:
                        if target not in allowed[folder]:
                            below = ", ".join(rules[folder]) or "nothing"
                            faults.append(
                                f"{folder}/{name}:{number}: #include \"{m.group(1)}\" is in "
                                f"{target}/, but {folder} → {below} (docs/layout.md, Layers)")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} fault(s) against the layer order", file=sys.stderr)
        return 1
    print(f"check-layers: {checked} includes in {len(rules)} folders follow the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
