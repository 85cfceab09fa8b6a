#!/usr/bin/env bash
# Where the renderer's time of a moving frame goes, call by call: the real program (bin/orvalon3 of the
# build folder) on the home ./run.sh prepares (tools/bench_display.sh, bench_prepared_home), once
# unmeasured (its first start writes the settings), then started again on those settings at night
# (real time off, 23 h on the first start's day, as tools/bench_passes.sh) or, with --3d, in the
# navigation 3D view that the mode icon opens (on the Earth), under one Xvfb display of the size asked (1280x800 by default) with Mesa's
# software renderer. The home box is closed as a user does (Escape), the sky dragged for 8 s, and
# during the drag BENCH_DRAWS_FRAMES frames (30) are recorded by tools/bench_draw_costs.c (each call
# finished alone and timed, with the samples it wrote). Prints the calls summed by what draws them
# (the label of their fragment program, their texture and whether they blend): time and samples a
# frame, and the share of the frame's calls. --keep FILE keeps the calls' lines, --shot FILE.png keeps
# a picture of the window after the drag. --perf FILE records the processor's samples of the program
# during 5 s of the drag instead (linux-perf, with call graphs) and prints the share of each library.
# Not a test.
# Usage: tools/bench_draws.sh [--size WxH] [--3d] [--keep FILE] [--shot FILE.png] [--perf FILE] [build folder] [prepared data directory]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
size=1280x800
space=0
keep=""
shot=""
perf_out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size="$2"; shift 2 ;;
    --3d) space=1; shift ;;
    --keep) keep="$2"; shift 2 ;;
    --shot) shot="$2"; shift 2 ;;
    --perf) perf_out="$2"; shift 2 ;;
    *) break ;;
  esac
