#!/usr/bin/env bash
# The command line and the window give the same bytes for the same settings: the settings
# are made in the real window under Xvfb with keys and clicks, copied with the window's
# button, and the clipboard is compared with `marovel --html` run without a display.
# Usage: cli_vs_window.sh <marovel> <close_window>
e2e_session=xvfb
source "$(dirname "$0")/lib.sh"
app=$1 closer=$2
export LC_ALL=C.UTF-8
xdpyinfo >/dev/null 2>&1 || fail "no X server at $DISPLAY"

bind_keys '漢€' # typed into the cell text below
start_app

copy() { # the window's copy button, then the clipboard's bytes into a file
    copy_with click Button2
    xclip -o -selection clipboard -t UTF8_STRING >"$1" 2>/dev/null || true
}
command_line() { # options... : the command's output, run with no display at all
    env -u DISPLAY -u WAYLAND_DISPLAY "$app" --html "$@"
}
same() { # label, clipboard file, command-line file
    cmp -s "$2" "$3" && return 0
    diff <(tr -d '\r' <"$3") <(tr -d '\r' <"$2") >&2 || true
    fail "$1: the clipboard differs from marovel --html ($(wc -c <"$2") and $(wc -c <"$3") bytes)"
}

# 1. The starting values.
copy "$work/window-default"
command_line >"$work/cli-default"
same "defaults" "$work/window-default" "$work/cli-default"

# 2. Every kind of control changed.
replace_text tate_b 3              # rows
replace_text yoko_b 4              # columns
replace_text kari '漢€A&<'         # € has no CP932 form and becomes "?"
replace_text haba 80
click haba_tani                    # the width's unit: the next item, pixels
xdotool key --clearmodifiers Down
replace_text takasa 50             # the height; its unit stays percent
replace_text keisen 3              # the border
replace_text k_haba 2              # the cell spacing
for _ in 1 2 3 4; do click yohaku_ud; done # the cell padding up four times: 4
click CheckBox1                    # header cells
click ecb                          # the colour dialog for the bottom-right corner
wait_for_dialog "the colour dialog"
xdotool key --clearmodifiers alt+h # the dialog's HTML field
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 '#12ab34'
xdotool key Return
wait_until 20 "the colour dialog to close" not_shown dialog
copy "$work/window-changed"
options=(--rows 3 --cols 4 --text '漢€A&<' --width 80 --height 50% --border 3 --spacing 2
    --padding 4 --header --bottom-right '#12AB34')
command_line "${options[@]}" >"$work/cli-changed"
same "changed settings" "$work/window-changed" "$work/cli-changed"
# The settings did reach the window (a window that ignored them would differ from above).
grep -q '^<TABLE border="3" width="80" height="50%" cellspacing="2" cellpadding="4">' \
    "$work/window-changed" || fail "the window's table does not carry the settings: $(head -n 1 "$work/window-changed")"
grep -q '<TH bgcolor="#[0-9A-F]*">漢?A&<</TH>' "$work/window-changed" ||
    fail "the window's cells are not header cells holding 漢?A&<"

# 3. The same table in CP932 is the clipboard's text in the other encoding.
command_line "${options[@]}" --encoding cp932 | iconv -f CP932 -t UTF-8 >"$work/cli-cp932"
same "CP932 output" "$work/window-changed" "$work/cli-cp932"

close_app "$closer"
echo "command line and window: same bytes"
