# What the end-to-end scripts share; sourced, not run.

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

# Keys and clicks like a person's, in the window's client coordinates. The program reads
# them in the order they were sent, so the next step needs no wait; what they did is
# checked where it shows, on the clipboard or the screen.
# CPU time the program (app_pid) has used, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
# Waits until the program's handlers have run: less than a third of a core over a second.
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
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
replace_text() { # x y text: click into a box, select all, type
    click "$1" "$2"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 -- "$3"
}

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_is_not() { [ "$(clipboard)" != "$1" ]; }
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
