# The INDI server and its drivers in the "indi" folder of the data directory,
# where the telescope commands start "indi/indiserver" with "./<driver>":
# links to the programs of Debian's indi-bin package (indiserver and every
# indi_* driver), sourced by prepare-data.sh ($data). An entry the user
# already has is kept.
indi_bin="${ORVALON3_INDI_BIN:-/usr/bin}"
if [ -x "$indi_bin/indiserver" ]; then
  mkdir -p "$data/indi"
  for indi_program in "$indi_bin/indiserver" "$indi_bin"/indi_*; do
    [ -x "$indi_program" ] || continue
    indi_target="$data/indi/${indi_program##*/}"
    if [ ! -e "$indi_target" ] && [ ! -L "$indi_target" ]; then
      ln -s "$indi_program" "$indi_target"
    fi
  done
else
  echo "prepare-data: $indi_bin/indiserver is missing (Debian package indi-bin); the telescope commands cannot start an INDI server." >&2
fi
unset indi_bin indi_program indi_target
