#!/usr/bin/env bash
# The real program on a Wayland-only desktop (no DISPLAY): Weston's headless backend for
# many starts in a row, each checked on a screenshot (swatches and preview); then Weston on
# an X11 window, which gives it a seat with a pointer and a keyboard, for the clipboard:
# a real click on Copy, read back with wl-paste.
# Usage: wayland.sh <marovel> <generate_table> <check_screenshot> <with-xvfb.sh> [starts]
set -euo pipefail
app=$1 gen=$2 checker=$3 xvfb=$4 starts=${5:-20}

source "$(dirname "$0")/lib.sh"
mkdir -p "$work/shots"

MAROVEL_PRINT_COLORS=1 "$gen" 2>"$work/colours.txt" >/dev/null

start_weston() { # <socket> <backend options...>: starts Weston and waits for its socket
    local socket=$1
    shift
    weston "$@" --use-pixman --socket="$socket" --debug --idle-time=0 --no-config \
        >"$work/$socket.log" 2>&1 &
    pids+=($!)
    wait_until 20 "Weston's socket $socket" test -S "$XDG_RUNTIME_DIR/$socket"
}

shot() { # takes a screenshot of the Wayland display; prints its file name
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && timeout 20 weston-screenshooter) >/dev/null 2>&1 || return 1
    ls "$work"/shots/*.png 2>/dev/null | head -n 1
}

window_seen() { # <program pid>: a screenshot shows the window; its origin in `origin`
    local file
    kill -0 "$1" 2>/dev/null || fail "the program ended: $(cat "$work/app.log")"
    file=$(shot) && origin=$("$checker" "$file" <"$work/colours.txt" 2>"$work/check.log")
}

if [ -z "${MAROVEL_WESTON_NESTED:-}" ]; then
    unset DISPLAY
    # 1. Many starts on the headless backend.
    start_weston headless --backend=headless-backend.so --width=1024 --height=768
    export WAYLAND_DISPLAY=headless
    for i in $(seq 1 "$starts"); do
        launch_app
        wait_until 30 "start $i of $starts to show its window" window_seen "$app_pid"
        stop_app
        echo "start $i of $starts: window at $origin with its swatches and preview"
    done
    [ -z "$(grep -v '^$' "$work/app.log" || true)" ] || echo "note: the program said: $(cat "$work/app.log")"

    # 2. The clipboard, on Weston in an X window: its seat takes the real pointer's clicks.
    env MAROVEL_WESTON_NESTED=1 "$xvfb" -- bash "$0" "$@"
    exit
fi

# Inside an Xvfb of its own, with no window manager.
start_weston nested --backend=x11-backend.so --width=800 --height=600
weston_window() { wx=$(xdotool search --onlyvisible --class '^weston' | head -n 1) && [ -n "$wx" ]; }
wait_until 20 "Weston's X window" weston_window
read -r weston_x weston_y < <(xdotool getwindowgeometry "$wx" |
    awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
# The program sees only the Wayland display.
export WAYLAND_DISPLAY=nested
launch_app env -u DISPLAY
wait_until 30 "the window on the nested Weston" window_seen $app_pid
read -r ox oy <<<"$origin"

# Weston counts X pointer motion from where it last saw the pointer enter its window, and
# Xvfb's pointer starts inside it, unseen. Leaving its window and coming back gives Weston
# the pointer's true place. Weston draws its output one pixel for one in its X window.
xdotool mousemove 1000 750
point_at Button2 $((weston_x + ox)) $((weston_y + oy)) click 1

want=$("$gen" | iconv -f CP932 -t UTF-8; echo x)
pasted() { got=$(timeout 10 wl-paste -n 2>/dev/null; echo x) && [ "$got" = "$want" ]; }
deadline=$((SECONDS + 20))
until pasted; do
    ((SECONDS < deadline)) && { sleep 0.05; continue; }
    # Before blaming the program, make sure the click was its to take.
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the click: $(cat "$work/app.log")"
    before=$origin
    window_seen "$app_pid" || fail "after the click no screenshot shows the window"
    [ "$origin" = "$before" ] || fail "the window moved from $before to $origin: the click went elsewhere"
    others=$(pgrep -f weston-terminal || true)
    [ -z "$others" ] || fail "the click opened a terminal: it missed the window"
    diff <(echo "$want") <(echo "$got") | head >&2 || true
    fail "wl-paste does not give the table after a click on Copy"
done
case $got in *$'\r\n'*) ;; *) fail "CR LF lost on the clipboard" ;; esac
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
echo "clipboard: wl-paste gives the whole table with CR LF"
echo "wayland: all checks passed"
