#!/usr/bin/env bash
# The newcomer's second start: wall time from typing ./run.sh (with everything
# already installed, built and prepared by an earlier ./run.sh in that home) to
# the first frame the window shows with a drawn sky (at least 200 pixels
# brighter than black, counted by the swap-counting library of
# tools/bench_peer_swaps.c), under a display of its own with Mesa's software
# renderer. The home given must have been prepared by ./run.sh before; its
# settings are those of a user after the first start. Prints each run and the
# median. Not a test.
# Usage: tools/bench_second_run.sh <prepared home> [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
home="${1:?usage: tools/bench_second_run.sh <prepared home> [runs]}"
runs="${2:-5}"
[ -f "$home/Orvalon3/.prepared" ] || { echo "bench_second_run: $home was not prepared by ./run.sh" >&2; exit 1; }
source "$root/tools/bench_checks.sh"
bench_need_tools bench_second_run Xvfb

source "$root/tools/bench_display.sh"

# One unmeasured run first, so that the disk caches are those of a user who ran it before.
for r in $(seq 0 "$runs"); do
  file="$work/swaps.$r"
  start=$(date +%s%N)
  HOME="$home" BENCH_SWAPS_FILE="$file" LD_PRELOAD="$swaps" "$root/run.sh" >"$work/run.$r.log" 2>&1 &
  pid=$!
  first=$(bench_first_frame "$file" 24 bench_second_run "$work/run.$r.log")
  bench_stop
  [ "$first" != 0 ] || { echo "bench_second_run: no drawn frame within 24 s" >&2; exit 1; }
  seconds=$(echo "scale=3; ($first - $start) / 1000000000" | bc)
  if [ "$r" = 0 ]; then
    echo "unmeasured first run: $seconds s"
  else
    echo "run $r: $seconds s"
    echo "$seconds" >>"$work/figures"
  fi
done
echo "median of $runs second runs, ./run.sh to the first drawn frame: $(bench_median <"$work/figures") s (load $(cut -d' ' -f1-3 /proc/loadavg))"
