#!/usr/bin/env bash
# Installs the dependencies, builds the program and the tools the data
# preparation runs (not the tests and benchmarks: ./test.sh builds those),
# prepares the data directory (~/Orvalon3) and starts the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$root/tools/install-deps.sh"
ORVALON3_BUILD_TARGETS="orvalon3 de405_text2bin orvalon3-build-zones orvalon3-draw-artwork" bash "$root/tools/build.sh"
bash "$root/tools/prepare-data.sh" "${ORVALON3_BUILD_DIR:-$root/build}"
exec "${ORVALON3_BUILD_DIR:-$root/build}/bin/orvalon3" "$@"
