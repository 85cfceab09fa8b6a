# Pictures the project draws itself, sourced by prepare-data.sh ($data,
# $sources, $root): the icon bar's pictograms and the deep-sky symbols under
# textures/icons, the landscapes (sphere panorama, cube faces, flat fallback,
# definitions and previews), the cloud dome, the star sprites and star
# pictures, the deep-sky stand-ins of CP/CP.ini and the galaxy shapes of EDD,
# made by tools/pictures/install_pictures.py. Files the user has are never
# replaced; a run with nothing to do only looks at the file names.
pictures_python=/usr/bin/python3
[ -x "$pictures_python" ] || pictures_python="$(command -v python3 || true)"
if [ -z "$pictures_python" ]; then
  echo "prepare-data: python3 missing; icons, landscapes and deep-sky pictures skipped." >&2
elif ! "$pictures_python" "$root/tools/pictures/install_pictures.py" "$data" "$sources"; then
  echo "prepare-data: the icons, landscapes and deep-sky pictures could not all be installed." >&2
fi
unset pictures_python
