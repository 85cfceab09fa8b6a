#pragma once
// Per-zone result of a catalogue zone reader, and the frame that reads the
// zones of a catalogue in parallel on Qt's global thread pool.
#include <QFuture>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

// One zone as read by a zone reader (T: DefEtoile, DefStarsLevel1, DefNebula, DefNebulaBig).
template <class T> struct ZoneParsee {
    bool ok = false;           // the zone file was read
    std::vector<T> records;    // the zone's records, in the reader's order
    float raMin = 1e38f;       // rad, smallest right ascension of the kept records
    float raMax = -1e-38f;     // rad, largest right ascension (every right ascension, 0 included, exceeds it)
    float decMin = 1e38f;      // rad, smallest declination
    float decMax = -1e38f;     // rad, largest declination
    QString damage;            // log line about a zone file that is missing or damaged; empty when sound
    qsizetype implausible = 0; // records left out for values no sky object has (PlausibleSkyRecord)
    qsizetype total = 0;       // whole records in the file

    // Widens the bounds by one position (rad), strict comparisons.
    void extendBounds(float ra, float dec)
    {
        if (decMin > dec)
            decMin = dec;
        if (raMin > ra)
            raMin = ra;
        if (decMax < dec)
            decMax = dec;
        if (raMax < ra)
            raMax = ra;
    }
    // rad: centre right ascension, (minimum + maximum) / 2 in single precision
    float centreRa() const { return (raMin + raMax) * 0.5f; }
    // rad: centre declination, (minimum + maximum) / 2 in single precision
    float centreDec() const { return (decMin + decMax) * 0.5f; }
};

// A catalogue's zones with the records of the zones read, in zone order, appended to one list up to
// the first zone that could not be read.
template <class T> struct AppendedZones {
    std::vector<ZoneParsee<T>> zones; // slot z - 1 for zone z; the appended zones' records moved out
    std::vector<T> list;              // the records of zones 1..ends.size(), in zone order
    std::vector<std::size_t> ends;    // end index in list of each appended zone
};

// Appends the zones' records in zone order up to the first zone that could not be read. Made on the
// thread that read the zones, so that the thread that takes them only takes over the list (the copy
// of some hundred thousand records touches every page of the list).
template <class T> AppendedZones<T> AppendZonesUntilFailure(std::vector<ZoneParsee<T>> &&zones)
{
    AppendedZones<T> appended;
    appended.zones = std::move(zones);
    std::size_t total = 0;
    for (const ZoneParsee<T> &zone : appended.zones)
        total += zone.records.size();
    appended.list.reserve(total);
    for (ZoneParsee<T> &zone : appended.zones) {
        if (!zone.ok)
            break;
        appended.list.insert(appended.list.end(), std::make_move_iterator(zone.records.begin()),
                             std::make_move_iterator(zone.records.end()));
        std::vector<T>().swap(zone.records);
        appended.ends.push_back(appended.list.size());
    }
    return appended;
}

// Reads zones 1..N of one catalogue, one task per zone on the global pool,
// and yields the N results in zone order.
template <class T> class ChargerZonesEnParallele
{
  public:
    // Reading function: zone number (from 1) -> that zone's result. Called on pool threads.
    using Lecteur = std::function<ZoneParsee<T>(int)>;

    // Task body of zone z: reads it and moves the result into slot z - 1.
    static void runFunctor(std::vector<ZoneParsee<T>> *results, const Lecteur *read, int zone)
    {
        (*results)[static_cast<std::size_t>(zone - 1)] = (*read)(zone);
    }

    // Starts the N tasks at once and waits for them in zone order; a task not
    // started yet may run on the waiting thread. Returns the results, slot z - 1 for zone z.
    static std::vector<ZoneParsee<T>> Charger(const Lecteur &read, int count)
    {
        std::vector<ZoneParsee<T>> results(static_cast<std::size_t>(count > 0 ? count : 0));
        std::vector<QFuture<void>> futures;
        futures.reserve(results.size());
        for (int zone = 1; zone <= count; ++zone)
            futures.push_back(
                QtConcurrent::run(QThreadPool::globalInstance(), &runFunctor, &results, &read, zone));
        for (QFuture<void> &future : futures)
            future.waitForFinished();
        return results;
    }
};
