# What the end-to-end scripts share; sourced, not run.

# A work folder with a fresh, empty home and runtime folder, removed at the end with every
# process listed in `pids`.
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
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

# The window of the program just started (X11), in `wid`.
find_window() {
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marovel ver0\.6$' | head -n 1)
    [ -n "$wid" ] || fail "the window did not appear"
    sleep 0.5
}

# Keys and clicks like a person's, in the window's client coordinates.
settle() { sleep 0.3; }
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; settle; }
replace_text() { # x y text: click into a box, select all, type
    click "$1" "$2"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 -- "$3"
    settle
}
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
