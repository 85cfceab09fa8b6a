#!/usr/bin/env bash
# Installs every Debian package the project needs (tools/debian-packages.txt).
# Does nothing when all of them are installed already.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The key of what is installed: each package of the list that dpkg has installed, with its version,
# read straight from dpkg's database (a twentieth of a second; a query through dpkg-query took a
# quarter). It is kept in a file rewritten only when it changes, so that the build's and the data
# preparation's stamps, which compare with that file's time, stay valid while other packages of the
# machine are installed or removed, and not once one of ours is.
key_file="${XDG_CACHE_HOME:-$HOME/.cache}/orvalon3/installed-packages"
mapfile -t packages < <(grep -v -E '^\s*(#|$)' "$here/debian-packages.txt")
installed_key() {
  awk 'NR == FNR { want[$1] = 1; next }
       /^Package: / { name = $2; status = ""; next }
       /^Status: / { status = $0; next }
       /^Version: / { if ((name in want) && status == "Status: install ok installed") print name, $2 }' \
    <(printf '%s\n' "${packages[@]}") "${ORVALON3_DPKG_STATUS:-/var/lib/dpkg/status}" | LC_ALL=C sort -u
}
key="$(installed_key)"
declare -A installed=()
while read -r name _; do
  [ -n "$name" ] && installed["$name"]=1
done <<<"$key"
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
write_key() {
  local old=""
  [ -f "$key_file" ] && old="$(cat "$key_file")"
  [ "$old" = "$1" ] && return 0
  # No key where the cache folder cannot be written: the build and the preparation then look again.
  mkdir -p "$(dirname "$key_file")" 2>/dev/null &&
    printf '%s\n' "$1" >"$key_file.new" 2>/dev/null && mv -f "$key_file.new" "$key_file" ||
    rm -f "$key_file.new" "$key_file"
}
if [ ${#missing[@]} -eq 0 ]; then
  write_key "$key"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
write_key "$(installed_key)"
