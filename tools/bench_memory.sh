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
# The word "peer" in place of a build folder takes the peer planetarium (Debian's stellarium, run as a
# black box) into the turns: its unmeasured run is its first start on an empty home, and each measured
# run starts it on a copy of the home that start left, its largest window being its main window.
# Usage: tools/bench_memory.sh <prepared home> [build folder | peer]... [runs]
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
for build in "${builds[@]}"; do
  if [ "$build" = peer ]; then
    command -v stellarium >/dev/null || { echo "bench_memory: the peer (stellarium) is not installed" >&2; exit 1; }
  else
    bench_need_program bench_memory "$build/bin/orvalon3"
  fi
done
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

# The same resident memory by kind (KiB): the main heap ([heap]); the arenas of the other threads
# (anonymous mappings starting on a 64 MiB boundary, where the C library places them); the other
# anonymous memory (blocks mapped on their own, such as the renderer's textures and buffers, and the
# threads' stacks); the process's stack; the libraries and programs mapped (their code and data);
# the other files mapped (data files, shared memory with the X server).
smaps_kinds() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / {
      split($1, range, "-")
      name = (NF >= 6) ? $6 : ""
      if (name == "[heap]") kind = "main heap"
      else if (name ~ /^\[stack/) kind = "stack"
      else if (name == "" || name ~ /^\[anon/) {
        low = substr(range[1], length(range[1]) - 6)
        kind = (low ~ /^[048c]000000$/) ? "arenas" : "other anonymous"
      } else if (name ~ /\.so(\.|$)/ || name ~ /\/bin\//) kind = "libraries and programs"
      else if (name ~ /^\[/) kind = "kernel"
      else kind = "other files"
      next
    }
    /^Rss:/ { rss[kind] += $2; total += $2 }
    END {
      for (k in rss) printf "%8d KiB  %s\n", rss[k], k
      printf "%8d KiB  total\n", total
    }
  ' "/proc/$1/smaps" | sort -rn
}

for r in $(seq 0 "$runs"); do
for b in "${!builds[@]}"; do
  copy="$work/home.$r"
  if [ "${builds[$b]}" = peer ]; then
    program=stellarium
    # The peer's first start (the unmeasured run) writes its settings into a home kept for the others.
    if [ "$r" = 0 ]; then mkdir -p "$work/peer-home"; copy="$work/peer-home"; else cp -a "$work/peer-home" "$copy"; fi
  else
    program="${builds[$b]}/bin/orvalon3"
    cp -a "$home" "$copy"
  fi
  HOME="$copy" "$program" >"$work/run.$r.log" 2>&1 &
  pid=$!
  start=$(date +%s%N)
  window=""
  for _ in $(seq 300); do
    # The main window (the boxes shown at the start, such as the presentation, have titles of their own).
    if [ "${builds[$b]}" = peer ]; then
      # The peer's splash is its largest window for a while: its main window is at least 400x400.
      window=$(bench_largest_window "$pid")
      [ -n "$window" ] && [ "$(bench_window_size "$window")" != closed ] &&
        s=$(bench_window_size "$window") && [ $(( ${s%x*} * ${s#*x} )) -ge 160000 ] && break
      window=""
    else
      window=$(xdotool search --onlyvisible --pid "$pid" --name '^orvalon3$' 2>/dev/null | head -1 || true)
      [ -n "$window" ] && break
    fi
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
  [ "$r" = "$runs" ] && smaps_groups "$pid" >"$work/groups.$b" && smaps_kinds "$pid" >"$work/kinds.$b"
  bench_stop
  [ "$copy" = "$work/peer-home" ] || rm -rf "$copy"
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
for b in "${!builds[@]}"; do
  echo "${builds[$b]}: the same by kind:"
  cat "$work/kinds.$b"
done
