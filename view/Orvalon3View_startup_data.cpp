// The data directory's folder tree with the clean-up of older installations,
// and the loads of the orbital data with the mapping of the selection lists.
#include "view/DataFolders.h"
#include "view/FileUtilities.h"
#include "view/InteractionRules.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVersionNumber>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{

// Entries per block of displayedObjectIndex and the last list position recorded in a block.
constexpr std::size_t kDisplayBlock = 10000;
constexpr std::size_t kLastDisplayedPosition = 9998;

void removeDirectory(const QString &path)
{
    QDir folder(path);
    if (folder.exists())
        folder.removeRecursively();
}

} // namespace

void QOrvalon3View::CreateDirectoryIfMissing(const QString &path)
{
    if (QDir(path).exists())
        return;
    Trace(QStringLiteral("Create %1 directory").arg(path));
    if (!QDir().mkpath(path))
        Trace(QStringLiteral("Impossible to create the %1 directory").arg(path));
}

void QOrvalon3View::CreateDataFolders()
{
    for (const QString &folder : datafolders::FolderTree())
        CreateDirectoryIfMissing(mainDataDirectory + folder);

    const QStringList markers = datafolders::OldLayoutMarkers();
    const bool oldLayout = std::all_of(markers.begin(), markers.end(), [this](const QString &folder) {
        return QFileInfo(mainDataDirectory + folder).isDir();
    });
    if (oldLayout) {
        for (const QString &folder : datafolders::OldLayoutFolders())
            removeDirectory(mainDataDirectory + folder);
        for (const QString &file : datafolders::OldLayoutFiles())
            RemoveFileIfExists(mainDataDirectory + file);
        // The old layout's "html" is also a folder of the new tree: it is made again at once, or the
        // pages written into it would fail until the next start.
        for (const QString &folder : datafolders::FolderTree())
            CreateDirectoryIfMissing(mainDataDirectory + folder);
    }
    for (const QString &file : datafolders::ObsoleteModelFiles())
        RemoveFileIfExists(mainDataDirectory + file);
}

bool QOrvalon3View::LoadOrbitalDataFiles()
{
    const QString data = mainDataDirectory;

    // The asteroid and comet files are read on a worker; a later tick hands their lists over
    // (TakeSmallBodiesWhenRead).
    Trace(QStringLiteral("Loading asteroids files..."));
    Trace(QStringLiteral("Loading comets files..."));
    ReadSmallBodyFilesAhead(data);

    Trace(QStringLiteral("Loading satellites files..."));
    const QStringList satelliteFiles{QStringLiteral("visual.txt"), QStringLiteral("active.txt"),
                                     QStringLiteral("gps.txt")};
    QStringList satellitePaths;
    for (const QString &file : satelliteFiles)
        satellitePaths << data + QStringLiteral("/data/") + file;
    const std::vector<bool> satellitesRead = ReloadSatellites(satellitePaths);
    for (qsizetype i = 0; i < satelliteFiles.size(); ++i)
        Trace(satellitesRead[size_t(i)]
                  ? QStringLiteral("Loading satellites file %1 successfully").arg(satelliteFiles[i])
                  : QStringLiteral("Can't load satellites file %1 !").arg(satelliteFiles[i]));

    Trace(LoadExoplanets(data) ? QStringLiteral("Loading exoplanets files successfully")
                               : QStringLiteral("Can't load exoplanets files !"));

    LoadShapeLists(data, QStringLiteral("Loading 3d_shapes_satellits.ini file successfully"));

    MapObjectLists();
    MapDisplayedObjects();
    return true;
}

void QOrvalon3View::TakeSmallBodiesWhenRead()
{
    bool asteroids = false, comets = false;
    if (!TakeSmallBodyFiles(asteroids, comets))
        return;
    Trace(asteroids ? QStringLiteral("Loading asteroids files successfully")
                    : QStringLiteral("Can't load asteroids files!"));
    Trace(comets ? QStringLiteral("Loading comets files successfully")
                 : QStringLiteral("Can't load comets files!"));
    MapDisplayedObjects();
}

void QOrvalon3View::LoadShapeLists(const QString &dataDir, const QString &moonsLine)
{
    if (LoadAsteroidShapes(dataDir) == 1)
        Trace(QStringLiteral("Loading 3d_shapes_asteroids.ini file successfully"));
    if (LoadCometShapes(dataDir) == 1)
        Trace(QStringLiteral("Loading 3d_shapes_comets.ini file successfully"));
    if (LoadMoonShapes(dataDir) == 1)
        Trace(moonsLine);
}

void QOrvalon3View::MapDisplayedObjects()
{
    // The index tables of the file layer hold the first record of equal name (case ignored) for
    // each list position; the display table keeps positions 0 to 9 998 of each block.
    displayedObjectIndex.assign(3 * kDisplayBlock, -1);
    const auto copyBlock = [this](const std::array<std::int64_t, TailleIndexListes> &table,
                                  std::size_t listSize, std::size_t block) {
        const std::size_t count = std::min({listSize, table.size(), kLastDisplayedPosition + 1});
        for (std::size_t p = 0; p < count; ++p)
            displayedObjectIndex[block * kDisplayBlock + p] = table[p];
    };
    copyBlock(IndexListeCometes, ListeCometes.size(), 0);
    copyBlock(IndexListeAsteroides, ListeAsteroides.size(), 1);
    copyBlock(IndexListeSatellites, ListeSatellites.size(), 2);
}

void QOrvalon3View::SetDisplayedObjectsPart(std::size_t offset, const std::vector<qint64> &part)
{
    std::copy(part.begin(), part.end(), displayedObjectIndex.begin() + std::ptrdiff_t(offset));
}

bool QOrvalon3View::IsOlderVersion(const QString &older, const QString &newer)
{
    // An empty or unreadable online version offers no update.
    if (newer.trimmed().isEmpty() || older.trimmed().isEmpty())
        return false;
    return interaction::IsOlderVersion(older, newer);
}

double QOrvalon3View::AngularSeparation(int a, int b) const
{
    if (a < 0 || a > 40 || b < 0 || b > 40)
        throw std::out_of_range("QOrvalon3View::AngularSeparation: body index outside 0..40");
    const DefPlanete &p = Planete.at(std::size_t(a));
    const DefPlanete &q = Planete.at(std::size_t(b));
    // Distances from the Earth in AU: the planets and the Moon keep AU, the satellites million km.
    const auto fromEarth = [](int index, const DefPlanete &body) {
        return index <= 10 ? body.DistanceTerre : body.DistanceTerre / units::MillionKmPerAU;
    };
    const double d =
        std::sqrt((p.X - q.X) * (p.X - q.X) + (p.Y - q.Y) * (p.Y - q.Y) + (p.Z - q.Z) * (p.Z - q.Z)) /
        units::MillionKmPerAU;
    const double g = fromEarth(a, p);
    const double h = fromEarth(b, q);
    // Half-angle formula of the triangle Earth-a-b for the angle at the Earth, opposite the side d.
    const double s = (d + g + h) / 2.0;
    const double t = (s - g) * (s - h) / (s * (s - d));
    // Rounding can make t slightly negative for coincident directions; a degenerate triangle
    // (a body at the Earth's place) gives no angle.
    if (!(t > 0.0))
        return 0.0;
    return 2.0 * std::atan(std::sqrt(t));
}
