#!/usr/bin/env bash
# CPU cost of a keystroke as a person types, under Xvfb: the real program at 30 x 30 with the
# keys going into the cell text box, against a bare Qt window with one line edit
# (bench/bare_line_edit) getting the same keys. Both are driven with xdotool; the cost is the
# CPU time of all the program's threads (/proc/<pid>/task/*/schedstat) from just before the
# first key to the moment the program has gone idle after the last one, divided by the keys.
# The two programs run alternately, each on its own fresh Xvfb server.
#
# With MEASURE_TOOL=callgrind each program runs once under valgrind's callgrind instead, with
# instrumentation switched on for the typing only: the figure is instructions per keystroke,
# which a busy machine does not disturb, and the profiles stay in the output folder
# (callgrind_annotate <file>).
#
# Usage: measure-keystroke.sh <program> <bare_line_edit> [rounds] [keys] [output folder]
set -euo pipefail
app=$1 bare=$2 rounds=${3:-5} keys=${4:-100} out=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
tool=${MEASURE_TOOL:-cpu}
for f in "$app" "$bare"; do
    [[ -x $f ]] || { echo "measure-keystroke: no program $f" >&2; exit 1; }
done
if [[ $tool == callgrind ]]; then
    for command in valgrind callgrind_control; do
        command -v "$command" >/dev/null || {
            echo "measure-keystroke: no $command; install the Debian package valgrind (make deps)" >&2
            exit 1
        }
    done
    rounds=1
    out=${out:-$(mktemp -d)}
fi
[[ -z $out ]] || mkdir -p "$out"

# One program on its own server: <program> <window title regex> <30x30: 1 or 0> <label>.
# Prints "<label> <cost per key>", nanoseconds or instructions.
one_run() {
    "$here/with-xvfb.sh" -- bash -c '
        set -euo pipefail
        program=$1 title=$2 big=$3 label=$4 keys=$5 tool=$6 out=$7
        work=$(mktemp -d)
        export HOME=$work XDG_RUNTIME_DIR=$work/run
        mkdir -m 700 "$XDG_RUNTIME_DIR"
        if [[ $tool == callgrind ]]; then
            valgrind --tool=callgrind --instr-atstart=no \
                --callgrind-out-file="$out/callgrind.$label" "$program" >"$work/log" 2>&1 &
            delay=250 wait_s=120
        else
            "$program" >"$work/log" 2>&1 &
            delay=40 wait_s=20
        fi
        pid=$!
        trap "kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf $work" EXIT
        # Until its window shows; a program that ends first, or never shows, is named at once.
        wid= deadline=$((SECONDS + wait_s))
        until [[ -n $wid ]]; do
            if ! kill -0 "$pid" 2>/dev/null; then
                echo "measure-keystroke: $label ended before its window showed:" >&2
                tail -n 5 "$work/log" >&2
                exit 1
            fi
            if ((SECONDS >= deadline)); then
                echo "measure-keystroke: $label showed no window within $wait_s s" >&2
                exit 1
            fi
            wid=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1) || true
            [[ -n $wid ]] || sleep 0.2
        done
        cpu_ns() { cat /proc/$pid/task/*/schedstat | awk "{s += \$1} END {print s}"; }
        # Idle: no thread runnable and no CPU used over a tenth of a second. The caret blinks
        # every half second in a focused box, so idle never means no CPU at all for long.
        busy() { grep -h "^State:" /proc/$pid/task/*/status | grep -qv "S (sleeping)"; }
        settle() {
            local before now
            before=$(cpu_ns)
            for _ in $(seq 1 1200); do
                sleep 0.1
                now=$(cpu_ns)
                [[ $now == "$before" ]] && ! busy && return 0
                before=$now
            done
            echo "measure-keystroke: $label never went idle" >&2
            exit 1
        }
        click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
        settle
        if [[ $big == 1 ]]; then # rows and columns to 30
            for x in 30 92; do
                click "$x" 37
                xdotool key --delay "$delay" ctrl+a
                xdotool type --delay "$delay" 30
            done
        fi
        click 200 38
        xdotool key End
        settle
        letters=$(printf "a%.0s" $(seq 1 "$keys"))
        if [[ $tool == callgrind ]]; then
            callgrind_control -i on "$pid" >/dev/null
        fi
        n0=$(cpu_ns)
        xdotool type --delay "$delay" "$letters"
        settle
        n1=$(cpu_ns)
        if [[ $tool == callgrind ]]; then
            callgrind_control -i off "$pid" >/dev/null
            callgrind_control -d "$pid" >/dev/null
        fi
        # Every key must have arrived: the box ends in exactly that many letters. Under
        # valgrind the copy takes a while to reach the clipboard: wait for it, not for a time.
        xdotool key ctrl+a ctrl+c
        typed= deadline=$((SECONDS + wait_s))
        until [[ ${#typed} == "$keys" ]] || ((SECONDS >= deadline)); do
            sleep 0.2
            typed=$(timeout 10 xclip -o -selection clipboard 2>/dev/null | grep -o "a*$" |
                head -n 1) || true
        done
        [[ ${#typed} == "$keys" ]] || {
            echo "measure-keystroke: $label got ${#typed} of $keys letters" >&2
            exit 1
        }
        if [[ $tool == callgrind ]]; then
            kill $pid
            wait $pid 2>/dev/null || true
            # The dump named .1 holds the typing alone.
            ir=$(sed -n "s/^summary: *//p; s/^totals: *//p" "$out/callgrind.$label"* |
                sort -n | tail -n 1)
            echo "$label $((ir / keys))"
        else
            echo "$label $(((n1 - n0) / keys))"
        fi
    ' _ "$@" "$keys" "$tool" "${out:-/tmp}"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "machine: $(nproc) CPUs, $(lscpu | sed -n 's/^Model name: *//p'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "keystroke: $keys letters typed into the cell text box at 30 x 30, against a bare line edit"
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for r in $(seq 1 "$rounds"); do
    one_run "$bare" '^bare_line_edit$' 0 bare | tee -a "$results"
    one_run "$app" '^Marovel ver0\.6$' 1 program | tee -a "$results"
done
unit="ns of CPU" scale=1000
[[ $tool == callgrind ]] && unit="instructions" scale=1
b=$(awk '$1 == "bare" {print $2}' "$results" | median)
p=$(awk '$1 == "program" {print $2}' "$results" | median)
awk -v b="$b" -v p="$p" -v unit="$unit" -v scale="$scale" -v n="$rounds" 'BEGIN {
    s = scale == 1000 ? "µs" : "instructions"
    printf "per keystroke, median of %d: bare line edit %.1f %s, program %.1f %s, ratio %.2f\n",
        n, b / scale, s, p / scale, s, p / b }'
[[ $tool != callgrind ]] || echo "profiles: $out/callgrind.*"
