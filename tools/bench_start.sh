#!/usr/bin/env bash
# The program's own start, A/B: wall and processor time from the exec of the
# real program (bin/orvalon3 of each build folder given, the builds started in
# turn within each run) to its first sky, under a display of its own of
# 1280x800 with Mesa's software renderer (BENCH_SCREEN=WxH for another size),
# the window set to the display's size as soon as it shows (as
# tools/bench_peer.sh does). Each run starts each build twice:
# a first start on a fresh copy of the data directory the given home holds
# (prepared by ./run.sh: bench_prepared_home, no settings), then a second
# start on the home the first start left. Two figures per start, from the
# swap-counting library of tools/bench_peer_swaps.c: the first drawn frame
# (at least 200 pixels brighter than black) and the first sky, the first frame
# from which the main window shows one picture for 5 s (as tools/bench_peer.sh
# counts it). The processor time is that of all the program's threads when the
# first frame is seen (read within 10 ms of it). One unmeasured start of each
# build first warms the disk caches. Prints each start and the medians per
# build and kind of start, with the machine's load, and the first frame of a
# bare Qt 6 GL window (tools/bench_bare_window of the first build folder that
# has one) started once in each run. Not a test.
# Usage: tools/bench_start.sh <build folder>[,<build folder>...] <home holding a prepared Orvalon3> [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage="usage: tools/bench_start.sh <build folder>[,<build folder>...] <home holding a prepared Orvalon3> [runs]"
builds="${1:?$usage}"
home="${2:?$usage}"
runs="${3:-6}"
IFS=, read -r -a folders <<<"$builds"
source "$root/tools/bench_checks.sh"
for folder in "${folders[@]}"; do bench_need_program bench_start "$folder/bin/orvalon3"; done
bench_need_tools bench_start Xvfb xdotool xwininfo bc

source "$root/tools/bench_display.sh"

screen="${BENCH_SCREEN:-1280x800}"
[[ "$screen" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "bench_start: BENCH_SCREEN takes WxH, as 1920x1080" >&2; exit 1; }
hz=$(getconf CLK_TCK)
settled_for=5000000000
settled_since() { awk -v w="$(printf '0x%x' "$(bench_frames_window "$2" "$1")")" '$1 == w {print $3}' "$1" 2>/dev/null | tail -1 | grep . || echo 0; }

# start <build index> <home> <label>: one start, its figures appended to $work/<index>.<label>.
start() {
  local b="$1" target="$2" label="$3" program="${folders[$1]}/bin/orvalon3"
  local file="$work/swaps" windows="$work/windows" begin first=0 ticks=0 window="" found since settled=0
  rm -f "$file" "$windows"
  begin=$(date +%s%N)
  HOME="$target" TZ="${TZ:-America/New_York}" BENCH_SWAPS_FILE="$file" BENCH_SWAPS_WINDOWS_FILE="$windows" \
    LD_PRELOAD="$swaps" "$program" >"$work/run.log" 2>&1 &
  pid=$!
  for _ in $(seq 3000); do
    kill -0 "$pid" 2>/dev/null || { echo "bench_start: the program ended before its first sky; its output:" >&2; cat "$work/run.log" >&2; exit 1; }
    # Chosen again until the sky is seen: a splash may be the largest for a while.
    found=$(bench_main_window_now "$pid")
    if [ -n "$found" ] && [ "$found" != "$window" ]; then
      window=$found
      xdotool windowmove "$window" 0 0 windowsize "$window" "${screen%x*}" "${screen#*x}" >/dev/null 2>&1 || true
    fi
    if [ "$first" = 0 ]; then
      first=$(awk '{print $2}' "$file" 2>/dev/null || echo 0)
      first=${first:-0}
      [ "$first" = 0 ] || ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    fi
    if [ "$first" != 0 ] && [ -n "$window" ]; then
      since=$(settled_since "$windows" "$window")
      if [ "$since" != 0 ] && [ $(( $(date +%s%N) - since )) -ge "$settled_for" ]; then
        settled=$since
        break
      fi
    fi
    sleep 0.01
  done
  bench_stop
  [ "$settled" != 0 ] || { echo "bench_start: no first sky within 30 s" >&2; exit 1; }
  local drawn sky cpu
  drawn=$(echo "scale=3; ($first - $begin) / 1000000000" | bc)
  sky=$(echo "scale=3; ($settled - $begin) / 1000000000" | bc)
  cpu=$(echo "scale=2; $ticks / $hz" | bc)
  echo "${folders[$b]} $label: first drawn frame $drawn s ($cpu processor s), first sky $sky s (load $(cut -d' ' -f1 /proc/loadavg))"
  [ "$label" = warm ] || echo "$drawn $cpu $sky" >>"$work/$b.$label"
}

# The largest visible window titled with the program's name, at least 400x400, or nothing yet.
bench_main_window_now() {
  local w s area best=0 chosen=""
  for w in $(xdotool search --onlyvisible --pid "$1" --name '^orvalon3$' 2>/dev/null || true); do
    s=$(bench_window_size "$w")
    [ "$s" = closed ] && continue
    area=$(( ${s%x*} * ${s#*x} ))
    if [ "$area" -gt "$best" ]; then best=$area; chosen=$w; fi
  done
  [ "$best" -ge 160000 ] && echo "$chosen" || true
}

# The bare Qt 6 GL window of the first build folder that has one, started once in each run.
bare=""
for folder in "${folders[@]}"; do
  for candidate in "$folder/tools/bench_bare_window/bench_bare_window"; do
    [ -n "$bare" ] || [ ! -x "$candidate" ] || bare=$candidate
  done
done
[ -n "$bare" ] || echo "bench_start: no tools/bench_bare_window/bench_bare_window in the build folders: its first frame is left out" >&2
for b in "${!folders[@]}"; do
  rm -rf "$work/home"
  bench_prepared_home "$home/Orvalon3" "$work/home"
  start "$b" "$work/home" warm
done
for r in $(seq "$runs"); do
  [ -z "$bare" ] || bench_bare_first_frame "$bare" "$screen" "$work/bare" bench_start
  for b in "${!folders[@]}"; do
    rm -rf "$work/home"
    bench_prepared_home "$home/Orvalon3" "$work/home"
    start "$b" "$work/home" first
    start "$b" "$work/home" second
  done
done
rm -rf "$work/home"
echo "medians of $runs runs at $screen (load $(cut -d' ' -f1-3 /proc/loadavg)):"
for b in "${!folders[@]}"; do
  for label in first second; do
    column() { awk -v c="$1" '{print $c}' "$work/$b.$label" | bench_median; }
    echo "  ${folders[$b]} $label start: first drawn frame $(column 1) s ($(column 2) processor s), first sky $(column 3) s"
  done
done
[ ! -s "$work/bare" ] || echo "  a bare Qt 6 GL window ($bare) at $screen: exec to first frame $(bench_median <"$work/bare") s"
