#!/usr/bin/env bash
# Runs every benchmark program found in <build dir>/bench, ten repetitions each, reporting
# only the aggregates. Extra arguments go to every program (e.g. --benchmark_filter=30x30).
# Without extra arguments it then measures, in the same run and under Xvfb, the program of
# that build against its floors: a keystroke against a bare line-edit window (CPU time and
# instructions), start-up and peak memory against a bare window and against one that draws
# the same captions, and idle CPU; a summary of the ratios closes the run. With --floors as
# the only extra argument it runs just those. Each step says what it waits for and how long
# it took; the whole takes about ten minutes on two cores, about four with --floors.
# Usage: run-bench.sh [build dir, default build/release] [--floors | benchmark arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

build_dir=${1:-build/release}
shift || true
floors_only=0
if [[ ${1:-} == --floors ]]; then
    floors_only=1
    shift
fi
extra_args=$#
bench_dir="$build_dir/bench"

if [[ ! -d $bench_dir ]]; then
    echo "run-bench: no $bench_dir; configure with -DMAROVEL_BUILD_BENCH=ON (cmake --preset release)" >&2
    exit 1
fi

echo "machine: $(nproc) CPUs, $(lscpu | sed -n 's/^Model name: *//p'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "build: $build_dir ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build_dir/CMakeCache.txt"))"
# The time since the last step, and the whole run's at the end.
step_start=$SECONDS
took() {
    echo "   ($((SECONDS - step_start)) s)"
    step_start=$SECONDS
}
# Qt's programs want a runtime folder of their own (XDG_RUNTIME_DIR), which a login session
# gives and a bare root shell or a build machine does not: without one every harness says so
# on standard error. A private one, removed at the end, also keeps the real session's apart.
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
log=""
finish() {
    rm -rf "$runtime"
    [[ -z $log ]] || rm -f "$log"
    echo "run-bench: $((SECONDS / 60)) min $((SECONDS % 60)) s in all"
}
trap finish EXIT
if ((!floors_only)); then
    mapfile -t programs < <(find "$bench_dir" -maxdepth 1 -type f -executable -name 'bench_*' | sort)
    if ((${#programs[@]} == 0)); then
        echo "run-bench: no benchmark programs in $bench_dir" >&2
        exit 1
    fi
    for program in "${programs[@]}"; do
        echo "== $(basename "$program")"
        "$program" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true "$@"
        took
    done
fi

if ((extra_args == 0)) && [[ -x $bench_dir/startup_probe ]]; then
    app=$build_dir/app/marovel
    log=$(mktemp)
    echo "== keystroke, CPU time (7 rounds of 100 keys into each program)"
    bash "$here/measure-keystroke.sh" "$app" "$bench_dir/bare_line_edit" 7 100 | tee -a "$log"
    took
    echo "== keystroke, instructions (one round under valgrind's callgrind, about two minutes)"
    MEASURE_TOOL=callgrind bash "$here/measure-keystroke.sh" "$app" "$bench_dir/bare_line_edit" 1 100 |
        tee -a "$log"
    took
    echo "== start-up and peak memory (20 runs of each program)"
    bash "$here/measure-startup.sh" "$build_dir" 20 | tee -a "$log"
    took
    echo "== idle, 10 s each"
    bash "$here/measure-idle.sh" "$app" 10
    bash "$here/measure-idle.sh" "$bench_dir/bare_window" 10 '^bare_window$'
    took

    echo "== against the floors (goals: keystroke 1.5, start-up 1.3, peak memory 1.3)"
    awk '/^per keystroke/ {
             unit = /instructions/ ? "instructions" : "CPU time"
             printf "keystroke, %s: ratio %s\n", unit, $NF }
         /^ratio C \/ [AB]/ {
             floor = $4 == "A" ? "bare window" : "same captions"
             sub(/,/, "", $9)
             printf "start-up against the %s: ratio %s\n", floor, $9
             peak[floor] = $12 }
         END {
             for (i = 1; i <= 2; ++i) {
                 f = i == 1 ? "bare window" : "same captions"
                 if (f in peak) printf "peak memory against the %s: ratio %s\n", f, peak[f]
             } }' "$log"
fi
