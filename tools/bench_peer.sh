#!/usr/bin/env bash
# Side by side: the real program (bin/orvalon3 of the build folder, on a fresh
# home whose data directory links the full prepared one, with the settings a
# user has after the first start) and the peer planetarium, Debian's
# stellarium package (installed here with apt-get when missing, for this
# benchmark only, and run as a black box), under one Xvfb display of 1280x800
# with Mesa's software renderer (llvmpipe), in interleaved runs. Each program
# is started once unmeasured first (its own first start: settings written,
# disk caches warm). The frames of both are counted the same way, by a small
# library loaded with LD_PRELOAD that counts the buffer swaps of GLX
# (tools/bench_peer_swaps.c). Per run, each window set to 1280x800:
# - start to first frame: wall time from the process start to the first frame
#   shown with a drawn picture (at least 200 pixels brighter than black);
# - idle: 30 s with nothing moving, 10 s after that frame: cores (processor
#   seconds of all threads / wall seconds) and frames per second;
# - dragged: 10 s of the left button held and moved 4 pixels every 20 ms, back
#   and forth across the window centre: cores and frames per second;
# - processor time per frame while dragged, all threads;
# - peak memory (VmHWM) at the end of the run.
# The window measured is the largest of each process (the splash and the boxes
# are smaller), moved to the corner and sized 1280x800; xwininfo reads its size
# before the idle interval and after the drag, and a run whose window is not
# 1280x800 at both is reported and not counted.
# Prints the medians of the runs with the ratios Orvalon3 / peer. Not a test.
# With --ours-only the peer is neither installed nor started, and the table
# holds Orvalon3's figures alone.
# Usage: tools/bench_peer.sh [--ours-only] [build folder] [prepared data directory] [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ours_only=0
if [ "${1:-}" = "--ours-only" ]; then
  ours_only=1
  shift
