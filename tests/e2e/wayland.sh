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
unset DISPLAY

MAROVEL_PRINT_COLORS=1 "$gen" 2>"$work/colours.txt" >/dev/null

start_weston() { # <socket> <backend options...>: starts Weston and waits for its socket
    local socket=$1
    shift
    weston "$@" --use-pixman --socket="$socket" --debug --idle-time=0 --no-config \
        >"$work/$socket.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && return; sleep 0.1; done
    fail "Weston did not start: $(cat "$work/$socket.log")"
}

shot() { # takes a screenshot of the Wayland display; prints its file name
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && timeout 20 weston-screenshooter) >/dev/null 2>&1 || return 1
    ls "$work"/shots/*.png 2>/dev/null | head -n 1
}

wait_for_window() { # <program pid>: until a screenshot shows the window; prints its origin
    local file origin
    for _ in $(seq 1 60); do
        kill -0 "$1" 2>/dev/null || return 1
        if file=$(shot) && origin=$("$checker" "$file" <"$work/colours.txt" 2>"$work/check.log"); then
            echo "$origin"
            return 0
        fi
        sleep 0.5
    done
    cat "$work/check.log" >&2
    return 1
}

# 1. Many starts on the headless backend.
start_weston headless --backend=headless-backend.so --width=1024 --height=768
export WAYLAND_DISPLAY=headless
for i in $(seq 1 "$starts"); do
    "$app" >"$work/app.log" 2>&1 &
    pid=$!
    origin=$(wait_for_window $pid) || fail "start $i of $starts: no window; the program said: $(cat "$work/app.log")"
    kill $pid
    wait $pid 2>/dev/null || true
    echo "start $i of $starts: window at $origin with its swatches and preview"
done
[ -z "$(grep -v '^$' "$work/app.log" || true)" ] || echo "note: the program said: $(cat "$work/app.log")"

# 2. The clipboard, on Weston in an X window: its seat takes the real pointer's clicks.
ln -s "$(realpath "$checker")" "$work/checker"
"$xvfb" -- bash -c '
    set -euo pipefail
    app=$1 gen=$2 work=$3
    fail() { echo "FAIL: $*" >&2; exit 1; }
    weston --backend=x11-backend.so --width=800 --height=600 --use-pixman --socket=nested \
        --debug --idle-time=0 --no-config >"$work/nested.log" 2>&1 &
    weston=$!
    trap "kill \$weston \${app_pid:-} 2>/dev/null || true; wait 2>/dev/null || true" EXIT
    for _ in $(seq 1 100); do [ -S "$XDG_RUNTIME_DIR/nested" ] && break; sleep 0.1; done
    # The program sees only the Wayland display.
    WAYLAND_DISPLAY=nested env -u DISPLAY "$app" >"$work/app2.log" 2>&1 &
    app_pid=$!
    export WAYLAND_DISPLAY=nested
    origin=""
    for _ in $(seq 1 60); do
        rm -f "$work"/shots/*.png
        (cd "$work/shots" && timeout 20 weston-screenshooter) >/dev/null 2>&1 || true
        file=$(ls "$work"/shots/*.png 2>/dev/null | head -n 1 || true)
        [ -n "$file" ] && origin=$("$work/checker" "$file" <"$work/colours.txt" 2>/dev/null) && break
        origin=""
        sleep 0.5
    done
    [ -n "$origin" ] || fail "no window on the nested Weston: $(cat "$work/app2.log")"
    read -r ox oy <<<"$origin"
    # Weston draws its output one pixel for one in its X window, which sits at the top left
    # of the screen (no window manager): the Copy button is at client (50, 145).
    xdotool mousemove $((ox + 50)) $((oy + 145)) click 1
    want=$("$gen" | iconv -f CP932 -t UTF-8; echo x)
    got=""
    for _ in $(seq 1 20); do
        got=$(timeout 10 wl-paste -n 2>/dev/null; echo x) && [ "$got" = "$want" ] && break
        sleep 0.5
    done
    [ "$got" = "$want" ] || { diff <(echo "$want") <(echo "$got") | head >&2 || true; fail "wl-paste does not give the table"; }
    case $got in *$'\''\r\n'\''*) ;; *) fail "CR LF lost on the clipboard" ;; esac
    echo "clipboard: wl-paste gives the whole table with CR LF"
' bash "$app" "$gen" "$work"
echo "wayland: all checks passed"
