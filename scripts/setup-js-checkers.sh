#!/usr/bin/env bash
# Installs the JavaScript checkers, Prettier and ESLint, pinned by web/package-lock.json, into
# web/node_modules with `npm ci`: there, because web/eslint.config.js imports its rules and
# Node finds a config's imports only in a node_modules beside it or above it. A copy of the
# lock file in node_modules marks what was installed, so a changed lock installs again. As in
# scripts/setup-checkers.sh, no package's install script runs (these need none).
set -euo pipefail
web=$(cd "$(dirname "$0")/../web" && pwd)
mark="$web/node_modules/.installed-package-lock.json"
if ! { [[ -x $web/node_modules/.bin/prettier && -x $web/node_modules/.bin/eslint ]] &&
       cmp -s "$web/package-lock.json" "$mark"; }; then
    echo "Installing Prettier and ESLint into web/node_modules"
    (cd "$web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    cp "$web/package-lock.json" "$mark"
fi
