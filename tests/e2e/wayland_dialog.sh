#!/usr/bin/env bash
# The colour dialog on Weston, nested in Xvfb so that its seat takes real keys and clicks:
# after the dialog closes, the clipboard still offers every format Marovel put there
# (wl-paste --list-types), after Copy and after Copy as image, and the window has the
# keyboard again (Tab and Space reach Copy).
# Usage: wayland_dialog.sh <marovel> <generate_table> <check_screenshot>
e2e_session=xvfb
source "$(dirname "$0")/lib.sh"
app=$1 gen=$2 checker=$3
MAROVEL_PRINT_COLORS=1 "$gen" 2>"$work/colours.txt" >/dev/null
want=$("$gen" | iconv -f CP932 -t UTF-8; echo x)

# Without its on-screen keyboard, which Weston shows over the window's lower half whenever a
# text box has the focus.
printf '[core]\nidle-time=0\n[input-method]\npath=\n' >"$work/weston.ini"
weston_start nested --config="$work/weston.ini"
launch_app env -u DISPLAY

# The desktop shell places a new window once, in its first frame: wherever that shows is its
# place.
wait_until 30 "the window on Weston" shows_at
read -r ox oy <<<"$origin"
screenshot && cp "$shot" "$work/alone.png"

# Keys go to Weston's X window; the pointer comes from outside it (see QT-NOTES.md).
weston_x=$(xdotool search --onlyvisible --class '^weston' | head -n 1)
xdotool windowfocus "$weston_x"
click_at() { # <client x> <client y> [button]
    outside
    xdotool mousemove $((ox + $1)) $((oy + $2)) click "${3:-1}"
}

types() { timeout 10 wl-paste --list-types 2>/dev/null | sort | tr '\n' ' '; }
types_are() { alive && [ "$(types)" = "$1" ]; }
text_types="text/plain text/plain;charset=utf-8 "
image_types="image/png image/svg+xml "

# The dialog covers much of the screen; closed, the window shows alone as before.
differs_by() { compare -metric AE "$work/alone.png" "$shot" null: 2>&1 || true; }
dialog_shown() { screenshot && (($(differs_by) > 50000)); }
dialog_gone() { shows_at "$ox" "$oy" && (($(differs_by) < 20000)); }
color_dialog() { # opens the dialog from 左上 and cancels it with Escape
    click_at 39 14
    wait_until 30 "the colour dialog to show" dialog_shown
    xdotool key Escape
    wait_until 30 "the colour dialog to close" dialog_gone
}

# 1. Copy, then the dialog: both text formats stay.
click_at 50 145
wait_until 20 "the copy's formats on the clipboard" types_are "$text_types"
color_dialog
wait_until 20 "every text format after the dialog (offered: $(types))" types_are "$text_types"
echo "after Copy and a colour dialog: $text_types"

# 2. Copy as image from the preview's menu, then the dialog: the SVG stays beside the PNG.
click_at 320 80 3
xdotool key Down Return
wait_until 20 "the image formats on the clipboard" types_are "$image_types"
color_dialog
wait_until 20 "every image format after the dialog (offered: $(types))" types_are "$image_types"
echo "after Copy as image and a colour dialog: $image_types"

# 3. The keyboard: from 左上, which the dialog's click left with the focus, ten Tabs reach
# Copy. The window shows itself active (its title drawn dark) when it has the keyboard.
title_dark() { # at the window's place, whatever colours its content shows
    alive && screenshot &&
        (($(convert "$shot" -crop "300x20+$((ox + 50))+$((oy - 25))" -colorspace gray \
            -format "%[fx:int(255 * minima)]" info:) < 60))
}
wait_until 20 "the window to take the keyboard back after the dialog" title_dark
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
pasted() { alive && [ "$(timeout 10 wl-paste -n 2>/dev/null; echo x)" = "$want" ]; }
wait_until 20 "Tab and Space to reach Copy after the dialog" pasted
echo "after the dialog the keyboard reaches Copy"

# 4. The same after a colour confirmed in the dialog from the keyboard (Alt+H: its HTML field),
# with the table in the new colour.
click_at 39 14
wait_until 30 "the colour dialog to show again" dialog_shown
xdotool key alt+h
xdotool type --delay 30 '#3b0000'
xdotool key Return
closed() { alive && screenshot && (($(differs_by) < 20000)); } # the new colour: a few squares
wait_until 30 "the colour dialog to close on Return" closed
want=$("$gen" topLeft=3B0000 | iconv -f CP932 -t UTF-8; echo x)
wait_until 20 "the window to take the keyboard back after a confirmed colour" title_dark
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
wait_until 20 "Tab and Space to reach Copy after a confirmed colour" pasted
echo "after a confirmed colour the keyboard reaches Copy, the table in the colour"
echo "wayland dialog: all checks passed"
