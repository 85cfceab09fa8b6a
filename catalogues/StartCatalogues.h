#pragma once
// The zones of the three catalogues the start cannot do without (BSC5, Gaia EDR3 part 1, OpenNGC),
// read ahead on a thread of their own while the window and its graphics context are made. The
// start's loaders take each catalogue's zones at their own step and merge them there, so that the
// lists, the zone tables and the log lines are those of a load made at that step.
#include "astro/DefEtoile.h"
#include "astro/DefNebula.h"
#include "astro/DefStarsLevel1.h"
#include "catalogues/ZoneParsee.h"

#include <QString>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

class StartCatalogueReadAhead
{
  public:
    // Starts reading the zones of the data directory folder (no trailing separator) in the order
    // BSC5, Gaia part 1, OpenNGC, each catalogue's zones in parallel on the global thread pool.
    // betelgeuseMagnitude: mag, the online Betelgeuse magnitude the Gaia part-1 zones are read with;
    // their HR numbers come from the BSC5 zones read up to the first unreadable one, as a load merges them.
    StartCatalogueReadAhead(const QString &folder, double betelgeuseMagnitude);
    // Zones not read yet are skipped; waits for the reading thread.
    ~StartCatalogueReadAhead();
    StartCatalogueReadAhead(const StartCatalogueReadAhead &) = delete;
    StartCatalogueReadAhead &operator=(const StartCatalogueReadAhead &) = delete;

    const QString &DataDirectory() const { return dataDir; }
    // mag: the Betelgeuse magnitude the Gaia part-1 zones are read with
    double BetelgeuseMagnitude() const { return betelgeuse; }
    // The BSC5 zones were handed over (the Gaia part-1 zones' HR numbers come from them).
    bool BSC5Taken() const { return bsc5Taken; }

    // Each waits for its catalogue's zones and hands them over once, their records appended on the
    // reading thread; false (zones untouched) when they were handed over before.
    bool TakeBSC5(AppendedZones<DefEtoile> &zones);
    bool TakeGaiaPart1(AppendedZones<DefStarsLevel1> &zones);
    bool TakeOpenNGC(AppendedZones<DefNebula> &zones);

  private:
    void Read();

    const QString dataDir;
    const double betelgeuse;
    bool bsc5Taken = false;
    std::atomic<bool> stopping{false};
    std::promise<AppendedZones<DefEtoile>> bsc5Promise;
    std::promise<AppendedZones<DefStarsLevel1>> gaiaPromise;
    std::promise<AppendedZones<DefNebula>> openNGCPromise;
    std::future<AppendedZones<DefEtoile>> bsc5;
    std::future<AppendedZones<DefStarsLevel1>> gaia;
    std::future<AppendedZones<DefNebula>> openNGC;
    std::thread thread;
};
