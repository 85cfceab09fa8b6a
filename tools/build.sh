#!/usr/bin/env bash
# Configures and builds the project into build/ (or $ORVALON3_BUILD_DIR).
# Extra arguments go to CMake's configure step (for example -DORVALON3_SANITIZE=ON).
# ORVALON3_BUILD_TARGETS (targets separated by spaces) builds only those
# targets and what they need; by default everything is built (tests and
# benchmarks included).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORVALON3_BUILD_DIR:-$root/build}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/orvalon3-ccache}"
# Paths below the project folder are hashed relative to it, so that clones and
# work trees in other folders share the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# With -g, ccache hashes the working folder unless told not to: without this no
# two clones would ever share an object.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# A build folder configured before, and no configure arguments now: the build
# step itself configures again when a CMakeLists.txt or a globbed folder has
# changed, so the configure (tens of seconds) is skipped.
if [ $# -gt 0 ] || [ ! -f "$build/CMakeCache.txt" ] || [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja "$@"
fi
targets=()
if [ -n "${ORVALON3_BUILD_TARGETS:-}" ]; then
  read -r -a names <<<"$ORVALON3_BUILD_TARGETS"
  targets=(--target "${names[@]}")
fi
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
