#!/usr/bin/env bash
# Installs every Debian package the project needs (tools/debian-packages.txt).
# Does nothing when all of them are installed already.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The list of the last check that found every package installed, kept while
# Debian's package database has not changed since: then the same list needs
# no query (reading the package database takes a quarter of a second).
checked="${XDG_CACHE_HOME:-$HOME/.cache}/orvalon3/installed-packages"
wanted=""
IFS= read -r -d '' wanted <"$here/debian-packages.txt" || true
if [ -f "$checked" ] && [ ! /var/lib/dpkg/status -nt "$checked" ]; then
  found=""
  IFS= read -r -d '' found <"$checked" || true
  [ "$found" = "$wanted" ] && exit 0
fi

mapfile -t packages < <(grep -v -E '^\s*(#|$)' "$here/debian-packages.txt")

# The stamp gets the time before the query: a package removed while it runs is
# seen at the next run.
if mkdir -p "$(dirname "$checked")" 2>/dev/null; then
  : >"$checked.start" 2>/dev/null || true
fi

# One query for all of them: a process per package took seconds on every start.
declare -A installed=()
while read -r name status; do
  [ "$status" = "install ok installed" ] && installed["${name%%:*}"]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  # No stamp where the cache folder cannot be written: every run then asks.
  if [ -f "$checked.start" ] && printf '%s' "$wanted" >"$checked.new" 2>/dev/null &&
     touch -r "$checked.start" "$checked.new"; then
    mv -f "$checked.new" "$checked"
  fi
  rm -f "$checked.start" "$checked.new"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
