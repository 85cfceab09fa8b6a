#!/usr/bin/env bash
# Side by side: the real program (bin/orvalon3 of the build folder, on a fresh
# home whose data directory links the full prepared one, with the settings a
# user has after the first start) and the peer planetarium, Debian's
# stellarium package (installed here with apt-get when missing, for this
# benchmark only, and run as a black box), under one Xvfb display of 1280x800
# with Mesa's software renderer (llvmpipe), in interleaved runs. Each program
# is started once unmeasured first (disk caches warm). The frames of both are
# counted the same way, by a small library loaded with LD_PRELOAD that counts
# the buffer swaps of GLX per window (tools/bench_peer_swaps.c): only the main
# window's frames are counted. Each run starts each program twice, each window
# set to 1280x800:
# - first start, on a fresh home: wall time from the process start to the
#   first frame, the first of the frames from which the main window shows a
#   sky (at night at least 30 stars away from its edges, by day a lit sky) in
#   every frame for 2 s (icon bars alone do not count);
# - second start, on the home the first start left (its settings written):
#   the same first frame, then our home box is closed as a user does (Escape
#   in it), and:
# - idle: 30 s with nothing moving, 5 s after the box is closed: cores
#   (processor seconds of all threads / wall seconds) and frames per second;
# - dragged: 10 s of the left button held in the sky above the centre and
#   moved 4 pixels every 20 ms, back and forth: cores and frames per second;
# - processor time per frame while dragged, all threads;
# - peak memory (VmHWM) at the end of the run.
# Our main window is the largest titled with the program's name, the peer's its
# largest, moved to the corner and sized 1280x800; xwininfo reads its size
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

# Homes: ours links the prepared read-only folders, the peer's is empty. Each run starts each program
# twice: a first start on a fresh copy of its home (the settings written then), and a second start on
# what the first left, which is measured in full.
ours_template="$work/orvalon3-template"
mkdir -p "$ours_template/Orvalon3/crash" "$ours_template/Orvalon3/cache"
for folder in cat data textures fonts; do ln -s "$data/$folder" "$ours_template/Orvalon3/$folder"; done
cp "$data/cache/indice.dat" "$ours_template/Orvalon3/cache/" 2>/dev/null || true
echo never > "$ours_template/Orvalon3/crash/consent.txt"
peer_template="$work/peer-template"
mkdir -p "$peer_template"

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Frames a window (X id) has shown so far, and the start of its current run of frames showing a sky
# (tools/bench_peer_swaps.c), from the per-window file.
window_frames() { awk -v w="$(printf '0x%x' "$2")" '$1 == w {print $2}' "$1" 2>/dev/null | tail -1 | grep . || echo 0; }
sky_since() { awk -v w="$(printf '0x%x' "$2")" '$1 == w {print $3}' "$1" 2>/dev/null | tail -1 | grep . || echo 0; }

