#!/usr/bin/env bash
# Peak memory as a user gets it: the real program (bin/orvalon3 of the build
# folder) started on a fresh copy of a home prepared by ./run.sh (its settings
# are those a first start wrote), under a display of its own of 1280x800 with
# Mesa's software renderer, its main window set to 1280x800 (the maximized
# window of that screen; no window manager runs) and checked with xwininfo.
# 30 s after the process start it prints the peak (VmHWM) and the current
# (VmRSS) resident memory of the program alone; after the last run, where the
# resident memory of that run lies (/proc/PID/smaps grouped: the heap and
# other anonymous memory, thread stacks, each mapped file). One unmeasured
# run first, so that the disk caches are those of a user who ran it before.
# With more than one build folder the builds take turns in each run (A, B, A, B, ...), each with its
# unmeasured run first, and each gets its medians. Also prints when, after the start, the peak was
# reached (the last rise of VmHWM, read every 0.2 s). Prints each run and the medians. Not a test.
# Usage: tools/bench_memory.sh <prepared home> [build folder]... [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
home="${1:?usage: tools/bench_memory.sh <prepared home> [build folder]... [runs]}"
shift
builds=()
runs=3
for a in "$@"; do
  if [[ "$a" =~ ^[0-9]+$ ]]; then runs="$a"; else builds+=("$a"); fi
done
[ ${#builds[@]} -gt 0 ] || builds=("$root/build")
source "$root/tools/bench_checks.sh"
for build in "${builds[@]}"; do bench_need_program bench_memory "$build/bin/orvalon3"; done
[ -f "$home/Orvalon3/.prepared" ] || { echo "bench_memory: $home was not prepared by ./run.sh" >&2; exit 1; }
bench_need_tools bench_memory Xvfb xdotool xwininfo

source "$root/tools/bench_display.sh"

# Resident memory of each mapping of process $1, grouped and summed (KiB), largest first.
smaps_groups() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / {
      name = (NF >= 6) ? $6 : "[anonymous]"
      if (name ~ /^\[stack/) name = "[stack]"
      next
    }
    /^Rss:/ { rss[name] += $2 }
    END { for (n in rss) if (rss[n] >= 1024) printf "%8d KiB  %s\n", rss[n], n }
  ' "/proc/$1/smaps" | sort -rn | head -25
}

for r in $(seq 0 "$runs"); do
for b in "${!builds[@]}"; do
  program="${builds[$b]}/bin/orvalon3"
  copy="$work/home.$r"
  cp -a "$home" "$copy"
  HOME="$copy" "$program" >"$work/run.$r.log" 2>&1 &
  pid=$!
  start=$(date +%s%N)
  window=""
  for _ in $(seq 300); do
    # The main window (the boxes shown at the start, such as the presentation, have titles of their own).
    window=$(xdotool search --onlyvisible --pid "$pid" --name '^orvalon3$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "bench_memory: the program ended before a window; its output:" >&2; cat "$work/run.$r.log" >&2; exit 1; }
    sleep 0.1
  done
  [ -n "$window" ] || { echo "bench_memory: the program shows no window within 30 s" >&2; exit 1; }
  bench_fit_window "$window" || { echo "bench_memory: the window is $(bench_window_size "$window"), not 1280x800" >&2; exit 1; }
  size=$(bench_window_size "$window")
  # VmHWM read every 0.2 s until 30 s after the start: the time of its last rise.
  high=0
  reached=0
  while [ $(( $(date +%s%N) - start )) -lt 30000000000 ]; do
    h=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    if [ "${h:-0}" -gt "$high" ]; then
      high=$h
      reached=$(echo "scale=1; ($(date +%s%N) - $start) / 1000000000" | bc)
    fi
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null || { echo "bench_memory: the program ended before 30 s; its output:" >&2; cat "$work/run.$r.log" >&2; exit 1; }
  peak=$(awk '/^VmHWM:/ {print int($2 / 1024)}' "/proc/$pid/status")
  now=$(awk '/^VmRSS:/ {print int($2 / 1024)}' "/proc/$pid/status")
  [ "$r" = "$runs" ] && smaps_groups "$pid" >"$work/groups.$b"
  bench_stop
  rm -rf "$copy"
  if [ "$r" = 0 ]; then
    echo "${builds[$b]}: unmeasured first run: peak $peak MiB, resident $now MiB at 30 s"
  else
    echo "${builds[$b]}: run $r: peak $peak MiB (reached at ${reached} s), resident $now MiB at 30 s (window $size)"
    echo "$peak $now" >>"$work/figures.$b"
  fi
done
done
median() { awk -v c="$1" '{print $c}' "$work/figures.$2" | bench_median; }
for b in "${!builds[@]}"; do
  echo "${builds[$b]}: median of $runs runs at 30 s: peak (VmHWM) $(median 1 "$b") MiB, resident (VmRSS) $(median 2 "$b") MiB"
done
echo "(load $(cut -d' ' -f1-3 /proc/loadavg))"
for b in "${!builds[@]}"; do
  echo "${builds[$b]}: resident memory of the last run at 30 s by mapping (1 MiB and more):"
  cat "$work/groups.$b"
done
