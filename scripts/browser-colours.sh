#!/usr/bin/env bash
# By-hand check (not part of `make test`): do Chromium and Firefox draw each output style's
# cells in exactly the colours the HTML names, and do they agree with the program's OKLab
# mix when they draw the same mix as nested color-mix(in oklab, ...)?
# Usage: scripts/browser-colours.sh <marovel binary>      (e.g. build/release/app/marovel)
# Prints a summary table; exits 1 if any check fails. docs/browsers.md has the results.
set -euo pipefail
if [[ $# -ne 1 || ! -x $1 ]]; then
    echo "usage: $0 <marovel binary>  (build it with: make build)" >&2
    exit 2
fi
app=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

# The browsers and the PNG reader come from Debian; install only what is missing, so a second
# run needs no network.
missing=()
for pkg in chromium firefox-esr python3-pil; do
    [[ $(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true) == "install ok installed" ]] ||
        missing+=("$pkg")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get -o DPkg::Lock::Timeout=900 update -q
    $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
fi

# Debian's own python3: python3-pil is installed for it, not for any other python on PATH.
exec /usr/bin/python3 "$here/browser_colours.py" "$app"
