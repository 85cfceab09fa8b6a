# Sourced by the benchmarks that start the real program under a display of
# their own (tools/bench_peer.sh, tools/bench_second_run.sh, tools/bench_idle.sh,
# tools/bench_start.sh, tools/bench_passes.sh): a work folder ($work), an Xvfb
# display of 1280x800 (BENCH_SCREEN=WxH for another size) with Mesa's software
# renderer ($DISPLAY; BENCH_DISPLAY names a display already running to use
# instead), the swap-counting library built from
# tools/bench_peer_swaps.c
# ($swaps), and a clean-up at exit that kills the program under measure
# ($pid, when set), the display it started and the work folder. Needs $root.
work="$(mktemp -d)"
xvfb=""
if [ -n "${BENCH_DISPLAY:-}" ]; then
  display="$BENCH_DISPLAY"
else
  display=":$(( 500 + RANDOM % 300 ))"
  Xvfb "$display" -screen 0 "${BENCH_SCREEN:-1280x800}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
fi
pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
swaps="$work/swaps.so"
gcc -shared -fPIC -O2 -o "$swaps" "$root/tools/bench_peer_swaps.c" -ldl -lGL

# --- Shared by the benchmarks

# bench_prepared_home <prepared data directory> <home>: makes <home>/Orvalon3 the data directory a user
# has after ./run.sh, before the program's first start: a copy of every file the preparation installed,
# as its stamp (.prepared) lists them folder by folder, and nothing the program wrote there since
# (settings, logs, caches of its own). The crash report is never offered. False, said, when the
# directory holds no stamp of a finished preparation.
bench_prepared_home() {
  local source="$1" target="$2/Orvalon3" folder names
  [ -f "$source/.prepared" ] || { echo "bench: $source holds no finished preparation (.prepared): run ./run.sh" >&2; return 1; }
  mkdir -p "$target"
  while IFS=$'\t' read -r -a names; do
    folder="${names[0]}"
    mkdir -p "$target/$folder"
    [ ${#names[@]} -gt 1 ] || continue
    (cd "$source/$folder" && cp -a -- "${names[@]:1}" "$target/$folder/")
  done < <(tail -n +2 "$source/.prepared")
  cp -a "$source/.prepared" "$target/"
  mkdir -p "$target/crash"
  echo never >"$target/crash/consent.txt"
}

# Stops the program under measure ($pid): asked to end, killed after 10 s; $pid is cleared.
bench_stop() {
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

# The median of the numbers read from the standard input, one a line.
bench_median() {
  sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# The size of an X window as WxH ("closed" once it is gone).
bench_window_size() {
  { xwininfo -id "$1" 2>/dev/null || true; } |
    awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {if (w == "") print "closed"; else print w "x" h}'
}

# The X window (decimal id) a main window's frames are swapped in: the window itself, or the window
# inside it that swapped most (the program's view draws into a GL window embedded in its main window),
# from the per-window file of the swap library (tools/bench_peer_swaps.c); the window itself while
# none of them has swapped.
bench_frames_window() {
  local best="$1" most=-1 id n
  for id in $(printf '0x%x' "$1") $({ xwininfo -tree -id "$1" 2>/dev/null || true; } | awk '$1 ~ /^0x[0-9a-f]+$/ {print $1}'); do
    n=$(awk -v w="$id" '$1 == w {print $2}' "$2" 2>/dev/null | tail -1)
    if [ -n "$n" ] && [ "$n" -gt "$most" ]; then
      most=$n
      best=$((id))
    fi
  done
  echo "$best"
}

# The largest visible window of a process (its main window: the splash and the boxes are smaller).
bench_largest_window() {
  local best="" area=0 w size a
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
    size=$(bench_window_size "$w")
    [ "$size" = closed ] && continue
    a=$(( ${size%x*} * ${size#*x} ))
    if [ "$a" -gt "$area" ]; then area=$a; best=$w; fi
  done
  echo "$best"
}

# The main window of a process, waited for up to 20 s: the largest visible window titled with the
# program's name and at least 400x400 (the home box has a title of its own). Prints nothing when none comes.
bench_main_window() {
  local w s area best window=""
  for _ in $(seq 100); do
    best=0
    for w in $(xdotool search --onlyvisible --pid "$1" --name '^orvalon3$' 2>/dev/null || true); do
      s=$(bench_window_size "$w")
      [ "$s" = closed ] && continue
      area=$(( ${s%x*} * ${s#*x} ))
      if [ "$area" -gt "$best" ]; then best=$area; window=$w; fi
    done
    [ "$best" -ge 160000 ] && break
    window=""
    sleep 0.2
  done
  echo "$window"
}

# Moves a window to the screen's corner at 1280x800 (or the size WxH given second) and waits until
# xwininfo reads that size; false when it does not within 5 s.
bench_fit_window() {
  local size="${2:-1280x800}"
  xdotool windowmove "$1" 0 0 windowsize "$1" "${size%x*}" "${size#*x}" >/dev/null 2>&1 || true
  for _ in $(seq 50); do
    [ "$(bench_window_size "$1")" = "$size" ] && return 0
    sleep 0.1
  done
  return 1
}

# The time (ns) of the first drawn frame of the program under measure ($pid), read from its swap
# file ($1) within $2 seconds; 0 when none came. Fails, with the program's log ($4) told under the
# benchmark's name ($3), when the program ends first.
bench_first_frame() {
  local first=0
  for _ in $(seq $(( $2 * 50 ))); do
    first=$(awk '{print $2}' "$1" 2>/dev/null || echo 0)
    [ "${first:-0}" != 0 ] && break
    kill -0 "$pid" 2>/dev/null || { echo "$3: the program ended before a frame; its output:" >&2; cat "$4" >&2; return 1; }
    sleep 0.02
  done
  echo "${first:-0}"
}

# bench_bare_first_frame <bare window program> <size WxH> <figures file> <tool name>: the bare Qt 6 GL
# window (tools/bench_bare_window) started once; the wall time in seconds from its exec to its first
# frame is appended to the figures file when it showed one.
bench_bare_first_frame() {
  local file="$work/bare.swaps" start first
  rm -f "$file"
  start=$(date +%s%N)
  BENCH_SWAPS_FILE="$file" LD_PRELOAD="$swaps" "$1" "$2" >"$work/bare.log" 2>&1 &
  pid=$!
  first=$(bench_first_frame "$file" 30 "$4" "$work/bare.log" || echo 0)
  wait "$pid" 2>/dev/null || true
  pid=""
  [ "${first:-0}" = 0 ] || echo "scale=3; ($first - $start) / 1000000000" | bc >>"$3"
}
