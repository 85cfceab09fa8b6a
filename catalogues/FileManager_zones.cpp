// Start-up loading of the four large catalogues: every zone read by its own
// task on the global thread pool, then merged on the calling thread in zone
// order into the catalogue list and its zone table.
#include "catalogues/FileManager.h"
#include "catalogues/StartCatalogues.h"
#include "catalogues/ZoneMerge.h"
#include "catalogues/ZoneReaders.h"

namespace
{

template <class T> void reserveForResults(std::vector<T> &list, const std::vector<ZoneParsee<T>> &results)
{
    std::size_t total = list.size();
    for (const ZoneParsee<T> &zone : results)
        total += zone.records.size();
    list.reserve(total);
}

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

// Takes the appended zones into list (after its records) up to the first one that could not be read;
// entry z of the table gets the end index and, when withCentre, the centre of zone z. True when every
// zone was merged.
template <class T, class Entry>
bool mergeUntilFailure(AppendedZones<T> &&appended, std::vector<T> &list, Entry *table, bool withCentre)
{
    using Index = decltype(Entry::endIndex);
    const std::size_t base = list.size();
    if (list.empty())
        list = std::move(appended.list);
    else
        list.insert(list.end(), std::make_move_iterator(appended.list.begin()),
                    std::make_move_iterator(appended.list.end()));
    for (std::size_t i = 0; i < appended.zones.size(); ++i) {
        const ZoneParsee<T> &zone = appended.zones[i];
        LogZoneDamage(zone.damage);
        if (!zone.ok)
            return false;
        Entry &entry = table[i + 1];
        if (withCentre) {
            entry.centreRa = zone.centreRa();
            entry.centreDec = zone.centreDec();
        }
        entry.endIndex = static_cast<Index>(base + appended.ends[i]);
    }
    return true;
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
    return mergeUntilFailure(std::move(results), BSC5Stars, BSC5Zones.data(), true);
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
    return mergeUntilFailure(std::move(results), GaiaStarsLevel1, GaiaZonesLevel1.data(), false);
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
    return mergeUntilFailure(std::move(results), OpenNGCObjects, OpenNGCZones.data(), true);
}

void FileManager::ReadStartCataloguesAhead(const QString &dataDir)
{
    startCatalogues = std::make_unique<StartCatalogueReadAhead>(dataDir, BetelgeuseMagnitude);
}

bool FileManager::LoadNebulaeEDSC_Parallel(const QString &dataDir)
{
    std::vector<ZoneParsee<DefNebulaBig>> results = readZonesInParallel(dataDir, ReadEDSCZone, 60);
    reserveForResults(EDSCObjects, results);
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
