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
cmake -S "$root" -B "$build" -G Ninja "$@"
targets=()
if [ -n "${ORVALON3_BUILD_TARGETS:-}" ]; then
  read -r -a names <<<"$ORVALON3_BUILD_TARGETS"
  targets=(--target "${names[@]}")
fi
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
