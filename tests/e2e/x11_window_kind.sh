#!/usr/bin/env bash
# What kind of window the program shows on X11, read with xprop: a normal top-level window
# (type NORMAL, transient for nothing), fixed in size, offering no minimise or maximise;
# the colour dialog transient for it. Then under a real window manager (openbox): the
# manager lists the window as a client, not kept off the task bar or the pager.
# Usage: x11_window_kind.sh <marovel>
e2e_session=xvfb
source "$(dirname "$0")/lib.sh"
app=$1

start() {
    start_app
    hex=$(printf '0x%x' "$wid")
}
prop() { xprop -id "$1" "$2"; } # <window> <property>

# 1. Bare Xvfb: the properties the program sets itself.
start
[ "$(prop "$wid" _NET_WM_WINDOW_TYPE)" = "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL" ] ||
    fail "window type: $(prop "$wid" _NET_WM_WINDOW_TYPE)"
prop "$wid" WM_TRANSIENT_FOR | grep -q 'not found' ||
    fail "the main window is transient: $(prop "$wid" WM_TRANSIENT_FOR)"
hints=$(prop "$wid" WM_NORMAL_HINTS)
grep -q 'program specified minimum size: 404 by 163' <<<"$hints" || fail "minimum size: $hints"
grep -q 'program specified maximum size: 404 by 163' <<<"$hints" || fail "maximum size: $hints"
# Motif hints: flags, functions, decorations. Functions: 1 all, 8 minimise, 16 maximise,
# 32 close; decorations: 1 all, 8 title, 32 minimise, 64 maximise.
read -r flags functions decorations < <(prop "$wid" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g' |
    awk '{print $1, $2, $3}')
((flags & 1 && flags & 2)) || fail "Motif hints set neither functions nor decorations: $flags"
((!(functions & (1 | 8 | 16)))) || fail "minimise or maximise offered (functions $functions)"
((functions & 32)) || fail "no close offered (functions $functions)"
((!(decorations & (1 | 32 | 64)))) || fail "minimise or maximise buttons (decorations $decorations)"
((decorations & 8)) || fail "no title bar (decorations $decorations)"
echo "bare X: type NORMAL, transient for nothing, 404 x 163 fixed, close only"

# The colour dialog, opened by a click on 左上, is transient for the main window.
click scb
wait_for_dialog "the colour dialog"
[ "$(prop "$dialog" WM_TRANSIENT_FOR)" = "WM_TRANSIENT_FOR(WINDOW): window id # $hex" ] ||
    fail "colour dialog: $(prop "$dialog" WM_TRANSIENT_FOR), main window $hex"
xdotool key Escape
wait_until 20 "the colour dialog to close" not_shown dialog
echo "bare X: the colour dialog is transient for the main window"
stop_app

# 2. Openbox: the window manager's view.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
managed() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_until 20 "openbox to start (log: $work/openbox.log)" managed
start
listed() { xprop -root _NET_CLIENT_LIST | grep -q -w "$hex"; }
wait_until 20 "openbox to list the window ($hex) in _NET_CLIENT_LIST" listed
# Framed by now: the manager has set the window's state, empty or not.
wait_until 20 "openbox to frame the window" sh -c "xprop -id $wid _NET_FRAME_EXTENTS | grep -q ="
state=$(prop "$wid" _NET_WM_STATE)
! grep -q -E 'SKIP_TASKBAR|SKIP_PAGER' <<<"$state" || fail "kept off the task bar: $state"
# Openbox keeps minimise in its own window menu whatever the hints say, by design; it draws
# no button for it.
actions=$(prop "$wid" _NET_WM_ALLOWED_ACTIONS)
! grep -q -E 'MAXIMIZE|RESIZE' <<<"$actions" || fail "openbox offers to resize it: $actions"
read -r w h < <(xwininfo -id "$wid" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
[ "$w x $h" = "404 x 163" ] || fail "under openbox the window is $w x $h"
echo "openbox: a listed client, on the task bar, not resizable, 404 x 163"
stop_app
echo "x11 window kind: all checks passed"
