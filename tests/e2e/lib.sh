# What the end-to-end scripts share; sourced, not run, as a script's first step:
#
#     e2e_session=xvfb
#     source "$(dirname "$0")/lib.sh"
#     app=$1 ...
#
# e2e_session says where the script runs: "xvfb [WxHxD]" runs it again, with its arguments,
# in a fresh Xvfb of its own (scripts/with-xvfb.sh, 1024x768x24 unless a screen is given);
# "xvfb-bus [WxHxD]" does the same inside a D-Bus session of its own (dbus-run-session), for
# the accessibility bus and the screen reader; left unset, the script runs where it was
# called and starts its own servers. Either way it gets `set -euo pipefail`, a private home
# and runtime folder, and a session bus only when it asked for one: a test never talks to
# the desktop session of whoever runs it.
set -euo pipefail
e2e_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -n "${e2e_session:-}" ] && [ -z "${MAROVEL_E2E_SESSION:-}" ]; then
    read -r e2e_kind e2e_screen <<<"$e2e_session"
    case $e2e_kind in
    xvfb) e2e_bus=() ;;
    xvfb-bus) e2e_bus=(dbus-run-session --) ;;
    *) echo "lib.sh: e2e_session is '$e2e_session', not xvfb or xvfb-bus" >&2; exit 1 ;;
    esac
    exec env MAROVEL_E2E_SESSION="$e2e_kind" "$e2e_lib/../../scripts/with-xvfb.sh" $e2e_screen \
        -- "${e2e_bus[@]}" bash "$0" "$@"
fi

# A work folder with a fresh, empty home and runtime folder, removed at the end with every
# process listed in `pids`.
work=$(mktemp -d)
pids=()
cleanup() {
    # A listed process's own children first: a program run under strace or timeout.
    for p in "${pids[@]}"; do pkill -P "$p" 2>/dev/null || true; kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
    XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# The tests look for the window's Japanese texts: a desktop that names no language,
# whatever the one running the tests speaks.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES

# For a script inside a D-Bus session of its own (dbus-run-session): the services that session
# starts on demand get the private home too. dconf is one, and Orca and the accessibility bus
# write settings through it (toolkit-accessibility, the screen reader's state): they would
# land in the real user's database.
private_bus_services() {
    dbus-update-activation-environment HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME \
        XDG_RUNTIME_DIR
}
if [ "${MAROVEL_E2E_SESSION:-}" = xvfb-bus ]; then
    private_bus_services
else
    # No session bus: not the caller's, and not one that libdbus would start for the X display
    # (dbus-launch --autolaunch, which writes into the home and outlives the program). An
    # address where nothing listens fails at once, as on a machine without a session.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/no-session-bus
fi

# wait_until <seconds> <what> <command...>: runs the command until it succeeds; after the
# deadline, fails naming what it waited for. A loaded machine only makes it wait longer.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || fail "waited ${seconds} s for: $what"
        sleep 0.05
    done
}

