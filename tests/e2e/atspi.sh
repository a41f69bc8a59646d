#!/usr/bin/env bash
# Reads the real program's window the way a screen reader does, over the Linux
# accessibility bus (AT-SPI) with pyatspi, in a private D-Bus session under Xvfb,
# and drives one up-down and the copy button through that bus.
# Usage: atspi.sh <marovel> <generate_table>
# The accessibility bus is started by D-Bus activation inside the private session, as on a
# desktop; the session, its buses and Xvfb end with this script.
e2e_session=xvfb-bus
source "$(dirname "$0")/lib.sh"
app=$1 gen=$2
here=$(cd "$(dirname "$0")" && pwd)

# The table after one press of the width's upper arrow, as the copy button gives it.
"$gen" width=1 | iconv -f CP932 -t UTF-8 >"$work/expected"

# Qt otherwise waits for the bus to report that a screen reader is running.
launch_app env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

status=0
/usr/bin/python3 "$here/atspi_check.py" "$app_pid" "$work/expected" || status=$?
if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "FAIL: the program is no longer running" >&2
    status=1
fi
[ "$status" -eq 0 ] || { echo "--- program output:" >&2; cat "$work/app.log" >&2; }
exit "$status"
