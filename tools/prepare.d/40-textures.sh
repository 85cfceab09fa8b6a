# Pictures of the data directory, sourced by prepare-data.sh ($data, $sources,
# $root): the body maps and the Milky Way panorama under textures/, the view's
# sprites (white, halo, halo2, Stars/etoile, lens, lens2) and the surface tile
# levels 1 to 3 of the Earth, the Moon and Mars under cache/textures2, made by
# tools/textures/install_textures.py from the stored maps of the sources'
# textures set and Debian's xplanet-images and marble-qt-data. Files the user
# has are never replaced (the Milky Way picture is made again when the set-up
# made it itself with an earlier making); a run with nothing to do reads no
# picture.
# Missing Python modules or sources only skip pictures: the program starts
# without them.
textures_python=/usr/bin/python3
[ -x "$textures_python" ] || textures_python="$(command -v python3 || true)"
# The modules are looked for only when the installation fails: a second
# interpreter start on every run would cost a third of a second.
if [ -z "$textures_python" ]; then
  echo "prepare-data: python3 missing; textures and surface tiles skipped." >&2
elif ! "$textures_python" "$root/tools/textures/install_textures.py" "$data" "$sources" 2>"$data/cache/textures.err"; then
  if ! "$textures_python" -c "import PIL, numpy" 2>/dev/null; then
    echo "prepare-data: python3 with python3-pil and python3-numpy missing; textures and surface tiles skipped." >&2
  else
    cat "$data/cache/textures.err" >&2
    echo "prepare-data: the textures and surface tiles could not all be installed." >&2
  fi
fi
rm -f "$data/cache/textures.err"
unset textures_python
