// Zone builders as operations of the catalogue layer: each reads its sources
// from the cache folder of a data directory and writes the zone files there.
#include "catalogues/FileManager.h"

#include "catalogues/ZoneBuilder.h"

#include <QFile>

bool FileManager::BuildOpenNGCZoneFiles(const QString &dataDir)
{
    return BuildOpenNGCZoneFilesFrom({dataDir + QStringLiteral("/cache/NGC.csv")}, dataDir);
}

bool FileManager::BuildEDSCZoneFiles(const QString &dataDir)
{
    const QString source = dataDir + QStringLiteral("/cache/catalog-3.16.txt");
    // A missing source ends the build before any OpenNGC zone is loaded, so OpenNGCObjects is left
    // as it was.
    if (!QFile::exists(source))
        return false;
    // LoadOpenNGCZone appends, so the zones are loaded only into an empty list; otherwise every
    // object would be held twice. A zone that cannot be read adds nothing and the loop goes on.
    if (OpenNGCObjects.empty())
        for (quint32 zone = 1; zone <= 60; ++zone)
            LoadOpenNGCZone(RepertoireDonnees, zone);
    // The two lists run in parallel: the same index in names and identifiers means the same
    // object, so both must be filled in one pass.
    std::vector<QString> names, identifiers;
    names.reserve(OpenNGCObjects.size());
    identifiers.reserve(OpenNGCObjects.size());
    for (const DefNebula &object : OpenNGCObjects) {
        names.push_back(object.name);
        identifiers.push_back(object.identifiers);
    }
    QStringList typeCodes;
    for (const QString &code : DeepSkyTypeCodes)
        typeCodes.append(code);
    return BuildEDSCZoneFilesFrom(source, dataDir, typeCodes, names, identifiers);
}

bool FileManager::BuildGaiaEDR3ZoneFiles(const QString &dataDir)
{
    return BuildGaiaEDR3ZoneFilesFrom(dataDir + QStringLiteral("/cache/gaiadr3mag13.tsv"),
                                      dataDir + QStringLiteral("/cache/280b.tsv"), dataDir);
}

bool FileManager::BuildGaiaLevelFiles(const QString &dataDir)
{
    return BuildGaiaLevelFilesFrom(dataDir + QStringLiteral("/cache/asu.tsv"), dataDir);
}
