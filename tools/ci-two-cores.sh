#!/usr/bin/env bash
# Measures CI as the smallest machine runs it: .ci/run in a fresh clone of this repository's HEAD,
# with an empty compiler cache, on two processors (taskset -c 0,1, or the list in ORVALON3_CPUS).
# Prints the wall-clock time and the processor time (user + system) of the whole run, and keeps the
# run's output in <clone>/ci.log. The clone and its cache are removed at the end unless
# ORVALON3_KEEP_CLONE=1 (a clone with its build takes some 8 GB).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cpus="${ORVALON3_CPUS:-0,1}"
work="$(mktemp -d /tmp/orvalon3-ci-XXXXXX)"
git clone -q "$root" "$work/src" || exit 1
mkdir -p "$work/ccache"
cd "$work/src" || exit 1
start=$(date +%s)
CCACHE_DIR="$work/ccache" CI=true /usr/bin/time -f '%U %S' -o "$work/times" \
  taskset -c "$cpus" bash .ci/run >"$work/ci.log" 2>&1 </dev/null
status=$?
end=$(date +%s)
read -r user system < <(tail -n 1 "$work/times")
tail -n 5 "$work/ci.log"
awk -v s="$status" -v w="$((end - start))" -v u="$user" -v y="$system" -v c="$cpus" 'BEGIN {
  printf "CI on processors %s from an empty cache: status %d, %.1f min wall, %.1f processor-minutes (user %.0f s, system %.0f s)\n",
         c, s, w / 60, (u + y) / 60, u, y }'
if [ "${ORVALON3_KEEP_CLONE:-0}" = "1" ]; then
  echo "clone kept in $work"
else
  rm -rf "$work"
fi
exit "$status"
