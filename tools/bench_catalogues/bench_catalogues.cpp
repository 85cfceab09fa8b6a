// Times the start-up load of the zone catalogues (BSC5, Gaia EDR3 part 1,
// OpenNGC) from a data directory, first with one pool thread, then with as
// many threads as cores. --write-synthetic first fills the directory with
// zone files of the real sizes' order (about 9 000 BSC5 stars, 370 000
// Gaia part-1 stars, 14 000 OpenNGC objects) so the timing runs anywhere.
// --gaia-part2 also times the Gaia part-2 zones loaded one after the other,
// as the stars pass loads them while the view moves (with --write-synthetic:
// 3160 zones of 540 stars, 1.7 million stars).
#include "catalogues/FileManager.h"
#include "catalogues/ZoneReaders.h"
#include "catalogues/ZoneRecordWriters.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <random>

namespace
{

// Replaces any earlier file. A failed write returns -1 and a partial one a smaller count, so
// neither equals the size and both give false.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Fills the three start-up catalogues: 50 x 182 = 9100 stars, 184 x 2000 = 368000 stars and 60 x
// 235 = 14100 objects. Positions are drawn over the whole sky without regard to the zone number,
// so the files suit timing but not a lookup by place. Stops at the first folder or file that
// fails, leaving what was already written.
bool writeSynthetic(const QString &dir)
{
    for (const char *folder : {"cat/BSC5", "cat/Gaia_EDR3_part_1", "cat/openngc"})
        if (!QDir(dir).mkpath(QLatin1String(folder)))
            return false;
    // The seed is fixed and the standard defines the sequence of mt19937, so each run writes the
    // same values. Changing the order of the draws below changes every value after that point.
    std::mt19937 random(1234u);
    const auto uniform = [&random](double low, double high) {
        return low + (high - low) * double(random()) / double(std::mt19937::max());
    };
    for (quint32 z = 1; z <= 50; ++z) {
        QByteArray bytes;
        for (int i = 0; i < 182; ++i) {
            BSC5FileRecord r;
            // Zone z gets HD numbers from 1000 z to 1000 z + 181, so zones never overlap. The Gaia
            // loop below relies on this pattern. HR numbers run on without gaps: zone 2 starts at
            // 182 + 0 + 1 = 183.
            r.hd = qint32(1000 * z + i);
            r.hr = qint32(182 * (z - 1) + i + 1);
            r.raDegrees = uniform(0.0, 360.0);
            r.decDegrees = uniform(-90.0, 90.0);
            r.magnitude = uniform(-1.5, 6.5);
            r.spectralType = "G2V";
            bytes += EncodeBSC5Record(r);
        }
        if (!writeFile(BSC5ZoneFile(dir, z), bytes))
            return false;
    }
    for (quint32 z = 1; z <= 184; ++z) {
        QByteArray bytes;
        for (int i = 0; i < 2000; ++i) {
            GaiaFileRecord r;
            r.raDegrees = float(uniform(0.0, 360.0));
            r.decDegrees = float(uniform(-90.0, 90.0));
            r.magnitude = uniform(1.0, 10.0);
            r.parallax = float(uniform(0.1, 50.0));
            // Each zone has 100000 ids to itself and uses 2000 of them, so ids are unique within
            // this catalogue: star 7 of zone 3 gets 300007.
            r.sourceId = qint64(z) * 100000 + i;
            // One star in twenty carries an HD number that also exists in the BSC5 files, and the
            // others carry 0. For zone 50 and i = 200 this is 1000 x (0 + 1) + 18 = 1018, star 18
            // of BSC5 zone 1. Keep the 50 and the 182 in step with the BSC5 loop, or the numbers
            // stop matching.
            r.hd = i % 20 == 0 ? qint32(1000 * (z % 50 + 1) + i % 182) : 0;
            bytes += EncodeGaiaPart1Record(r);
        }
        if (!writeFile(GaiaPart1ZoneFile(dir, z), bytes))
            return false;
    }
    for (quint32 z = 1; z <= 60; ++z) {
        QByteArray bytes;
        for (int i = 0; i < 235; ++i) {
            DeepSkyFileRecord r;
            r.raDegrees = float(uniform(0.0, 360.0));
            r.decDegrees = float(uniform(-90.0, 90.0));
            r.magnitude = float(uniform(2.0, 20.0));
            // Names run on across zones, from NGC 1 to NGC 14100, whereas the PGC numbers start
            // again at 0 in each zone.
            r.name = QStringLiteral("NGC %1").arg(235 * (z - 1) + i + 1);
            r.type = QStringLiteral("G");
            r.constellation = QStringLiteral("And");
            r.nedNotes = QStringLiteral("synthetic object");
            r.identifiers = QStringLiteral("PGC %1").arg(i);
            bytes += EncodeOpenNGCRecord(r);
        }
        if (!writeFile(OpenNGCZoneFile(dir, z), bytes))
            return false;
    }
    return true;
}

// Writes 3160 x 540 = 1706400 stars, fainter than those of part 1 (magnitude 10 to 20), through
// the encoder for parts 2 and 3. It has its own generator and seed, so its content does not depend
// on whether part 1 was written in the same run.
bool writeSyntheticPart2(const QString &dir)
{
    if (!QDir(dir).mkpath(QStringLiteral("cat/Gaia_EDR3_part_2")))
        return false;
    std::mt19937 random(4321u);
    const auto uniform = [&random](double low, double high) {
        return low + (high - low) * double(random()) / double(std::mt19937::max());
    };
    for (quint32 z = 1; z <= 3160; ++z) {
        QByteArray bytes;
        for (int i = 0; i < 540; ++i) {
            GaiaFileRecord r;
            r.raDegrees = float(uniform(0.0, 360.0));
            r.decDegrees = float(uniform(-90.0, 90.0));
            r.magnitude = uniform(10.0, 20.0);
            r.sourceId = qint64(z) * 100000 + i;
            bytes += EncodeGaiaPart23Record(r);
        }
        if (!writeFile(GaiaPart2ZoneFile(dir, z), bytes))
            return false;
    }
    return true;
}

// ms to load every Gaia part-2 zone one after the other into one list; -1 when a zone is missing.
double loadPart2ZoneByZone(const QString &dir, std::size_t &stars)
{
    FileManager fm;
    QElapsedTimer clock;
    clock.start();
    for (quint32 z = 1; z <= 3160; ++z)
        if (!fm.LoadGaiaPart2Zone(dir, z))
            return -1.0;
    // Set only when every zone has loaded; on failure the caller's count stays as it was.
    stars = fm.GaiaStarsLevel2.size();
    return clock.nsecsElapsed() / 1e6;
}

// Times in milliseconds for the three start-up catalogues.
struct Timing {
    double bsc5 = 0, gaia = 0, openngc = 0;
    double total() const { return bsc5 + gaia + openngc; }
};

// One start-up load into a fresh layer object; false (with a line on stderr) when a catalogue fails.
bool loadOnce(const QString &dir, Timing &t, std::size_t &records)
{
    // A new object for each load, so that no run finds records left by the one before.
    FileManager fm;
    QElapsedTimer clock;
    clock.start();
    // All three loads run before any result is looked at, so one call reports every catalogue that
    // failed, not just the first.
    const bool bsc5 = fm.LoadBSC5_Parallel(dir);
    t.bsc5 = clock.nsecsElapsed() / 1e6;
    clock.restart();
    const bool gaia = fm.LoadGaiaDRX_1_Parallel(dir);
    t.gaia = clock.nsecsElapsed() / 1e6;
    clock.restart();
    const bool ngc = fm.LoadNebulaeNGC_Parallel(dir);
    t.openngc = clock.nsecsElapsed() / 1e6;
    records = fm.BSC5Stars.size() + fm.GaiaStarsLevel1.size() + fm.OpenNGCObjects.size();
    if (!bsc5)
        std::fprintf(stderr, "ERROR: BSC5 zones could not all be read from %s\n", qPrintable(dir));
    if (!gaia)
        std::fprintf(stderr, "ERROR: Gaia part-1 zones could not all be read from %s\n", qPrintable(dir));
    if (!ngc)
        std::fprintf(stderr, "ERROR: OpenNGC zones could not all be read from %s\n", qPrintable(dir));
    return bsc5 && gaia && ngc;
}

} // namespace

