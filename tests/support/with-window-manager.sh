#!/usr/bin/env bash
# Runs a test command on a virtual display of its own (Xvfb, 1920 x 1080) managed by Debian's
# openbox, as a desktop user's boxes are: the window manager decides which window is on top and which
# one takes the keys. The display number is the first free one, chosen by Xvfb itself.
set -uo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 <test command> [arguments...]" >&2
  exit 2
fi
work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
finish() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# Starts Xvfb and openbox on it; returns non-zero when either does not come up.
start_display() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"

  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  # The window manager is running once it has announced itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "openbox did not start on $DISPLAY:" >&2
  cat "$work/openbox.log" >&2
  echo "Xvfb said:" >&2
  cat "$work/xvfb.log" >&2
  return 1
}

# On a loaded machine a display that was just chosen may not take the window manager's connection:
# a new display, up to three times.
started=0
for attempt in 1 2 3; do
  if start_display; then
    started=1
    break
  fi
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  wm_pid=""
  xvfb_pid=""
  echo "display attempt $attempt failed" >&2
done
[ "$started" -eq 1 ] || exit 1

bash "$(dirname "${BASH_SOURCE[0]}")/stacks-on-crash.sh" "$@"
