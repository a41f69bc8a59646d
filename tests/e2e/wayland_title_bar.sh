#!/usr/bin/env bash
# The window on Weston, nested in Xvfb so that its seat takes the real pointer: the title
# bar's maximise button (twice: maximise, restore) and a double-click on the title leave the
# program running, its content at its place with the window's colour around it while
# maximised; then Copy and the check box still work (read back with wl-paste). A second
# Weston with the kiosk shell puts every window in full screen: the same there.
# Usage: wayland_title_bar.sh <marovel> <generate_table> <check_screenshot>
e2e_session=xvfb
source "$(dirname "$0")/lib.sh"
app=$1 gen=$2 checker=$3
MAROVEL_PRINT_COLORS=1 "$gen" 2>"$work/colours.txt" >/dev/null
expected() { "$gen" "$@" | iconv -f CP932 -t UTF-8; echo x; }

# Weston's X window is 800 x 600 at the screen's top left (no window manager), drawn one
# pixel for one: screen and Wayland coordinates agree.
output_width=800
# Maximised on the desktop shell, the window's frame fills the output below the shell's
# panel (32 pixels high): the content lies inside the frame's left edge (3) and its title
# bar (30).
maximised_x=3 maximised_y=$((32 + 30))
start() { # <socket> <shell>: Weston, then the program on it alone (no DISPLAY)
    weston_start "$1" --shell="$2" --idle-time=0 --no-config
    launch_app env -u DISPLAY
}

pixel() { convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }

wl_clipboard_is() { # <expected text, with a trailing x>
    local got
    got=$(timeout 10 wl-paste -n 2>/dev/null; echo x)
    [ "$got" = "$1" ]
}

# 1. Weston's desktop shell: the title bar that Qt draws. The shell places a new window once,
# in its first frame: wherever that shows is its place.
start nested desktop-shell.so
wait_until 30 "no window on Weston" shows_at
read -r ox oy <<<"$origin"
background=$(pixel $((ox + 1)) $((oy + 1)))
echo "window content at $ox,$oy"

# Qt's title bar: 30 pixels high, buttons 18 wide, 5 apart, 8 from the right edge, frame
# 3 pixels wide; maximise is the second from the right.
maximise_x() { echo $(($1 - 3 + $2 - 8 - 18 - 5 - 9)); } # <content x> <frame width>
outside
# Waited for at its final place, not merely away from where it was.
xdotool mousemove "$(maximise_x "$ox" $((404 + 6)))" $((oy - 15)) click 1
wait_until 20 "maximise: the window did not move to the output's top left" \
    shows_at "$maximised_x" "$maximised_y"
read -r mx my <<<"$origin"
# The content keeps its size and place; the window's colour fills the rest of the output.
[ "$(pixel $((mx + 404 + 100)) $((my + 200)))" = "$background" ] ||
    fail "maximised: $(pixel $((mx + 404 + 100)) $((my + 200))) beside the content, not the window's $background"
[ "$(pixel $((output_width - 10)) $((my + 163 + 100)))" = "$background" ] ||
    fail "maximised: the window's colour does not reach the output's right part"
echo "maximised: content at $mx,$my, the window's colour around it"

xdotool mousemove "$(maximise_x "$mx" $output_width)" $((my - 15)) click 1
wait_until 20 "restore: the window did not come back to $ox,$oy" shows_at "$ox" "$oy"
[ "$(pixel $((ox + 404 + 100)) $((oy + 200)))" != "$background" ] ||
    fail "restored: the window still fills the output"
echo "restored to $ox,$oy"

# A double-click on the title: Qt 6.4 takes it as two starts of a move, and the window stays
# where it is. The window is found there again; a Qt that maximised on it would leave it
# elsewhere, and the clicks below would miss.
xdotool mousemove $((ox + 150)) $((oy - 15)) click --repeat 2 --delay 80 1
wait_until 20 "double-click on the title: the window is not at $ox,$oy" shows_at "$ox" "$oy"
read -r dx dy <<<"$origin"
echo "after the double-click: content at $dx,$dy"

point_at Button2 "$dx" "$dy" click 1
wait_until 20 "wl-paste does not give the table" wl_clipboard_is "$(expected)"
[ "$(timeout 10 wl-paste -n | wc -c)" -eq 918 ] || fail "the table on the clipboard is not 918 bytes"
point_at CheckBox1 "$dx" "$dy" click 1 # 見出し
point_at Button2 "$dx" "$dy" click 1
wait_until 20 "after 見出し, wl-paste does not give the table of header cells" wl_clipboard_is "$(expected header=1)"
alive
echo "desktop shell: Copy gives the 918-byte table, 見出し and Copy the header-cell table"

# 2. The kiosk shell: full screen, asked by the compositor. The program's first frame may
# come at its own size, centred, before the shell makes it full screen: only the content at
# the output's top left is the final state (and the README's "top left corner").
stop_app
stop_process "$weston_pid"
start kiosk kiosk-shell.so
wait_until 30 "the content at the kiosk shell's top left" shows_at 0 0
read -r kx ky <<<"$origin"
outside
point_at Button2 "$kx" "$ky" click 1
wait_until 20 "kiosk shell: wl-paste does not give the table" wl_clipboard_is "$(expected)"
alive
echo "kiosk shell: full screen with its content at $kx,$ky; Copy gives the table"

grep -i -E "error|protocol" "$work/app.log" && fail "the program reported errors"
echo "wayland title bar: all checks passed"
