#!/usr/bin/env bash
# Memory the program keeps per colour-dialog cycle, under Xvfb: the dialog opened with a
# real click on 左上 and closed with Escape (cancel) or Return (confirm) by turns. Prints the
# anonymous memory (resident, from /proc/<pid>/smaps_rollup) after a warm-up and after each
# further step of cycles. The yardstick is bench/bare_color_dialog (title "bare colour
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
"$here/with-xvfb.sh" -- bash -c '
    set -euo pipefail
    app=$1 cycles=$2 step=$3 title=$4
    shift 4
    "$app" "$@" >/dev/null 2>&1 & pid=$!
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
    for i in $(seq 1 50); do cycle Escape; done
    base=$(anon)
    echo "after 50 warm-up cycles: $base kB anonymous"
    for n in $(seq 1 "$cycles"); do
        if [ $((n % 2)) -eq 0 ]; then cycle Return; else cycle Escape; fi
        if [ $((n % step)) -eq 0 ]; then
            now=$(anon)
            echo "$n cycles: $now kB anonymous, +$((now - base)) kB, $(((now - base) * 1024 / n)) bytes per cycle"
        fi
    done' bash "$app" "$cycles" "$step" "$title" "$@"
