// Times the information pages: the Gaia part-1 star page of Sirius (zone file
// read, bright-star identification, place for the date, template), the 3D
// star page, the OpenNGC page of M 31 with its EDSC counterpart search, the
// EDSC page, and the planet page of Jupiter. The catalogues are the real BSC5
// and OpenNGC tables, built into a temporary data directory with the
// program's page templates; the EDSC list holds a synthetic sky of 60 000
// objects so that the counterpart search has its real amount of work.
#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/ZoneBuilder.h"
#include "catalogues/ZoneReaders.h"
#include "catalogues/ZoneRecordWriters.h"
#include "info/ObjectPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <random>

namespace
{

// Replaces whatever the path held and returns true only when the open worked and every byte was
// accepted, so a short write counts as failure. An empty array leaves an empty file and still
// gives true, since 0 bytes written equals size 0.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Milliseconds per call, over repeat calls after one warm-up call; -1 when a call gives no page.
double time(int repeat, const std::function<QString()> &build)
{
    // This call stays outside the clock, so costs that only a first build pays do not enter the
    // mean.
    if (build().isEmpty())
        return -1.0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < repeat; ++i)
        if (build().isEmpty())
            return -1.0;
    // Nanoseconds become milliseconds, then a mean: 50 000 000 ns over 200 calls is 50 ms, or 0.25
    // ms each. The divisor must not be 0, which main ensures by raising repeat to at least 1.
    return double(clock.nsecsElapsed()) / 1e6 / repeat;
}

} // namespace

