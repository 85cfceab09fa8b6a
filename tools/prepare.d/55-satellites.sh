# The satellites' two-line element files of the "data" folder (visual.txt,
# active.txt, gps.txt: the program reads whichever exist), from the element
# sets of the public data (samples/tle), sourced by prepare-data.sh ($sources,
# $data, install_new). With them the program finds and draws the satellites
# from its first start, before any update of the elements has reached its
# server. A file the user already has (an update's) is kept.
satellites_sets="$sources/samples/tle"
# install_new command: copies the element file $1 to $OUT.
satellites_copy() { cp "$1" "$OUT"; }
if [ -d "$satellites_sets" ]; then
  for satellites_name in visual.txt active.txt gps.txt; do
    [ -f "$satellites_sets/$satellites_name" ] || continue
    install_new "$data/data/$satellites_name" satellites_copy "$satellites_sets/$satellites_name" || true
  done
else
  echo "prepare-data: missing public data set 'samples/tle' (expected the folder $satellites_sets); no satellite is known until the elements are updated." >&2
fi
unset satellites_sets satellites_name
unset -f satellites_copy
