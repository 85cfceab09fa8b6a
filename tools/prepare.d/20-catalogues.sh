# Star and deep-sky zone files of the base data directory, sourced by
# prepare-data.sh ($data, $build, $sources, install_new). Each zone set is
# built into a temporary folder by orvalon3-build-zones and its files are
# installed one by one, never over a file the user already has:
# - BSC5, 50 zones, from the Yale Bright Star Catalogue (catalogues/bsc5);
# - OpenNGC, 60 zones, from NGC.csv and addendum.csv of release v20220109;
# - Gaia EDR3 parts 1 to 3 (184, 3160 and 3160 zones) from the Tycho-2
#   catalogue of Debian's source package tycho2, fetched with apt-get by
#   tools/tycho2/fetch-tycho2.sh and converted with BSC5 into the builder's
#   two star tables. When it cannot be fetched, part 1 gets 184 empty zone
#   files so that the program starts with the BSC5 stars, and the marker file
#   .empty-placeholders in its folder; a later run tries again and replaces
#   those empty files (never a non-empty one, which is the user's own).
catalogues_tool="$build/tools/build_catalogues/orvalon3-build-zones"
catalogues_work="$(mktemp -d)"

# install_new command: copies the built file $1 to $OUT.
catalogues_copy() { cp "$1" "$OUT"; }

