#!/usr/bin/env bash
# The layer check must bite: a copy of the tree passes, and the same copy with one header of
# core/ including the generator's fails, naming the file and the include.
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
rm -rf "$scratch" "$scratch.out"
echo "the layer check passes the tree and rejects an include from above"
