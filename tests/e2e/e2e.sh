#!/usr/bin/env bash
# Drives the real program under Xvfb like a person: keys and clicks with
# xdotool, the clipboard read back with xclip, the preview read off a screenshot.
# Usage: e2e.sh <marovel> <generate_table> <close_window>
# A fresh, empty home and runtime folder (lib.sh): the program must leave them empty.
e2e_session=xvfb
source "$(dirname "$0")/lib.sh"
app=$1 gen=$2 closer=$3

xdpyinfo >/dev/null 2>&1 || fail "no X server at $DISPLAY"

# Every socket the program opens is traced: only local (AF_UNIX) ones, to the X server and
# the like, may appear; no network connection.
start_app strace -f -qq -e trace=socket,connect -o "$work/sockets.log"

expected() { "$gen" "$@" | iconv -f CP932 -t UTF-8; }

# The window's place is fixed (the controls' client coordinates are in lib.sh).
read -r wx wy < <(xdotool getwindowgeometry "$wid" | awk '/Position/ {split($2,p,","); print p[1], p[2]}')
[ "$wx,$wy" = "206,123" ] || echo "note: window at $wx,$wy" >&2

# 1. Start-up: copy gives the default table.
copy_with click Button2
[ "$copied" = "$(expected)" ] || fail "default table not on the clipboard"

# 2. Settings by keyboard and mouse.
replace_text tate_b 3           # 3 rows
replace_text kari 'A&<'
replace_text haba 80
click CheckBox1                  # header cells
click scb                        # the colour dialog opens
wait_for_dialog "the colour dialog"
dialog_colour() { # give the dialog's HTML field a colour
    xdotool key --clearmodifiers alt+h
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$1"
}
# Two custom colours ("Add to Custom Colors", Alt+A), which Qt would save on its own.
dialog_colour '#12ab34'
xdotool key --clearmodifiers alt+a
dialog_colour '#5600ef'
xdotool key --clearmodifiers alt+a
dialog_colour '#3b0000'
xdotool key Return
wait_until 20 "the colour dialog to close" not_shown dialog
want=$(expected rows=3 cellText='A&<' width=80 header=1 topLeft=3B0000)
copy_with click Button2
[ "$copied" = "$want" ] || { diff <(echo "$want") <(echo "$copied") >&2 || true; fail "clipboard differs from the generator's table"; }
xclip -o -selection clipboard | grep -q $'\r' || fail "CR LF lost on the clipboard"

# 3. The preview squares carry the cells' colours.
import -window "$wid" "$work/shot.png"
MAROVEL_PRINT_COLORS=1 "$gen" rows=3 cellText='A&<' width=80 header=1 topLeft=3B0000 \
    2>"$work/colors.txt" >/dev/null
convert "$work/shot.png" -crop "$(area mihon)" +repage txt:- >"$work/preview.txt"
while read -r r c red green blue; do
    x=$((5 * c + 2)) y=$((5 * r + 2))
    line=$(grep -m1 "^$x,$y:" "$work/preview.txt") || fail "no pixel $x,$y"
    px=$(sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' <<<"$line")
    [ "$px" = "$red $green $blue" ] || fail "preview cell $r,$c is $px, want $red $green $blue"
done <"$work/colors.txt"

# Another program's window over Marovel's, then gone: the server has told Marovel to draw
# the uncovered part again before it reads the clicks that follow.
xmessage_shown() { xdotool search --onlyvisible --class '^Xmessage$' >/dev/null 2>&1; }
cover_and_uncover() {
    xmessage -geometry 600x400+100+50 'cover' &
    local cover=$!
    pids+=($cover)
    wait_until 20 "the covering window to show" xmessage_shown
    kill "$cover"
    wait_until 20 "the covering window to go" eval '! xmessage_shown'
}

# 4. Hand-typed output is copied until the window is uncovered again.
replace_text html_e handmade
copy_with click Button2
[ "$copied" = "handmade" ] || fail "hand-typed output not copied"
cover_and_uncover
copy_with click Button2
[ "$copied" = "$want" ] || fail "uncovering did not regenerate the table"

# 5. The program's own pop-ups do not regenerate: a hint shown and hidden over the window
# leaves hand-typed output alone, and so does html_e's own context menu.
replace_text html_e HANDTEXT
point Button2
wait_until 20 "Button2's hint to show" shown hint
copy_with click Button2          # the hint hides as the button is pressed
[ "$copied" = "HANDTEXT" ] || fail "a hint's closing replaced hand-typed output"
wait_until 20 "Button2's hint to hide" not_shown hint
copy_with click Button2
[ "$copied" = "HANDTEXT" ] || fail "a hint's closing regenerated after the copy"
cover_and_uncover
click html_e                     # holding the table again
point html_e click 3
wait_until 20 "html_e's context menu to show" shown menu
# Select All: Qt's last entry, above the window's four (出力形式, 補間, 文字色, 画像としてコピー)
xdotool key Up Up Up Up Up Return
wait_until 20 "the context menu to close" not_shown menu
copy_with xdotool key --clearmodifiers ctrl+c
[ "$copied" = "$want" ] || fail "Select All from the context menu, then Ctrl+C, did not copy the table"

# 6. A selection survives covering and uncovering, which rebuilds the same text.
cover_and_uncover
point html_e
copy_with xdotool key --clearmodifiers ctrl+c
[ "$copied" = "$want" ] || fail "covering the window dropped html_e's selection"

# 7. The closed colour dialog still regenerates.
replace_text html_e HANDTEXT
click scb
wait_for_dialog "the colour dialog"
xdotool key Escape
wait_until 20 "the colour dialog to close" not_shown dialog
copy_with click Button2
[ "$copied" = "$want" ] || fail "closing the colour dialog did not regenerate"

# 8. The wheel over a control without the focus does nothing, and the focus stays.
replace_text tate_b 45          # 45, above the 30 rows it takes
point haba_tani.arrow click 5    # the wheel over the unit's arrow, without the focus
xdotool key BackSpace            # still in tate_b: 4 rows
copy_with click Button2
want4=$(expected rows=4 cellText='A&<' width=80 header=1 topLeft=3B0000)
[ "$copied" = "$want4" ] || { diff <(echo "$want4") <(echo "$copied") >&2 || true; fail "the wheel over an unfocused unit box changed the table or the focus"; }

# 9. Closing the window ends the program, and nothing was written.
close_app "$closer"
left=$(find "$HOME" "$XDG_RUNTIME_DIR" -mindepth 1)
[ -z "$left" ] || fail "files written: $left"

# 10. No network: every socket is a local one, and so is every connection.
grep -q 'socket(AF_UNIX' "$work/sockets.log" || fail "the socket trace saw nothing: $(head "$work/sockets.log")"
remote=$(grep -E ' (socket|connect)\(' "$work/sockets.log" |
    grep -vE 'socket\(AF_UNIX|connect\([0-9]+, \{sa_family=AF_UNIX' || true)
[ -z "$remote" ] || fail "non-local sockets opened: $remote"
echo "end-to-end: all checks passed"
