#!/usr/bin/env bash
# On a screen narrower than the window's usual place allows (480 x 320), the window moves
# left just far enough to lie wholly on it, keeps its usual height, and Copy, clicked there,
# puts the table on the clipboard. Under a window manager (openbox), the frame it adds lies
# wholly on the screen too.
# Usage: small_screen.sh <marovel> <generate_table> <with-xvfb.sh>
set -euo pipefail
if [ -z "${MAROVEL_E2E_XVFB:-}" ]; then
    exec env MAROVEL_E2E_XVFB=1 "$3" 480x320x24 -- bash "$0" "$@"
fi
app=$1 gen=$2

source "$(dirname "$0")/lib.sh"

read -r sw sh < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
[ "$sw x $sh" = "480 x 320" ] || fail "the screen is $sw x $sh"

"$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=($app_pid)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marovel ver0\.6$' | head -n 1)
[ -n "$wid" ] || fail "the window did not appear: $(cat "$work/app.log")"
read -r x y w h < <(xwininfo -id "$wid" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
         /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
[ "$w x $h" = "404 x 163" ] || fail "the window is $w x $h"
# No window manager: the frame is the window. Flush with the right edge, usual height.
[ "$x,$y" = "$((sw - w)),123" ] || fail "the window is at $x,$y, want $((sw - w)),123"
echo "window at $x,$y: wholly on the $sw x $sh screen"

xdotool mousemove --window "$wid" 50 145 click 1 # Copy
want=$("$gen" | iconv -f CP932 -t UTF-8; echo x)
copied() { [ "$(clipboard; echo x)" = "$want" ]; }
deadline=$((SECONDS + 20))
until copied; do
    [ $SECONDS -lt $deadline ] || fail "the clipboard does not hold the table"
    sleep 0.1
done
echo "small screen: Copy gives the table"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
deadline=$((SECONDS + 20))
until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; do
    [ $SECONDS -lt $deadline ] || fail "openbox did not start: $(cat "$work/openbox.log")"
    sleep 0.1
done
"$app" >"$work/app.log" 2>&1 &
pids+=($!)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marovel ver0\.6$' | head -n 1)
[ -n "$wid" ] || fail "under openbox the window did not appear: $(cat "$work/app.log")"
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
deadline=$((SECONDS + 20))
until framed_on_screen; do
    [ $SECONDS -lt $deadline ] || fail "under openbox the frame is off the screen (extents, client: $frame)"
    sleep 0.1
done
echo "openbox: frame and window wholly on the screen (extents, client: $frame)"
