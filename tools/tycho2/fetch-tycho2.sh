#!/usr/bin/env bash
# Fetches the Tycho-2 catalogue (Høg et al. 2000, BSD-2-Clause) from Debian's
# source package tycho2 (tycho2_2.orig.tar.xz) with apt-get, without touching
# the machine's package sources: the sources list, its parts folder and the
# package lists all point into a temporary folder of our own. Unpacks
# tyc2.dat.00..19, suppl_1.dat and ReadMe into <folder>.
# Usage: fetch-tycho2.sh <folder>   (exit status 0 when the files are there)
set -euo pipefail
out="${1:?usage: fetch-tycho2.sh <folder>}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
[ -r "$keyring" ] || { echo "fetch-tycho2: the Debian archive keyring $keyring is missing." >&2; exit 1; }
cat > "$work/src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: $keyring
SOURCES
mkdir -p "$work/lists/partial"
apt_options=(-o "Dir::Etc::sourcelist=$work/src.sources" -o Dir::Etc::sourceparts=/nonexistent
             -o "Dir::State::Lists=$work/lists" -o APT::Sandbox::User=root
             -o Acquire::Retries=1 -o Acquire::http::Timeout=30)
# Runs a command in the background and, every 5 seconds while it runs, says
# what it does and how many megabytes the folder holds so far.
# with_progress <what> <folder> <command...>
with_progress() {
  local what="$1" folder="$2" pid seconds=0 status=0 bytes
  shift 2
  "$@" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    seconds=$((seconds + 1))
    if [ $((seconds % 5)) -eq 0 ] && kill -0 "$pid" 2>/dev/null; then
      bytes="$(du -sb "$folder" 2>/dev/null | cut -f1)"
      echo "fetch-tycho2: $what: $(( ${bytes:-0} / 1048576 )) MB so far ($seconds s)"
    fi
  done
  wait "$pid" || status=$?
  return "$status"
}
apt_update() { apt-get "${apt_options[@]}" update >"$work/update.log" 2>&1; }
apt_source() { (cd "$work" && apt-get "${apt_options[@]}" source --download-only tycho2) >"$work/source.log" 2>&1; }

if ! with_progress "package index of the Debian archive" "$work" apt_update; then
  echo "fetch-tycho2: apt-get update of the deb-src entry failed:" >&2
  tail -3 "$work/update.log" >&2
  exit 1
fi
if ! with_progress "tycho2 source package (about 120 MB)" "$work" apt_source; then
  echo "fetch-tycho2: apt-get source --download-only tycho2 failed:" >&2
  tail -3 "$work/source.log" >&2
  exit 1
fi
archive="$(ls "$work"/tycho2_*.orig.tar.xz 2>/dev/null | head -1)"
[ -n "$archive" ] || { echo "fetch-tycho2: no tycho2 orig archive was downloaded." >&2; exit 1; }
names=(ReadMe suppl_1.dat)
for i in $(seq -w 0 19); do names+=("tyc2.dat.$i"); done
unpack() { tar -xJf "$archive" -C "$out" "${names[@]}"; }
if ! with_progress "unpacking the catalogue (about 530 MB)" "$out" unpack; then
  echo "fetch-tycho2: $archive does not hold the expected Tycho-2 files." >&2
  exit 1
fi
