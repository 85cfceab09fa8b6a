#pragma once
// Which body's surface tiles the time step fetches, and the cache path and
// server address of one tile file. Tile files carry the row and the mirrored
// column c' = (N - c) mod N of their level (N columns), as the tile loader
// reads them.
#include <QString>

// Body whose tiles are fetched from the observer's distances (million km) to
// the Earth, Mars and the Moon: the Moon when it is strictly nearer than the
// Earth and Mars, Mars when it is strictly nearer than the Earth and the Moon,
// otherwise the Earth; always the Moon in planetarium mode. Returns 3, 4 or 10.
int ChooseSurfaceBody(double earthDistance, double marsDistance, double moonDistance, bool planetarium);

// Target path (ending in "-tmp") and URL of one tile file.
struct TileFileRequest {
    QString target;
    QString url;
};

// Colour tile of body (3, 4, 10), level 1..4, row and mirrored column; false
// when the body fetches nothing there (the Moon beyond level 1 with the
// geologic map). dataDirectory without trailing separator, server the base
// address ("https://host"), earthLevel4Extension ".jpg" or ".png".
bool ColourTileRequest(int body, int level, int row, int mirroredColumn, bool geologicMoon,
                       const QString &dataDirectory, const QString &server,
                       const QString &earthLevel4Extension, TileFileRequest &out);
// Relief (height) tile of the same; false when the body fetches nothing there.
bool ReliefTileRequest(int body, int level, int row, int mirroredColumn, bool geologicMoon,
                       const QString &dataDirectory, const QString &server, TileFileRequest &out);

// Mirrored column of flag k of a level with the given column count.
inline int MirroredTileColumn(int k, int columns)
{
    return (columns - k) % columns;
}
