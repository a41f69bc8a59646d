#!/usr/bin/env bash
# Installs the outside checkers that the tests run and Debian does not package: the Nu HTML
# checker (npm package vnu-jar, pinned by tests/app/nu-checker/package-lock.json) into
# build/checkers. Its own install script is not run: it would fetch a Java runtime, and the
# tests use Debian's (default-jre-headless).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir="$here/../tests/app/nu-checker"
target="$here/../build/checkers"
jar="$target/node_modules/vnu-jar/build/dist/vnu.jar"

if [[ -f $jar ]] && cmp -s "$source_dir/package-lock.json" "$target/package-lock.json"; then
    exit 0
fi
echo "Installing the Nu HTML checker (vnu-jar) into build/checkers"
mkdir -p "$target"
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$target/"
(cd "$target" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
[[ -f $jar ]] || { echo "setup-checkers: $jar is missing after npm ci" >&2; exit 1; }
