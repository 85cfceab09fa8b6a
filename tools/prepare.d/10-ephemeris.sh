# Ephemeris century files from JPL DE405 (Debian's casacore-data-jpl-de405,
# 1959-12-10 to 2060-01-30), sourced by prepare-data.sh ($data, $build,
# install_new). The program picks a century file by date: ascp01950.bin for
# 1950-01-01 to 2049-12-31 (JD 2433282.5 to 2469807.5), ascp02050.bin from
# 2050-01-01. Each file gets the 32-day blocks that overlap its century, so
# the block holding 2050-01-01 is in both; dates before 1959-12-10 or after
# 2060-01-30 lie outside the files' spans and the program uses its series.
# Missing tools or table only skip this step: the program runs without files.
ephemeris_table="${ORVALON3_DE405_TABLE:-/usr/share/casacore/data/ephemerides/DE405}"
ephemeris_converter="$build/tools/de405/de405_text2bin"
ephemeris_python=/usr/bin/python3
[ -x "$ephemeris_python" ] || ephemeris_python="$(command -v python3 || true)"

ephemeris_text=""
# Progress of the text form: megabytes written so far.
ephemeris_text_progress() { echo "$(megabytes_of "$ephemeris_text") MB of the text form written"; }
# Writes the DE405 text form once per run.
ephemeris_make_text() {
  if [ -z "$ephemeris_text" ]; then
    ephemeris_text="$(mktemp -d)/de405.txt"
    run_with_progress "ephemeris text form" ephemeris_text_progress \
      "$ephemeris_python" "$root/tools/de405/de405_to_text.py" "$ephemeris_table" "$ephemeris_text" || return 1
  fi
}
# Progress of a century file: megabytes of it written so far.
ephemeris_century_progress() { echo "$(megabytes_of "$OUT") MB of the century file written"; }
ephemeris_convert() { "$ephemeris_converter" "$ephemeris_text" "$OUT" "$1" "$2" >/dev/null; }
# install_new command: the century file of JD [first, last) into $OUT.
ephemeris_make_century() {
  ephemeris_make_text &&
    run_with_progress "ephemeris century file" ephemeris_century_progress ephemeris_convert "$1" "$2"
}

if [ -e "$data/data/de438/ascp01950.bin" ] && [ -e "$data/data/de438/ascp02050.bin" ]; then
  :
elif [ ! -x "$ephemeris_converter" ]; then
  echo "prepare-data: $ephemeris_converter not built; ephemeris century files skipped (the program uses its series)." >&2
elif [ ! -e "$ephemeris_table/table.dat" ] || ! "$ephemeris_python" -c "import casacore.tables" 2>/dev/null; then
  echo "prepare-data: DE405 table or python3-casacore missing; ephemeris century files skipped (the program uses its series)." >&2
else
  [ -e "$data/data/de438/ascp01950.bin" ] ||
    echo "prepare-data: ephemeris century file 1 of 2 (1950-2049) from JPL DE405..."
  install_new "$data/data/de438/ascp01950.bin" ephemeris_make_century 2433282.5 2469807.5 || true
  [ -e "$data/data/de438/ascp02050.bin" ] ||
    echo "prepare-data: ephemeris century file 2 of 2 (2050-2149) from JPL DE405..."
  install_new "$data/data/de438/ascp02050.bin" ephemeris_make_century 2469807.5 2506331.5 || true
fi
if [ -n "$ephemeris_text" ]; then
  rm -rf "$(dirname "$ephemeris_text")"
fi
unset ephemeris_table ephemeris_converter ephemeris_python ephemeris_text
unset -f ephemeris_make_text ephemeris_make_century ephemeris_text_progress ephemeris_century_progress ephemeris_convert
