#!/usr/bin/env bash
# Installs the dependencies, builds and runs the whole test suite under a
# virtual X display of its own (Xvfb, Mesa's software OpenGL).
# ORVALON3_SANITIZE=1 builds and runs the suite with ASan + UBSan in build-asan/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$root/tools/install-deps.sh"
extra=()
if [ "${ORVALON3_SANITIZE:-0}" = "1" ]; then
  export ORVALON3_BUILD_DIR="${ORVALON3_BUILD_DIR:-$root/build-asan}"
  extra+=(-DORVALON3_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Four times as long for each test function as well (Qt Test's own limit, ms).
  export QTEST_FUNCTION_TIMEOUT=1200000
fi
build="${ORVALON3_BUILD_DIR:-$root/build}"
bash "$root/tools/build.sh" "${extra[@]}"

# A display for the suite's run: the tests that open windows start a display of their own
# (tests/support/with-own-display.sh), so that no other test's window takes their keys.
display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
export DISPLAY="$display"

# A test that fails is run once more, and fails the suite only when it fails again: the program's
# tests run 8 to 15 at a time on software OpenGL, and one held up once by that load must not fail
# the whole run. The first failure's output stays in the log above the summary, and the tests that passed
# only when run again are named after it.
log="$build/Testing/suite-output.log"
mkdir -p "$build/Testing"
set +e
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:2 "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
again="$(grep -oE 'Test +#[0-9]+: [A-Za-z0-9_]+ \.+\*\*\*(Failed|Timeout|Exception)' "$log" |
  awk '{print $3}' | sort -u | while read -r name; do
    if grep -qE "Test +#[0-9]+: $name \.+ +Passed" "$log"; then echo "$name"; fi
  done || true)"
if [ -n "$again" ]; then
  echo "Tests that failed, then passed when run again:"
  echo "$again" | sed 's/^/  /'
fi
exit "$status"
