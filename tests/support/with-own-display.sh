#!/usr/bin/env bash
# Runs a test command on a virtual display of its own (Xvfb). The display number is the first free
# one, chosen by Xvfb itself.
#   --window-manager  the display is managed by Debian's openbox, as a desktop user's is: the window
#                     manager decides which window is on top and which one takes the keys (1920 x 1080).
#   without it        a bare display of 1280 x 1024. No other test's windows share it: without a window
#                     manager, a window that asks for the keys takes them from every other client of the
#                     display, and a Qt Quick window that loses them drops the press it was following.
set -uo pipefail
window_manager=0
if [ "${1:-}" = "--window-manager" ]; then
  window_manager=1
  shift
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [--window-manager] <test command> [arguments...]" >&2
  exit 2
fi
screen="1280x1024x24"
[ "$window_manager" -eq 1 ] && screen="1920x1080x24"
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

# Starts Xvfb, and openbox on it when asked; returns non-zero when either does not come up.
start_display() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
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
  [ "$window_manager" -eq 1 ] || return 0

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

# On a loaded machine a display that was just chosen may not come up or take the window manager's
# connection: a new display, up to three times.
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
