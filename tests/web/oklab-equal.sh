#!/usr/bin/env bash
# The colour arithmetic of the site's module against the desktop's, bit for bit: the module's
# own generator objects (from scripts/build-web.sh, in <site>.obj) linked with oklabdigest.cpp.
# Usage: oklab-equal.sh <native oklabdigest> <site dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
native=$1
obj="$(cd "$2" && pwd).obj"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clang++-14 --target=wasm32-wasi -mexec-model=reactor -std=c++20 -O2 -fno-exceptions \
  -ffp-contract=off -I"$root/core" -I"$root/generator" -o "$work/oklabdigest.wasm" \
  "$here/oklabdigest.cpp" "$obj"/generator-{oklab,exactroot,textcolor}.o
expected=$("$native")
got=$(node --input-type=module -e "
  import { readFileSync } from 'node:fs';
  const stub = new Proxy({}, { get: () => () => 52 }); // any WASI call: not supported
  const { instance } = await WebAssembly.instantiate(readFileSync('$work/oklabdigest.wasm'),
    { wasi_snapshot_preview1: stub });
  instance.exports._initialize();
  const at = instance.exports.digests();
  const d = new BigUint64Array(instance.exports.memory.buffer, at, 3);
  console.log(Array.from(d, (v) => v.toString(16).padStart(16, '0')).join(' '));")
echo "desktop: $expected"
echo "module:  $got"
[ "$expected" = "$got" ] || { echo "the module's colour arithmetic differs from the desktop's" >&2; exit 1; }
