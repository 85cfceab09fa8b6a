# Sourced by the benchmarks that start the real program under a display of
# their own (tools/bench_peer.sh, tools/bench_second_run.sh, tools/bench_idle.sh,
# tools/bench_start.sh): a work folder ($work), an Xvfb display of 1280x800
# with Mesa's software renderer ($DISPLAY; BENCH_DISPLAY names a display
# already running to use instead), the swap-counting library built from
# tools/bench_peer_swaps.c
# ($swaps), and a clean-up at exit that kills the program under measure
# ($pid, when set), the display it started and the work folder. Needs $root.
work="$(mktemp -d)"
xvfb=""
if [ -n "${BENCH_DISPLAY:-}" ]; then
  display="$BENCH_DISPLAY"
else
  display=":$(( 500 + RANDOM % 300 ))"
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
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
