#!/usr/bin/env bash
# The program's own start: wall and processor time from the exec of the real
# program (bin/orvalon3 of the build folder) to the first frame the window
# shows with a drawn sky (at least 200 pixels brighter than black, counted by
# the swap-counting library of tools/bench_peer_swaps.c), under a display of
# its own of 1280x800 with Mesa's software renderer, the window set to
# 1280x800 as soon as it shows (as tools/bench_peer.sh does). The runs start on a copy
# of the given home, prepared by ./run.sh and started once (its settings are
# those of a user after the first start); one unmeasured run first warms the
# disk caches. The processor time is that of all the program's threads when
# the frame is seen (read within 10 ms of it). Prints each run and the
# medians, with the machine's load. Not a test.
# Usage: tools/bench_start.sh <build folder> <prepared home> [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?usage: tools/bench_start.sh <build folder> <prepared home> [runs]}"
home="${2:?usage: tools/bench_start.sh <build folder> <prepared home> [runs]}"
runs="${3:-5}"
program="$build/bin/orvalon3"
source "$root/tools/bench_checks.sh"
bench_need_program bench_start "$program"
[ -f "$home/Orvalon3/orvalon3.ini" ] || { echo "bench_start: $home has no settings of a first start" >&2; exit 1; }
bench_need_tools bench_start Xvfb xdotool bc

source "$root/tools/bench_display.sh"

cp -a "$home" "$work/home"
hz=$(getconf CLK_TCK)
for r in $(seq 0 "$runs"); do
  file="$work/swaps.$r"
  start=$(date +%s%N)
  HOME="$work/home" TZ="${TZ:-America/New_York}" BENCH_SWAPS_FILE="$file" LD_PRELOAD="$swaps" \
    "$program" >"$work/run.$r.log" 2>&1 &
  pid=$!
  first=0
  ticks=0
  window=""
  for _ in $(seq 2400); do
    if [ -z "$window" ]; then
      window=$(bench_largest_window "$pid")
      [ -n "$window" ] && xdotool windowmove "$window" 0 0 windowsize "$window" 1280 800 >/dev/null 2>&1 || true
    fi
    first=$(awk '{print $2}' "$file" 2>/dev/null || echo 0)
    if [ "${first:-0}" != 0 ]; then
      ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
      break
    fi
    kill -0 "$pid" 2>/dev/null || { echo "bench_start: the program ended before a frame; its output:" >&2; cat "$work/run.$r.log" >&2; exit 1; }
    sleep 0.01
  done
  bench_stop
  [ "${first:-0}" != 0 ] || { echo "bench_start: no drawn frame within 24 s" >&2; exit 1; }
  seconds=$(echo "scale=3; ($first - $start) / 1000000000" | bc)
  cpu=$(echo "scale=2; $ticks / $hz" | bc)
  if [ "$r" = 0 ]; then
    echo "unmeasured first run: $seconds s, $cpu processor s"
  else
    echo "run $r: $seconds s, $cpu processor s (load $(cut -d' ' -f1 /proc/loadavg))"
    echo "$seconds" >>"$work/walls"
    echo "$cpu" >>"$work/cpus"
  fi
done
echo "median of $runs starts, exec to the first drawn sky: $(bench_median <"$work/walls") s wall, $(bench_median <"$work/cpus") processor s (load $(cut -d' ' -f1-3 /proc/loadavg))"
