#!/usr/bin/env bash
# Reads the real program's window the way a screen reader does, over the Linux
# accessibility bus (AT-SPI) with pyatspi, in a private D-Bus session under Xvfb,
# and drives one up-down and the copy button through that bus.
# Usage: atspi.sh <marovel> <generate_table>
set -euo pipefail
if [ -z "${MAROVEL_ATSPI_SESSION:-}" ]; then
    # The accessibility bus is started by D-Bus activation inside the private session,
    # as on a desktop; the session, its buses and Xvfb end with this script.
    exec env MAROVEL_ATSPI_SESSION=1 "$(dirname "$0")/../../scripts/with-xvfb.sh" -- \
        dbus-run-session -- bash "$0" "$@"
fi
app=$1 gen=$2
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
    XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The accessibility bus and dconf, started on demand, keep their settings there too, not in
# the real user's database.
dbus-update-activation-environment HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME \
    XDG_RUNTIME_DIR
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# The tests look for the window's Japanese texts: a desktop that names no language,
# whatever the one running the tests speaks.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES

# The table after one press of the width's upper arrow, as the copy button gives it.
"$gen" width=1 | iconv -f CP932 -t UTF-8 >"$work/expected"

# Qt otherwise waits for the bus to report that a screen reader is running.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" >"$work/app.log" 2>&1 &
app_pid=$!

status=0
/usr/bin/python3 "$here/atspi_check.py" "$app_pid" "$work/expected" || status=$?
if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "FAIL: the program is no longer running" >&2
    status=1
fi
[ "$status" -eq 0 ] || { echo "--- program output:" >&2; cat "$work/app.log" >&2; }
exit "$status"