// Works in a fixed order: zone files are written to disk, loaded back through FileManager,
// positions computed for one date and place, the test objects looked up in the loaded lists, and
// only then are the pages timed. Returns 1 when the catalogues cannot be built or loaded, or when
// a page comes out empty.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int repeat = 200;
    const QStringList args = app.arguments();
    const qsizetype r = args.indexOf(QStringLiteral("--repeat"));
    // Index 0 is the program name and -1 means the option is absent, so r > 0 rules out both; the
    // second test requires a value after it. Text that is not a number converts to 0 and is raised
    // to 1.
    if (r > 0 && r + 1 < args.size())
        repeat = std::max(1, args[r + 1].toInt());

    // The directory is deleted when this object goes out of scope, so it has to live as long as
    // main uses the files in it.
    QTemporaryDir dir;
    const QString data = dir.path();
    const QString templates = QStringLiteral(ORVALON3_SOURCE_DIR "/tools/page-templates");
    // QFile neither copies nor opens into a missing folder, so this path and the catalogue folders
    // below are made before anything is written.
    QDir().mkpath(data + QStringLiteral("/html/en"));
    for (const QString &name : QDir(templates).entryList({QStringLiteral("*.html")}, QDir::Files))
        QFile::copy(templates + QLatin1Char('/') + name, data + QStringLiteral("/html/en/") + name);
    for (const char *folder : {"cat/BSC5", "cat/Gaia_EDR3_part_1", "cat/openngc", "cat/EDSC"})
        QDir(data).mkpath(QLatin1String(folder));
    const QString sources = QStringLiteral(ORVALON3_DATA_SOURCES);
    if (!BuildBSC5ZoneFilesFrom(sources + QStringLiteral("/catalogues/bsc5/catalog"), data) ||
        !BuildOpenNGCZoneFilesFrom({sources + QStringLiteral("/catalogues/openngc/v20231203/NGC.csv"),
                                    sources + QStringLiteral("/catalogues/openngc/v20231203/addendum.csv")},
                                   data)) {
        std::fprintf(stderr, "bench_pages: cannot build the catalogue zones from %s\n", qPrintable(sources));
        return 1;
    }
    // Sirius' Gaia part-1 zone: 2000 stars around it, Sirius last.
    std::mt19937 random(1234u);
    // Maps a draw linearly onto the range, both ends included: 0 gives low, the generator's
    // maximum gives high. The seed is fixed and both synthetic catalogues share the sequence, so
    // one extra draw changes every later object.
    const auto uniform = [&random](double low, double high) {
        return low + (high - low) * double(random()) / double(std::mt19937::max());
    };
    const int zone = GaiaPart1ZoneOf(101.2871553, -16.7161159);
    QByteArray gaia;
    for (int i = 0; i < 2000; ++i) {
        GaiaFileRecord s;
        s.raDegrees = float(uniform(95.0, 108.0));
        s.decDegrees = float(uniform(-25.0, -8.0));
        s.magnitude = uniform(6.0, 12.0);
        s.parallax = float(uniform(0.5, 20.0));
        s.sourceId = 1000 + i;
        gaia += EncodeGaiaPart1Record(s);
    }
    GaiaFileRecord sirius;
    sirius.raDegrees = 101.2871553f;
    sirius.decDegrees = -16.7161159f;
    sirius.pmRa = -546.01;
    sirius.pmDec = -1223.07;
    sirius.parallax = 379.21f;
    sirius.magnitude = -1.46;
    sirius.sourceId = 2947050466531873024LL;
    sirius.hip = 32349;
    sirius.hd = 48915;
    gaia += EncodeGaiaPart1Record(sirius);
    writeFile(GaiaPart1ZoneFile(data, quint32(zone)), gaia);
    // EDSC: M 31 among 60 000 synthetic objects.
    const DeepSkyZoneGrid grid;
    // One buffer per zone. Zone numbers start at 1 and vector indices at 0, hence the - 1: zone 1
    // goes to edsc[0] and zone 60 to edsc[59].
    std::vector<QByteArray> edsc(60);
    for (int i = 0; i < 60000; ++i) {
        EDSCFileRecord o;
        o.raDegrees = float(uniform(0.0, 360.0));
        // Uniform in degrees rather than in area, so the objects crowd towards the poles.
        o.decDegrees = float(uniform(-90.0, 90.0));
        o.visualMagnitude = float(uniform(8.0, 18.0));
        // Gives 100000 to 159999, clear of the number M 31 gets below.
        o.pgc = quint32(100000 + i);
        edsc[std::size_t(grid.cellOf(o.raDegrees, o.decDegrees) - 1)] += EncodeEDSCRecord(o);
    }
    EDSCFileRecord m31;
    m31.raDegrees = 10.6847f;
    m31.decDegrees = 41.2690f;
    m31.visualMagnitude = 3.44f;
    m31.messier = 31;
    m31.ngc = 224;
    m31.pgc = 2557;
    m31.distance = 778.0f;
    edsc[std::size_t(grid.cellOf(m31.raDegrees, m31.decDegrees) - 1)] += EncodeEDSCRecord(m31);
    for (quint32 z = 1; z <= 60; ++z)
        writeFile(EDSCZoneFile(data, z), edsc[z - 1]);

    FileManager fm;
    fm.RepertoireDonnees = data;
    fm.InitialiserElementsOrbitaux();
    if (!fm.LoadBSC5_Parallel(data) || !fm.LoadGaiaPart1Zone(data, quint32(zone)) ||
        !fm.LoadNebulaeNGC_Parallel(data) || !fm.LoadNebulaeEDSC_Parallel(data)) {
        std::fprintf(stderr, "bench_pages: cannot load the catalogue zones\n");
        return 1;
    }
    // Paris, 2024 March 15, 21:00 UTC+1.
    fm.LatitudeObservateur = 48.8566 * units::DegreesToRadians;
    fm.LongitudeObservateur = units::LongitudeFromEastDegrees(2.3522);
    // Sine and cosine are stored separately from the latitude, so a change of place must set all
    // three.
    fm.SinLatitude = std::sin(fm.LatitudeObservateur);
    fm.CosLatitude = std::cos(fm.LatitudeObservateur);
    fm.FuseauHoraire = 1.0;
    fm.Annee = 2024;
    fm.Mois = 3;
    fm.Jour = 15;
    fm.Heure = 21;
    fm.CalculTemps();
    fm.CalculPositions(true, 5, -1, TYPE_BODY, false, QMatrix4x4(), 0);

    // Each index stays -1 if its object is not found. The loops run to the end, so the last match
    // would win.
    qint64 siriusIndex = -1, m31Ngc = -1, m31Edsc = -1;
    for (std::size_t i = 0; i < fm.GaiaStarsLevel1.size(); ++i)
        if (fm.GaiaStarsLevel1[i].hd == 48915)
            siriusIndex = qint64(i);
    for (std::size_t i = 0; i < fm.OpenNGCObjects.size(); ++i)
        if (fm.OpenNGCObjects[i].name == QLatin1String("NGC 224"))
            m31Ngc = qint64(i);
    for (std::size_t i = 0; i < fm.EDSCObjects.size(); ++i)
        if (fm.EDSCObjects[i].messier == 31)
            m31Edsc = qint64(i);
    // The 3D page below asks for index 0, so this star must be the first in the list.
    DefEtoile3D star;
    star.hd = 48915;
    star.apparentMagnitude = -1.4f;
    fm.Etoiles3D.push_back(star);

    std::printf("bench_pages: %zu BSC5 stars, %zu Gaia stars in the zone, %zu OpenNGC and %zu EDSC objects, "
                "%d builds each\n",
                fm.BSC5Stars.size(), fm.GaiaStarsLevel1.size(), fm.OpenNGCObjects.size(),
                fm.EDSCObjects.size(), repeat);
    const QString notice = QStringLiteral("<p>A notice with a picture <img src=\"NIMAGES/a.jpg\"></p>");
    // The lambdas capture by reference, so fm, the indices and the notice must outlive the table
    // and keep their values until the timing ends.
    const struct {
        const char *name;
        std::function<QString()> build;
    } pages[] = {
        {"star page (Gaia part 1, Sirius)",
         [&] { return infopages::BuildGaiaStarPage(fm, siriusIndex, notice); }},
        {"star page (3D star)", [&] { return infopages::BuildStarPage3D(fm, 0); }},
        {"deep-sky page (OpenNGC, M 31)",
         [&] { return infopages::BuildDeepSkyPageNGC(fm, m31Ngc, notice, 0.0); }},
        {"deep-sky page (EDSC, M 31)", [&] { return infopages::BuildDeepSkyPageEDSC(fm, m31Edsc, notice); }},
        {"planet page (Jupiter)", [&] { return infopages::BuildPlanetPage(fm, 5, notice); }},
        {"planet page (Moon)", [&] { return infopages::BuildPlanetPage(fm, 10, notice); }},
    };
    int status = 0;
    for (const auto &page : pages) {
        const double ms = time(repeat, page.build);
        // A measured time cannot be negative, so this catches only the -1 mark. The remaining
        // pages are still timed and the exit status becomes 1.
        if (ms < 0.0) {
            std::printf("  %-34s no page\n", page.name);
            status = 1;
        } else {
            std::printf("  %-34s %8.3f ms\n", page.name, ms);
        }
    }
    return status;
}