fi
build="${1:-$root/build}"
data="${2:-$HOME/Orvalon3}"
runs="${3:-3}"
program="$build/bin/orvalon3"
source "$root/tools/bench_checks.sh"
bench_need_program bench_peer "$program"
[ -d "$data/cat/BSC5" ] || { echo "bench_peer: no prepared data directory at $data (run ./run.sh)" >&2; exit 1; }
need=()
[ "$ours_only" = 1 ] || command -v stellarium >/dev/null || need+=(stellarium)
command -v xdotool >/dev/null || need+=(xdotool)
command -v bc >/dev/null || need+=(bc)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xwininfo >/dev/null || need+=(x11-utils)
if [ ${#need[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

source "$root/tools/bench_display.sh"

# Homes: ours links the prepared read-only folders, the peer's is empty; the unmeasured first start
# of each writes its settings, which the measured runs then read.
ours="$work/orvalon3-home"
mkdir -p "$ours/Orvalon3/crash" "$ours/Orvalon3/cache" "$work/peer-home"
for folder in cat data textures fonts; do ln -s "$data/$folder" "$ours/Orvalon3/$folder"; done
cp "$data/cache/indice.dat" "$ours/Orvalon3/cache/" 2>/dev/null || true
echo never > "$ours/Orvalon3/crash/consent.txt"

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
frames_of() { awk '{print $1}' "$1" 2>/dev/null || echo 0; }

# One drag: the left button held in the sky left of the window's centre (our home box, open at each
# start as a first start leaves it, covers the centre; the pressed button keeps the pointer on the
# window it was pressed in), moved 4 pixels every 20 ms, 125 steps one way and 125 back (10 s), in
# one xdotool process.
drag_commands=(mousemove 160 560 mousedown 1)
for step in $(seq 250); do
  dx=4; [ "$step" -gt 125 ] && dx=-4
  drag_commands+=(sleep 0.02 mousemove_relative -- "$dx" 0)
done
drag_commands+=(mouseup 1)

# run <name> <home> <measure: 0 first start, 1 measured> <command...>
run() {
  local name="$1" home="$2" measure="$3"
  shift 3
  local file="$work/$name.swaps" start window first t0 t1 f0 f1 w0 w1 peak size_before size_after
  rm -f "$file"
  start=$(date +%s%N)
  HOME="$home" BENCH_SWAPS_FILE="$file" LD_PRELOAD="$swaps" "$@" >"$work/$name.log" 2>&1 &
  pid=$!
  first=0
  for _ in $(seq 1800); do
    first=$(awk '{print $2}' "$file" 2>/dev/null || echo 0)
    [ "${first:-0}" != 0 ] && break
    sleep 0.1
  done
  # The main window: the largest once the first frame is shown (the splash may still be up).
  window=""
  for _ in $(seq 600); do
    window=$(bench_largest_window "$pid")
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "bench_peer: $name shows no window" >&2; kill -9 "$pid"; wait "$pid" 2>/dev/null || true; pid=""; return 1; }
  if [ "$measure" = 1 ]; then
    sleep 5
    # The splash closes within these seconds: the largest window is chosen again.
    window=$(bench_largest_window "$pid")
    bench_fit_window "$window" || true
    sleep 5
    size_before=$(bench_window_size "$window")
    t0=$(cpu_ticks "$pid"); f0=$(frames_of "$file"); w0=$(date +%s%N)
    sleep 30
    t1=$(cpu_ticks "$pid"); f1=$(frames_of "$file"); w1=$(date +%s%N)
    local idle_cores idle_fps drag_cores drag_fps per_frame
    idle_cores=$(echo "scale=4; ($t1 - $t0) / $hz / (($w1 - $w0) / 1000000000)" | bc)
    idle_fps=$(echo "scale=2; ($f1 - $f0) / (($w1 - $w0) / 1000000000)" | bc)
    xdotool windowactivate "$window" >/dev/null 2>&1 || true
    t0=$(cpu_ticks "$pid"); f0=$(frames_of "$file"); w0=$(date +%s%N)
    xdotool "${drag_commands[@]}"
    t1=$(cpu_ticks "$pid"); f1=$(frames_of "$file"); w1=$(date +%s%N)
    drag_cores=$(echo "scale=4; ($t1 - $t0) / $hz / (($w1 - $w0) / 1000000000)" | bc)
    drag_fps=$(echo "scale=2; ($f1 - $f0) / (($w1 - $w0) / 1000000000)" | bc)
    per_frame=$(echo "scale=2; if ($f1 > $f0) ($t1 - $t0) * 1000 / $hz / ($f1 - $f0) else 0" | bc)
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    size_after=$(bench_window_size "$window")
    local figures
    figures="$(echo "scale=3; ($first - $start) / 1000000000" | bc) $idle_cores $idle_fps $drag_cores $drag_fps $per_frame $(( peak / 1024 ))"
    if [ "$size_before" = 1280x800 ] && [ "$size_after" = 1280x800 ]; then
      echo "$figures" >>"$work/$name.figures"
      echo "bench_peer: $name run, window $size_before before and $size_after after: $figures" >&2
    else
      echo "bench_peer: $name run not counted, window $size_before before and $size_after after: $figures" >&2
    fi
  fi
  bench_stop
}

ours_run() { run orvalon3 "$ours" "$1" "$program"; }
peer_run() { run peer "$work/peer-home" "$1" stellarium; }

ours_run 0
[ "$ours_only" = 1 ] || peer_run 0
for r in $(seq "$runs"); do
  if [ "$ours_only" = 1 ]; then ours_run 1
  elif [ $(( r % 2 )) = 1 ]; then ours_run 1; peer_run 1; else peer_run 1; ours_run 1; fi
done
[ -s "$work/orvalon3.figures" ] || { echo "bench_peer: no run of Orvalon3 counted" >&2; exit 1; }

# Median of column c of a figures file.
median() { awk -v c="$2" '{print $c}' "$1" | bench_median; }
ratio() { echo "scale=2; if ($2 > 0) $1 / $2 else 0" | bc; }
row() {
  local label="$1" c="$2" unit="$3" a b
  a=$(median "$work/orvalon3.figures" "$c")
  if [ "$ours_only" = 1 ]; then
    printf '| %s | %s %s |\n' "$label" "$a" "$unit"
    return
  fi
  b=$(median "$work/peer.figures" "$c")
  printf '| %s | %s %s | %s %s | %s |\n' "$label" "$a" "$unit" "$b" "$unit" "$(ratio "$a" "$b")"
}
counted="$(wc -l <"$work/orvalon3.figures") counted"
echo
if [ "$ours_only" = 1 ]; then
  echo "Orvalon3 $(git -C "$root" rev-parse --short HEAD 2>/dev/null || true) alone, $runs runs ($counted), 1280x800, llvmpipe, load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
  echo
  echo "| figure (median) | Orvalon3 |"
  echo "|---|---|"
else
  echo "Orvalon3 $(git -C "$root" rev-parse --short HEAD 2>/dev/null || true) and $(dpkg-query -W -f '${Package} ${Version}' stellarium), $runs interleaved runs (Orvalon3 $counted, peer $(wc -l <"$work/peer.figures" 2>/dev/null || echo 0) counted), 1280x800, llvmpipe, load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
  echo
  echo "| figure (median) | Orvalon3 | peer | ratio |"
  echo "|---|---|---|---|"
fi
row "start to first frame, wall" 1 s
row "idle, nothing moving, 30 s: cores" 2 cores
row "idle, nothing moving, 30 s: frames/s" 3 ""
row "view dragged for 10 s: cores" 4 cores
row "view dragged for 10 s: frames/s" 5 ""
row "CPU per frame while dragged, all threads" 6 ms
row "peak memory" 7 MiB
