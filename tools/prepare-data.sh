#!/usr/bin/env bash
# Prepares the per-user data directory ($HOME/Orvalon3): creates it and its
# folders when missing and installs the files the program needs to start,
# made from the public source data (ORVALON3_DATA_SOURCES, default
# ../shared/data next to the project). A file the user already has is never
# overwritten.
# Usage: prepare-data.sh <build folder>
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
# Default: ../shared/data next to the project; for a clone of a local
# repository made elsewhere, next to that repository (as the build does).
default_sources="$root/../shared/data"
if [ ! -d "$default_sources" ]; then
  origin="$(git -C "$root" config --get remote.origin.url 2>/dev/null || true)"
  if [ -n "$origin" ] && [ -d "$origin/../shared/data" ]; then
    default_sources="$origin/../shared/data"
  fi
fi
sources="${ORVALON3_DATA_SOURCES:-$default_sources}"
data="$HOME/Orvalon3"

require_set() {
  if [ ! -d "$sources/$1" ]; then
    echo "prepare-data: missing public data set '$1' (expected the folder $sources/$1)." >&2
    echo "prepare-data: set ORVALON3_DATA_SOURCES to the folder that holds the data sets." >&2
    exit 1
  fi
}
[ -d "$sources" ] || { echo "prepare-data: the folder of public source data '$sources' does not exist; set ORVALON3_DATA_SOURCES." >&2; exit 1; }

folders=()
for d in "" crash cat data cache html learning objects modules textures fonts indi docs; do
  folders+=("$data/$d")
done
mkdir -p "${folders[@]}"

# Installs a file made by a command only when the target does not exist yet.
# install_new <target> <command...>: the command writes to the path in $OUT.
install_new() {
  local target="$1"; shift
  if [ -e "$target" ]; then return 0; fi
  mkdir -p "$(dirname "$target")"
  local tmp="$target.part.$$"
  if OUT="$tmp" "$@"; then
    mv -f "$tmp" "$target"
  else
    rm -f "$tmp"
    echo "prepare-data: could not make $target" >&2
    return 1
  fi
}

# Runs a command that may take minutes in the background and, every 5 seconds
# while it runs, prints "prepare-data: <what>: <how far>", the text printed by
# the function named in $2 (which may read the command's process id in
# progress_pid). Returns the command's exit status.
# run_with_progress <what> <progress function> <command...>
run_with_progress() {
  local what="$1" progress="$2" pid seconds=0 status=0
  shift 2
  "$@" &
  pid=$!
  progress_pid=$pid
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    seconds=$((seconds + 1))
    if [ $((seconds % 5)) -eq 0 ] && kill -0 "$pid" 2>/dev/null; then
      echo "prepare-data: $what: $("$progress") ($seconds s)"
    fi
  done
  wait "$pid" || status=$?
  return "$status"
}

# Processor seconds taken so far by the command run_with_progress runs (its
# process and the processes it started), for steps that write their files
# only at the end.
progress_pid=""
processor_seconds() {
  ps -o times= -p "$progress_pid" --ppid "$progress_pid" 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'
}

# Size of the files or folders in megabytes, one decimal ("0.0" when none exists).
megabytes_of() {
  local bytes
  bytes="$(du -scb "$@" 2>/dev/null | tail -1 | cut -f1)"
  echo "$(( ${bytes:-0} / 1048576 )).$(( ${bytes:-0} % 1048576 * 10 / 1048576 ))"
}

# Steps of the data sets, one file per family under tools/prepare.d/.
for step in "$root"/tools/prepare.d/*.sh; do
  [ -e "$step" ] || continue
  # shellcheck source=/dev/null
  source "$step"
done
echo "prepare-data: data directory ready at $data"
