/*
 * Reads BSC5, Gaia part 1 and OpenNGC in that order on one background thread and publishes each
 * through its own promise. BSC5 has to come first, because the Gaia zones are read with the HD to
 * HR table built from its list. A Take call blocks until its catalogue is published and consumes
 * the future, so a repeated call returns false.
 */
#include "catalogues/StartCatalogues.h"

#include "catalogues/ZoneReaders.h"

namespace
{

template <class T> bool takeOnce(std::future<AppendedZones<T>> &future, AppendedZones<T> &zones)
{
    // get() releases the shared state, so valid() is false from the second call on and zones keeps
    // what it held.
    if (!future.valid())
        return false;
    zones = future.get();
    return true;
}

} // namespace

StartCatalogueReadAhead::StartCatalogueReadAhead(const QString &folder, double betelgeuseMagnitude)
    : dataDir(folder), betelgeuse(betelgeuseMagnitude), bsc5(bsc5Promise.get_future()),
      gaia(gaiaPromise.get_future()), openNGC(openNGCPromise.get_future())
{
    // Started in the body, once the promises and futures that Read and the Take calls rely on
    // exist.
    thread = std::thread([this] { Read(); });
}

StartCatalogueReadAhead::~StartCatalogueReadAhead()
{
    // Set before the join, which would otherwise wait for all remaining zones to be read in full.
    stopping = true;
    if (thread.joinable())
        thread.join();
}

void StartCatalogueReadAhead::Read()
{
    // Once the owner is going, the zones not read yet are left unread (an unread result).
    const ChargerZonesEnParallele<DefEtoile>::Lecteur readBSC5 = [this](int zone) {
        return stopping ? ZoneParsee<DefEtoile>() : ReadBSC5Zone(dataDir, static_cast<quint32>(zone));
    };
    AppendedZones<DefEtoile> bsc5Zones =
        AppendZonesUntilFailure(ChargerZonesEnParallele<DefEtoile>::Charger(readBSC5, 50));

    // The HD -> HR table of the BSC5 stars a load merges: the zones up to the first unreadable one.
    const HdToHrTable table = BuildHdToHrTable(bsc5Zones.list);
    // This moves the list away, so the table above has to be built first.
    bsc5Promise.set_value(std::move(bsc5Zones));

    const ChargerZonesEnParallele<DefStarsLevel1>::Lecteur readGaia = [this, &table](int zone) {
        return stopping ? ZoneParsee<DefStarsLevel1>() : ReadGaiaPart1Zone(dataDir, zone, &table, betelgeuse);
    };
    gaiaPromise.set_value(
        AppendZonesUntilFailure(ChargerZonesEnParallele<DefStarsLevel1>::Charger(readGaia, 184)));

    const ChargerZonesEnParallele<DefNebula>::Lecteur readOpenNGC = [this](int zone) {
        return stopping ? ZoneParsee<DefNebula>() : ReadOpenNGCZone(dataDir, static_cast<quint32>(zone));
    };
    openNGCPromise.set_value(
        AppendZonesUntilFailure(ChargerZonesEnParallele<DefNebula>::Charger(readOpenNGC, 60)));
}

bool StartCatalogueReadAhead::TakeBSC5(AppendedZones<DefEtoile> &zones)
{
    if (!takeOnce(bsc5, zones))
        return false;
    bsc5Taken = true;
    return true;
}

bool StartCatalogueReadAhead::TakeGaiaPart1(AppendedZones<DefStarsLevel1> &zones)
{
    return takeOnce(gaia, zones);
}

bool StartCatalogueReadAhead::TakeOpenNGC(AppendedZones<DefNebula> &zones)
{
    return takeOnce(openNGC, zones);
}
