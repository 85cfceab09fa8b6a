#!/usr/bin/env bash
# Side by side: the real program (bin/orvalon3 of the build folder, on a fresh
# home holding a copy of the whole data directory ./run.sh prepared
# (tools/bench_display.sh, bench_prepared_home), with the settings a user has
# after the first start) and the peer planetarium, Debian's
# stellarium package (installed here with apt-get when missing, for this
# benchmark only, and run as a black box), under one Xvfb display with Mesa's
# software renderer (llvmpipe), in interleaved runs, at each window size asked
# (--size WxH, more than one may be given; 1280x800 when none is). Each
# program is started once unmeasured first (disk caches warm). The frames of
# both are counted the same way, by a small library loaded with LD_PRELOAD
# that counts the buffer swaps of GLX per window (tools/bench_peer_swaps.c):
# only the main window's frames are counted. Each run starts each program
# twice, its main window moved to the corner and sized WxH:
# - first start, on a fresh home: wall time from the process start to the
#   first sky, the first frame from which the main window shows the finished
#   sky for 5 s: every frame the same picture away from its edges (the same
#   brightness in each block, the same number of points of light), so that a
#   sky still filling in (stars, landscape, planets as their data come) does
#   not count, by day, at twilight and at night alike (icon bars alone do not
#   count either);
# - second start, on the home the first start left (its settings written):
#   the same first sky, then our home box is closed as a user does (Escape
#   in it), and:
# - idle: 30 s with nothing moving, 5 s after the box is closed: cores
#   (processor seconds of all threads / wall seconds) and frames per second;
# - dragged: 10 s of the left button held in the sky above the window's centre
#   and moved 4 pixels every 20 ms, back and forth twice: processor seconds,
#   cores and frames per second;
# - processor time per frame while dragged, all threads;
# - peak memory (VmHWM) 30 s after the process start and at the end of the run.
# Our main window is the largest titled with the program's name, the peer's its
# largest; xwininfo reads its size at the first sky, before the idle interval
# and after the drag, and a start whose window is not WxH at each is reported
# and not counted.
# Prints, per size, the medians of the runs with the ratios Orvalon3 / peer,
# the first frame of a bare Qt 6 GL window started at the head of each run
# (tools/bench_bare_window, when built), and the machine's load (uptime)
# before and after. Not a test.
# With --ours-only the peer is neither installed nor started, and the table
# holds Orvalon3's figures alone.
# The display (BENCH_DISPLAY, or the one started, BENCH_SCREEN) must hold the
# largest size asked.
# Usage: tools/bench_peer.sh [--ours-only] [--size WxH]... [build folder] [prepared data directory] [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ours_only=0
sizes=()
while [ $# -gt 0 ]; do
  case "$1" in
    --ours-only) ours_only=1; shift ;;
    --size)
      [[ "${2:-}" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "bench_peer: --size takes WxH, as 1920x1080" >&2; exit 1; }
      sizes+=("$2"); shift 2 ;;
    *) break ;;
  esac
