#pragma once
// Relative paths of the surface tile files in the cache of the data directory:
// "cache/textures2/<body folder><level folder>/tx_<x>_<y><extension>".
#include <QString>

// Body slots that have surface tiles.
constexpr int TileBodyEarth = 3;
constexpr int TileBodyMars = 4;
constexpr int TileBodyMoon = 10;

// Relative path of the tile (level 1..4, row, column) of body (3 Earth, 4 Mars, 10 Moon); kind 1 relief,
// any other value colour. x = (-column) mod columns, y = row. Empty for another body or level, and, while
// onGround, for the relief of level 2 of every body and of level 3 of the Moon. geologicMoon takes the
// Moon's colour tiles from the geologic map.
QString TilePath(int body, int level, int row, int column, int kind, bool onGround, bool geologicMoon);
