// ComputeApparentPlaces: apparent places of the Sun, planets and Moon against
// Meeus' worked examples and two independent programs (swetest/DE431 and
// PyEphem), and the choice between the century files and the series.
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "TestSupport.h"
#include "ephemeris/AnalyticalSeries.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/TimeScales.h"
#include "ephemeris/ephcom.h"
#include "test_ephemeris_references.h"

namespace {

constexpr double Deg = M_PI / 180.0;
constexpr double KmPerAU = 149597870.691;
constexpr double FileAU = 149597870.7; // km per AU of the synthetic files

const char *const BodyName[11] = {"Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter",
                                  "Saturn", "Uranus", "Neptune", "Pluto", "Moon"};

// Angle between two directions (right ascension/declination in degrees), arcseconds.
double SeparationArcsec(double a1, double d1, double a2, double d2)
{
    const Vector3d a(std::cos(d1 * Deg) * std::cos(a1 * Deg), std::cos(d1 * Deg) * std::sin(a1 * Deg), std::sin(d1 * Deg));
    const Vector3d b(std::cos(d2 * Deg) * std::cos(a2 * Deg), std::cos(d2 * Deg) * std::sin(a2 * Deg), std::sin(d2 * Deg));
    return std::atan2(a.Cross(b).Length(), a.Dot(b)) / Deg * 3600.0;
}

double Sexagesimal(double a, double b, double c)
{
    return a < 0 || b < 0 || c < 0 ? -(std::fabs(a) + std::fabs(b) / 60.0 + std::fabs(c) / 3600.0)
                                   : a + b / 60.0 + c / 3600.0;
}

// All bodies at a TT Julian day (no deltaT), geocentre-like observer, no refraction.
ApparentPlaceBlock AllBodies(double jdTT, std::int32_t flags = 0, const char *data = "", double axis = 0.0)
{
    OrbitElements request;
    request.semiMajorAxis = axis;
    return ComputeApparentPlaces(0, flags, data, jdTT, 0.0, 0.0, 0.0, 10.0, 0.0, request);
}

// Mars's constant heliocentric distance (AU) in the synthetic century file k.
double SyntheticMarsDistance(int k)
{
    return 7.5 + 0.01 * k;
}

// Writes a synthetic century file: one block over [first, last] where every
// body stands still (Sun at the origin, EMB at 1.3 AU, the planets on
// distinct constant positions; Mars at SyntheticMarsDistance(index)).
bool WriteSyntheticFile(const QString &path, int index, double first, double last)
{
    QDir().mkpath(QFileInfo(path).path());
    static ephcom_Header header; // large; zero-initialised once
    std::memset(&header, 0, sizeof(header));
    header.binary_version = 1;
    header.denum = 999;
    header.au = FileAU;
    header.emrat = 81.3;
    header.ss[0] = first;
    header.ss[1] = last;
    header.ss[2] = last - first;
    header.npt = 13;
    const int ncf = 3;
    int running = 3;
    for (int c = 0; c <= 10; ++c) {
        header.ipt[c][0] = running;
        header.ipt[c][1] = ncf;
        header.ipt[c][2] = 1;
        header.ncomponents[c] = 3;
        running += ncf * 3;
    }
    for (int c = 11; c < 13; ++c) {
        header.ipt[c][0] = running;
    }
    header.ncoeff = running - 1;
    header.ksize = 2 * header.ncoeff;
    header.max_ncf = ncf;
    header.cnam_length = 6;
    const char *names[3] = {"AU    ", "EMRAT ", "DENUM "};
    const double values[3] = {FileAU, 81.3, 999.0};
    header.ncon = header.nval = 3;
    for (int i = 0; i < 3; ++i) {
        std::memcpy(header.cnam[i], names[i], 6);
        header.cval[i] = values[i];
    }
    for (int t = 0; t < 3; ++t)
        std::snprintf(header.title_lines[t], sizeof(header.title_lines[t]), "%-84s", "Synthetic test ephemeris");

    std::vector<double> block(static_cast<std::size_t>(header.ncoeff), 0.0);
    block[0] = first;
    block[1] = last;
    auto place = [&](int compact, double x, double y, double z) {
        const int start = static_cast<int>(header.ipt[compact][0]) - 1;
        block[static_cast<std::size_t>(start)] = x * FileAU;
        block[static_cast<std::size_t>(start + ncf)] = y * FileAU;
        block[static_cast<std::size_t>(start + 2 * ncf)] = z * FileAU;
    };
    for (int planet = 0; planet <= 8; ++planet) {
        const double a = 0.7 * planet;
        const double r = planet == 3 ? SyntheticMarsDistance(index) : 0.4 + 0.9 * planet;
        place(planet, r * std::cos(a), r * std::sin(a), planet == 3 ? 0.0 : 0.01 * planet);
    }
    place(2, 0.0, 1.3, 0.0);                  // Earth-Moon barycentre
    place(9, 0.00257, 0.0, 0.0);               // geocentric Moon
    place(10, 0.0, 0.0, 0.0);                  // Sun
    FILE *out = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!out)
        return false;
    const QByteArray name = path.toLocal8Bit();
    const bool ok = ephcom_writebinary_header(name.constData(), out, &header) == 0
                    && ephcom_writebinary_block(name.constData(), out, &header, 0, block.data()) == 0;
    std::fclose(out);
    return ok;
}

