#!/usr/bin/env bash
# What each pass of the planetarium's moving frame costs, measured on the real
# program (bin/orvalon3 of the build folder) by switching that pass off. The
# program starts on a fresh home holding a copy of the data directory
# ./run.sh prepared (tools/bench_display.sh, bench_prepared_home), once unmeasured (its first start writes the settings); the measured
# runs read those settings at night (real time off, 23 h on the first start's
# day, so that the stars and the Milky Way are drawn) under one Xvfb display
# of the size asked (1280x800 by default) with Mesa's software renderer, the
# main window set to that size. Each run closes the home box as a user does
# (Escape in it), waits 8 s, then drags the sky for 8 s (the left button held
# in the sky, 4 pixels every 20 ms, back and forth) and reads the frames the
# main window showed (tools/bench_peer_swaps.c, per window) and the
# processor time of all threads. One row per pass: the settings key turned off
# (or 0 for the multisampling), its frame time and the share of the frame
# that pass took (1 - frame without it / frame with everything). The last row
# has every listed pass off together. With --perf the first run also records
# the processor's samples of the whole program during the drag (linux-perf)
# and prints the share of each library. --rows "0 1" measures those rows alone (0: nothing off).
# With --3d the rows are two views of the same program and settings, measured in turn in each run: the
# night sky, and the navigation 3D view the mode icon opens (on the Earth after its journey,
# tools/bench_checks.sh, bench_enter_space_view), dragged the same way; the table gives each view's
# frame and the 3D view's against the sky's, --perf records both views (the libraries and the
# program's own functions), and the per-draw-call table of the 3D frame follows
# (tools/bench_draws.sh --3d, on the same display; not with --no-draws). --before BUILD adds the two
# views of the program of another build folder (an earlier commit) to each run, ahead of this one's:
# before and after in one interleaved run, each 3D row against the sky row of its own program.
# Not a test.
# Usage: tools/bench_passes.sh [--perf] [--3d] [--before BUILD] [--no-draws] [--size WxH] [--rows LIST] [build folder] [prepared data directory] [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
with_perf=0
size=1280x800
only_rows=""
space=0
draws=1
before=""

while [ $# -gt 0 ]; do
  case "$1" in
    --perf) with_perf=1; shift ;;
    --size) size="$2"; shift 2 ;;
    --rows) only_rows="$2"; shift 2 ;;
    --3d) space=1; shift ;;
    --no-draws) draws=0; shift ;;
    --before) before="$2"; shift 2 ;;
    *) break ;;
  esac
