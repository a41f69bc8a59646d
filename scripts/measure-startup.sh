#!/usr/bin/env bash
# Start-up time (start to first paint) and peak memory of the program against two floors: a
# bare Qt window, and a window that draws the same Japanese captions in the same font
# (bench/captions_window). The three run in turn on one fresh Xvfb server. Needs the release
# build with benchmarks.
# Usage: measure-startup.sh [build dir] [runs of each]
set -euo pipefail
build=${1:-build/release} runs=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
bench=$build/bench
for f in "$bench/startup_probe" "$bench/bare_window" "$bench/captions_window" "$build/app/marovel"; do
    [[ -x $f ]] || { echo "measure-startup: no $f; build with -DMAROVEL_BUILD_BENCH=ON" >&2; exit 1; }
done
echo "machine: $(nproc) CPUs, $(lscpu | sed -n 's/^Model name: *//p'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== A bare window, B the same captions in the same font, C the program"
"$here/with-xvfb.sh" -- "$bench/startup_probe" --runs "$runs" "$bench/bare_window" \
    "$bench/captions_window" "$build/app/marovel"
