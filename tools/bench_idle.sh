#!/usr/bin/env bash
# What the program costs a user while nothing moves: the real program started
# on a copy of a home prepared by ./run.sh (the settings its first start
# wrote), its window 1280x800 (BENCH_SCREEN=WxH: the screen's and the window's
# size; checked with xwininfo), Mesa's software
# renderer, the home box closed with its close picture as a user closes it
# (BENCH_IDLE_HOME_BOX=open leaves it open), the pointer left where it clicked.
# After 10 s of settling, over 30 s: the cores used by all threads (utime +
# stime of /proc/PID/stat), the frames each window showed per second (the
# swap-counting library of tools/bench_peer_swaps.c), and the wake-ups of the
# main thread per second (its voluntary context switches). Prints each run and
# the medians. Not a test.
# Usage: tools/bench_idle.sh <build dir> <prepared home> [runs]
# (BENCH_DISPLAY=:NN measures on a display already running, at least 1280x800; BENCH_IDLE_LOGS=DIR
# keeps each run's program log there as run.N.log, with OVDBG_DIAG=1 the reason of each redraw.)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?usage: tools/bench_idle.sh <build dir> <prepared home> [runs]}"
home="${2:?usage: tools/bench_idle.sh <build dir> <prepared home> [runs]}"
runs="${3:-3}"
program="$build/bin/orvalon3"
settle=10
size="${BENCH_SCREEN:-1280x800}"
span=30
source "$root/tools/bench_checks.sh"
bench_need_program bench_idle "$program"
[ -f "$home/Orvalon3/.prepared" ] || { echo "bench_idle: $home was not prepared by ./run.sh" >&2; exit 1; }
bench_need_tools bench_idle Xvfb xdotool xwininfo bc

source "$root/tools/bench_display.sh"

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/task/$1/status"; }
# The geometry of an X window as WxH+X+Y, and its title.
geometry() {
  { xwininfo -id "$1" 2>/dev/null || true; } | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                           /^  Width/ {w = $NF} /^  Height/ {h = $NF}
                           END {if (w == "") print "closed"; else print w "x" h "+" x "+" y}'
}
title() { { xwininfo -id "$1" 2>/dev/null || true; } | sed -n 's/^xwininfo: Window id: 0x[0-9a-f]* //p'; }
# Processor ticks per thread group ("<group> <ticks>" lines): the main thread, Mesa's llvmpipe
# threads together, and each other thread name.
thread_ticks() {
  for t in /proc/"$1"/task/*; do
    local id="${t##*/}" comm
    comm="$(cat "$t/comm" 2>/dev/null)" || continue
    [ "$id" = "$1" ] && comm="main-thread"
    case "$comm" in llvmpipe-*) comm="llvmpipe" ;; esac
    # The name may hold spaces: the times are the 14th and 15th fields after the closing parenthesis.
    sed 's/^.*) //' "$t/stat" 2>/dev/null | awk -v c="${comm// /_}" '{print c, $12 + $13}'
  done | awk '{s[$1] += $2} END {for (c in s) print c, s[c]}'
}

