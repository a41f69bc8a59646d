#!/usr/bin/env bash
# Builds the web edition into <outdir>: every file of web/ except web/wasm/ and the files of
# npm and the JavaScript checkers, and marovel.wasm, the generator, core and the options table
# compiled to WebAssembly with Debian's clang for wasm32-wasi. The CP932 tables the module converts with are asked of this
# machine's glibc iconv first (the WebAssembly C library has no CP932). Intermediate files go
# to <outdir>.obj.
# Usage: scripts/build-web.sh <outdir>
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <outdir>" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
case "$out" in /|"$root"|"$root/web") echo "build-web.sh: $out is no place for the site" >&2; exit 2 ;; esac
obj="$out.obj"
mkdir -p "$obj"

CLANG=${CLANG:-clang++-14}
launcher=()
command -v ccache >/dev/null && launcher=(ccache)

# 1. The CP932 tables, made by a native program from glibc's iconv.
"${launcher[@]}" c++ -std=c++20 -O2 -Wall -Wextra -o "$obj/makecp932tables" \
  "$root/core/makecp932tables.cpp"
"$obj/makecp932tables" "$obj/cp932tables.inc.new"
mv "$obj/cp932tables.inc.new" "$obj/cp932tables.inc"

# 2. The module, optimised for size (as fast as -O2 here, an eighth smaller). No exceptions
# (nothing throws once iconv is out); no fused multiply-add, so the colour arithmetic rounds
# as on the desktop.
flags=(--target=wasm32-wasi -std=c++20 -Oz -fno-exceptions -fno-rtti -ffp-contract=off
  -Wall -Wextra -Wpedantic -DMAROVEL_CP932_TABLE
  -I"$root/core" -I"$root/generator" -I"$root/options" -I"$root/web/wasm" -I"$obj")
# core/makecp932tables.cpp is the native program of step 1, not part of the module.
sources=()
for f in "$root"/core/*.cpp; do
  [ "$(basename "$f")" = makecp932tables.cpp ] || sources+=("$f")
done
sources+=("$root"/generator/*.cpp "$root"/options/*.cpp "$root"/web/wasm/*.cpp)
objects=()
jobs=${JOBS:-$(nproc)}
failed=0
for src in "${sources[@]}"; do
  o="$obj/$(basename "$(dirname "$src")")-$(basename "$src" .cpp).o"
  objects+=("$o")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || failed=1; done
  "${launcher[@]}" "$CLANG" "${flags[@]}" -c "$src" -o "$o" &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
[ $failed -eq 0 ] || { echo "build-web.sh: compiling for WebAssembly failed" >&2; exit 1; }
# A reactor: no main; the loader calls _initialize, then the exports.
"$CLANG" --target=wasm32-wasi -mexec-model=reactor -Wl,--strip-all -o "$obj/marovel.wasm" \
  "${objects[@]}"
# binaryen shrinks it further where it is installed.
if command -v wasm-opt >/dev/null; then
  wasm-opt -Oz --strip-debug --strip-producers "$obj/marovel.wasm" -o "$obj/marovel.opt.wasm"
  mv "$obj/marovel.opt.wasm" "$obj/marovel.wasm"
fi

# 3. The site: web/ without the module's sources, package.json (which tells Node, not a
# browser, that the .js files are ES modules) and the JavaScript checkers with their settings
# (scripts/check-js.sh), and the module.
find "$out" -mindepth 1 -delete
tar -C "$root/web" --exclude=./wasm --exclude=./package.json --exclude=./package-lock.json \
  --exclude=./node_modules --exclude=./eslint.config.js --exclude='./.prettier*' -cf - . |
  tar -C "$out" -xf -
cp "$obj/marovel.wasm" "$out/marovel.wasm"
python3 "$root/scripts/fill-site-texts.py" "$out"
python3 "$root/scripts/compact-site.py" "$out"
bash "$root/scripts/stamp-site-version.sh" "$out"
echo "Built the site in $out ($(du -sb "$out" | cut -f1) bytes; marovel.wasm $(stat -c %s "$out/marovel.wasm") bytes)"
