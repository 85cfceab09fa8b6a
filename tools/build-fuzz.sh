#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang into build-fuzz/ (or
# $ORVALON3_FUZZ_BUILD_DIR): the libraries they link are compiled with
# libFuzzer's coverage instrumentation and AddressSanitizer, the targets with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer. Only the fuzz
# targets and what they need are built; none is run (run one with its corpus
# folder, for example build-fuzz/tests/fuzz/fuzz_tle <folder>).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORVALON3_FUZZ_BUILD_DIR:-$root/build-fuzz}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/orvalon3-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DORVALON3_FUZZ=ON "$@"
cmake --build "$build" -j "$(nproc)" --target fuzz_targets
