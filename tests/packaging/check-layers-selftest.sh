#!/usr/bin/env bash
# The layer check must bite: a copy of the tree passes, and the same copy with one header of
# core/ including the generator's fails, naming the file and the include; and the rules are
# the ones docs/layout.md lists: with `generator` → `core` taken out there, the generator's
# includes of core/ fail.
# Usage: check-layers-selftest.sh <check-layers.py> <source root> <scratch dir>
set -euo pipefail
check=$1 root=$2 scratch=$3

rm -rf "$scratch"
mkdir -p "$scratch"
tar -C "$root" --exclude=./build --exclude=./.git --exclude=node_modules -cf - . |
    tar -C "$scratch" -xf -

if ! python3 "$check" "$scratch" >"$scratch.out" 2>&1; then
    cat "$scratch.out"
    echo "FAIL: the copied tree was rejected"
    exit 1
fi

printf '#include "tablegenerator.h"\n' >>"$scratch/core/tcolor.h"
if python3 "$check" "$scratch" >"$scratch.out" 2>&1; then
    echo "FAIL: core/tcolor.h including the generator's tablegenerator.h was accepted"
    exit 1
fi
cat "$scratch.out"
grep -q '^core/tcolor.h:[0-9]*: #include "tablegenerator.h" is in generator/' "$scratch.out" || {
    echo "FAIL: the report does not name core/tcolor.h and its include"
    exit 1
}

sed -i 's/^- `generator` → `core`$/- `generator` → nothing/' "$scratch/docs/layout.md"
grep -q '^- `generator` → nothing$' "$scratch/docs/layout.md" || {
    echo "FAIL: docs/layout.md has no line \`generator\` → \`core\` to take out"
    exit 1
}
if python3 "$check" "$scratch" >"$scratch.out" 2>&1; then
    echo "FAIL: with generator → nothing in docs/layout.md, the generator's includes of core/ passed"
    exit 1
fi
grep -q '^generator/[^:]*:[0-9]*: #include "[^"]*" is in core/' "$scratch.out" || {
    cat "$scratch.out"
    echo "FAIL: the report does not name an include of core/ from generator/"
    exit 1
}
rm -rf "$scratch" "$scratch.out"
echo "the layer check passes the tree and rejects an include from above or against docs/layout.md"
