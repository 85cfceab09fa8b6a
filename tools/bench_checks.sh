# Sourced by the benchmarks before they start anything: what a run needs, said and ended on
# when it is missing. Needs nothing.

# bench_need_program NAME PROGRAM: the program was built.
bench_need_program() {
  [ -x "$2" ] || { echo "$1: no program at $2 (build it first)" >&2; exit 1; }
}

# bench_need_tools NAME TOOL...: each tool is installed.
bench_need_tools() {
  local name=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing (./run.sh installs it)" >&2; exit 1; }
  done
}

# bench_close_home_box <pid> <main window>: closes our home box as a user does, with Escape in it
# (it takes the keys as soon as it shows). False when a box was there and did not close.
bench_close_home_box() {
  local w s box="" inside
  for _ in $(seq 50); do
    # The windows inside the main window (the GL window the sky is drawn in) are no box.
    inside=" "
    for w in $(xwininfo -tree -id "$2" 2>/dev/null | grep -o '^ *0x[0-9a-f]*' || true); do
      inside+="$((w)) "
    done
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
      [ "$w" = "$2" ] && continue
      case "$inside" in *" $w "*) continue ;; esac
      s=$(bench_window_size "$w")
      [ "$s" != closed ] && [ "${s#*x}" -gt 200 ] && box=$w
    done
    [ -n "$box" ] && break
    sleep 0.2
  done
  [ -n "$box" ] || return 0
  xdotool windowfocus --sync "$box" key Escape >/dev/null 2>&1 || true
  for _ in $(seq 50); do [ "$(bench_window_size "$box")" = closed ] && return 0; sleep 0.1; done
  return 1
}

# bench_enter_space_view <main window> <home> <width> <height>: switches the program to the navigation
# 3D view as a user does, with the mode icon (the eleventh of the left column, view/IconBarLayout.h:
# 40 pixels a slot from the fifth row, scaled by the view's height / 800), lets the journey to the Earth
# that follows end and takes the pointer off the icon. False, said, when the program's log
# (<home>/Orvalon3/orvalon3.log) does not tell the switch within 10 s.
bench_enter_space_view() {
  local log="$2/Orvalon3/orvalon3.log"
  xdotool mousemove --window "$1" $(( 20 * $4 / 800 )) $(( 560 * $4 / 800 )) click 1
  for _ in $(seq 100); do
    grep -q 'Navigation3D mode' "$log" 2>/dev/null && break
    sleep 0.1
  done
  grep -q 'Navigation3D mode' "$log" 2>/dev/null ||
    { echo "bench: the mode icon did not open the navigation 3D view" >&2; return 1; }
  sleep 25
  xdotool mousemove --window "$1" $(( $3 / 2 )) $(( $4 * 7 / 8 ))
}
