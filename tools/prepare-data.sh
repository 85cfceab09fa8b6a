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

# The stamp of the last preparation that completed without a complaint: the
# project, source and build folders it was made with, then one line per
# folder of the data directory, its path and the names of the files in it
# (separated by tabs). It has the time the listing was taken. A later run
# whose scripts, public data sets and installed packages are older than the
# stamp only looks again at the files of the folders changed since (a file
# added, renamed or removed changes its folder's time): when they are all
# still there, nothing is to be prepared and the steps are not run.
prepared_stamp="$data/.prepared"
prepared_key="$root	$sources	$build"
prepared_unchanged() {
  [ -f "$prepared_stamp" ] || return 1
  # The project's packages and their versions, as tools/install-deps.sh keys them.
  local packages="${XDG_CACHE_HOME:-$HOME/.cache}/orvalon3/installed-packages"
  [ -f "$packages" ] || return 1
  [ "$packages" -nt "$prepared_stamp" ] && return 1
  local key entry folder name
  {
    IFS= read -r key || return 1
    [ "$key" = "$prepared_key" ] || return 1
    while IFS=$'\t' read -r -a entry; do
      folder="$data/${entry[0]}"
      [ -d "$folder" ] || return 1
      [ "$folder" -nt "$prepared_stamp" ] || continue
      for name in "${entry[@]:1}"; do
        [ -e "$folder/$name" ] || [ -L "$folder/$name" ] || return 1
      done
    done
  } <"$prepared_stamp"
  local newer=()
  # The translations made by the build are installed from the build folder.
  mapfile -t newer < <(find "$root/tools" "$sources" "$build/translations" -newer "$prepared_stamp" -print -quit 2>/dev/null)
  [ ${#newer[@]} -eq 0 ]
}
if prepared_unchanged; then
  echo "prepare-data: data directory complete at $data"
  exit 0
fi
rm -f "$prepared_stamp"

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

# Steps of the data sets, one file per family under tools/prepare.d/. What
# they print on the error output is copied aside: a step that skipped or
# failed something says so there, and then no stamp is written, so that the
# next run tries again.
prepared_complaints="$(mktemp)"
exec 3>&2 2> >(tee "$prepared_complaints" >&3)
prepared_tee=$!
for step in "$root"/tools/prepare.d/*.sh; do
  [ -e "$step" ] || continue
  # shellcheck source=/dev/null
  source "$step"
done
exec 2>&3 3>&-
wait "$prepared_tee" 2>/dev/null || true
if [ ! -s "$prepared_complaints" ]; then
  : >"$prepared_stamp.start"
  {
    printf '%s\n' "$prepared_key"
    find "$data" -mindepth 1 ! -type d ! -name '.prepared*' -printf '%h\t%f\n' |
      awk -F '\t' -v top="$data" '
        { folder = $1 == top ? "." : substr($1, length(top) + 2)
          names[folder] = names[folder] "\t" $2 }
        END { for (f in names) print f names[f] }'
    # Folders without files are listed too: their removal is a change.
    find "$data" -mindepth 1 -type d -empty -printf '%P\n'
  } >"$prepared_stamp.new"
  touch -r "$prepared_stamp.start" "$prepared_stamp.new"
  mv -f "$prepared_stamp.new" "$prepared_stamp"
  rm -f "$prepared_stamp.start"
fi
rm -f "$prepared_complaints"
echo "prepare-data: data directory ready at $data"
