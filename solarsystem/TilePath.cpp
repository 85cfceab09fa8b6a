// Relative paths of the surface tile files.
#include "solarsystem/TilePath.h"
#include "solarsystem/TileKey.h"

// Builds the relative file path of a surface tile by turning the grid column into a file number,
// picking folder and extension by body and kind, and joining the parts; an empty string means
// there is nothing to load, and RequestTileLoad and ReadNeighbourStrip both stop on it.
QString TilePath(int body, int level, int row, int column, int kind, bool onGround, bool geologicMoon)
{
    if (level < 1 || level > 4)
        return {};
    int rows = 0, columns = 0;
    TileGridSize(level, rows, columns);
    // File columns run against grid columns. The remainder keeps the sign of the dividend, so at
    // level 1 column 3 gives -3 % 16 = -3 and then 13, while column 0 stays 0.
    int x = (-column) % columns;
    if (x < 0)
        x += columns;

    const bool relief = kind == 1;
    QString folder;
    QString extension;
    switch (body) {
    case TileBodyEarth:
        folder = QStringLiteral("Earth-BlueMarble");
        extension = relief ? QStringLiteral(".png") : QStringLiteral(".jpg");
        break;
    case TileBodyMars:
        folder = QStringLiteral("Mars");
        extension = QStringLiteral(".png");
        break;
    case TileBodyMoon:
        if (!relief && geologicMoon) {
            folder = QStringLiteral("Geologic_Moon_Map");
            extension = QStringLiteral(".jpg");
        } else {
            folder = QStringLiteral("Moon");
            extension = QStringLiteral(".png");
        }
        break;
    default:
        return {};
    }

    QString path = QStringLiteral("cache/textures2/") + folder;
    if (relief) {
        if (onGround && (level == 2 || (level == 3 && body == TileBodyMoon)))
            return {};
        path += QStringLiteral("/bump") + QString::number(level - 1);
    } else {
        path += QLatin1Char('/') + QString::number(level - 1);
    }
    path += QStringLiteral("/tx_") + QString::number(x) + QLatin1Char('_') + QString::number(row) + extension;
    return path;
}