# The colour of one pixel of a window, as "r,g,b".
window_pixel() { # <window> <x> <y>
    import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# The window of the program just started (X11), in `wid`, once it has drawn its preview: the
# first square (client 248, 8, times the scale) is the top-left colour, yellow.
find_window() { # [scale]
    local scale=${1:-1}
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marovel ver0\.6$' | head -n 1)
    [ -n "$wid" ] || fail "the window did not appear"
    # The program's own process id, which differs from `$!` where it runs under strace.
    window_pid=$(xdotool getwindowpid "$wid")
    wait_until 20 "the window's preview to be drawn" \
        test "$(window_pixel "$wid" $((249 * scale)) $((9 * scale)))" = "255,255,0"
}

# Weston nested in the script's Xvfb, its X window 800 x 600 at the screen's top left, one
# pixel for one, so that screen and Wayland coordinates agree. weston_start <socket> [Weston
# options...] starts one, waits for its socket and points WAYLAND_DISPLAY at it; then
# `launch_app env -u DISPLAY` starts the program on it alone. screenshot takes one of Weston's
# output into $shot; shows_at [x y] is true when one shows the program's content (at x y when
# given), found by $checker from the cell colours in $work/colours.txt, and sets $origin.
# outside moves the X pointer off Weston's window (see QT-NOTES.md).
weston_start() {
    local socket=$1
    shift
    weston --backend=x11-backend.so --width=800 --height=600 --use-pixman --socket="$socket" \
        --debug "$@" >"$work/$socket.log" 2>&1 &
    weston_pid=$!
    pids+=("$weston_pid")
    wait_until 20 "Weston's socket $socket (log: $work/$socket.log)" test -S "$XDG_RUNTIME_DIR/$socket"
    export WAYLAND_DISPLAY=$socket
}
alive() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$work/app.log")"; }
shot=""
screenshot() {
    mkdir -p "$work/shots"
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && timeout 20 weston-screenshooter) >/dev/null 2>&1 || return 1
    shot=$(ls "$work"/shots/*.png 2>/dev/null | head -n 1)
    [ -n "$shot" ]
}
origin=""
shows_at() {
    alive
    screenshot || return 1
    origin=$("$checker" "$shot" <"$work/colours.txt" 2>/dev/null) || return 1
    [ $# -eq 0 ] || [ "$origin" = "$1 $2" ]
}
outside() { xdotool mousemove 1000 750; }

# launch_app [command words...]: starts the program ($app), after those words where given
# (strace ..., env VAR=value), its output added to $work/app.log, its process in `app_pid`
# and in `pids`. start_app: the same, then waits for its window (find_window).
launch_app() {
    "$@" "$app" >>"$work/app.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
}
start_app() {
    launch_app "$@"
    find_window
}
# stop_process <pid>: ends a process of `pids` and takes it off the list, whose number
# another process may get later. stop_app: the program started last.
stop_process() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    local p rest=()
    for p in "${pids[@]}"; do [ "$p" = "$1" ] || rest+=("$p"); done
    pids=("${rest[@]}")
}
stop_app() { stop_process "$app_pid"; }
# close_app <close_window>: closes the program's window as a window manager's close button
# does (a WM_DELETE_WINDOW message, sent by the helper close_window) and waits until the
# program has ended; then its exit status must be 0. Without a window manager Qt now and then
# drops a WM_DELETE_WINDOW that comes while it is busy (a bare QWidget does the same): as a
# person would, the message is sent again every two seconds until the deadline.
close_app() {
    local closer=$1 deadline=$((SECONDS + 60)) next=0
    while kill -0 "$app_pid" 2>/dev/null; do
        if ((SECONDS >= deadline)); then
            local w
            for w in $(xdotool search --onlyvisible --name "." 2>/dev/null); do
                echo "visible: $w $(xdotool getwindowname "$w")" >&2
            done
            fail "the program did not end when its window closed"
        fi
        if ((SECONDS >= next)); then
            "$closer" "$wid"
            next=$((SECONDS + 2))
        fi
        sleep 0.1
    done
    wait "$app_pid" || fail "the program exited with status $?: $(cat "$work/app.log")"
}

# The program's other windows on the screen, told apart by the type Qt gives them: a hint,
# a dialog, or a menu (any other pop-up).
window_kind() {
    local type
    type=$(xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null) || return 0
    case $type in
    *TOOLTIP*) echo hint ;;
    *DIALOG*) echo dialog ;;
    *) echo menu ;;
    esac
}
# shown <kind>: whether a window of that kind is on the screen; its id in `found`.
shown() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$window_pid" 2>/dev/null); do
        [ "$w" != "$wid" ] && [ "$(window_kind "$w")" = "$1" ] && { found=$w; return 0; }
    done
    return 1
}
not_shown() { ! shown "$1"; }

# CPU time the program (app_pid) has used, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
# Waits until the program's handlers have run: less than a third of a core over a second.
# Only for what follows work the program has visibly begun (see paste_text): before it
# begins, the program is idle too.
wait_idle() {
    local before after hz
    hz=$(getconf CLK_TCK)
    after=$(cpu_ticks)
    for _ in $(seq 1 900); do
        before=$after
        sleep 1
        kill -0 "$app_pid" 2>/dev/null || fail "the program died: $(tail -n 5 "$work/app.log")"
        after=$(cpu_ticks)
        ((3 * (after - before) < hz)) && return 0
    done
    fail "the program stayed busy"
}

# Where the window's controls are, in client coordinates: the point a person clicks (in a
# text box left of its arrows, on an up-down's upper arrow), after the fixed layout of
# resources/tab.ui with the Japanese texts the tests run under. Named as in tab.ui.
declare -A e2e_controls=(
    [scb]="39 14"             # 左上: the top-left colour's button
    [ecb]="220 14"            # 右下: the bottom-right colour's button
    [tate_b]="30 37"          # 縦: rows
    [yoko_b]="92 37"          # 横: columns
    [kari]="200 38"           # 仮文字列: the cell text
    [haba]="30 62"            # 幅: the width
    [haba_tani]="80 62"       # the width's unit
    [haba_tani.arrow]="108 62" # the width unit's drop-down arrow
    [takasa]="150 62"         # 高さ: the height
    [keisen]="66 85"          # 枠線の太さ: the border
    [k_haba]="138 86"         # 罫線の幅: the cell spacing
    [yohaku_ud]="231 80"      # 内部余白's up-down: its upper arrow, one up
    [CheckBox1]="14 112"      # 見出し: header cells
    [html_e]="150 112"        # the output box
    [Button2]="50 145"        # ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ: Copy
    [mihon]="320 80"          # the preview
)
# The same controls' whole areas, as ImageMagick geometry (WxH+x+y), for screenshots.
declare -A e2e_areas=(
    [kari]=66x20+173+28
    [html_e]=166x20+72+102
    [mihon]=150x150+248+8
)
pos() { # <control>: its "x y"
    [ -n "${e2e_controls[$1]:-}" ] || fail "lib.sh has no position for the control $1"
    echo "${e2e_controls[$1]}"
}
area() { # <control>
    [ -n "${e2e_areas[$1]:-}" ] || fail "lib.sh has no area for the control $1"
    echo "${e2e_areas[$1]}"
}

# Keys and clicks like a person's. The program reads them in the order they were sent, so
# the next step needs no wait; what they did is checked where it shows, on the clipboard or
# the screen.
# point <control> [xdotool commands...]: the pointer onto the control of the window `wid`,
# then the commands (click 3, click 5).
point() {
    local x y
    read -r x y <<<"$(pos "$1")" && [ -n "$y" ] || exit 1
    shift
    xdotool mousemove --window "$wid" "$x" "$y" "$@"
}
# point_at <control> <x> <y> [xdotool commands...]: the same where the window's client area
# starts at screen position x y (Weston, which xdotool cannot see into).
point_at() {
    local x y
    read -r x y <<<"$(pos "$1")" && [ -n "$y" ] || exit 1
    local sx=$(($2 + x)) sy=$(($3 + y))
    shift 3
    xdotool mousemove "$sx" "$sy" "$@"
}
click() { point "$1" click 1; } # <control>
replace_text() { # <control> <text>: click into a box, select all, type
    click "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 -- "$2"
}

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
# Whether the clipboard gives a text, and another than this one: a read that fails while the
# clipboard changes hands does not count.
clipboard_is_not() {
    local got
    got=$(xclip -o -selection clipboard 2>/dev/null) || return 1
    [ "$got" != "$1" ]
}
clipboard_holds_file() { xclip -o -selection clipboard 2>/dev/null | cmp -s - "$1"; }
# Puts a text on the clipboard and waits until the clipboard gives it.
set_clipboard() {
    printf %s "$1" | xclip -i -selection clipboard
    wait_until 10 "the clipboard to hold \"$1\"" clipboard_is "$1"
}
# Runs a command that copies (a click, a key), and waits until the clipboard no longer
# holds the marker put there before; then `copied` holds what was copied.
copy_with() {
    set_clipboard "-- not copied yet --"
    "$@"
    wait_until 20 "a copy after: $*" clipboard_is_not "-- not copied yet --"
    copied=$(clipboard)
}

# paste_text <control> <file>: a long text pasted into a box as a person does: the file's text
# put on the clipboard by an xclip of the script's own (`paste_pid`; it ends once another
# program takes the clipboard, see clipboard_taken), then a click into the box, Ctrl+A and
# Ctrl+V. Returns once xclip has handed the whole text to the program and the program has
# dealt with it (idle after reading it): not merely idle before the paste has begun.
paste_text() {
    local control=$1 file=$2 served
    xclip -verbose -selection clipboard -i "$file" >"$work/paste.log" 2>&1 &
    paste_pid=$!
    pids+=("$paste_pid")
    wait_until 20 "the clipboard to hold $file" clipboard_holds_file "$file"
    served=$(pastes_served)
    click "$control"
    xdotool key --clearmodifiers ctrl+a ctrl+v
    wait_until 120 "the program to read the pasted text" pastes_served_over "$served"
    wait_idle
}
# How many transfers xclip has finished: it says before each request it waits for.
pastes_served() { echo $(($(grep -c 'Waiting for selection request number' "$work/paste.log") - 1)); }
pastes_served_over() { (($(pastes_served) > $1)); }
clipboard_taken() { ! kill -0 "$paste_pid" 2>/dev/null; }

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# wait_for_dialog <what>: until a dialog of the program shows and has the keyboard, as it
# has once it can take keys; its id in `dialog`.
wait_for_dialog() {
    wait_until 20 "$1 to show" shown dialog
    dialog=$found
    wait_until 20 "$1 to take the keyboard" has_focus "$dialog"
}

# bind_keys <text>: gives each non-ASCII character of the text a key of its own, before the
# program starts. Otherwise xdotool maps a spare key to the character just for the moment of
# the press and maps it back; the program asks the server for the changed map only when it
# reads the notice, and on a loaded machine it gets the map already changed back, so the
# key types nothing. Needs a UTF-8 locale.
bind_keys() {
    local text=$1 free i=0 k ch
    free=($(xmodmap -pke | awk 'NF == 3 {print $2}'))
    for ((k = 0; k < ${#text}; k++)); do
        ch=${text:k:1}
        [[ $ch == [[:ascii:]] ]] && continue
        ((i < ${#free[@]})) || fail "no free key left for $ch"
        xmodmap -e "keycode ${free[i]} = U$(printf '%04X' "'$ch")"
        i=$((i + 1))
    done
}
