#!/usr/bin/env bash
# Installs the outside checkers that the tests run and Debian does not package: the Nu HTML
# checker (npm package vnu-jar, pinned by tests/app/nu-checker/package-lock.json) into
# build/checkers, and the browser tests' drivers into build/browser-tests. No install script
# is run: vnu-jar's would fetch a Java runtime (the tests use Debian's default-jre-headless),
# and the drivers' own would fetch browsers (the tests use Debian's). Then Prettier and ESLint
# for the web_js_check test, by scripts/setup-js-checkers.sh into web/node_modules.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir="$here/../tests/app/nu-checker"
target="$here/../build/checkers"
jar="$target/node_modules/vnu-jar/build/dist/vnu.jar"

if ! { [[ -f $jar ]] && cmp -s "$source_dir/package-lock.json" "$target/package-lock.json"; }; then
    echo "Installing the Nu HTML checker (vnu-jar) into build/checkers"
    mkdir -p "$target"
    cp "$source_dir/package.json" "$source_dir/package-lock.json" "$target/"
    (cd "$target" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    [[ -f $jar ]] || { echo "setup-checkers: $jar is missing after npm ci" >&2; exit 1; }
fi

# The browser tests' drivers (playwright-core for Chromium, puppeteer-core for Firefox) and
# axe-core, pinned by tests/web/browser/package-lock.json.
browser_source="$here/../tests/web/browser"
browser_target="$here/../build/browser-tests"
if ! { [[ -d $browser_target/node_modules/puppeteer-core ]] &&
       cmp -s "$browser_source/package-lock.json" "$browser_target/package-lock.json"; }; then
    echo "Installing the browser test drivers into build/browser-tests"
    mkdir -p "$browser_target"
    cp "$browser_source/package.json" "$browser_source/package-lock.json" "$browser_target/"
    (cd "$browser_target" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi

bash "$here/setup-js-checkers.sh"
