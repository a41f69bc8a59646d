#!/usr/bin/env bash
# Writes into a built site's sw.js the list of the site's files (SITE), so that a file added to
# web/ is kept offline with no edit of sw.js, and the digest of those files (VERSION), so that
# any change to the site changes the service worker and browsers fetch the new version; and the
# same digest into generator-client.js (SITE_VERSION), so that the page starts its generator
# worker from its own version (see sw.js). Run again after a change.
# Usage: scripts/stamp-site-version.sh <site dir>
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <site dir>" >&2; exit 2; }
cd "$1"
[ "$(grep -c "^const VERSION = '[^']*';\$" sw.js)" -eq 1 ] ||
  { echo "stamp-site-version.sh: no VERSION line in $1/sw.js" >&2; exit 1; }
site_line="^const SITE = \[.*\];\( \/\/.*\)\?\$"
[ "$(grep -c "$site_line" sw.js)" -eq 1 ] ||
  { echo "stamp-site-version.sh: no one-line SITE list in $1/sw.js" >&2; exit 1; }
client_line="^export const SITE_VERSION = '[^']*';\$"
[ "$(grep -c "$client_line" generator-client.js)" -eq 1 ] ||
  { echo "stamp-site-version.sh: no SITE_VERSION line in $1/generator-client.js" >&2; exit 1; }

# Every file but the worker itself, which the browser keeps on its own; './' too, as the page
# is loaded by its folder's address. Sorted bytewise, so that a build gives the same list anywhere.
site="'./'"
while IFS= read -r -d '' file; do
  file=${file#./}
  case $file in
    *[[:cntrl:]]*) echo "stamp-site-version.sh: a control character in a file name: $file" >&2
      exit 1 ;;
  esac
  file=${file//\\/\\\\}
  file=${file//\'/\\\'}
  site+=", '$file'"
done < <(find . -type f ! -path ./sw.js -print0 | LC_ALL=C sort -z)
# Through the environment, which awk takes as it is (-v would read the backslashes).
SITE_LINE="const SITE = [$site]; // every file of the site, written by scripts/stamp-site-version.sh" \
  awk -v pattern="^const SITE = \\\\[.*\\\\];( //.*)?\$" \
  '$0 ~ pattern { print ENVIRON["SITE_LINE"]; next } { print }' sw.js >sw.js.new
mv sw.js.new sw.js

# Each file's name and contents, in a fixed order; the two version lines left out.
version=$(find . -type f ! -path ./sw.js ! -path ./generator-client.js -print0 | LC_ALL=C sort -z |
  xargs -0 sha256sum | cat - <(grep -v "^const VERSION = " sw.js | sha256sum) \
  <(grep -v "$client_line" generator-client.js | sha256sum) | sha256sum | cut -c1-16)
sed -i "s/^const VERSION = '[^']*';\$/const VERSION = '$version';/" sw.js
sed -i "s/$client_line/export const SITE_VERSION = '$version';/" generator-client.js
