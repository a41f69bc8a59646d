#!/usr/bin/env bash
# What other X11 programs read of a copied table, target by target, driven like a person
# under Xvfb: UTF8_STRING and text/plain give the table as UTF-8, STRING and TEXT as Latin-1
# with "?" for every character Latin-1 lacks, and TARGETS lists what Qt's clipboard offers.
# The table runs past one X request, so that every target goes in pieces (INCR).
# Usage: clipboard_targets.sh <marovel> <generate_table> [repeats of the cell text]
e2e_session=xvfb
source "$(dirname "$0")/lib.sh"
app=$1 gen=$2 repeats=${3:-4000}

start_app
replace_text tate_b 30 # 30 rows
replace_text yoko_b 30 # 30 columns
python3 -c "import sys; sys.stdout.write('a☆ｶﾅ表' * $repeats)" >"$work/cell.txt"
paste_text kari "$work/cell.txt"
click Button2
wait_until 30 "the program to take the clipboard" clipboard_taken

"$gen" rows=30 cols=30 "cellText=$(iconv -f UTF-8 -t CP932 "$work/cell.txt")" |
    iconv -f CP932 -t UTF-8 >"$work/utf8"
python3 -c "import sys; sys.stdout.buffer.write(
    sys.stdin.buffer.read().decode('utf-8').encode('latin-1', 'replace'))" \
    <"$work/utf8" >"$work/latin1"
(($(stat -c %s "$work/latin1") > 16 * 1024 * 1024)) || fail "the table fits one request"

for target in UTF8_STRING text/plain STRING TEXT; do
    case $target in
    STRING | TEXT) want=$work/latin1 ;;
    *) want=$work/utf8 ;;
    esac
    xclip -o -selection clipboard -t "$target" >"$work/got" || fail "no $target"
    cmp "$want" "$work/got" || fail "$target differs"
done
xclip -o -selection clipboard -t TARGETS | sort >"$work/targets"
printf '%s\n' MULTIPLE SAVE_TARGETS STRING TARGETS TEXT TIMESTAMP UTF8_STRING text/plain |
    sort >"$work/offered"
cmp "$work/offered" "$work/targets" || fail "other targets: $(tr '\n' ' ' <"$work/targets")"
kill -0 "$app_pid" 2>/dev/null || fail "the program died"
