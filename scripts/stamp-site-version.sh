#!/usr/bin/env bash
# Writes the digest of a built site's files into its sw.js (VERSION), so that any change to the
# site changes the service worker and browsers fetch the new version. Run again after a change.
# Usage: scripts/stamp-site-version.sh <site dir>
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <site dir>" >&2; exit 2; }
cd "$1"
[ "$(grep -c "^const VERSION = '[^']*';\$" sw.js)" -eq 1 ] ||
  { echo "stamp-site-version.sh: no VERSION line in $1/sw.js" >&2; exit 1; }
# Each file's name and contents, in a fixed order; sw.js's own VERSION line left out.
version=$(find . -type f ! -name sw.js -print0 | LC_ALL=C sort -z | xargs -0 sha256sum |
  cat - <(grep -v "^const VERSION = " sw.js | sha256sum) | sha256sum | cut -c1-16)
sed -i "s/^const VERSION = '[^']*';\$/const VERSION = '$version';/" sw.js