done
build="${1:-$root/build}"
data="${2:-$HOME/Orvalon3}"
runs="${3:-1}"
program="$build/bin/orvalon3"
source "$root/tools/bench_checks.sh"
bench_need_program bench_passes "$program"
[ -z "$before" ] || bench_need_program bench_passes "$before/bin/orvalon3"
[ -f "$data/.prepared" ] || { echo "bench_passes: no data directory prepared by ./run.sh at $data" >&2; exit 1; }
bench_need_tools bench_passes Xvfb xdotool xwininfo bc
[ "$with_perf" = 0 ] || bench_need_tools bench_passes perf
width=${size%x*}
height=${size#*x}
export BENCH_SCREEN="$size"
source "$root/tools/bench_display.sh"

first="$work/first-home"
bench_prepared_home "$data" "$first"

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Frames shown by a main window (the window its frames are swapped in, as the swap library writes it) so
# far.
window_frames() { awk -v w="$(printf '0x%x' "$(bench_frames_window "$2" "$1")")" '$1 == w {print $2}' "$1" 2>/dev/null | tail -1 | grep . || echo 0; }

# Sets key=value in section of an ini file (the key added to the section when missing).
set_key() {
  python3 - "$1" "$2" "$3" "$4" <<'EOF'
import sys
path, section, key, value = sys.argv[1:]
lines = open(path, encoding="utf-8").read().split("\n")
out, inside, done = [], False, False
for line in lines:
    if line.startswith("["):
        if inside and not done:
            out.append(f"{key}={value}")
            done = True
        inside = line.strip() == f"[{section}]"
    elif inside and line.split("=", 1)[0] == key:
        line, done = f"{key}={value}", True
    out.append(line)
if not done:
    if not inside:
        out.append(f"[{section}]")
    out.append(f"{key}={value}")
open(path, "w", encoding="utf-8").write("\n".join(out))
EOF
}

drag_commands=(mousemove $(( width * 3 / 10 )) $(( height * 3 / 10 )) mousedown 1)
for step in $(seq 400); do
  dx=4; [ $(( (step - 1) / 100 % 2 )) = 1 ] && dx=-4
  drag_commands+=(sleep 0.02 mousemove_relative -- "$dx" 0)
done
drag_commands+=(mouseup 1)

# start <home> <swap file> <windows file>: the program started, its main window fitted and the home box
# closed with Escape; sets $pid and $window.
start() {
  rm -f "$2" "$3"
  HOME="$1" BENCH_SWAPS_FILE="$2" BENCH_SWAPS_WINDOWS_FILE="$3" LD_PRELOAD="$swaps" \
    "${run_program:-$program}" >"$work/run.log" 2>&1 &
  pid=$!
  bench_first_frame "$2" 60 bench_passes "$work/run.log" >/dev/null
  window=$(bench_main_window "$pid")
  [ -n "$window" ] || { echo "bench_passes: no main window" >&2; return 1; }
  bench_fit_window "$window" "$size" || echo "bench_passes: the window is $(bench_window_size "$window"), not $size" >&2
  bench_close_home_box "$pid" "$window" || echo "bench_passes: the home box did not close" >&2
}

echo "bench_passes: first start (unmeasured)" >&2
start "$first" "$work/first.swaps" "$work/first.windows"
sleep 5
bench_stop
ini="$first/Orvalon3/orvalon3.ini"
[ -f "$ini" ] || { echo "bench_passes: the first start wrote no settings" >&2; exit 1; }
set_key "$ini" "Animation Settings" "Real time" false
set_key "$ini" "Observation Settings" Hour 23
set_key "$ini" "Observation Settings" Minute 0

# Rows: label|section|key|value ("-" for the settings as the first start wrote them).
rows=(
  "nothing off|-|-|-"
  "landscape|Application Settings|Landscape|false"
  "Milky Way|Application Settings|Show Milky Way|false"
  "Gaia stars|Application Settings|Gaia part 1|false"
  "deep sky|Application Settings|Deep Sky Objects|false"
  "galaxies catalogue|Application Settings|Use galaxies catalogue|false"
  "textured celestial vault|Application Settings|Textured celestial vault|false"
  "gradient sky|Application Settings|Gradient sky|false"
  "multisampling|3D Settings|Multisampling|0"
  "lens flares|3D Settings|LensFlares|false"
  "cardinal points|Application Settings|Show cardinal points|false"
  "all the above off|*|*|*"
)
# The two views (section "3d": the navigation 3D view entered after the start), those of the earlier
# build first with --before; the program of each row.
programs=()
if [ "$space" = 1 ]; then
  rows=("sky at night|-|-|-" "navigation 3D view|3d|-|-")
  programs=("$program" "$program")
  if [ -n "$before" ]; then
    rows=("sky at night, before|-|-|-" "navigation 3D view, before|3d|-|-" "${rows[@]}")
    programs=("$before/bin/orvalon3" "$before/bin/orvalon3" "${programs[@]}")
  fi
fi

# measure <row> <run>: appends "<ms per frame wall> <processor ms per frame> <frames/s>" to the row's file.
measure() {
  local row="$1" label section key value home
  IFS='|' read -r label section key value <<<"${rows[$row]}"
  home="$work/home-$row"
  rm -rf "$home"
  cp -a "$first" "$home"
  if [ "$section" = "*" ]; then
    local r l s k v
    for r in "${rows[@]:1:${#rows[@]}-2}"; do
      IFS='|' read -r l s k v <<<"$r"
      set_key "$home/Orvalon3/orvalon3.ini" "$s" "$k" "$v"
    done
  elif [ "$section" != "-" ] && [ "$section" != 3d ]; then
    set_key "$home/Orvalon3/orvalon3.ini" "$section" "$key" "$value"
  fi
  run_program="${programs[$row]:-$program}" start "$home" "$work/swaps" "$work/windows"
  if [ "$section" = 3d ]; then
    bench_enter_space_view "$window" "$home" "$width" "$height" || { bench_stop; return 0; }
  fi
  sleep 8
  local t0 t1 f0 f1 w0 w1 perf_pid=""
  if [ "$with_perf" = 1 ] && { [ "$row" = 0 ] || [ "$space" = 1 ]; } && [ "$2" = 1 ]; then
    perf record -q -F 299 -p "$pid" -o "$work/perf-$row.data" -- sleep 7 >/dev/null 2>&1 &
    perf_pid=$!
  fi
  t0=$(cpu_ticks "$pid"); f0=$(window_frames "$work/windows" "$window"); w0=$(date +%s%N)
  xdotool "${drag_commands[@]}"
  t1=$(cpu_ticks "$pid"); f1=$(window_frames "$work/windows" "$window"); w1=$(date +%s%N)
  [ -z "$perf_pid" ] || wait "$perf_pid" || true
  [ "$2" = 1 ] && [ "$row" = 0 ] && import -window root "$work/nothing-off.png" 2>/dev/null || true
  [ "$2" = 1 ] && [ "$section" = 3d ] && import -window root "$work/space-view.png" 2>/dev/null || true
  local frames=$(( f1 - f0 ))
  [ "$frames" -gt 0 ] || { echo "bench_passes: $label: no frame while dragged (window $window, $(bench_window_size "$window"); frames by window: $(tr '\n' ' ' <"$work/windows"))" >&2; bench_stop; return 0; }
  echo "$(echo "scale=2; ($w1 - $w0) / 1000000 / $frames" | bc) $(echo "scale=2; ($t1 - $t0) * 1000 / $hz / $frames" | bc) $(echo "scale=2; $frames * 1000000000 / ($w1 - $w0)" | bc)" \
    >>"$work/row-$row"
  echo "bench_passes: $label, run $2: $(tail -1 "$work/row-$row") (ms wall, processor ms a frame, frames/s)" >&2
  bench_stop
}

for r in $(seq "$runs"); do
  for row in ${only_rows:-${!rows[@]}}; do measure "$row" "$r"; done
done

median() { awk -v c="$2" '{print $c}' "$1" | bench_median; }
# The shares need the row with nothing off; without it (--rows) they are left empty.
base=""
base_cpu=""
if [ -s "$work/row-0" ]; then
  base=$(median "$work/row-0" 1)
  base_cpu=$(median "$work/row-0" 2)
fi
echo
if [ "$space" = 1 ]; then
  echo "Orvalon3 $(git -C "$root" rev-parse --short HEAD 2>/dev/null || true), moving frame (view dragged) of the night sky and of the navigation 3D view, $size, llvmpipe, $runs run(s) a view, interleaved, load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
  echo
  echo "| view | frame, wall | processor a frame | frames/s | processor against the sky's |"
  echo "|---|---|---|---|---|"
  for row in "${!rows[@]}"; do
    IFS='|' read -r label _ <<<"${rows[$row]}"
    [ -s "$work/row-$row" ] || continue
    c=$(median "$work/row-$row" 2)
    # Each row against the sky row of its own program (the row before a 3D row).
    sky_row=$(( row - row % 2 ))
    ratio=""
    [ ! -s "$work/row-$sky_row" ] || ratio="$(echo "scale=2; $c / $(median "$work/row-$sky_row" 2)" | bc)"
    printf '| %s | %s ms | %s ms | %s | %s |\n' "$label" "$(median "$work/row-$row" 1)" "$c" \
      "$(median "$work/row-$row" 3)" "$ratio"
  done
  for row in "${!rows[@]}"; do
    [ -s "$work/perf-$row.data" ] || continue
    IFS='|' read -r label _ <<<"${rows[$row]}"
    echo
    echo "Samples of the moving frame ($label) by library, then the program's own functions:"
    perf report -q -i "$work/perf-$row.data" --sort dso --stdio 2>/dev/null | grep -v '^$' | head -12
    perf report -q -i "$work/perf-$row.data" --dsos orvalon3 --sort sym --stdio 2>/dev/null | grep -v '^$' | head -15
  done
  [ -z "${BENCH_PASSES_SHOT:-}" ] || cp "$work/space-view.png" "$BENCH_PASSES_SHOT" 2>/dev/null || true
  [ "$draws" = 1 ] || exit 0
  echo
  BENCH_DISPLAY="$DISPLAY" "$root/tools/bench_draws.sh" --3d --size "$size" "$build" "$data"
  exit 0
fi
echo "Orvalon3 $(git -C "$root" rev-parse --short HEAD 2>/dev/null || true), moving frame (sky dragged) at night, $size, llvmpipe, $runs run(s) a row, load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo
echo "| pass switched off | frame, wall | processor a frame | frames/s | share of the frame (wall) | share (processor) |"
echo "|---|---|---|---|---|---|"
for row in "${!rows[@]}"; do
  IFS='|' read -r label _ <<<"${rows[$row]}"
  [ -s "$work/row-$row" ] || continue
  w=$(median "$work/row-$row" 1)
  c=$(median "$work/row-$row" 2)
  f=$(median "$work/row-$row" 3)
  if [ "$row" = 0 ] || [ -z "$base" ]; then
    printf '| %s | %s ms | %s ms | %s | | |\n' "$label" "$w" "$c" "$f"
  else
    printf '| %s | %s ms | %s ms | %s | %s %% | %s %% |\n' "$label" "$w" "$c" "$f" \
      "$(echo "scale=1; 100 * ($base - $w) / $base" | bc)" "$(echo "scale=1; 100 * ($base_cpu - $c) / $base_cpu" | bc)"
  fi
done
if [ "$with_perf" = 1 ] && [ -s "$work/perf-0.data" ]; then
  echo
  echo "Samples of the moving frame (nothing off) by library:"
  perf report -q -i "$work/perf-0.data" --sort dso --stdio 2>/dev/null | grep -v '^$' | head -12
fi
[ -z "${BENCH_PASSES_SHOT:-}" ] || cp "$work/nothing-off.png" "$BENCH_PASSES_SHOT" 2>/dev/null || true
