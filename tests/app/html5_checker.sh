#!/usr/bin/env bash
# The html5 style, wrapped in a minimal HTML5 page, passes the Nu HTML checker with no error,
# no warning and no info message, for several settings, and so does the whole page that
# --document writes. The classic style, checked the same
# way, must draw the checker's "obsolete" notices: the checker is live and reports infos.
# Usage: html5_checker.sh <marovel> <vnu.jar>
set -euo pipefail
marovel=$1
jar=$2
if [[ ! -f $jar ]]; then
    echo "html5_checker: no $jar; run scripts/setup-checkers.sh (make test does)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

page() { # name, then marovel's options
    local name=$1
    shift
    {
        printf '<!DOCTYPE html>\n<html lang="ja">\n<head>\n<meta charset="utf-8">\n'
        printf '<title>%s</title>\n</head>\n<body>\n' "$name"
        "$marovel" --html "$@"
        printf '\n</body>\n</html>\n'
    } >"$work/$name.html"
}

page default --style html5
page header-every-dimension --style html5 --header --rows 3 --cols 7 --border 5 \
    --width 80% --height 200 --spacing 0 --padding 99 --text-color auto
page no-border-pixels --style html5 --border 0 --width 640 --height 50% --spacing 12 \
    --padding 0 --text-color '#123456' --interpolation oklab
page largest-oklab --style html5 --rows 30 --cols 30 --interpolation oklab --text-color auto \
    --top-left '#000000' --bottom-right '#FFFFFF'
page zero-sizes --style html5 --width 0 --height 0% --border 99 --text ''
page markup-text --style html5 --text '<b>a&amp;b</b>' --header
# The whole page that --document writes, as it is.
"$marovel" --html --document --style html5 >"$work/document.html"
"$marovel" --html --document --style html5 --header --text-color auto --width 80% \
    --interpolation oklch --hue longer >"$work/document-header.html"

status=0
if ! out=$(java -jar "$jar" --also-check-css --format gnu "$work"/*.html 2>&1); then
    status=1
fi
if [[ -n $out || $status -ne 0 ]]; then
    echo "html5_checker: the checker reported on the html5 output:" >&2
    echo "$out" >&2
    exit 1
fi

page classic
classic=$(java -jar "$jar" --format gnu "$work/classic.html" 2>&1 || true)
for notice in '“bgcolor” attribute on the “td” element is obsolete' \
    '“border” attribute on the “table” element is obsolete'; do
    if ! grep -q "info warning: The $notice" <<<"$classic"; then
        echo "html5_checker: the classic table did not draw \"$notice\"; checker said:" >&2
        echo "$classic" >&2
        exit 1
    fi
done
echo "html5_checker: $(ls "$work" | wc -l) pages checked"