// A planet within half a degree of the Sun's centre is hidden by the Sun;
// there the programs model the light deflection differently (up to 10" for
// Jupiter in conjunction in 2293), so such places are not compared.
bool BehindTheSun(int body, const ApparentPlace &p)
{
    return body >= 1 && body <= 9 && p.column[15] < 0.5;
}

const double CenturyStart[12] = {2287195.5, 2323710.5, 2360234.5, 2396758.5, 2433282.5, 2469807.5,
                                 2506331.5, 2542855.5, 2579379.5, 2615904.5, 2652428.5, 2688952.5};

} // namespace

class TestApparent : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        CloseApparentPlaceFile();
        TimeScales.mode = 0; // the input Julian day is TT
        TimeScales.deltaTOverride = 0.0;
    }
    void cleanupTestCase() { CloseApparentPlaceFile(); }

    // Meeus, Astronomical Algorithms (2nd ed.), ex. 25.b: apparent longitude of
    // the Sun 1992 October 13.0 TD = 199 deg 54' 21.818" (full VSOP87, 0.01");
    // ex. 25.a: alpha = 13h13m31.4s, delta = -7 deg 47' 06" (low-accuracy
    // method, good to 0.01 degree).
    void meeusSun()
    {
        const ApparentPlace &sun = AllBodies(2448908.5).slot[0];
        const double lambda = sun.column[9] / Deg;
        QVERIFY2(std::fabs(lambda - Sexagesimal(199, 54, 21.818)) * 3600.0 < 0.5, qPrintable(QString::number(lambda, 'f', 7)));
        const double alpha = sun.column[7] / Deg;
        const double delta = sun.column[8] / Deg;
        QVERIFY(std::fabs(alpha - 15.0 * Sexagesimal(13, 13, 31.4)) < 0.01);
        QVERIFY(std::fabs(delta - Sexagesimal(-7, 47, 6)) < 0.01);
    }

    // Meeus ex. 47.a, the Moon 1992 April 12 0h TD: lambda = 133.162655 deg
    // (mean equinox of date) with the nutation +0.004610 deg, beta =
    // -3.229126 deg, distance 368409.7 km, alpha = 134.688470 deg, delta =
    // 13.768368 deg. Meeus' truncated ELP-2000/82 is good to about 10" in
    // longitude and 4" in latitude.
    void meeusMoon()
    {
        const ApparentPlace &moon = AllBodies(2448724.5).slot[10];
        QVERIFY(std::fabs(moon.column[9] / Deg - (133.162655 + 0.004610)) * 3600.0 < 10.0);
        QVERIFY(std::fabs(moon.column[10] / Deg - (-3.229126)) * 3600.0 < 4.0);
        QVERIFY(std::fabs(moon.column[3] * KmPerAU - 368409.7) < 10.0);
        QVERIFY(SeparationArcsec(moon.column[7] / Deg, moon.column[8] / Deg, 134.688470, 13.768368) < 10.0);
        // Columns 0/1 and 16/17 repeat the apparent ecliptic place.
        QCOMPARE(moon.column[0], moon.column[9]);
        QCOMPARE(moon.column[17], moon.column[10]);
    }

    // Apparent geocentric right ascension and declination of every body in
    // series mode against swetest (JPL DE431, IAU 2006/2000A precession and
    // nutation), every 21 years 1600-2580. Tolerances: the measured worst plus
    // a margin; the series' own differences from DE431 (see test_series)
    // dominate, the reduction models add a few tenths of an arcsecond.
    void seriesAgainstSwetest()
    {
        //                             Sun  Me   Ve  Ea   Ma   Ju   Sa   Ur   Ne   Pl    Moon
        const double tolerance[11] = {1.0, 1.0, 1.0, 0, 1.0, 2.0, 1.0, 3.5, 9.0, 20.0, 3.5};
        double worst[11] = {};
        double worstJd[11] = {};
        double lastJd = 0.0;
        ApparentPlaceBlock block;
        for (const ApparentReference &r : ApparentSwetest) {
            if (r.jdTT != lastJd) {
                block = AllBodies(r.jdTT);
                lastJd = r.jdTT;
            }
            const ApparentPlace &p = block.slot[r.body];
            if (BehindTheSun(r.body, p))
                continue;
            const double error = SeparationArcsec(p.column[7] / Deg, p.column[8] / Deg, r.rightAscension, r.declination);
            if (error > worst[r.body]) {
                worst[r.body] = error;
                worstJd[r.body] = r.jdTT;
            }
        }
        for (int b = 0; b <= 10; ++b) {
            if (b != 3)
                qInfo("%-8s worst %.3f arcsec at JD %.1f", BodyName[b], worst[b], worstJd[b]);
        }
        for (int b = 0; b <= 10; ++b) {
            if (b != 3)
                QVERIFY2(worst[b] <= tolerance[b], BodyName[b]);
        }
    }

    // The same against PyEphem (VSOP87 and ELP 2000-82 truncated to about an
    // arcsecond, IAU 1976/1980 precession and nutation, its own deltaT for
    // the UT it is given): a second, looser check of the whole chain. PyEphem's
    // Pluto holds only from about 1885 to 2099: it is compared over 1900-2100.
    void seriesAgainstPyEphem()
    {
        // PyEphem's Moon is Moshier's lunar theory as well (hence the close
        // agreement); swetest is the independent check of the Moon.
        //                             Sun  Me   Ve  Ea   Ma   Ju   Sa   Ur    Ne    Pl    Moon
        const double tolerance[11] = {3.5, 3.5, 3.5, 0, 3.5, 3.0, 4.5, 10.0, 20.0, 20.0, 1.0};
        double worst[11] = {};
        double lastJd = 0.0;
        ApparentPlaceBlock block;
        for (const ApparentReference &r : ApparentPyEphem) {
            if (r.jdTT != lastJd) {
                block = AllBodies(r.jdTT);
                lastJd = r.jdTT;
            }
            const ApparentPlace &p = block.slot[r.body];
            if (BehindTheSun(r.body, p) || (r.body == 9 && std::fabs(r.jdTT - J2000) > 36525.0))
                continue;
            worst[r.body] = std::max(worst[r.body], SeparationArcsec(p.column[7] / Deg, p.column[8] / Deg,
                                                                       r.rightAscension, r.declination));
        }
        for (int b = 0; b <= 10; ++b) {
            if (b != 3)
                qInfo("%-8s worst %.3f arcsec against PyEphem", BodyName[b], worst[b]);
        }
        for (int b = 0; b <= 10; ++b) {
            if (b != 3)
                QVERIFY2(worst[b] <= tolerance[b], BodyName[b]);
        }
    }

    // Century file by input Julian day: lower bounds inclusive, upper exclusive.
    void centuryFileChoice_data()
    {
        QTest::addColumn<double>("jd");
        QTest::addColumn<QString>("name");
        for (int k = 0; k < 11; ++k) {
            const QString name = QString("/data/de438/ascp%1.bin").arg(1550 + 100 * k, 5, 10, QChar('0'));
            QTest::newRow(qPrintable(name + " first day")) << CenturyStart[k] << name;
            QTest::newRow(qPrintable(name + " last instant")) << CenturyStart[k + 1] - 1e-6 << name;
        }
        QTest::newRow("before 1550") << 2287195.5 - 1e-6 << QString();
        QTest::newRow("2650-01-01") << 2688952.5 << QString();
    }

    void centuryFileChoice()
    {
        QFETCH(double, jd);
        QFETCH(QString, name);
        QCOMPARE(QString(CenturyFileName(jd)), name);
    }

    // File mode with synthetic century files: the file of the date's century
    // is read (Mars stands at that file's distance); each boundary day reads
    // the later file; a date outside a file's span, a missing file, a cleared
    // flag, body 99 or an all-zero record run the series.
    void fileModeChoosesTheCenturyFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray data = dir.path().toLocal8Bit();
        for (int k = 0; k < 11; ++k) {
            const QString name = QString("/data/de438/ascp%1.bin").arg(1550 + 100 * k, 5, 10, QChar('0'));
            // Like the real files, each one overlaps its neighbours a little.
            QVERIFY(WriteSyntheticFile(dir.path() + name, k, CenturyStart[k] - 2.0, CenturyStart[k + 1] + 2.0));
        }
        for (int k = 0; k < 11; ++k) {
            // First day of the century: that century's file.
            ApparentPlaceBlock b = AllBodies(CenturyStart[k], 1, data.constData(), -1.0);
            QVERIFY2(std::fabs(b.slot[4].column[2] - SyntheticMarsDistance(k)) < 1e-9, qPrintable(QString::number(k)));
            QVERIFY(std::fabs(b.slot[4].column[18] - SyntheticMarsDistance(k)) < 1e-9);
            // Half a day later still the same file, already open.
            b = AllBodies(CenturyStart[k] + 0.5, 1, data.constData(), -1.0);
            QVERIFY(std::fabs(b.slot[4].column[2] - SyntheticMarsDistance(k)) < 1e-9);
        }
        // The slot of the Sun in file mode: the Earth is the file's barycentre
        // less the Moon's share.
        const ApparentPlaceBlock sunFromFile = AllBodies(2451545.0, 1, data.constData(), -1.0);
        QVERIFY(std::fabs(sunFromFile.slot[0].column[2] - std::hypot(1.3, 0.00257 / 82.3)) < 1e-9);

        // Requests that must run the series (Mars back near its real distance).
        const double jd = 2451545.0;
        auto seriesMars = [&](const ApparentPlaceBlock &block) { return block.slot[4].column[2] < 1.7; };
        QVERIFY(seriesMars(AllBodies(jd, 0, data.constData(), -1.0)));        // flag bit 0 clear
        QVERIFY(seriesMars(AllBodies(jd, 1, data.constData(), 0.0)));         // all-zero record
        QVERIFY(seriesMars(AllBodies(2688952.5, 1, data.constData(), -1.0))); // no file from 2650 on
        // Body 99 never reads the files and leaves slots 1 to 10 as the last
        // all-bodies call left them.
        const ApparentPlaceBlock before = AllBodies(jd, 1, data.constData(), -1.0);
        QVERIFY(apparentPlaceState.fileMode);
        OrbitElements request;
        request.semiMajorAxis = -1.0;
        const ApparentPlaceBlock element = ComputeApparentPlaces(99, 1, data.constData(), jd + 3.0, 0, 0, 0, 10, 0, request);
        QVERIFY(!apparentPlaceState.fileMode);
        for (int slot = 1; slot <= 10; ++slot) {
            for (int c = 0; c < 22; ++c)
                QCOMPARE(element.slot[slot].column[c], before.slot[slot].column[c]);
        }
    }

    // Outside the span of the chosen file the series take over. So do dates
    // so close to either end that the reads at TT or at the light-time
    // instants would fall outside the file: those reads would fail and leave
    // the slots of an earlier call. After a file-mode call, a series-mode call
    // in the same century takes its Earth from the open file.
    void fileSpanAndOpenFileEarth()
    {
        QTemporaryDir dir;
        const QByteArray data = dir.path().toLocal8Bit();
        QVERIFY(WriteSyntheticFile(dir.path() + "/data/de438/ascp01950.bin", 4, 2440000.5, 2450000.5));
        QVERIFY(std::fabs(AllBodies(2440001.0, 1, data.constData(), -1.0).slot[4].column[2] - SyntheticMarsDistance(4)) < 1e-9);
        // The span's end is inclusive (input taken as TT here).
        QVERIFY(std::fabs(AllBodies(2450000.5, 1, data.constData(), -1.0).slot[4].column[2] - SyntheticMarsDistance(4)) < 1e-9);
        // The last minute of the span given in UT: TT lies past the file's end.
        TimeScales.mode = 2;
        TimeScales.deltaTOverride = 64.0;
        const ApparentPlaceBlock lastMinute = AllBodies(2450000.5 - 30.0 / 86400.0, 1, data.constData(), -1.0);
        QVERIFY(!apparentPlaceState.fileMode);
        QVERIFY(lastMinute.slot[4].column[2] < 1.7);
        QVERIFY(std::isfinite(lastMinute.slot[4].column[7]));
        TimeScales.mode = 0;
        TimeScales.deltaTOverride = 0.0;
        // The span's first instant: the light-time reads would precede the file.
        QVERIFY(AllBodies(2440000.5, 1, data.constData(), -1.0).slot[4].column[2] < 1.7);
        QVERIFY(AllBodies(2450000.6, 1, data.constData(), -1.0).slot[4].column[2] < 1.7);
        QVERIFY(AllBodies(2440000.4, 1, data.constData(), -1.0).slot[4].column[2] < 1.7);
        // Series call (flags 0) inside the span with the file still open:
        // planets from the series, the Earth (Sun at 1.3 AU) from the file.
        AllBodies(2445000.5, 1, data.constData(), -1.0);
        const ApparentPlaceBlock series = AllBodies(2445001.5);
        QVERIFY(series.slot[4].column[2] < 1.7);
        QVERIFY(std::fabs(series.slot[0].column[2] - 1.3) < 1e-3);
    }

    // A missing century file falls back silently to the series: the block is
    // the one a series-mode call gives.
    void missingFileFallsBackToSeries()
    {
        QTemporaryDir dir;
        const QByteArray data = dir.path().toLocal8Bit();
        const double jd = 2455000.5;
        const ApparentPlaceBlock requested = AllBodies(jd, 1, data.constData(), -1.0);
        CloseApparentPlaceFile();
        const ApparentPlaceBlock series = AllBodies(jd + 1.0);
        const ApparentPlaceBlock seriesAgain = AllBodies(jd);
        for (int s = 0; s < 12; ++s) {
            for (int c = 0; c < 22; ++c)
                QCOMPARE(requested.slot[s].column[c], seriesAgain.slot[s].column[c]);
        }
        Q_UNUSED(series);
        // Slot 11 is never written.
        for (int c = 0; c < 22; ++c)
            QCOMPARE(requested.slot[11].column[c], 0.0);
    }

    // A data directory path far longer than 255 characters still finds its file.
    void longDataDirectory()
    {
        QTemporaryDir dir;
        QString root = dir.path();
        while (root.size() < 320)
            root += "/a-rather-long-folder-name-for-the-ephemeris-data";
        QVERIFY(root.size() > 300);
        QVERIFY(WriteSyntheticFile(root + "/data/de438/ascp01950.bin", 4, CenturyStart[4], CenturyStart[5]));
        const QByteArray data = root.toLocal8Bit();
        const ApparentPlaceBlock b = AllBodies(2451545.0, 1, data.constData(), -1.0);
        QVERIFY(std::fabs(b.slot[4].column[2] - SyntheticMarsDistance(4)) < 1e-9);
    }

    // The real JPL DE405 file (converted from Debian's casacore table by
    // tools/de405 into the build folder) in the place of the 1950 century file:
    // file mode and series mode agree to about an arcsecond.
    void realFileAgreesWithSeries()
    {
        const QString de405 = QString(ORVALON3_BINARY_DIR) + "/tools/de405/de405.bin";
        if (!QFileInfo::exists(de405))
            QSKIP("the DE405 binary of tools/de405 is not in this build");
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/data/de438");
        QVERIFY(QFile::link(de405, dir.path() + "/data/de438/ascp01950.bin"));
        const QByteArray data = dir.path().toLocal8Bit();
        //                             Sun  Me   Ve  Ea   Ma   Ju   Sa   Ur   Ne   Pl   Moon
        const double tolerance[11] = {1.0, 1.0, 1.0, 0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.5, 2.0};
        double worst[11] = {};
        for (double jd = 2437000.5; jd < 2469800.0; jd += 1000.25) {
            const ApparentPlaceBlock file = AllBodies(jd, 1, data.constData(), -1.0);
            QVERIFY(apparentPlaceState.fileMode);
            CloseApparentPlaceFile();
            const ApparentPlaceBlock series = AllBodies(jd);
            for (int b = 0; b <= 10; ++b) {
                if (b == 3)
                    continue;
                worst[b] = std::max(worst[b], SeparationArcsec(file.slot[b].column[7] / Deg, file.slot[b].column[8] / Deg,
                                                               series.slot[b].column[7] / Deg,
                                                               series.slot[b].column[8] / Deg));
            }
        }
        for (int b = 0; b <= 10; ++b) {
            if (b != 3)
                qInfo("%-8s DE405 file against series: worst %.3f arcsec", BodyName[b], worst[b]);
        }
        for (int b = 0; b <= 10; ++b) {
            if (b != 3)
                QVERIFY2(worst[b] <= tolerance[b], BodyName[b]);
        }
    }
};

QTEST_GUILESS_MAIN(TestApparent)
#include "test_apparent.moc"
