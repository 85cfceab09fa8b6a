# Default definition files of the data directory (dss.ini, eyefields.ini,
# textures/CP/CP.ini, data/locations.ini, the 3D shape lists and the other
# INI and .def files the program reads), sourced by prepare-data.sh ($data,
# install_new). Every file under tools/data-defaults/ is installed at the same
# relative path in the data directory when the user has no such file yet; the
# user's files are never overwritten.
# The program starts without any of these files: each reader gives an empty
# list (or its stated default value) when its file is missing, and the
# eyepieces file is created at the first save. The one shipped is dss.ini, an
# empty list of sky-survey servers that says how to add one, so that the
# program finds its file.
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
