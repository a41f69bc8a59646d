#!/usr/bin/env bash
# Each output choice picked in the real window, by keyboard and by mouse, gives on the
# clipboard what the command line gives for the same choice: the window's copy button against
# `marovel --html --style ... --interpolation ... --text-color ...`, and the preview's image
# copy against `marovel --png` and `marovel --svg`. Every step waits for what it needs: a menu
# shown or gone, the clipboard holding the expected bytes.
# Usage: output_choices.sh <marovel> <close_window>
e2e_session=xvfb
source "$(dirname "$0")/lib.sh"
app=$1 closer=$2
export LC_ALL=C.UTF-8
xdpyinfo >/dev/null 2>&1 || fail "no X server at $DISPLAY"

start_app

# The program's menus on the screen (a hint that shows meanwhile is not counted); their ids
# in `menus`.
menus_are() {
    local w
    menus=()
    for w in $(xdotool search --onlyvisible --pid "$window_pid" 2>/dev/null); do
        [ "$w" != "$wid" ] && [ "$(window_kind "$w")" = menu ] && menus+=("$w")
    done
    [ "${#menus[@]}" -eq "$1" ]
}
command_line() { env -u DISPLAY -u WAYLAND_DISPLAY "$app" "$@"; }
clipboard_holds() { # target, file with the expected bytes
    xclip -o -selection clipboard -t "$1" 2>/dev/null | cmp -s - "$2"
}
# The clipboard is first taken by a marker, so an earlier copy cannot pass for this one.
mark_clipboard() { set_clipboard "-- not copied yet --"; }

# Opens the output box's context menu: by the menu key with the box focused, or by a right
# click on it.
open_output_menu() { # keyboard|mouse
    if [ "$1" = keyboard ]; then
        click html_e
        xdotool key --clearmodifiers Menu
    else
        point html_e click 3
    fi
    wait_until 20 "the output box's context menu" menus_are 1
}
# Picks an entry of a submenu by their mnemonics: 出力形式 (&S), 補間 (&I), 文字色 (&F).
pick() { # how submenu-key entry-key
    open_output_menu "$1"
    xdotool key --clearmodifiers "$2"
    wait_until 20 "the submenu $2" menus_are 2
    xdotool key --clearmodifiers "$3"
    wait_until 20 "the menus to close after $2 $3" menus_are 0
}
# The copy button, then the clipboard must hold exactly marovel --html with these options.
check_html() { # label, options...
    local label=$1
    shift
    command_line --html "$@" >"$work/expected.html"
    mark_clipboard
    click Button2
    wait_until 20 "a copy after the click on the copy button" clipboard_is_not "-- not copied yet --"
    if ! clipboard_holds UTF8_STRING "$work/expected.html"; then
        xclip -o -selection clipboard -t UTF8_STRING >"$work/got.html" 2>/dev/null || true
        diff <(tr -d '\r' <"$work/expected.html") <(tr -d '\r' <"$work/got.html") >&2 || true
        fail "$label: the clipboard differs from marovel --html $*"
    fi
}

check_html "start" # the original output, before any choice
pick keyboard s e
check_html "email (keyboard)" --style email
pick mouse s h
check_html "HTML5 (right click)" --style html5
pick keyboard i o
check_html "HTML5, OKLab" --style html5 --interpolation oklab
pick mouse f a
check_html "HTML5, OKLab, auto text" --style html5 --interpolation oklab --text-color auto
pick keyboard s c
check_html "classic, OKLab, auto text" --interpolation oklab --text-color auto
grep -q '<FONT color="#000000">' "$work/expected.html" ||
    fail "the classic table with auto text has no FONT colour"

# The preview's image copy, by mouse: its menu has the one entry.
point mihon click 3
wait_until 20 "the preview's context menu" menus_are 1
eval "$(xdotool getwindowgeometry --shell "${menus[0]}")"
mark_clipboard
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_until 20 "the preview's menu to close" menus_are 0
command_line --svg --interpolation oklab >"$work/expected.svg"
command_line --png --interpolation oklab >"$work/expected.png"
wait_until 20 "the SVG of the OKLab grid on the clipboard" \
    clipboard_holds image/svg+xml "$work/expected.svg"
wait_until 20 "the PNG of the OKLab grid on the clipboard" clipboard_holds image/png "$work/expected.png"

# Back to the original choices: the original bytes again.
pick keyboard f n
pick keyboard i r
check_html "back to the start"

close_app "$closer"
echo "output choices in the window: the command line's bytes"
