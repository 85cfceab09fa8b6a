# Constellation artwork of the data directory (textures/Constellations/*.png),
# sourced by prepare-data.sh ($data, $build): line art along the constellation
# figures drawn by orvalon3-draw-artwork where the artwork pass lays each
# picture on the sky. Pictures the user has are never replaced.
artwork_tool="$build/tools/constellation_artwork/orvalon3-draw-artwork"
if [ -x "$artwork_tool" ]; then
  "$artwork_tool" "$data/textures/Constellations" ||
    echo "prepare-data: the constellation artwork could not all be drawn." >&2
else
  echo "prepare-data: orvalon3-draw-artwork is not built; the constellation artwork is not drawn." >&2
fi
unset artwork_tool
