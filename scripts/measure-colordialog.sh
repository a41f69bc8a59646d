#!/usr/bin/env bash
# Memory the program keeps per colour-dialog cycle, under Xvfb: the dialog opened with a
# real click on 左上 and closed with Escape (cancel) or Return (confirm) by turns. Prints the
# anonymous memory (resident, from /proc/<pid>/smaps_rollup) after a warm-up and after each
# further step of cycles; with MAROVEL_HEAP=1 also the bytes glibc's allocator holds in
# use (malloc_stats, called through gdb), which tells live memory from a heap that
# fragments. The yardstick is bench/bare_color_dialog (title "bare colour
# dialog", its button where 左上 is), given "reuse" or "fresh" as its argument.
# Usage: measure-colordialog.sh <binary> [cycles] [step] [window title, an xdotool regex]
#        [program arguments...]
set -euo pipefail
app=$1 cycles=${2:-600} step=${3:-100} title=${4:-'^Marovel ver0\.6$'}
shift $(($# < 4 ? $# : 4))
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export WORK=$work
"$here/with-xvfb.sh" -- bash -c '
    set -euo pipefail
    app=$1 cycles=$2 step=$3 title=$4
    shift 4
    "$app" "$@" >/dev/null 2>"$WORK/stderr" & pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
    windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
    until_windows() { # <count>: polls until the program shows that many windows
        local deadline=$((SECONDS + 20))
        until [ "$(windows)" -eq "$1" ]; do
            [ $SECONDS -lt $deadline ] || { echo "no $1 windows after 20 s" >&2; exit 1; }
            sleep 0.02
        done
    }
    dialog_focused() { # the keyboard focus has left the main window for the dialog
        local focus
        focus=$(xdotool getwindowfocus 2>/dev/null) && [ "$focus" != "$wid" ]
    }
    cycle() { # <key that closes the dialog>
        xdotool mousemove --window "$wid" 39 14 click 1
        until_windows 2
        local deadline=$((SECONDS + 20))
        until dialog_focused; do
            [ $SECONDS -lt $deadline ] || { echo "the dialog took no focus" >&2; exit 1; }
            sleep 0.02
        done
        xdotool key "$1"
        until_windows 1
    }
    anon() { awk "/^Anonymous:/ {print \$2}" /proc/$pid/smaps_rollup; }
    heap() { # bytes in use in the allocator, empty without MAROVEL_HEAP
        [ -n "${MAROVEL_HEAP:-}" ] || return 0
        gdb -p "$pid" -batch -ex "call (void) malloc_stats()" >/dev/null 2>&1
        awk "/^in use bytes/ {n = \$5} END {print n}" "$WORK/stderr"
    }
    for i in $(seq 1 50); do cycle Escape; done
    base=$(anon) heap0=$(heap)
    echo "after 50 warm-up cycles: $base kB anonymous${heap0:+, $heap0 bytes in use}"
    for n in $(seq 1 "$cycles"); do
        if [ $((n % 2)) -eq 0 ]; then cycle Return; else cycle Escape; fi
        if [ $((n % step)) -eq 0 ]; then
            now=$(anon) used=$(heap)
            echo "$n cycles: $now kB anonymous, +$((now - base)) kB, $(((now - base) * 1024 / n)) bytes per cycle${used:+; in use +$((used - heap0)) bytes, $(((used - heap0) / n)) per cycle}"
        fi
    done' bash "$app" "$cycles" "$step" "$title" "$@"