for r in $(seq "$runs"); do
  rm -rf "$work/home"
  cp -a "$home" "$work/home"
  swapsfile="$work/swaps.$r"
  windowsfile="$work/windows.$r"
  HOME="$work/home" BENCH_SWAPS_FILE="$swapsfile" BENCH_SWAPS_WINDOWS_FILE="$windowsfile" LD_PRELOAD="$swaps" \
    "$program" >"$work/run.$r.log" 2>&1 &
  pid=$!
  first=$(bench_first_frame "$swapsfile" 60 bench_idle "$work/run.$r.log")
  [ "$first" != 0 ] || { echo "bench_idle: no drawn frame within 60 s" >&2; exit 1; }
  # The main window: the program's largest visible window.
  main=$(bench_largest_window "$pid")
  [ -n "$main" ] || { echo "bench_idle: the program shows no window" >&2; exit 1; }
  bench_fit_window "$main" "$size" || { echo "bench_idle: the window is $(geometry "$main"), not $size+0+0" >&2; exit 1; }
  # The home box, closed with the close picture at its top right corner (41x29 pixels).
  box="closed"
  if [ "${BENCH_IDLE_HOME_BOX:-closed}" = open ]; then
    box="left open"
  else
    homebox=""
    for _ in $(seq 100); do
      for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$(title "$w")" = '"Presentation"' ] && homebox=$w
      done
      [ -n "$homebox" ] && break
      sleep 0.1
    done
    if [ -n "$homebox" ]; then
      g=$(geometry "$homebox")
      read -r bw bx by < <(echo "$g" | sed 's/^\([0-9]*\)x[0-9]*+\([0-9-]*\)+\([0-9-]*\)$/\1 \2 \3/')
      xdotool mousemove $(( bx + bw - 20 )) $(( by + 14 )) click 1
      for _ in $(seq 50); do
        xwininfo -id "$homebox" 2>/dev/null | grep -q 'Map State: IsViewable' || break
        sleep 0.1
      done
      xwininfo -id "$homebox" 2>/dev/null | grep -q 'Map State: IsViewable' &&
        { echo "bench_idle: the home box stays open after its close picture was clicked" >&2; exit 1; }
    else
      box="not shown"
    fi
  fi
  sleep "$settle"
  declare -A before=()
  while read -r d n _; do before[$d]=$n; done <"$windowsfile"
  thread_ticks "$pid" >"$work/threads.before"
  t0=$(cpu_ticks "$pid"); v0=$(wakeups "$pid"); w0=$(date +%s%N)
  sleep "$span"
  t1=$(cpu_ticks "$pid"); v1=$(wakeups "$pid"); w1=$(date +%s%N)
  thread_ticks "$pid" >"$work/threads.after"
  cp "$windowsfile" "$work/windows.after"
  seconds=$(echo "scale=6; ($w1 - $w0) / 1000000000" | bc)
  cores=$(echo "scale=4; ($t1 - $t0) / $hz / $seconds" | bc)
  wakes=$(echo "scale=1; ($v1 - $v0) / $seconds" | bc)
  echo "run $r (home box $box): $cores cores, main thread $wakes wake-ups/s"
  echo "$cores" >>"$work/cores"
  echo "$wakes" >>"$work/wakes"
  while read -r d n _; do
    rate=$(echo "scale=2; ($n - ${before[$d]:-0}) / $seconds" | bc)
    # A window is told by its title and size (the strip and the main window share the title).
    where="$(geometry "$d")"
    name="$(title "$d") ${where%%+*}"
    [ "$d" = "$(printf '0x%x' "$(bench_frames_window "$main" "$work/windows.after")")" ] && name="$name (main window)"
    echo "  window $d $name: $rate frames/s"
    [ "$where" = closed ] || echo "$rate" >>"$work/window.$name"
  done <"$work/windows.after"
  unset before
  # Where the processor time went, by thread.
  awk -v hz="$hz" -v s="$seconds" 'NR == FNR {b[$1] = $2; next} {d = ($2 - b[$1]) / hz / s; if (d > 0.0005) printf "  thread %s: %.4f cores\n", $1, d}' \
    "$work/threads.before" "$work/threads.after" | sort -t: -k2 -gr
  bench_stop
  [ -z "${BENCH_IDLE_LOGS:-}" ] || cp "$work/home/Orvalon3/orvalon3.log" "$BENCH_IDLE_LOGS/run.$r.log" 2>/dev/null || true
done
echo "median of $runs runs, ${span} s after ${settle} s at rest, $size, llvmpipe (load $(cut -d' ' -f1-3 /proc/loadavg)):"
echo "  cores: $(bench_median <"$work/cores")"
echo "  main thread wake-ups/s: $(bench_median <"$work/wakes")"
for f in "$work"/window.*; do
  [ -e "$f" ] && echo "  frames/s of ${f#"$work"/window.}: $(bench_median <"$f")"
done