// Returns 2 when no directory is given, 1 when writing or loading fails, and 0 otherwise.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench_catalogues <data directory> [--write-synthetic] [--gaia-part2] "
                             "[--repeat N]\n");
        return 2;
    }
    // The first argument is taken as the directory whatever it looks like, so options must follow
    // it.
    const QString dir = QDir(args.takeFirst()).absolutePath();
    int repeat = 5;
    bool synthetic = false;
    bool part2 = false;
    // Unknown options are passed over, as is a --repeat with nothing after it. A count that is not
    // a number reads as 0 and is raised to 1.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--write-synthetic"))
            synthetic = true;
        else if (args[i] == QLatin1String("--gaia-part2"))
            part2 = true;
        else if (args[i] == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = std::max(1, args[++i].toInt());
    }
    if (synthetic && !writeSynthetic(dir)) {
        std::fprintf(stderr, "ERROR: could not write the synthetic zone files under %s\n", qPrintable(dir));
        return 1;
    }
    // Without --write-synthetic, the part-2 zones must already be in the directory.
    if (synthetic && part2 && !writeSyntheticPart2(dir)) {
        std::fprintf(stderr, "ERROR: could not write the synthetic Gaia part-2 zones under %s\n",
                     qPrintable(dir));
        return 1;
    }

    const int cores = QThread::idealThreadCount();
    // One untimed load puts the files in the page cache, so that every timed run reads from memory.
    Timing warm;
    std::size_t records = 0;
    if (!loadOnce(dir, warm, records))
        return 1;
    std::printf("data directory %s: %zu records (BSC5 + Gaia part 1 + OpenNGC), best of %d runs\n",
                qPrintable(dir), records, repeat);
    double single = 0;
    // The single-thread pass must stay first, because its total is the base of the speed-up
    // printed for both. On a machine with one core both passes use one thread.
    for (int threads : {1, cores}) {
        // This sets the pool of the whole process, and the last value stays in force for the
        // part-2 timing below.
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        Timing best;
        best.bsc5 = best.gaia = best.openngc = 1e300;
        for (int r = 0; r < repeat; ++r) {
            Timing t;
            if (!loadOnce(dir, t, records))
                return 1;
            // The minimum is kept for each catalogue by itself, so the total may join different
            // runs: 10 + 100 + 5 and 12 + 90 + 5 give 10 + 90 + 5 = 105, less than either run
            // took.
            best.bsc5 = std::min(best.bsc5, t.bsc5);
            best.gaia = std::min(best.gaia, t.gaia);
            best.openngc = std::min(best.openngc, t.openngc);
        }
        if (threads == 1)
            single = best.total();
        // The last figure is the speed-up: 300 ms on one thread against 75 ms prints x4.00, and
        // the single-thread line prints x1.00.
        std::printf(
            "%2d thread%s: BSC5 %8.2f ms  Gaia part 1 %8.2f ms  OpenNGC %8.2f ms  total %8.2f ms  (x%.2f)\n",
            threads, threads == 1 ? " " : "s", best.bsc5, best.gaia, best.openngc, best.total(),
            single / best.total());
    }
    // No untimed load comes first here, so the first round may include reading from disk; with
    // more than one round the minimum can leave it out.
    if (part2) {
        std::size_t stars = 0;
        double best = 1e300;
        for (int r = 0; r < repeat; ++r) {
            // A negative time is the sign of a zone that could not be loaded, and it must be
            // caught before the minimum is taken, or it would win.
            const double ms = loadPart2ZoneByZone(dir, stars);
            if (ms < 0) {
                std::fprintf(stderr, "ERROR: Gaia part-2 zones could not all be read from %s\n",
                             qPrintable(dir));
                return 1;
            }
            best = std::min(best, ms);
        }
        std::printf("Gaia part 2, 3160 zones one after the other: %zu stars in %8.2f ms\n", stars, best);
    }
    return 0;
}
