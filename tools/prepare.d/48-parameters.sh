# The cached online parameters (cache/indice.dat) of this version, sourced by
# prepare-data.sh ($data, $build, install_new): until the program reaches its
# servers it starts from them, without the box that says the internet cannot
# be reached. Their module catalogue offers the modules the steps before
# installed (modules.ini), so that the start-up takes their definitions. A
# copy the program refreshed is kept.
parameters_make() {
  local folder
  folder="$(mktemp -d)"
  local status=0
  "$zones_tool" parameters "$folder" "$data" && mv -f "$folder/cache/indice.dat" "$OUT" || status=$?
  rm -rf "$folder"
  return $status
}
zones_tool="$build/tools/build_catalogues/orvalon3-build-zones"
if [ -x "$zones_tool" ]; then
  install_new "$data/cache/indice.dat" parameters_make || true
else
  echo "prepare-data: orvalon3-build-zones is not built; the online parameters cache is not installed." >&2
fi
unset zones_tool
unset -f parameters_make
