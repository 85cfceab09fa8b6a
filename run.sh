#!/usr/bin/env bash
# Installs the dependencies, builds, prepares the data directory (~/Orvalon3)
# and starts the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh"
bash "$root/tools/prepare-data.sh" "${ORVALON3_BUILD_DIR:-$root/build}"
exec "${ORVALON3_BUILD_DIR:-$root/build}/bin/orvalon3" "$@"
