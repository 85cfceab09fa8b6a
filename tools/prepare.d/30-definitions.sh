# Default definition files of the data directory (dss.ini, eyefields.ini,
# textures/CP/CP.ini, data/locations.ini, the 3D shape lists and the other
# INI and .def files the program reads), sourced by prepare-data.sh ($data,
# install_new). Every file under tools/data-defaults/ is installed at the same
# relative path in the data directory when the user has no such file yet; the
# user's files are never overwritten.
# The program starts without any of these files: each reader gives an empty
# list (or its stated default value) when its file is missing, and the
# eyepieces file is created at the first save. No default content is shipped
# for them at present, so this step usually installs nothing.
definitions_defaults="$root/tools/data-defaults"
# install_new command: copies the template $1 to $OUT.
definitions_copy() { cp "$1" "$OUT"; }
if [ -d "$definitions_defaults" ]; then
  while IFS= read -r -d '' definitions_template; do
    install_new "$data/${definitions_template#"$definitions_defaults"/}" definitions_copy "$definitions_template" || true
  done < <(find "$definitions_defaults" -type f ! -name '.*' -print0)
fi
unset definitions_defaults definitions_template
unset -f definitions_copy

# The cached online parameters (cache/indice.dat) of this version: until the
# program reaches its servers it starts from them, without the box that says
# the internet cannot be reached. A copy the program refreshed is kept.
parameters_make() {
  local folder
  folder="$(mktemp -d)"
  local status=0
  "$zones_tool" parameters "$folder" && mv -f "$folder/cache/indice.dat" "$OUT" || status=$?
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
