#!/usr/bin/env bash
# Checks the web edition's JavaScript (web/**/*.js) and its tests' (tests/web/**/*.mjs): fails
# when Prettier would change a file or ESLint reports anything, a warning included. With
# --write, Prettier formats the files instead (`make format`); ESLint's findings are left to
# be fixed by hand, as its fixes can change what the code does. The settings are web/.prettierrc.json, web/.prettierignore and web/eslint.config.js;
# the tools are those scripts/setup-js-checkers.sh installs into web/node_modules.
# Usage: check-js.sh [--write] [root]   (default root: this repository)
set -euo pipefail
write=0
if [ "${1:-}" = --write ]; then write=1; shift; fi
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
bin="$root/web/node_modules/.bin"
for tool in prettier eslint; do
    [ -x "$bin/$tool" ] || {
        echo "check-js.sh: $bin/$tool is missing (bash scripts/setup-js-checkers.sh installs it)" >&2
        exit 2
    }
done
cd "$root"

# Quoted, so that Prettier expands them (ignoring node_modules itself), not the shell.
prettier=("$bin/prettier" --config web/.prettierrc.json --ignore-path web/.prettierignore
    'web/**/*.js' 'tests/web/**/*.mjs')
# From the root with -c, ESLint counts the config's file patterns from here.
eslint=("$bin/eslint" -c web/eslint.config.js --max-warnings 0 web tests/web)
if [ $write = 1 ]; then
    exec "${prettier[@]}" --write --log-level warn
fi
status=0
if ! "${prettier[@]}" --check; then
    echo "check-js.sh: Prettier would change the files above ('make format' writes them)" >&2
    status=1
fi
if "${eslint[@]}"; then
    echo "check-js.sh: ESLint found nothing"
else
    echo "check-js.sh: ESLint's findings above" >&2
    status=1
fi
exit $status