done
build="${1:-$root/build}"
data="${2:-$HOME/Orvalon3}"
program="$build/bin/orvalon3"
source "$root/tools/bench_checks.sh"
bench_need_program bench_draws "$program"
bench_need_tools bench_draws Xvfb xdotool xwininfo bc gcc
width=${size%x*}
height=${size#*x}
export BENCH_SCREEN="$size"
source "$root/tools/bench_display.sh"
draws="$work/draws.so"
gcc -shared -fPIC -O2 -o "$draws" "$root/tools/bench_draw_costs.c" -ldl -lGL

home="$work/home"
bench_prepared_home "$data" "$home" || exit 1

# start: the program started on $home, its main window fitted and the home box closed; sets $pid and
# $window.
start() {
  rm -f "$work/swaps" "$work/windows"
  HOME="$home" BENCH_SWAPS_FILE="$work/swaps" BENCH_SWAPS_WINDOWS_FILE="$work/windows" \
    QT_DISABLE_SHADER_DISK_CACHE=1 BENCH_DRAWS_FILE="$work/draws" BENCH_DRAWS_START="$work/draws.start" LD_PRELOAD="$swaps$([ -n "$perf_out" ] || echo " $draws")" \
    "$program" >"$work/run.log" 2>&1 &
  pid=$!
  bench_first_frame "$work/swaps" 60 bench_draws "$work/run.log" >/dev/null
  window=$(bench_main_window "$pid")
  [ -n "$window" ] || { echo "bench_draws: no main window" >&2; return 1; }
  bench_fit_window "$window" "$size" || echo "bench_draws: the window is $(bench_window_size "$window"), not $size" >&2
  bench_close_home_box "$pid" "$window" || echo "bench_draws: the home box did not close" >&2
}

echo "bench_draws: first start (unmeasured)" >&2
start
sleep 5
bench_stop
ini="$home/Orvalon3/orvalon3.ini"
[ -f "$ini" ] || { echo "bench_draws: the first start wrote no settings" >&2; exit 1; }
python3 - "$ini" "$space" <<'EOF'
import sys
path, space = sys.argv[1], sys.argv[2] == "1"
keys = {("Animation Settings", "Real time"): "false", ("Observation Settings", "Hour"): "23",
        ("Observation Settings", "Minute"): "0"}
lines = open(path, encoding="utf-8").read().split("\n")
section, out, done = None, [], set()
def flush():
    for (s, k), v in keys.items():
        if s == section and (s, k) not in done:
            out.append(f"{k}={v}")
            done.add((s, k))
for line in lines:
    if line.startswith("["):
        flush()
        section = line.strip()[1:-1]
    elif section and (section, line.split("=", 1)[0]) in keys:
        k = line.split("=", 1)[0]
        line = f"{k}={keys[(section, k)]}"
        done.add((section, k))
    out.append(line)
flush()
for (s, k), v in keys.items():
    if (s, k) not in done:
        out += [f"[{s}]", f"{k}={v}"]
open(path, "w", encoding="utf-8").write("\n".join(out))
EOF

start
if [ "$space" = 1 ]; then
  bench_enter_space_view "$window" "$home" "$width" "$height" || exit 1
fi
sleep 8
drag=(mousemove --window "$window" $(( width * 3 / 10 )) $(( height * 3 / 10 )) mousedown 1)
for step in $(seq 400); do
  dx=4; [ $(( (step - 1) / 100 % 2 )) = 1 ] && dx=-4
  drag+=(sleep 0.02 mousemove_relative -- "$dx" 0)
done
drag+=(mouseup 1)
xdotool "${drag[@]}" &
dragger=$!
sleep 2
touch "$work/draws.start"
[ -z "$perf_out" ] || perf record -q -F 499 -g -p "$pid" -o "$perf_out" -- sleep 5 >/dev/null 2>&1
wait "$dragger"
[ -z "$shot" ] || { sleep 1; import -window "$window" "$shot" 2>/dev/null || true; }
bench_stop
if [ -n "$perf_out" ]; then
  echo "bench_draws: the samples of 5 s of the drag are in $perf_out" >&2
  perf report -q -i "$perf_out" --no-children --sort dso --stdio 2>/dev/null | grep -v '^$' | grep -v '^ *|' | grep -v -- '---' | head -12
  exit 0
fi
[ -s "$work/draws" ] || { echo "bench_draws: no call recorded" >&2; exit 1; }
[ -z "$keep" ] || cp "$work/draws" "$keep"

# The frames of the main window: those whose swap names the window that swapped most.
main_frames() {
  awk '$3 == "swap" {print $1, $8}' "$work/draws" >"$work/swaps.frames"
  local most
  most=$(awk '{n[$2]++} END {for (w in n) print n[w], w}' "$work/swaps.frames" | sort -gr | head -1 | cut -d' ' -f2)
  awk -v w="$most" '$2 == w {print $1}' "$work/swaps.frames"
}
main_frames >"$work/main.frames"
recorded=$(wc -l <"$work/main.frames")
echo "Orvalon3 $(git -C "$root" rev-parse --short HEAD 2>/dev/null || true), moving frame of the $([ "$space" = 1 ] && echo "navigation 3D view" || echo "sky at night"), $size, $recorded frames, llvmpipe, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| drawn by (fragment program) | call | texture | blend | calls a frame | processor ms a frame | wall ms | fragments a frame | share (processor) |"
echo "|---|---|---|---|---|---|---|---|---|"
awk -v frames="$recorded" '
  NR == FNR {main[$1] = 1; next}
  !($1 in main) {next}
  {key = $11 "|" $3 "|" ($3 == "swap" ? "" : $7) "|" $9; cpu[key] += $14; us[key] += $4; samples[key] += $5; calls[key]++; total += $14}
  END {
    for (k in us) {
      split(k, f, "|")
      printf "%.3f| %s | %s | %s | %s | %.1f | %.2f ms | %.2f ms | %.0f | %.1f %% |\n", cpu[k], f[1], f[2], f[3], f[4] ? "yes" : "no",
             calls[k] / frames, cpu[k] / frames / 1000, us[k] / frames / 1000, samples[k] / frames, 100 * cpu[k] / total
    }
  }' "$work/main.frames" "$work/draws" | sort -t'|' -k1,1 -gr | cut -d'|' -f2- | head -"${BENCH_DRAWS_ROWS:-25}" || true
echo
awk -v frames="$recorded" 'NR == FNR {main[$1] = 1; next} ($1 in main) {t += $4; c += $14} END {printf "all calls of the main window, each finished alone: %.2f ms of processor (%.2f ms wall) a frame\n", c / frames / 1000, t / frames / 1000}' "$work/main.frames" "$work/draws"
