#!/usr/bin/env bash
# On a screen narrower than the window's usual place allows (480 x 320), the window moves
# left just far enough to lie wholly on it, keeps its usual height, and Copy, clicked there,
# puts the table on the clipboard. Under a window manager (openbox), the frame it adds lies
# wholly on the screen too.
# Usage: small_screen.sh <marovel> <generate_table>
e2e_session="xvfb 480x320x24"
source "$(dirname "$0")/lib.sh"
app=$1 gen=$2

read -r sw sh < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
[ "$sw x $sh" = "480 x 320" ] || fail "the screen is $sw x $sh"

start_app
read -r x y w h < <(xwininfo -id "$wid" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
         /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
[ "$w x $h" = "404 x 163" ] || fail "the window is $w x $h"
# No window manager: the frame is the window. Flush with the right edge, usual height.
[ "$x,$y" = "$((sw - w)),123" ] || fail "the window is at $x,$y, want $((sw - w)),123"
echo "window at $x,$y: wholly on the $sw x $sh screen"

copy_with click Button2
[ "$copied" = "$("$gen" | iconv -f CP932 -t UTF-8)" ] || fail "the clipboard does not hold the table"
echo "small screen: Copy gives the table"
stop_app

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
managed() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_until 20 "openbox to start (log: $work/openbox.log)" managed
start_app
frame="" # left right top bottom, then the client's x y w h
framed_on_screen() {
    local extents geometry
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',')
    [ -n "$extents" ] || return 1
    geometry=$(xwininfo -id "$wid" |
        awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
             /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
    frame="$extents $geometry"
    local l r t b x y w h
    read -r l r t b x y w h <<<"$frame"
    ((x - l >= 0 && y - t >= 0 && x + w + r <= sw && y + h + b <= sh))
}
# Waited for: openbox frames the window, then the program moves it once it knows the frame.
wait_until 20 "the frame to lie wholly on the screen" framed_on_screen
echo "openbox: frame and window wholly on the screen (extents, client: $frame)"
