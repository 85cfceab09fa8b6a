// Start-up loading of the four large catalogues: every zone read by its own
// task on the global thread pool, then merged on the calling thread in zone
// order into the catalogue list and its zone table by the catalogue's own file
// (FileManager_stars.cpp, FileManager_deepsky.cpp).
#include "catalogues/FileManager.h"
#include "catalogues/StartCatalogues.h"
#include "catalogues/ZoneReaders.h"

namespace
{

// Zones 1..count of a catalogue of dataDir, each read by reader on the global thread pool, in zone order.
template <class T>
std::vector<ZoneParsee<T>> readZonesInParallel(const QString &dataDir,
                                               ZoneParsee<T> (*reader)(const QString &, quint32), int count)
{
    const typename ChargerZonesEnParallele<T>::Lecteur read = [dataDir, reader](int zone) {
        return reader(dataDir, static_cast<quint32>(zone));
    };
    return ChargerZonesEnParallele<T>::Charger(read, count);
}

} // namespace

bool FileManager::LoadBSC5_Parallel(const QString &dataDir)
{
    AppendedZones<DefEtoile> results;
    // Zones read ahead are taken into an empty list only (the Gaia part-1 zones read after them take
    // their HR numbers from them alone).
    const bool readAhead = startCatalogues && startCatalogues->DataDirectory() == dataDir &&
                           BSC5Stars.empty() && startCatalogues->TakeBSC5(results);
    if (!readAhead)
        results = AppendZonesUntilFailure(readZonesInParallel(dataDir, ReadBSC5Zone, 50));
    return MergeBSC5Zones(std::move(results));
}

bool FileManager::LoadGaiaDRX_1_Parallel(const QString &dataDir)
{
    // Zones read ahead carry the HR numbers of the BSC5 zones they were read with: taken only when
    // BSC5Stars holds just those, and with the same Betelgeuse magnitude.
    AppendedZones<DefStarsLevel1> results;
    const bool readAhead = startCatalogues && startCatalogues->DataDirectory() == dataDir &&
                           startCatalogues->BSC5Taken() &&
                           startCatalogues->BetelgeuseMagnitude() == BetelgeuseMagnitude &&
                           startCatalogues->TakeGaiaPart1(results);
    if (!readAhead) {
        const HdToHrTable table = BuildHdToHrTable(BSC5Stars);
        const HdToHrTable *tablePointer = &table;
        const double betelgeuse = BetelgeuseMagnitude;
        const ChargerZonesEnParallele<DefStarsLevel1>::Lecteur read = [dataDir, tablePointer,
                                                                       betelgeuse](int zone) {
            return ReadGaiaPart1Zone(dataDir, zone, tablePointer, betelgeuse);
        };
        results = AppendZonesUntilFailure(ChargerZonesEnParallele<DefStarsLevel1>::Charger(read, 184));
    }
    return MergeGaiaPart1Zones(std::move(results));
}

bool FileManager::LoadNebulaeNGC_Parallel(const QString &dataDir)
{
    AppendedZones<DefNebula> results;
    const bool readAhead = startCatalogues && startCatalogues->DataDirectory() == dataDir &&
                           startCatalogues->TakeOpenNGC(results);
    // The last catalogue of the start: the read-ahead is over.
    startCatalogues.reset();
    if (!readAhead)
        results = AppendZonesUntilFailure(readZonesInParallel(dataDir, ReadOpenNGCZone, 60));
    return MergeOpenNGCZones(std::move(results));
}

void FileManager::ReadStartCataloguesAhead(const QString &dataDir)
{
    startCatalogues = std::make_unique<StartCatalogueReadAhead>(dataDir, BetelgeuseMagnitude);
}

bool FileManager::LoadNebulaeEDSC_Parallel(const QString &dataDir)
{
    std::vector<ZoneParsee<DefNebulaBig>> results = readZonesInParallel(dataDir, ReadEDSCZone, 60);
    std::size_t records = 0;
    for (const ZoneParsee<DefNebulaBig> &zone : results)
        records += zone.records.size();
    ReserveEDSCRecords(records);
    // A zone that could not be read is skipped; each read zone takes the place of that zone's range,
    // so a skipped zone keeps an empty range (or its earlier records) and no zone is listed twice.
    bool all = true;
    for (std::size_t i = 0; i < results.size(); ++i) {
        ZoneParsee<DefNebulaBig> &zone = results[i];
        LogZoneDamage(zone.damage);
        if (!zone.ok) {
            all = false;
            continue;
        }
        StoreEDSCZone(i + 1, std::move(zone));
    }
    return all;
}
