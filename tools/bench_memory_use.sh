#!/usr/bin/env bash
# Memory over a long use of the program, as a user gets it: the real program (bin/orvalon3 of the
# build folder) on a fresh copy of a home prepared by ./run.sh (its settings are those a first start
# wrote), under a 1280x800 display of its own with openbox and Mesa's software renderer, the home
# box closed with its close picture, its main window (the largest, not the splash) read with xwininfo
# at the start and at the end. Then, round after round until the time is up, what a user does: drags
# of the sky, wheel zooms, the arrow and zoom keys, time run faster and back to now, the find box (a
# name typed, Return, Escape), the configuration hub (C, Escape), and every fifth round the 3D view
# and back. The first round does every one of these, the 3D view too, so that what is loaded once
# (the 3D view's pictures, the boxes' first showing) is already in the level after the first minute:
# the difference told at the end is growth with time, not the first use of a view. The resident
# memory (VmRSS) is printed after each round; at the end, the level after the first minute, the last
# one and their difference.
# Not a test.
# Usage: tools/bench_memory_use.sh <prepared home> [build folder] [minutes]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
home="${1:?usage: tools/bench_memory_use.sh <prepared home> [build folder] [minutes]}"
build="${2:-$root/build}"
minutes="${3:-60}"
program="$build/bin/orvalon3"
source "$root/tools/bench_checks.sh"
bench_need_program bench_memory_use "$program"
[ -f "$home/Orvalon3/.prepared" ] || { echo "bench_memory_use: $home was not prepared by ./run.sh" >&2; exit 1; }
bench_need_tools bench_memory_use Xvfb xdotool xwininfo openbox xprop

source "$root/tools/bench_display.sh"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true; cleanup' EXIT

resident() { awk '/^VmRSS:/ {print int($2 / 1024)}' "/proc/$pid/status"; }
alive() { kill -0 "$pid" 2>/dev/null || { echo "bench_memory_use: the program ended; its output:" >&2; tail -20 "$work/run.log" >&2; exit 1; }; }

cp -a "$home" "$work/home"
HOME="$work/home" "$program" >"$work/run.log" 2>&1 &
pid=$!
start=$(date +%s)
shown=""
for _ in $(seq 600); do
  shown=$(xdotool search --onlyvisible --pid "$pid" --name '^orvalon3$' 2>/dev/null | head -1 || true)
  [ -n "$shown" ] && break
  alive
  sleep 0.1
done
[ -n "$shown" ] || { echo "bench_memory_use: the program shows no window within 60 s" >&2; exit 1; }
sleep 10
# A question the start may ask on a slow display is answered No; the home box is closed with its
# close picture (top right corner).
for w in $(xdotool search --onlyvisible --pid "$pid" --name '^Orvalon 3$' 2>/dev/null || true); do
  xdotool windowactivate --sync "$w" key n 2>/dev/null || true
done
for w in $(xdotool search --onlyvisible --pid "$pid" --name '^Presentation$' 2>/dev/null || true); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool mousemove $(( X + WIDTH - 20 )) $(( Y + 14 )) click 1
done
sleep 2
# The main window: the largest visible one that is not the splash (the first window shown).
main=""
for _ in $(seq 300); do
  main=$(bench_largest_window "$pid")
  [ -n "$main" ] && ! xprop -id "$main" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_SPLASH && break
  main=""
  alive
  sleep 0.1
done
[ -n "$main" ] || { echo "bench_memory_use: no main window within 30 s of the home box" >&2; exit 1; }
echo "window $(bench_window_size "$main"), program started, resident $(resident) MiB"

drag() {
  local i x
  for i in 1 2 3; do
    xdotool mousemove 300 400 mousedown 1
    for x in 350 400 450 500 550 600; do xdotool mousemove "$x" 420; sleep 0.05; done
    xdotool mouseup 1
    sleep 0.3
  done
}
zoom() {
  local i
  xdotool mousemove 640 400
  for i in $(seq 8); do xdotool click 4; sleep 0.1; done
  sleep 1
  for i in $(seq 8); do xdotool click 5; sleep 0.1; done
}
keys() {
  local k
  for k in Right Right Left Up Down plus plus minus minus z n s; do xdotool key "$k"; sleep 0.2; done
}
faster_then_now() {
  local i
  for i in 1 2 3 4; do xdotool key p; sleep 0.3; done
  sleep 2
  xdotool key r
  sleep 0.5
}
find_box() {
  xdotool key f; sleep 1.5
  xdotool type --delay 50 Jupiter; sleep 0.5
  xdotool key Return; sleep 2
  xdotool key Escape; sleep 0.5
  xdotool key Escape
}
hub() { xdotool key c; sleep 2; xdotool key Escape; sleep 1; }
# The mode icon: the 11th of the left bar.
mode_there_and_back() {
  xdotool mousemove 19 567 click 1; sleep 6
  drag
  xdotool mousemove 19 567 click 1; sleep 6
}

first_minute=""
round=0
while [ $(( $(date +%s) - start )) -lt $(( minutes * 60 )) ]; do
  round=$(( round + 1 ))
  xdotool windowactivate "$main" 2>/dev/null || true
  drag; zoom; keys; faster_then_now; find_box; hub
  if [ "$round" -eq 1 ] || [ $(( round % 5 )) -eq 0 ]; then mode_there_and_back; fi
  xdotool key Escape
  alive
  elapsed=$(( $(date +%s) - start ))
  now=$(resident)
  [ -z "$first_minute" ] && [ "$elapsed" -ge 60 ] && first_minute=$now
  echo "round $round at $(( elapsed / 60 )) min $(( elapsed % 60 )) s: resident $now MiB"
done
last=$(resident)
echo "window at the end: $(bench_window_size "$main")"
echo "after the first minute: ${first_minute:-$last} MiB; after $minutes min: $last MiB; growth $(( last - ${first_minute:-$last} )) MiB"
bench_stop