# Progress of a zone builder: the zone files written so far into the folders
# of catalogues_progress_folders, of catalogues_progress_total, and the
# processor time it has taken (the bright-star builder searches its zones
# before it writes any file).
catalogues_progress_folders=()
catalogues_progress_total=0
catalogues_zone_progress() {
  local files=() folder
  for folder in "${catalogues_progress_folders[@]}"; do
    files+=("$folder"/*.dat)
  done
  local written=0 f
  for f in "${files[@]}"; do
    [ -e "$f" ] && written=$((written + 1))
  done
  echo "$written of $catalogues_progress_total zone files written ($(megabytes_of "$catalogues_work") MB of work files, $(processor_seconds) s of processor time)"
}

# Converts the fetched Tycho-2 files into the three Gaia zone sets (6504
# files) under $catalogues_work/gaia; the builder's lines go to gaia.log.
catalogues_convert_tycho2() {
  "$catalogues_tool" tycho2 "$catalogues_work/tycho2" "$sources/catalogues/bsc5/catalog" "$catalogues_work/gaia" \
    >"$catalogues_work/gaia.log" 2>&1
}

# Installs every file of the built folder $1 into the data folder $2 where missing.
catalogues_install_set() {
  local f
  for f in "$1"/*.dat; do
    [ -e "$f" ] || continue
    install_new "$2/$(basename "$f")" catalogues_copy "$f" || true
  done
}

# True when the zone files $2..$3 (printf pattern $1) are all there. Runs in
# the shell itself, without a process per file: the 6,600 files of the Gaia
# parts are checked in a few milliseconds on every start.
catalogues_complete() {
  local i f
  for ((i = $2; i <= $3; i++)); do
    printf -v f "$1" "$i"
    [ -e "$f" ] || return 1
  done
}

if [ ! -x "$catalogues_tool" ]; then
  echo "prepare-data: $catalogues_tool not built; catalogue zone files skipped (the program needs them to start)." >&2
else
  if ! catalogues_complete "$data/cat/BSC5/%02d.dat" 1 50; then
    require_set catalogues/bsc5
    echo "prepare-data: building the BSC5 star zones (50 files)..."
    catalogues_progress_folders=("$catalogues_work/bsc5/cat/BSC5")
    catalogues_progress_total=50
    if run_with_progress "BSC5 star zones" catalogues_zone_progress \
       "$catalogues_tool" bsc5 "$sources/catalogues/bsc5/catalog" "$catalogues_work/bsc5"; then
      catalogues_install_set "$catalogues_work/bsc5/cat/BSC5" "$data/cat/BSC5"
    else
      echo "prepare-data: the BSC5 zone files could not be built." >&2
    fi
  fi
  if ! catalogues_complete "$data/cat/openngc/%02d.dat" 1 60; then
    require_set catalogues/openngc
    ngc="$sources/catalogues/openngc/v20220109"
    echo "prepare-data: building the OpenNGC deep-sky zones (60 files)..."
    catalogues_progress_folders=("$catalogues_work/openngc/cat/openngc")
    catalogues_progress_total=60
    if run_with_progress "OpenNGC deep-sky zones" catalogues_zone_progress \
       "$catalogues_tool" openngc "$catalogues_work/openngc" "$ngc/NGC.csv" "$ngc/addendum.csv"; then
      catalogues_install_set "$catalogues_work/openngc/cat/openngc" "$data/cat/openngc"
    else
      echo "prepare-data: the OpenNGC zone files could not be built." >&2
    fi
  fi
fi

gaia_part1="$data/cat/Gaia_EDR3_part_1"
gaia_marker="$gaia_part1/.empty-placeholders"
if [ -e "$gaia_marker" ] || ! catalogues_complete "$gaia_part1/%03d.dat" 1 184 \
   || ! catalogues_complete "$data/cat/Gaia_EDR3_part_2/%04d.dat" 1 3160 \
   || ! catalogues_complete "$data/cat/Gaia_EDR3_part_3/%04d.dat" 1 3160; then
  gaia_why=""
  if [ ! -x "$catalogues_tool" ]; then
    gaia_why="the catalogue tool $catalogues_tool is not built"
  else
    require_set catalogues/bsc5
    echo "prepare-data: fetching the Tycho-2 catalogue (Debian source package tycho2, about 120 MB) for the Gaia star zones..."
    catalogues_progress_folders=("$catalogues_work/gaia/cat/Gaia_EDR3_part_1"
      "$catalogues_work/gaia/cat/Gaia_EDR3_part_2" "$catalogues_work/gaia/cat/Gaia_EDR3_part_3")
    catalogues_progress_total=6504
    if ! timeout "${ORVALON3_TYCHO2_TIMEOUT:-1200}" "$root/tools/tycho2/fetch-tycho2.sh" "$catalogues_work/tycho2"; then
      gaia_why="the Tycho-2 catalogue could not be fetched (no network, or the Debian archive cannot be reached)"
    elif ! echo "prepare-data: converting Tycho-2 into the Gaia star zones (6504 files)..." ||
         ! run_with_progress "Gaia star zones" catalogues_zone_progress catalogues_convert_tycho2; then
      gaia_why="the Tycho-2 conversion or the Gaia zone builder failed: $(tail -1 "$catalogues_work/gaia.log")"
    else
      rm -rf "$catalogues_work/tycho2" "$catalogues_work/gaia/cache"
      echo "prepare-data: installing the Gaia star zones into $data/cat..."
      mkdir -p "$gaia_part1" "$data/cat/Gaia_EDR3_part_2" "$data/cat/Gaia_EDR3_part_3"
      # Empty placeholders of an earlier run make way for the real zone files.
      if [ -e "$gaia_marker" ]; then
        for ((i = 1; i <= 184; i++)); do
          printf -v f "%s/%03d.dat" "$gaia_part1" "$i"
          if [ -e "$f" ] && [ ! -s "$f" ]; then rm -f "$f"; fi
        done
      fi
      catalogues_install_set "$catalogues_work/gaia/cat/Gaia_EDR3_part_1" "$gaia_part1"
      # Parts 2 and 3 hold 3160 files each: copied in one go, never over an existing file.
      cp -n "$catalogues_work/gaia/cat/Gaia_EDR3_part_2/"*.dat "$data/cat/Gaia_EDR3_part_2/"
      cp -n "$catalogues_work/gaia/cat/Gaia_EDR3_part_3/"*.dat "$data/cat/Gaia_EDR3_part_3/"
      rm -f "$gaia_marker"
      echo "prepare-data: Gaia EDR3 star zones built from Tycho-2 (part 1 about complete to G 10; parts 2 and 3 partial)."
    fi
  fi
  if ! catalogues_complete "$gaia_part1/%03d.dat" 1 184; then
    echo "prepare-data: $gaia_why; writing empty Gaia part-1 zone files so that the program starts with the BSC5 stars only (the next run of the set-up tries again)." >&2
    mkdir -p "$gaia_part1"
    for ((i = 1; i <= 184; i++)); do
      printf -v f "%s/%03d.dat" "$gaia_part1" "$i"
      if [ ! -e "$f" ]; then
        : > "$f"
        : > "$gaia_marker"
      fi
    done
  elif [ -n "$gaia_why" ]; then
    echo "prepare-data: the Gaia star zones were not rebuilt: $gaia_why." >&2
  fi
fi

rm -rf "$catalogues_work"
unset catalogues_tool catalogues_work ngc gaia_part1 gaia_marker gaia_why f i
unset catalogues_progress_folders catalogues_progress_total
unset -f catalogues_copy catalogues_install_set catalogues_complete catalogues_zone_progress
unset -f catalogues_convert_tycho2
