#!/usr/bin/env bash
# The command line needs no display and connects to none: it works with DISPLAY and
# WAYLAND_DISPLAY unset, and beside a live X server it opens no socket at all.
# Usage: no_display.sh <marovel> <with-xvfb.sh>
set -euo pipefail
app=$1 with_xvfb=$2
if [ -z "${MAROVEL_NO_DISPLAY_STAGE:-}" ]; then
    # First without any display, then again with one that it must leave alone.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM MAROVEL_NO_DISPLAY_STAGE="no display" \
        bash "$0" "$@"
    MAROVEL_NO_DISPLAY_STAGE="live X server" WAYLAND_DISPLAY=wayland-0 \
        "$with_xvfb" -- bash "$0" "$@"
    echo "no display: all checks passed"
    exit 0
fi
stage=$MAROVEL_NO_DISPLAY_STAGE

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL ($stage): $*" >&2; exit 1; }

if [ -n "${DISPLAY:-}" ]; then
    xdpyinfo >/dev/null 2>&1 || fail "the X server at $DISPLAY does not answer"
fi

for args in "--html" "--html --encoding cp932 --rows 30 --cols 30" "--help" "--version"; do
    # shellcheck disable=SC2086 # the options are split on purpose
    strace -f -qq -e trace=socket,connect -o "$work/trace" "$app" $args >"$work/out" 2>"$work/err" ||
        fail "marovel $args exited with $?: $(cat "$work/err")"
    [ -s "$work/out" ] || fail "marovel $args printed nothing"
    [ ! -s "$work/err" ] || fail "marovel $args wrote to standard error: $(cat "$work/err")"
    if grep -E '(socket|connect)\(' "$work/trace" >&2; then
        fail "marovel $args opened a socket"
    fi
done

# The default table as a user counts it.
[ "$("$app" --html | wc -c)" -eq 918 ] || fail "marovel --html | wc -c is not 918"
[ "$("$app" --html --encoding cp932 | wc -c)" -eq 893 ] || fail "the CP932 table is not 893 bytes"
echo "$stage: no socket, no display needed"
