#!/usr/bin/env bash
# Configures and builds the project into build/ (or $ORVALON3_BUILD_DIR).
# Extra arguments go to CMake's configure step (for example -DORVALON3_SANITIZE=ON).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORVALON3_BUILD_DIR:-$root/build}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/orvalon3-ccache}"
# Paths below the project folder are hashed relative to it, so that clones and
# work trees in other folders share the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" -j "$(nproc)"
