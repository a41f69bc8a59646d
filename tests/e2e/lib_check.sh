#!/usr/bin/env bash
# What lib.sh promises the other scripts: each control position lies on the control of that
# name in resources/tab.ui and each area is that control's rectangle; the program started by
# a script sees no session bus of the caller's: none with `e2e_session=xvfb`, a private one
# that answers with `e2e_session=xvfb-bus`.
# Usage: lib_check.sh <marovel> <tab.ui> <xvfb|xvfb-bus>
# The caller's bus, kept from before lib.sh runs the script again inside its session.
export MAROVEL_CALLER_BUS=${MAROVEL_CALLER_BUS-${DBUS_SESSION_BUS_ADDRESS-unset}}
caller_bus=$MAROVEL_CALLER_BUS
e2e_session=$3
source "$(dirname "$0")/lib.sh"
app=$1 ui=$2

# 1. The table of positions against the layout.
for name in "${!e2e_controls[@]}"; do echo "point $name ${e2e_controls[$name]}"; done >"$work/table"
for name in "${!e2e_areas[@]}"; do echo "area $name ${e2e_areas[$name]}"; done >>"$work/table"
python3 - "$ui" "$work/table" <<'EOF' || fail "lib.sh's table of controls does not fit tab.ui"
import re, sys
import xml.etree.ElementTree as ET

rects = {}
def walk(element, ox, oy):
    for widget in element.iter('widget'):
        if widget is element:
            continue
        rect = widget.find("property[@name='geometry']/rect")
        if rect is None or widget.get('name') in rects:
            continue
        x, y, w, h = (int(rect.find(k).text) for k in ('x', 'y', 'width', 'height'))
        rects[widget.get('name')] = (ox + x, oy + y, w, h)
        walk(widget, ox + x, oy + y)
walk(ET.parse(sys.argv[1]).getroot().find('widget'), 0, 0)

bad = 0
for line in open(sys.argv[2]):
    kind, name, *value = line.split()
    control = name.split('.')[0]  # haba_tani.arrow: a part of haba_tani
    if control not in rects:
        print(f'{kind} {name}: no control {control} in tab.ui'); bad += 1; continue
    x, y, w, h = rects[control]
    if kind == 'point':
        px, py = map(int, value)
        if not (x <= px < x + w and y <= py < y + h):
            print(f'{name} at {px},{py} is outside {control} ({w}x{h}+{x}+{y})'); bad += 1
    elif value[0] != f'{w}x{h}+{x}+{y}':
        print(f'area {name} is {value[0]}, {control} is {w}x{h}+{x}+{y}'); bad += 1
sys.exit(1 if bad else 0)
EOF
echo "lib.sh: $(wc -l <"$work/table") positions and areas lie on their controls"

# 2. The program's session bus.
start_app
program_bus=$(tr '\0' '\n' <"/proc/$app_pid/environ" | sed -n 's/^DBUS_SESSION_BUS_ADDRESS=//p')
[ "$program_bus" != "$caller_bus" ] || fail "the program got the caller's session bus $caller_bus"
case $e2e_session in
xvfb)
    [ "$program_bus" = "unix:path=$XDG_RUNTIME_DIR/no-session-bus" ] ||
        fail "the program's session bus is '$program_bus', not lib.sh's empty address"
    ! dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetId >/dev/null 2>&1 || fail "a session bus answers at $program_bus"
    echo "xvfb: no session bus (the caller's: $caller_bus)"
    ;;
xvfb-bus)
    DBUS_SESSION_BUS_ADDRESS=$program_bus dbus-send --session --print-reply \
        --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetId \
        >/dev/null || fail "the program's session bus $program_bus does not answer"
    echo "xvfb-bus: a session bus of its own at $program_bus (the caller's: $caller_bus)"
    ;;
esac
stop_app
