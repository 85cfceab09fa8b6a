/*
 * Picks the body whose surface tiles are fetched and builds, for one tile, the cache path to write
 * and the address to fetch. The body number, 3, 4 or 10, is looked up in one folder table shared
 * by the colour and relief builders, so both agree on where a body's tiles live. Both builders
 * just compose strings, and they fill the output only when they return true.
 */
#include "view/SurfaceTileDownloads.h"

int ChooseSurfaceBody(double earthDistance, double marsDistance, double moonDistance, bool planetarium)
{
    if (planetarium)
        return 10;
    int body = 3;
    // At most one of the two tests can hold, since each needs its body strictly nearer than the
    // other; a tie for nearest keeps 3. With Earth 0.4, Mars 80 and Moon 0.1 this one holds,
    // giving 10.
    if (earthDistance > moonDistance && marsDistance > moonDistance)
        body = 10;
    if (earthDistance > marsDistance && moonDistance > marsDistance)
        body = 4;
    return body;
}

namespace
{

struct BodyFolders {
    const char *cache;  // folder under cache/textures2
    const char *server; // folder under /datas/textureshr2
};

bool foldersOf(int body, BodyFolders &folders)
{
    switch (body) {
    case 3:
        folders = {"Earth-BlueMarble", "bluemarble"};
        return true;
    case 4:
        folders = {"Mars", "mars"};
        return true;
    case 10:
        folders = {"Moon", "moon"};
        return true;
    default:
        return false;
    }
}

} // namespace

bool ColourTileRequest(int body, int level, int row, int mirroredColumn, bool geologicMoon,
                       const QString &dataDirectory, const QString &server,
                       const QString &earthLevel4Extension, TileFileRequest &out)
{
    BodyFolders folders;
    if (level < 1 || level > 4 || !foldersOf(body, folders))
        return false;
    // Folders count from 0, so level 4 is in folder 3.
    const int folder = level - 1;
    const QString name = QStringLiteral("tx_%1_%2").arg(mirroredColumn).arg(row);
    if (body == 10 && geologicMoon) {
        if (level != 1)
            return false;
        // The geologic map is numbered tile by tile over the 8 x 16 grid of the first level.
        out.target =
            QStringLiteral("%1/cache/textures2/Geologic_Moon_Map/0/%2.jpg-tmp").arg(dataDirectory, name);
        // Row 2, mirrored column 5 is moon37.jpg on the server, yet tx_5_2.jpg-tmp in the cache.
        out.url = server + QStringLiteral("/datas/textureshr2/geologic_map_moon/0/moon%1.jpg")
                               .arg(row * 16 + mirroredColumn);
        return true;
    }
    const QString extension =
        body == 3 ? (folder == 3 ? earthLevel4Extension : QStringLiteral(".jpg")) : QStringLiteral(".png");
    // Each arg call fills the lowest-numbered markers left, so the calls must keep this order.
    out.target = QStringLiteral("%1/cache/textures2/%2/%3/%4%5-tmp")
                     .arg(dataDirectory, QLatin1String(folders.cache))
                     .arg(folder)
                     .arg(name, extension);
    out.url = server + QStringLiteral("/datas/textureshr2/%1/%2/%3%4")
                           .arg(QLatin1String(folders.server))
                           .arg(folder)
                           .arg(name, extension);
    return true;
}

bool ReliefTileRequest(int body, int level, int row, int mirroredColumn, bool geologicMoon,
                       const QString &dataDirectory, const QString &server, TileFileRequest &out)
{
    BodyFolders folders;
    if (level < 1 || level > 4 || !foldersOf(body, folders))
        return false;
    // With the geologic Moon map only the first level is fetched, its relief included.
    if (body == 10 && geologicMoon && level != 1)
        return false;
    const int folder = level - 1;
    const QString name = QStringLiteral("tx_%1_%2.png").arg(mirroredColumn).arg(row);
    // Relief keeps the body's ordinary folder even with the geologic map, and is .png for the
    // Earth too.
    out.target = QStringLiteral("%1/cache/textures2/%2/bump%3/%4-tmp")
                     .arg(dataDirectory, QLatin1String(folders.cache))
                     .arg(folder)
                     .arg(name);
    out.url = server + QStringLiteral("/datas/textureshr2/%1/bump%2/%3")
                           .arg(QLatin1String(folders.server))
                           .arg(folder)
                           .arg(name);
    return true;
}
