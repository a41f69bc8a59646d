#!/usr/bin/env bash
# The real program under several desktop languages, read over the accessibility bus:
# English names and descriptions (no Japanese script) under en_US, de_DE and fr_FR (whose
# empty catalogue falls through to English), today's Japanese ones under ja_JP and with
# no language set; and the clipboard gives the same bytes after the same steps in all.
# Usage: language.sh <marovel> <generate_table>
e2e_session=xvfb-bus
source "$(dirname "$0")/lib.sh"
app=$1 gen=$2
here=$(cd "$(dirname "$0")" && pwd)

# The table after one press of the width's upper arrow, as the copy button gives it.
"$gen" width=1 | iconv -f CP932 -t UTF-8 >"$work/expected"

run() { # <english|japanese> <name> [VAR=value...]: one start of the program
    local mode=$1 name=$2 status=0
    shift 2
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" >"$work/$name.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    /usr/bin/python3 "$here/language_check.py" "$pid" "$mode" "$work/$name.copied" || status=$?
    kill -0 "$pid" 2>/dev/null || { status=1; echo "FAIL: the program ended ($name)" >&2; }
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        echo "--- program output ($name):" >&2
        cat "$work/$name.log" >&2
        exit 1
    fi
    # The font is found whatever name the locale gives it.
    ! grep -q "is missing" "$work/$name.log" || fail "under $name: $(cat "$work/$name.log")"
    cmp "$work/expected" "$work/$name.copied" ||
        fail "the copy under $name differs from the table the generator gives"
}

run english en_US LANG=en_US.UTF-8
run english de_DE LANG=de_DE.UTF-8
run english fr_FR LANG=fr_FR.UTF-8
run japanese ja_JP LANG=ja_JP.UTF-8
run japanese unset
echo "the same $(wc -c <"$work/expected") bytes copied under every language"
