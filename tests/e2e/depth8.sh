#!/usr/bin/env bash
# On an 8-bit X screen, where Qt cannot draw, the program says so in one line on standard
# error and exits with status 1, instead of a black window and a warning at every paint.
# Usage: depth8.sh <marovel>
e2e_session="xvfb 1024x768x8"
source "$(dirname "$0")/lib.sh"
app=$1

xdpyinfo | grep -q 'depth of root window: *8 planes' || fail "the screen is not 8 bits deep"
status=0
timeout 20 "$app" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, want 1; standard error: $(head -c 500 "$work/err")"
[ ! -s "$work/out" ] || fail "printed on standard output: $(cat "$work/out")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "standard error has $(wc -l <"$work/err") lines: $(head -c 500 "$work/err")"
grep -q -x "Marovel cannot start: the display's colour depth (8 bits per pixel) is not supported; it needs 15 or more." "$work/err" ||
    fail "standard error: $(cat "$work/err")"
echo "depth 8: one line, exit status 1"