# The main window of a process: ours is the largest visible window titled with the program's name
# (its home box and status line are others); the peer's is its largest.
main_window() {
  if [ "$2" = orvalon3 ]; then
    local w s area best=0 chosen=""
    for w in $(xdotool search --onlyvisible --pid "$1" --name '^orvalon3$' 2>/dev/null || true); do
      s=$(bench_window_size "$w")
      [ "$s" = closed ] && continue
      area=$(( ${s%x*} * ${s#*x} ))
      if [ "$area" -gt "$best" ]; then best=$area; chosen=$w; fi
    done
    [ "$best" -ge 160000 ] && echo "$chosen"
  else
    bench_largest_window "$1"
  fi
}

# One drag: the left button held in the sky above the window's centre (the home box closed), moved
# 4 pixels every 20 ms, 125 steps one way and 125 back (10 s), in one xdotool process.
drag_commands=(mousemove 640 240 mousedown 1)
for step in $(seq 250); do
  dx=4; [ "$step" -gt 125 ] && dx=-4
  drag_commands+=(sleep 0.02 mousemove_relative -- "$dx" 0)
done
drag_commands+=(mouseup 1)

# run <name> <home> <measure: 0 unmeasured, 1 first start only, 2 measured in full> <command...>
# The first frame is the one from which the main window shows a sky (stars at night) in every frame
# for 2 s: its time from the process start.
run() {
  local name="$1" home="$2" measure="$3"
  shift 3
  local file="$work/$name.swaps" windows="$work/$name.windows" start window="" first=0 since t0 t1 f0 f1 w0 w1 peak size_before size_after
  rm -f "$file" "$windows"
  start=$(date +%s%N)
  HOME="$home" BENCH_SWAPS_FILE="$file" BENCH_SWAPS_WINDOWS_FILE="$windows" LD_PRELOAD="$swaps" "$@" >"$work/$name.log" 2>&1 &
  pid=$!
  for _ in $(seq 1800); do
    kill -0 "$pid" 2>/dev/null || break
    # Chosen again until it shows a sky: a splash may be the largest for a while.
    since=0
    [ -z "$window" ] || since=$(sky_since "$windows" "$window")
    if [ "$since" = 0 ]; then
      local found
      found=$(main_window "$pid" "$name" || true)
      if [ -n "$found" ] && [ "$found" != "$window" ]; then
        window=$found
        xdotool windowmove "$window" 0 0 windowsize "$window" 1280 800 >/dev/null 2>&1 || true
      fi
    fi
    if [ -n "$window" ]; then
      since=$(sky_since "$windows" "$window")
      if [ "$since" != 0 ] && [ $(( $(date +%s%N) - since )) -ge 2000000000 ]; then
        first=$since
        break
      fi
    fi
    sleep 0.1
  done
  [ "$first" != 0 ] || { echo "bench_peer: $name shows no sky that stays" >&2; bench_stop; return 0; }
  local seconds
  seconds=$(echo "scale=3; ($first - $start) / 1000000000" | bc)
  if [ "$measure" = 1 ]; then
    echo "$seconds" >>"$work/$name.first-start"
    echo "bench_peer: $name first start, first frame after $seconds s" >&2
  elif [ "$measure" = 2 ]; then
    [ "$name" != orvalon3 ] || bench_close_home_box "$pid" "$window" || echo "bench_peer: the home box did not close" >&2
    bench_fit_window "$window" || true
    sleep 5
    size_before=$(bench_window_size "$window")
    t0=$(cpu_ticks "$pid"); f0=$(window_frames "$windows" "$window"); w0=$(date +%s%N)
    sleep 30
    t1=$(cpu_ticks "$pid"); f1=$(window_frames "$windows" "$window"); w1=$(date +%s%N)
    local idle_cores idle_fps drag_cores drag_fps per_frame
    idle_cores=$(echo "scale=4; ($t1 - $t0) / $hz / (($w1 - $w0) / 1000000000)" | bc)
    idle_fps=$(echo "scale=2; ($f1 - $f0) / (($w1 - $w0) / 1000000000)" | bc)
    xdotool windowactivate "$window" >/dev/null 2>&1 || true
    t0=$(cpu_ticks "$pid"); f0=$(window_frames "$windows" "$window"); w0=$(date +%s%N)
    xdotool "${drag_commands[@]}"
    t1=$(cpu_ticks "$pid"); f1=$(window_frames "$windows" "$window"); w1=$(date +%s%N)
    drag_cores=$(echo "scale=4; ($t1 - $t0) / $hz / (($w1 - $w0) / 1000000000)" | bc)
    drag_fps=$(echo "scale=2; ($f1 - $f0) / (($w1 - $w0) / 1000000000)" | bc)
    per_frame=$(echo "scale=2; if ($f1 > $f0) ($t1 - $t0) * 1000 / $hz / ($f1 - $f0) else 0" | bc)
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    size_after=$(bench_window_size "$window")
    local figures
    figures="$seconds $idle_cores $idle_fps $drag_cores $drag_fps $per_frame $(( peak / 1024 ))"
    if [ "$size_before" = 1280x800 ] && [ "$size_after" = 1280x800 ]; then
      echo "$figures" >>"$work/$name.figures"
      echo "bench_peer: $name second start, window $size_before before and $size_after after: $figures" >&2
    else
      echo "bench_peer: $name run not counted, window $size_before before and $size_after after: $figures" >&2
    fi
  fi
  bench_stop
}

# A run of one program: a first start on a fresh home, then the second start measured in full.
program_run() {
  local name="$1" template="$2" home="$work/$1-home"
  shift 2
  rm -rf "$home"
  cp -a "$template" "$home"
  run "$name" "$home" 1 "$@"
  run "$name" "$home" 2 "$@"
}
ours_run() { program_run orvalon3 "$ours_template" "$program"; }
peer_run() { program_run peer "$peer_template" stellarium; }

# Unmeasured first: the disk caches warmed.
cp -a "$ours_template" "$work/warm-home"
run orvalon3 "$work/warm-home" 0 "$program" || true
if [ "$ours_only" != 1 ]; then
  rm -rf "$work/warm-home"
  cp -a "$peer_template" "$work/warm-home"
  run peer "$work/warm-home" 0 stellarium || true
fi
rm -rf "$work/warm-home"
for r in $(seq "$runs"); do
  if [ "$ours_only" = 1 ]; then ours_run
  elif [ $(( r % 2 )) = 1 ]; then ours_run; peer_run; else peer_run; ours_run; fi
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
first_row() {
  local a b
  a=$(bench_median <"$work/orvalon3.first-start")
  if [ "$ours_only" = 1 ]; then
    printf '| %s | %s s |\n' "first start (fresh home) to first frame, wall" "$a"
  else
    b=$(bench_median <"$work/peer.first-start")
    printf '| %s | %s s | %s s | %s |\n' "first start (fresh home) to first frame, wall" "$a" "$b" "$(ratio "$a" "$b")"
  fi
}
[ -s "$work/orvalon3.first-start" ] && first_row
row "second start to first frame, wall" 1 s
row "idle, nothing moving, 30 s: cores" 2 cores
row "idle, nothing moving, 30 s: frames/s" 3 ""
row "view dragged for 10 s: cores" 4 cores
row "view dragged for 10 s: frames/s" 5 ""
row "CPU per frame while dragged, all threads" 6 ms
row "peak memory" 7 MiB
