# Star and deep-sky zone files of the base data directory, sourced by
# prepare-data.sh ($data, $build, $sources, install_new). Each zone set is
# built into a temporary folder by orvalon3-build-zones and its files are
# installed one by one, never over a file the user already has:
# - BSC5, 50 zones, from the Yale Bright Star Catalogue (catalogues/bsc5);
# - OpenNGC, 60 zones, from NGC.csv and addendum.csv of release v20220109;
# - Gaia EDR3 part 1, 184 zones: empty zone files, so that the program starts
#   (the stars below BSC5 come from the Tycho-2 conversion once it is run).
catalogues_tool="$build/tools/build_catalogues/orvalon3-build-zones"
catalogues_work="$(mktemp -d)"

# install_new command: copies the built file $1 to $OUT.
catalogues_copy() { cp "$1" "$OUT"; }
# install_new command: an empty file at $OUT.
catalogues_empty() { : > "$OUT"; }

# Installs every file of the built folder $1 into the data folder $2 where missing.
catalogues_install_set() {
  local f
  for f in "$1"/*.dat; do
    [ -e "$f" ] || continue
    install_new "$2/$(basename "$f")" catalogues_copy "$f" || true
  done
}

# True when the zone files $2..$3 (printf pattern $1) are all there.
catalogues_complete() {
  local i
  for i in $(seq "$2" "$3"); do
    [ -e "$(printf "$1" "$i")" ] || return 1
  done
}

if [ ! -x "$catalogues_tool" ]; then
  echo "prepare-data: $catalogues_tool not built; catalogue zone files skipped (the program needs them to start)." >&2
else
  if ! catalogues_complete "$data/cat/BSC5/%02d.dat" 1 50; then
    require_set catalogues/bsc5
    if "$catalogues_tool" bsc5 "$sources/catalogues/bsc5/catalog" "$catalogues_work/bsc5"; then
      catalogues_install_set "$catalogues_work/bsc5/cat/BSC5" "$data/cat/BSC5"
    else
      echo "prepare-data: the BSC5 zone files could not be built." >&2
    fi
  fi
  if ! catalogues_complete "$data/cat/openngc/%02d.dat" 1 60; then
    require_set catalogues/openngc
    ngc="$sources/catalogues/openngc/v20220109"
    if "$catalogues_tool" openngc "$catalogues_work/openngc" "$ngc/NGC.csv" "$ngc/addendum.csv"; then
      catalogues_install_set "$catalogues_work/openngc/cat/openngc" "$data/cat/openngc"
    else
      echo "prepare-data: the OpenNGC zone files could not be built." >&2
    fi
  fi
fi

if ! catalogues_complete "$data/cat/Gaia_EDR3_part_1/%03d.dat" 1 184; then
  echo "prepare-data: no Gaia part-1 star catalogue is built by this set-up yet (the Tycho-2 conversion is not part of it); writing empty Gaia part-1 zone files so that the program starts with the BSC5 stars only." >&2
  for i in $(seq 1 184); do
    install_new "$data/cat/Gaia_EDR3_part_1/$(printf %03d "$i").dat" catalogues_empty || true
  done
fi

rm -rf "$catalogues_work"
unset catalogues_tool catalogues_work ngc
unset -f catalogues_copy catalogues_empty catalogues_install_set catalogues_complete
