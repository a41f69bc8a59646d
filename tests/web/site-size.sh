#!/usr/bin/env bash
# The built site's files together, before compression, within a budget of bytes.
# Usage: site-size.sh <site dir> <most bytes>
set -euo pipefail
total=$(find "$1" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
echo "site: $total bytes in $(find "$1" -type f | wc -l) files; marovel.wasm $(stat -c %s "$1/marovel.wasm") bytes; budget $2"
[ "$total" -gt 0 ] && [ "$total" -le "$2" ]
