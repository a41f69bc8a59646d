#!/usr/bin/env bash
# Holds scripts/check-js.sh to its word on a small tree of its own, with the repository's
# settings and the installed tools: the clean tree passes; a badly formatted file in web/ or in
# tests/web/, an unused variable, a window in the service worker and a Node global in the page
# each fail it, and --write formats a file so that it passes again.
# Usage: check-js-selftest.sh <check-js.sh> <repository root>
set -euo pipefail
check=$1
source_root=$(cd "$2" && pwd)
[ -x "$source_root/web/node_modules/.bin/eslint" ] || {
    echo "check-js-selftest: no web/node_modules (bash scripts/setup-js-checkers.sh)" >&2
    exit 2
}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/web" "$root/tests/web/browser"
cp "$source_root/web/.prettierrc.json" "$source_root/web/.prettierignore" \
    "$source_root/web/eslint.config.js" "$source_root/web/package.json" "$root/web/"
ln -s "$source_root/web/node_modules" "$root/web/node_modules"

clean() {
    cat >"$root/web/page.js" <<'JS'
// The page: a window, its document.
export const title = () => document.title + window.location.hash;
JS
    cat >"$root/web/sw.js" <<'JS'
// A service worker: self and caches, no window.
self.addEventListener('fetch', (event) => event.respondWith(caches.match(event.request)));
JS
    cat >"$root/tests/web/run.mjs" <<'JS'
// A test under Node.
console.log(process.argv.length);
JS
    cat >"$root/tests/web/browser/page.test.mjs" <<'JS'
// Node, handing a function to the page.
export const inPage = () => document.title + process.argv.length;
JS
}

failures=0
# expect <pass|fail> <what the output must say> <case>
expect() {
    local want=$1 says=$2 name=$3 out status=0
    out=$(bash "$check" "$root" 2>&1) || status=$?
    if [ $want = pass ] && [ $status -ne 0 ]; then
        echo "FAIL: $name: check-js.sh failed (status $status):"; echo "$out"; failures=1
    elif [ $want = fail ] && [ $status -ne 1 ]; then
        echo "FAIL: $name: check-js.sh gave status $status, not 1:"; echo "$out"; failures=1
    elif ! grep -qF -- "$says" <<<"$out"; then
        echo "FAIL: $name: the output does not say '$says':"; echo "$out"; failures=1
    else
        echo "ok: $name"
    fi
}

clean
expect pass 'ESLint found nothing' 'the clean tree passes'

printf 'export const a = {b:"c"}\n' >>"$root/web/page.js"
expect fail 'web/page.js' 'a badly formatted file in web/ fails'
bash "$check" --write "$root" >/dev/null
expect pass 'ESLint found nothing' '--write formats it'
clean

printf 'if (true) {\n  console.log(1);\n}\n' >>"$root/tests/web/browser/page.test.mjs"
expect fail 'tests/web/browser/page.test.mjs' 'a badly formatted file in tests/web/ fails'
clean

printf 'export function f() {\n    const unused = 1;\n}\n' >>"$root/web/page.js"
expect fail "'unused' is assigned a value but never used" 'an unused variable fails'
clean

printf 'export const w = window.name;\n' >>"$root/web/sw.js"
expect fail "'window' is not defined" 'a window in the service worker fails'
clean

printf 'export const argv = process.argv;\n' >>"$root/web/page.js"
expect fail "'process' is not defined" 'a Node global in the page fails'
clean

exit $failures
