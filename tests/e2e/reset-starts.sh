#!/usr/bin/env bash
# Starts the real program many times in a row on an X server that resets whenever its last
# client leaves, as a bare Xvfb or xinit does: every start must show the window. Then a few
# starts on such a server made slow (it sleeps before each wait for its clients), where a
# connection that the program closed and the one Qt opens next reach the server together:
# had the program a connection of its own before Qt's, the server would reset and drop Qt's.
# Usage: reset-starts.sh <marovel> <with-xvfb.sh> [starts] [busy starts]
set -euo pipefail
app=$1 xvfb=$2 starts=${3:-20} busy=${4:-3}
if [ -z "${MAROVEL_RESET_FB:-}" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/fb" "$work/runtime" && chmod 700 "$work/runtime"
    # A session bus of its own, as a desktop session has: without one, libdbus starts a bus
    # for the program's first D-Bus call whose dbus-launch stays connected to the X server,
    # which then never resets again.
    export MAROVEL_RESET_FB=$work/fb HOME=$work XDG_RUNTIME_DIR=$work/runtime
    "$xvfb" --reset --fbdir "$work/fb" -- dbus-run-session -- bash "$0" "$app" "$xvfb" "$starts"
    rm -f "$work"/fb/*
    "$xvfb" --reset --busy --fbdir "$work/fb" -- dbus-run-session -- bash "$0" "$app" "$xvfb" "$busy"
    exit
fi
unset WAYLAND_DISPLAY
fb=$MAROVEL_RESET_FB/Xvfb_screen0
fail() { echo "FAIL: $*" >&2; exit 1; }

# The first preview square, client (248, 8), with the window at (206, 123) on a bare server.
pixel() { convert "xwd:$fb" -crop 1x1+454+131 -depth 8 txt:- 2>/dev/null | sed -n 's/.*(\([0-9,]*\)).*/\1/p'; }

for i in $(seq 1 "$starts"); do
    log=$MAROVEL_RESET_FB/start-$i.log
    "$app" >"$log" 2>&1 &
    pid=$!
    # Until the program has its own connection, no other client may come and go: the server
    # would reset as that one left. So watch the screen's memory, not the server.
    shown=no
    for _ in $(seq 1 300); do
        [ "$(pixel)" = "255,255,0" ] && { shown=yes; break; }
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    if [ $shown = no ]; then
        kill $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true
        fail "start $i of $starts: no window; the program said: $(cat "$log")"
    fi
    # A root window property lives until the server resets: the one left by the last start
    # must be gone, or the server did not reset in between and this test proves nothing.
    if [ "$i" -gt 1 ] && xprop -root MAROVEL_START | grep -q '= '; then
        fail "start $i: the server did not reset after the last start"
    fi
    xprop -root -f MAROVEL_START 32c -set MAROVEL_START "$i"
    # Ending the program leaves the server without clients: it resets now. Its window
    # leaves the screen once the server has seen the program go.
    kill $pid
    wait $pid 2>/dev/null || true
    for _ in $(seq 1 300); do [ "$(pixel)" != "255,255,0" ] && break; sleep 0.1; done
    [ "$(pixel)" != "255,255,0" ] || fail "start $i: the window stayed after the program ended"
    echo "start $i of $starts: window shown"
done
echo "reset-starts: $starts of $starts starts showed the window"
