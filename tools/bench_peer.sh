#!/usr/bin/env bash
# Runs bench_view and, under the same virtual display, the peer planetarium
# named by the issue (Debian's stellarium, installed here for this benchmark
# only): its start to the quit of a start-up script (wall and CPU seconds,
# peak memory) and its idle CPU with nothing moving.
# Usage: bench_peer.sh <build folder> [data directory]
set -euo pipefail
build="${1:?build folder}"
data="${2:-$HOME/Orvalon3}"
if ! command -v stellarium >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends stellarium >/dev/null
fi
if ! [ -x /usr/bin/time ] || ! command -v bc >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends time bc >/dev/null
fi
display=":$(( 500 + RANDOM % 300 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1

echo "== Orvalon3"
"$build/tools/bench_view/bench_view" --data "$data"

echo "== peer: stellarium"
peer_home="$(mktemp -d)"
mkdir -p "$peer_home/.stellarium/scripts"
printf 'core.wait(1);\ncore.quitStellarium();\n' > "$peer_home/.stellarium/scripts/quit.ssc"
HOME="$peer_home" /usr/bin/time -f "stellarium: start to script quit %e s wall, %U s user + %S s system CPU, %M KiB peak" \
  stellarium --startup-script quit.ssc >/dev/null 2>"$peer_home/time.txt" || true
tail -1 "$peer_home/time.txt"
# Idle: started without a script, measured over 10 s after 15 s of start-up.
HOME="$peer_home" stellarium >/dev/null 2>&1 &
peer=$!
sleep 15
ticks() { awk '{print $14 + $15}' "/proc/$peer/stat"; }
t0=$(ticks); sleep 10; t1=$(ticks)
hz=$(getconf CLK_TCK)
echo "stellarium: idle $(echo "scale=3; ($t1 - $t0) / $hz / 10" | bc) cores over 10 s"
kill $peer 2>/dev/null || true
wait $peer 2>/dev/null || true
rm -rf "$peer_home"