done
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x800)
build="${1:-$root/build}"
data="${2:-$HOME/Orvalon3}"
runs="${3:-3}"
program="$build/bin/orvalon3"
source "$root/tools/bench_checks.sh"
bench_need_program bench_peer "$program"
[ -f "$data/.prepared" ] || { echo "bench_peer: no data directory prepared by ./run.sh at $data" >&2; exit 1; }
need=()
[ "$ours_only" = 1 ] || command -v stellarium >/dev/null || need+=(stellarium)
command -v xdotool >/dev/null || need+=(xdotool)
command -v bc >/dev/null || need+=(bc)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xwininfo >/dev/null || need+=(x11-utils)
if [ ${#need[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

# The screen started holds the largest width and the largest height asked.
widest=0
tallest=0
for size in "${sizes[@]}"; do
  [ "${size%x*}" -le "$widest" ] || widest=${size%x*}
  [ "${size#*x}" -le "$tallest" ] || tallest=${size#*x}
done
BENCH_SCREEN="${BENCH_SCREEN:-${widest}x${tallest}}"
source "$root/tools/bench_display.sh"
screen=$(xwininfo -root | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}')
if [ "${screen%x*}" -lt "$widest" ] || [ "${screen#*x}" -lt "$tallest" ]; then
  echo "bench_peer: the display $DISPLAY is $screen, smaller than ${widest}x${tallest}" >&2
  exit 1
fi
load_before=$(uptime)

# Homes: ours holds what ./run.sh prepared, the peer's is empty. Each run starts each program twice: a
# first start on a fresh copy of its home (the settings written then), and a second start on what the
# first left, which is measured in full.
ours_template="$work/orvalon3-template"
bench_prepared_home "$data" "$ours_template"
peer_template="$work/peer-template"
mkdir -p "$peer_template"

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_mib() { awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$1/status"; }
# Frames a window (X id) has shown so far, and the start of its current run of frames showing one
# picture (tools/bench_peer_swaps.c), from the per-window file.
# The figures are those of the window the main window's frames are swapped in (bench_frames_window).
window_frames() { awk -v w="$(printf '0x%x' "$(bench_frames_window "$2" "$1")")" '$1 == w {print $2}' "$1" 2>/dev/null | tail -1 | grep . || echo 0; }
settled_since() { awk -v w="$(printf '0x%x' "$(bench_frames_window "$2" "$1")")" '$1 == w {print $3}' "$1" 2>/dev/null | tail -1 | grep . || echo 0; }
# How long the main window's picture must stay the same for the sky to count as drawn (ns).
settled_for=5000000000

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

# One drag in the window (X id) of size WxH: the left button held in the sky above its centre (the
# home box closed), moved 4 pixels every 20 ms, 125 steps one way and 125 back, twice (10 s), in one
# xdotool process.
drag() {
  local width=${2%x*} height=${2#*x} step dx commands
  commands=(mousemove --window "$1" $(( width / 2 )) $(( height * 3 / 10 )) mousedown 1)
  for step in $(seq 0 499); do
    dx=4; [ $(( step / 125 % 2 )) = 1 ] && dx=-4
    commands+=(sleep 0.02 mousemove_relative -- "$dx" 0)
  done
  commands+=(mouseup 1)
  xdotool "${commands[@]}"
}

# run <name> <home> <size WxH> <measure: 0 unmeasured, 1 first start only, 2 measured in full> <command...>
# The first sky is the first frame from which the main window shows one picture for 5 s: its time
# from the process start.
run() {
  local name="$1" home="$2" size="$3" measure="$4"
  shift 4
  local file="$work/$name.swaps" windows="$work/$name.windows" figures="$work/$name-$size"
  local start window="" first=0 since t0 t1 f0 f1 w0 w1 size_first size_before size_after sampler=""
  rm -f "$file" "$windows" "$work/peak-30s"
  start=$(date +%s%N)
  HOME="$home" BENCH_SWAPS_FILE="$file" BENCH_SWAPS_WINDOWS_FILE="$windows" LD_PRELOAD="$swaps" "$@" >"$work/$name.log" 2>&1 &
  pid=$!
  if [ "$measure" = 2 ]; then
    (sleep 30; peak_mib "$pid" >"$work/peak-30s" 2>/dev/null || true) &
    sampler=$!
  fi
  for _ in $(seq 1800); do
    kill -0 "$pid" 2>/dev/null || break
    # Chosen again until its picture has stayed: a splash may be the largest for a while.
    local found
    found=$(main_window "$pid" "$name" || true)
    if [ -n "$found" ] && [ "$found" != "$window" ]; then
      window=$found
      xdotool windowmove "$window" 0 0 windowsize "$window" "${size%x*}" "${size#*x}" >/dev/null 2>&1 || true
    fi
    if [ -n "$window" ]; then
      since=$(settled_since "$windows" "$window")
      if [ "$since" != 0 ] && [ $(( $(date +%s%N) - since )) -ge "$settled_for" ]; then
        first=$since
        break
      fi
    fi
    sleep 0.1
  done
  if [ "$first" = 0 ]; then
    echo "bench_peer: $name shows no picture that stays" >&2
    [ -z "$sampler" ] || kill "$sampler" 2>/dev/null || true
    bench_stop
    return 0
  fi
  size_first=$(bench_window_size "$window")
  local seconds
  seconds=$(echo "scale=3; ($first - $start) / 1000000000" | bc)
  if [ "$measure" = 1 ]; then
    if [ "$size_first" = "$size" ]; then
      echo "$seconds" >>"$figures.first-start"
      echo "bench_peer: $name first start at $size, first sky after $seconds s" >&2
    else
      echo "bench_peer: $name first start not counted, window $size_first at the first sky: $seconds s" >&2
    fi
  elif [ "$measure" = 2 ]; then
    [ "$name" != orvalon3 ] || bench_close_home_box "$pid" "$window" || echo "bench_peer: the home box did not close" >&2
    bench_fit_window "$window" "$size" || true
    sleep 5
    size_before=$(bench_window_size "$window")
    t0=$(cpu_ticks "$pid"); f0=$(window_frames "$windows" "$window"); w0=$(date +%s%N)
    sleep 30
    t1=$(cpu_ticks "$pid"); f1=$(window_frames "$windows" "$window"); w1=$(date +%s%N)
    local idle_cores idle_fps drag_seconds drag_cores drag_fps per_frame peak_30s peak_end
    idle_cores=$(echo "scale=4; ($t1 - $t0) / $hz / (($w1 - $w0) / 1000000000)" | bc)
    idle_fps=$(echo "scale=2; ($f1 - $f0) / (($w1 - $w0) / 1000000000)" | bc)
    wait "$sampler" 2>/dev/null || true
    peak_30s=$(cat "$work/peak-30s" 2>/dev/null || true)
    peak_30s=${peak_30s:-0}
    xdotool windowactivate "$window" >/dev/null 2>&1 || true
    t0=$(cpu_ticks "$pid"); f0=$(window_frames "$windows" "$window"); w0=$(date +%s%N)
    drag "$window" "$size"
    t1=$(cpu_ticks "$pid"); f1=$(window_frames "$windows" "$window"); w1=$(date +%s%N)
    drag_seconds=$(echo "scale=2; ($t1 - $t0) / $hz" | bc)
    drag_cores=$(echo "scale=4; ($t1 - $t0) / $hz / (($w1 - $w0) / 1000000000)" | bc)
    drag_fps=$(echo "scale=2; ($f1 - $f0) / (($w1 - $w0) / 1000000000)" | bc)
    per_frame=$(echo "scale=2; if ($f1 > $f0) ($t1 - $t0) * 1000 / $hz / ($f1 - $f0) else 0" | bc)
    peak_end=$(peak_mib "$pid")
    size_after=$(bench_window_size "$window")
    local line="$seconds $idle_cores $idle_fps $drag_seconds $drag_cores $drag_fps $per_frame $peak_30s $peak_end"
    if [ "$size_first" = "$size" ] && [ "$size_before" = "$size" ] && [ "$size_after" = "$size" ]; then
      echo "$line" >>"$figures.figures"
      echo "bench_peer: $name second start at $size: $line" >&2
    else
      echo "bench_peer: $name second start not counted, window $size_first at the first sky, $size_before before and $size_after after: $line" >&2
    fi
  fi
  bench_stop
}

# A run of one program at one size: a first start on a fresh home, then the second start measured in
# full.
program_run() {
  local name="$1" template="$2" size="$3" home="$work/$1-home"
  shift 3
  rm -rf "$home"
  cp -a "$template" "$home"
  run "$name" "$home" "$size" 1 "$@"
  run "$name" "$home" "$size" 2 "$@"
}
ours_run() { program_run orvalon3 "$ours_template" "$1" "$program"; }
peer_run() { program_run peer "$peer_template" "$1" stellarium; }

# bare_run <size WxH>: a bare Qt 6 GL window (tools/bench_bare_window) started once: the wall time
# from its exec to its first frame, kept when it showed one.
bare="$build/tools/bench_bare_window/bench_bare_window"
[ -x "$bare" ] || { echo "bench_peer: no $bare (build the target bench_bare_window): its first frame is left out" >&2; bare=""; }
bare_run() {
  [ -n "$bare" ] || return 0
  bench_bare_first_frame "$bare" "$1" "$work/bare-$1.first-frame" bench_peer
}

# Unmeasured first: the disk caches warmed.
cp -a "$ours_template" "$work/warm-home"
run orvalon3 "$work/warm-home" "${sizes[0]}" 0 "$program" || true
if [ "$ours_only" != 1 ]; then
  rm -rf "$work/warm-home"
  cp -a "$peer_template" "$work/warm-home"
  run peer "$work/warm-home" "${sizes[0]}" 0 stellarium || true
fi
rm -rf "$work/warm-home"
for r in $(seq "$runs"); do
  for size in "${sizes[@]}"; do
    bare_run "$size"
    if [ "$ours_only" = 1 ]; then ours_run "$size"
    elif [ $(( r % 2 )) = 1 ]; then ours_run "$size"; peer_run "$size"; else peer_run "$size"; ours_run "$size"; fi
  done
done
load_after=$(uptime)

# Median of column c of a figures file.
median() { awk -v c="$2" '{print $c}' "$1" | bench_median; }
ratio() { echo "scale=2; if ($2 > 0) $1 / $2 else 0" | bc; }
# row <label> <unit> <ours> <peer>: a figure of each program (the peer's left out with --ours-only).
row() {
  if [ "$ours_only" = 1 ]; then
    printf '| %s | %s %s |\n' "$1" "$3" "$2"
  else
    printf '| %s | %s %s | %s %s | %s |\n' "$1" "$3" "$2" "$4" "$2" "$(ratio "$3" "$4")"
  fi
}
# figure_row <size> <label> <column> <unit>: the medians of a column of the second starts.
figure_row() {
  local b=""
  [ "$ours_only" = 1 ] || b=$(median "$work/peer-$1.figures" "$3" 2>/dev/null || echo 0)
  row "$2" "$4" "$(median "$work/orvalon3-$1.figures" "$3")" "${b:-0}"
}
commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || true)
counted=0
for size in "${sizes[@]}"; do
  echo
  if [ ! -s "$work/orvalon3-$size.figures" ]; then
    echo "bench_peer: no second start of Orvalon3 counted at $size" >&2
    continue
  fi
  counted=1
  ours_counted="$(wc -l <"$work/orvalon3-$size.figures") second starts and $(wc -l <"$work/orvalon3-$size.first-start" 2>/dev/null || echo 0) first starts counted"
  if [ "$ours_only" = 1 ]; then
    echo "Orvalon3 $commit alone at $size, $runs runs ($ours_counted), llvmpipe, $(nproc) cores"
    echo
    echo "| figure (median) | Orvalon3 |"
    echo "|---|---|"
  else
    peer_counted="$(wc -l <"$work/peer-$size.figures" 2>/dev/null || echo 0) and $(wc -l <"$work/peer-$size.first-start" 2>/dev/null || echo 0)"
    echo "Orvalon3 $commit and $(dpkg-query -W -f '${Package} ${Version}' stellarium) at $size, $runs interleaved runs (Orvalon3 $ours_counted, peer $peer_counted), llvmpipe, $(nproc) cores"
    echo
    echo "| figure (median) | Orvalon3 | peer | ratio |"
    echo "|---|---|---|---|"
  fi
  if [ -s "$work/orvalon3-$size.first-start" ]; then
    b=0
    [ "$ours_only" = 1 ] || [ ! -s "$work/peer-$size.first-start" ] || b=$(bench_median <"$work/peer-$size.first-start")
    row "first start (fresh home), exec to first sky, wall" s "$(bench_median <"$work/orvalon3-$size.first-start")" "$b"
  fi
  figure_row "$size" "second start, exec to first sky, wall" 1 s
  figure_row "$size" "idle, nothing moving, 30 s: cores" 2 cores
  figure_row "$size" "idle, nothing moving, 30 s: frames/s" 3 ""
  figure_row "$size" "view dragged for 10 s: processor, all threads" 4 s
  figure_row "$size" "view dragged for 10 s: cores" 5 cores
  figure_row "$size" "view dragged for 10 s: frames/s" 6 ""
  figure_row "$size" "processor per frame while dragged, all threads" 7 ms
  figure_row "$size" "peak memory 30 s after the start" 8 MiB
  figure_row "$size" "peak memory at the end of the run" 9 MiB
  if [ -s "$work/bare-$size.first-frame" ]; then
    b=$(bench_median <"$work/bare-$size.first-frame")
    echo
    echo "a bare Qt 6 GL window (tools/bench_bare_window) at $size, exec to first frame: $b s (median of $(wc -l <"$work/bare-$size.first-frame")); Orvalon3's second start to first sky is $(ratio "$(median "$work/orvalon3-$size.figures" 1)" "$b") times it"
  fi
done
echo
echo "load before: $load_before"
echo "load after:  $load_after"
[ "$counted" = 1 ] || { echo "bench_peer: no run of Orvalon3 counted" >&2; exit 1; }
