#!/usr/bin/env bash
# Takes the README's picture of the window in Qt's own title bar, on Weston's headless
# backend: the window and a margin of the desktop around it.
# Usage: screenshot-wayland.sh <marovel binary> <checker: build/.../check_screenshot>
#        <generate_table> <output.png>
set -euo pipefail
app=$1 checker=$2 gen=$3 out=$4
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" "$work/shots" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
MAROVEL_PRINT_COLORS=1 "$gen" 2>"$work/colours.txt" >/dev/null
weston --backend=headless-backend.so --width=1024 --height=768 --use-pixman --socket=shot \
    --debug --idle-time=0 --no-config >"$work/weston.log" 2>&1 &
for _ in $(seq 1 100); do [ -S "$XDG_RUNTIME_DIR/shot" ] && break; sleep 0.1; done
export WAYLAND_DISPLAY=shot
"$app" >/dev/null 2>&1 &
origin=""
for _ in $(seq 1 60); do
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && timeout 20 weston-screenshooter) >/dev/null 2>&1 || true
    shot=$(ls "$work"/shots/*.png 2>/dev/null | head -n 1 || true)
    [ -n "$shot" ] && origin=$("$checker" "$shot" <"$work/colours.txt" 2>/dev/null) && break
    sleep 0.5
done
[ -n "$origin" ] || { echo "no window on Weston" >&2; exit 1; }
read -r x y <<<"$origin"
# Qt's frame: 3 pixels at the sides and the bottom, a 30-pixel title bar; a margin around.
convert "$shot" -crop "440x220+$((x - 3 - 15))+$((y - 30 - 12))" +repage "$out"
echo "wrote $out"
