# The asteroid and comet element files of the "data" folder (mpc5000.dat,
# Soft00Unusual.txt, Soft00Cmt.txt), sourced by prepare-data.sh ($data,
# $sources, $root). tools/smallbodies/smallbodies.py writes them in the Minor
# Planet Center's one-line formats from the NASA/JPL Small-Body Database
# tables of Debian's kstars-data and the MPC excerpts of the public data
# (samples/mpc), with a stamp next to each (<file>.made): with them the
# program finds and draws asteroids and comets from its first start, before
# an update of the elements has reached it. A file the set-up did not write
# (an update's) is kept; one it wrote with an earlier making is written again.
smallbodies_tables=/usr/share/kstars
smallbodies_python=/usr/bin/python3
[ -x "$smallbodies_python" ] || smallbodies_python="$(command -v python3 || true)"
if [ -z "$smallbodies_python" ]; then
  echo "prepare-data: python3 missing; no asteroid or comet is known until the elements are updated." >&2
elif [ ! -f "$smallbodies_tables/asteroids.dat" ] || [ ! -f "$smallbodies_tables/comets.dat" ]; then
  echo "prepare-data: the Small-Body Database tables of kstars-data are missing ($smallbodies_tables/asteroids.dat, comets.dat); no asteroid or comet is known until the elements are updated." >&2
elif [ ! -d "$sources/samples/mpc" ]; then
  echo "prepare-data: missing public data set 'samples/mpc' (expected the folder $sources/samples/mpc); no asteroid or comet is known until the elements are updated." >&2
else
  "$smallbodies_python" "$root/tools/smallbodies/smallbodies.py" "$data" "$smallbodies_tables/asteroids.dat" \
    "$smallbodies_tables/comets.dat" "$sources/samples/mpc" ||
    echo "prepare-data: the asteroid and comet element files could not be written." >&2
fi
unset smallbodies_tables smallbodies_python
