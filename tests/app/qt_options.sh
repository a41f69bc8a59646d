#!/usr/bin/env bash
# Qt's standard options open the window, as in any Qt program: a session manager starts
# `marovel -session ID`, and -display names the X server when DISPLAY is unset. -reverse
# and -style are Qt's too; the table's style is --style, with two dashes.
# Usage: qt_options.sh <marovel> <with-xvfb.sh>
set -euo pipefail
app=$1 with_xvfb=$2
if [ -z "${MAROVEL_QT_OPTIONS_X:-}" ]; then
    MAROVEL_QT_OPTIONS_X=1 exec "$with_xvfb" -- bash "$0" "$@"
fi
server=$DISPLAY
work=$(mktemp -d)
pid=
finish() {
    local status=$?
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 \
    "$app" -display "$server" -session 1a2b3c4d -reverse -style fusion >"$work/out" 2>"$work/err" &
pid=$!
# The window is mapped on that server: the options were taken and the window reached.
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) ||
    true
if [ -z "$window" ]; then
    kill -0 "$pid" 2>/dev/null || fail "marovel ended before its window showed: $(cat "$work/err")"
    fail "no window of marovel showed on $server within 30 s"
fi
kill -0 "$pid" 2>/dev/null || fail "marovel ended after its window showed: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "the window start wrote to standard output: $(cat "$work/out")"
echo "marovel -display $server -session ... -reverse -style fusion: window $window shown"
