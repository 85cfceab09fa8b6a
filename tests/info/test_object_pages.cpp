// The page builders against the program's own templates: every marker of a
// page is filled, the star page of Sirius from the real bright-star catalogue,
// the Moon's phase, the rise/transit/set times against Meeus, the other
// designations of M 31 from the real OpenNGC table, escaping of notes,
// checked indices and the faults mended in the builders.
//
// References:
//  - Meeus, Astronomical Algorithms, 2nd ed. (1998), example 15.a: Venus at
//    Boston (42.3333 N, 71.0833 W) on 1988 March 20, apparent place
//    41.73129 deg, +18.44092 deg: rising 12h25m, transit 19h41m, setting 2h55m UT.
//  - Meeus, example 48.a: 1992 April 12 at 0h TD, illuminated fraction of the
//    Moon k = 0.6786 (waxing).
//  - Meeus, eq. 12.4 (mean sidereal time) and eq. 15.1 (hour angle of rising),
//    applied below to Sirius' catalogue place for an independent check.
//  - Sirius = alpha CMa = 9 CMa = HR 2491 = HD 48915 = HIP 32349, V -1.46
//    (Bright Star Catalogue, 5th ed.); M 31 = NGC 224 = PGC 2557.
#include "HtmlOracle.h"
#include "PageAngles.h"
#include "PagesFixture.h"
#include "catalogues/ZoneBuilder.h"
#include "catalogues/ZoneReaders.h"
#include "catalogues/ZoneRecordWriters.h"
#include "info/ObjectPages.h"

#include <QDirIterator>
#include <QSettings>
#include <QUrl>
#include <QtTest>

using namespace infopages;

namespace
{

constexpr double kSiriusRa = 101.2871553;  // degrees J2000
constexpr double kSiriusDec = -16.7161159; // degrees J2000

// Writes a Gaia part-1 zone file that holds one star; returns its zone number.
int writeStarZone(const QString &dataDir, const GaiaFileRecord &r)
{
    const int zone = GaiaPart1ZoneOf(r.raDegrees, r.decDegrees);
    testsupport::writeFile(GaiaPart1ZoneFile(dataDir, quint32(zone)), EncodeGaiaPart1Record(r));
    return zone;
}

// Writes the Gaia part-1 zone file that holds Sirius; returns its zone number.
int writeSiriusZone(const QString &dataDir)
{
    GaiaFileRecord r;
    r.raDegrees = float(kSiriusRa);
    r.decDegrees = float(kSiriusDec);
    r.pmRa = -546.01;
    r.pmDec = -1223.07;
    r.parallax = 379.21f;
    r.magnitude = -1.46;
    r.sourceId = 2947050466531873024LL;
    r.hip = 32349;
    r.hd = 48915;
    r.spectral = "A1";
    return writeStarZone(dataDir, r);
}

qint64 indexOfName(const std::vector<DefNebula> &list, const QString &name)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return qint64(i);
    return -1;
}

// The M 31 record of the extended catalogue, written into its zone (the other zones empty).
void writeEDSC(const QString &dataDir, const std::vector<EDSCFileRecord> &records)
{
    const DeepSkyZoneGrid grid;
    std::vector<QByteArray> zones(60);
    for (const EDSCFileRecord &r : records)
        zones[std::size_t(grid.cellOf(r.raDegrees, r.decDegrees) - 1)] += EncodeEDSCRecord(r);
    for (quint32 z = 1; z <= 60; ++z)
        testsupport::writeFile(EDSCZoneFile(dataDir, z), zones[z - 1]);
}

EDSCFileRecord andromedaEDSC()
{
    EDSCFileRecord r;
    r.raDegrees = 10.6847f;
    r.decDegrees = 41.2690f;
    r.visualMagnitude = 3.44f;
    r.blueMagnitude = 4.36f;
    r.typeCode = 1;
    r.majorArcmin = 190.0f;
    r.minorArcmin = 60.0f;
    r.distance = 778.0f;
    r.distanceError = 17.0f;
    r.redshift = -0.001f;
    r.messier = 31;
    r.ngc = 224;
    r.pgc = 2557;
    return r;
}

// Meeus eq. 12.4: mean sidereal time at Greenwich, degrees, for a Julian day UT.
double meanSiderealTime(double jd)
{
    const double t = (jd - 2451545.0) / 36525.0;
    const double theta =
        280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t - t * t * t / 38710000.0;
    return std::fmod(std::fmod(theta, 360.0) + 360.0, 360.0);
}

int minutesApart(int a, int b)
{
    const int d = std::abs(a - b) % 1440;
    return std::min(d, 1440 - d);
}

} // namespace

class ObjectPagesTest : public QObject
{
    Q_OBJECT

    // The bright-star zone files built once from the real catalogue (the builder's repair of the zones
    // takes seconds), then copied into each case's data directory.
    QTemporaryDir m_bsc5Built;
    bool m_bsc5Ready = false;
    bool installBuiltBSC5(const QString &dataDir)
    {
        if (!m_bsc5Ready) {
            m_bsc5Ready =
                QDir().mkpath(m_bsc5Built.filePath(QStringLiteral("cat/BSC5"))) &&
                BuildBSC5ZoneFilesFrom(testsupport::dataSource(QStringLiteral("catalogues/bsc5/catalog")),
                                       m_bsc5Built.path());
            if (!m_bsc5Ready)
                return false;
        }
        QDirIterator built(m_bsc5Built.path(), QDir::Files, QDirIterator::Subdirectories);
        while (built.hasNext()) {
            const QString from = built.next();
            const QString to = dataDir + from.mid(m_bsc5Built.path().size());
            if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to))
                return false;
        }
        return true;
    }

  private slots:
    // Every builder, in both display modes, leaves no marker in the visible part of its page.
    void everyMarkerIsFilled_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("planetarium");
        for (const char *kind : {"Sun", "Mars", "Moon", "Earth", "Io", "asteroid", "comet", "satellite",
                                 "probe", "exoplanet", "star3D", "Gaia star", "Gaia part 2 star", "tile star",
                                 "deep sky NGC", "deep sky EDSC", "constellation"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, planetarium").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, navigation 3D").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << false;
        }
    }
    void everyMarkerIsFilled()
    {
        QFETCH(QString, kind);
        QFETCH(bool, planetarium);
        PagesFixture f;
        f.fm.Planetarium = planetarium;
        f.at(48.8566, 2.3522, 2024, 3, 15, 21, 0, 0, 1.0);
        f.step();
        // The notice as the view hands it to the builders: prepared for the page.
        const QString notice =
            PrepareNotice(f.fm, QStringLiteral("<p>About it: <img src=\"NIMAGES/x.jpg\"></p>"));
        QString page;
        if (kind == "Sun" || kind == "Mars" || kind == "Moon" || kind == "Earth" || kind == "Io") {
            const int body = kind == "Sun"     ? 0
                             : kind == "Mars"  ? 4
                             : kind == "Moon"  ? 10
                             : kind == "Earth" ? 3
                                               : 11;
            page = BuildPlanetPage(f.fm, body, notice);
        } else if (kind == "asteroid") {
            DefAsteroids a;
            a.name = QStringLiteral("Ceres");
            a.diameter = 939.4f;
            a.x = 300.0;
            f.fm.Asteroides.push_back(a);
            DefShape3D shape;
            shape.name = QStringLiteral("ceres");
            shape.meanDiameter = 939.4f;
            shape.rotationPeriod = 9.07f;
            shape.albedo = 0.09f;
            shape.dataSources = QStringLiteral("https://example.org/ceres");
            f.fm.AsteroidShapes.push_back(shape);
            page = BuildAsteroidPage(f.fm, 0, notice);
        } else if (kind == "comet") {
            DefComets c;
            c.name = QStringLiteral("C/2020 F3 (NEOWISE)");
            f.fm.Cometes.push_back(c);
            page = BuildCometPage(f.fm, 0, notice);
        } else if (kind == "satellite") {
            DefSatellites s;
            s.name = QStringLiteral("ISS");
            s.line1 = QStringLiteral("1 25544U 98067A   24075.50000000  .00016717  00000-0  10270-3 0  9005");
            s.line2 = QStringLiteral("2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 35301");
            s.range = 812.3;
            f.fm.Satellites.push_back(s);
            page = BuildSatellitePage(f.fm, 0, notice);
        } else if (kind == "probe") {
            DefObjetSup p;
            p.name = QStringLiteral("Voyager 1");
            p.trajectory = {{2443391.5, 1, 1, 1}, {2460000.5, 2, 2, 2}};
            f.fm.ObjetsSupDef.push_back(p);
            page = BuildProbePage(f.fm, 0, notice);
        } else if (kind == "exoplanet") {
            DefExoplanet e;
            e.name = QStringLiteral("51 Peg b");
            e.raJ2000 = 344.366 * units::DegreesToRadians;
            e.decJ2000 = 20.769 * units::DegreesToRadians;
            f.fm.Exoplanetes.push_back(e);
            page = BuildExoplanetPage(f.fm, 0, notice);
        } else if (kind == "star3D") {
            DefEtoile3D s;
            s.hd = 48915;
            s.hip = 32349;
            s.apparentMagnitude = -1.4f;
            f.fm.Etoiles3D.push_back(s);
            page = BuildStarPage3D(f.fm, 0);
        } else if (kind == "Gaia star") {
            const int zone = writeSiriusZone(f.dataDir());
            QVERIFY(f.fm.LoadGaiaPart1Zone(f.dataDir(), quint32(zone)));
            page = BuildGaiaStarPage(f.fm, 0, notice);
        } else if (kind == "Gaia part 2 star") {
            GaiaFileRecord r;
            r.raDegrees = 83.82f;
            r.decDegrees = -5.39f;
            r.pmRa = 1.2;
            r.pmDec = -0.4;
            r.magnitude = 17.2;
            r.sourceId = 3017364063330465152LL;
            const int zone = GaiaPart23ZoneOf(83.82, -5.39);
            QVERIFY(QDir().mkpath(f.dir.filePath(QStringLiteral("cat/Gaia_EDR3_part_2"))));
            QVERIFY(testsupport::writeFile(GaiaPart2ZoneFile(f.dataDir(), quint32(zone)),
                                           EncodeGaiaPart23Record(r)));
            QVERIFY(f.fm.LoadGaiaPart2Zone(f.dataDir(), quint32(zone)));
            page = BuildGaiaPart2StarPage(f.fm, 0);
        } else if (kind == "tile star") {
            GaiaTileZone tile;
            tile.stars.push_back(GaiaTileStar{float(1.46), float(-0.09), 16.5f, 0.0f});
            f.fm.GaiaTiles.push_back(tile);
            page = BuildTileStarPage(f.fm, 0, 0);
        } else if (kind == "deep sky NGC" || kind == "deep sky EDSC") {
            writeEDSC(f.dataDir(), {andromedaEDSC()});
            f.fm.LoadNebulaeEDSC_Parallel(f.dataDir());
            DeepSkyFileRecord n;
            n.raDegrees = 10.6847f;
            n.decDegrees = 41.2690f;
            n.name = QStringLiteral("NGC 224");
            n.commonName = QStringLiteral("Andromeda Galaxy");
            n.type = QStringLiteral("G");
            n.constellation = QStringLiteral("And");
            n.identifiers = QStringLiteral("M 31,PGC 2557");
            n.surfaceBrightness = 23.63f;
            n.majorDegrees = 3.1f;
            n.minorDegrees = 1.2f;
            const int cell = DeepSkyZoneGrid().cellOf(10.6847, 41.2690);
            for (quint32 z = 1; z <= 60; ++z)
                testsupport::writeFile(OpenNGCZoneFile(f.dataDir(), z),
                                       int(z) == cell ? EncodeOpenNGCRecord(n) : QByteArray());
            QVERIFY(f.fm.LoadNebulaeNGC_Parallel(f.dataDir()));
            page = kind == "deep sky NGC" ? BuildDeepSkyPageNGC(f.fm, 0, notice, 0.0)
                                          : BuildDeepSkyPageEDSC(f.fm, 0, notice);
        } else if (kind == "constellation") {
            page = BuildConstellationPage(f.fm, 0, QStringLiteral("<p>Andromeda</p>"));
        }
        QVERIFY2(!page.isEmpty(), qPrintable(kind));
        const QStringList left = PagesFixture::markersLeft(page);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        QCOMPARE(testsupport::readFile(f.dir.filePath(QStringLiteral("html/index.html"))), page.toUtf8());
        if (kind != "constellation" && kind != "star3D" && kind != "Gaia part 2 star" && kind != "tile star")
            QVERIFY2(page.contains(QUrl::fromLocalFile(f.dataDir() + "/textures/notices/x.jpg").toString()),
                     "the notice's pictures point at the notices folder");
    }

    // Sirius from the real bright-star catalogue and a Gaia part-1 record, seen from Paris.
    void siriusPage()
    {
        PagesFixture f;
        QVERIFY(installBuiltBSC5(f.dataDir()));
        QVERIFY(f.fm.LoadBSC5_Parallel(f.dataDir()));
        const int zone = writeSiriusZone(f.dataDir());
        QVERIFY(f.fm.LoadGaiaPart1Zone(f.dataDir(), quint32(zone)));
        QCOMPARE(f.fm.GaiaStarsLevel1.size(), std::size_t(1));
        // Paris, 2024 March 15, UTC+1.
        f.at(48.8566, 2.3522, 2024, 3, 15, 21, 0, 0, 1.0);
        const QString page = BuildGaiaStarPage(f.fm, 0, QString());
        QVERIFY(!page.isEmpty());
        QVERIFY2(page.contains(QStringLiteral("<h2>Sirius</h2>")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("HD 48915")));
        QVERIFY(page.contains(QStringLiteral("HIP 32349")));
        QVERIFY(page.contains(QStringLiteral("HR 2491")));
        QVERIFY(page.contains(QStringLiteral("Alpha Canis Majoris")));
        QVERIFY(page.contains(QStringLiteral("9 Canis Majoris")));
        QVERIFY(page.contains(QStringLiteral("Big Dog (Canis Major)")));
        QCOMPARE(PagesFixture::valueAfter(page, QStringLiteral("<td>Magnitude</td><td>")),
                 QStringLiteral("-1.5"));
        QVERIFY(PagesFixture::markersLeft(page).isEmpty());

        // Rise, transit and set against Meeus 12.4 and 15.1 for the catalogue place (the page
        // applies precession and the rest: a few minutes at most over 24 years).
        const int rise = PagesFixture::minutesOf(PagesFixture::valueAfter(page, QStringLiteral("Rise:")));
        const int transit =
            PagesFixture::minutesOf(PagesFixture::valueAfter(page, QStringLiteral("Transit:")));
        const int set = PagesFixture::minutesOf(PagesFixture::valueAfter(page, QStringLiteral("Set:")));
        QVERIFY2(rise >= 0 && transit >= 0 && set >= 0, qPrintable(page));
        const double jd0 = 2460384.5; // 2024 March 15, 0h UT
        const double theta0 = meanSiderealTime(jd0);
        double transitUt = std::fmod(kSiriusRa - 2.3522 - theta0 + 720.0, 360.0) / 360.98564736629; // days
        const double phi = 48.8566 * units::DegreesToRadians, delta = kSiriusDec * units::DegreesToRadians;
        const double h0 = -0.5667 * units::DegreesToRadians;
        const double H0 =
            std::acos((std::sin(h0) - std::sin(phi) * std::sin(delta)) / (std::cos(phi) * std::cos(delta))) *
            units::RadiansToDegrees / 360.98564736629; // days
        const auto localMinutes = [](double utDays) {
            return int(std::lround((utDays + 1.0 / 24.0) * 1440.0)) % 1440;
        };
        QVERIFY2(minutesApart(transit, localMinutes(transitUt)) <= 3,
                 qPrintable(QStringLiteral("%1 %2").arg(transit).arg(localMinutes(transitUt))));
        QVERIFY2(minutesApart(rise, localMinutes(transitUt - H0)) <= 3,
                 qPrintable(QStringLiteral("%1 %2").arg(rise).arg(localMinutes(transitUt - H0))));
        // The day's set is the one of its morning, a sidereal day before the one after the transit.
        const double morningSet = transitUt + H0 - 360.0 / 360.98564736629;
        QVERIFY2(minutesApart(set, localMinutes(morningSet)) <= 3,
                 qPrintable(QStringLiteral("%1 %2").arg(set).arg(localMinutes(morningSet))));
    }

    // Stars at the ends of the catalogues' number ranges, loaded as the start loads the whole Gaia
    // part-1 catalogue (every zone read in parallel and merged into the drawing list): the list keeps
    // each star's zone and numbers whole (the menu titles and labels read them there), and its page,
    // found again in its zone file through the zone the list holds, shows them. The numbers: HR, HD
    // and V from the Bright Star Catalogue (5th ed.: HR 8254 = nu Octantis, J2000 21h41m28.5s
    // -77d23m24s, V 3.76; HR 9110, its last entry, J2000 0h05m06.2s +61d18m51s, V 5.80); the HIP
    // numbers and G magnitudes as the Gaia EDR3 part-1 catalogue of the program's data gives them
    // (HIP 120404, the last Hipparcos number, a star without HD number).
    void catalogueNumberEndsReachThePage_data()
    {
        QTest::addColumn<double>("ra");  // degrees J2000
        QTest::addColumn<double>("dec"); // degrees J2000
        QTest::addColumn<double>("magnitude");
        QTest::addColumn<int>("hd");
        QTest::addColumn<int>("hip");
        QTest::addColumn<int>("hr");
        QTest::addColumn<int>("zone");
        QTest::newRow("nu Oct, the last zone")
            << 325.36868 << -77.38949 << 3.457 << 205478 << 107089 << 8254 << 184;
        QTest::newRow("HR 9110, the last HR number")
            << 1.27564 << 61.31398 << 5.771 << 225289 << 418 << 9110 << 81;
        QTest::newRow("HIP 120404, the last HIP number")
            << 119.51215 << -60.61480 << 7.551 << 0 << 120404 << 0 << 175;
    }
    void catalogueNumberEndsReachThePage()
    {
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(double, magnitude);
        QFETCH(int, hd);
        QFETCH(int, hip);
        QFETCH(int, hr);
        QFETCH(int, zone);
        PagesFixture f;
        QVERIFY(installBuiltBSC5(f.dataDir()));
        QVERIFY(f.fm.LoadBSC5Catalogue(f.dataDir()));
        GaiaFileRecord r;
        r.raDegrees = float(ra);
        r.decDegrees = float(dec);
        r.magnitude = magnitude;
        r.parallax = 10.0f;
        r.hd = hd;
        r.hip = hip;
        r.spectral = "K0";
        QCOMPARE(GaiaPart1ZoneOf(ra, dec), zone);
        for (int z = 1; z <= 184; ++z)
            QVERIFY(testsupport::writeFile(GaiaPart1ZoneFile(f.dataDir(), quint32(z)),
                                           z == zone ? EncodeGaiaPart1Record(r) : QByteArray()));
        QVERIFY(f.fm.LoadGaiaPart1Catalogue(f.dataDir()));
        QCOMPARE(f.fm.GaiaStarsLevel1.size(), std::size_t(1));
        const DefStarsLevel1 &listed = f.fm.GaiaStarsLevel1[0];
        QCOMPARE(int(listed.zone), zone);
        QCOMPARE(qint64(listed.hd), qint64(hd));
        QCOMPARE(qint64(listed.hip), qint64(hip));
        QCOMPARE(qint64(listed.hr), qint64(hr));

        f.at(48.8566, 2.3522, 2026, 1, 15, 22, 0, 0);
        const QString page = BuildGaiaStarPage(f.fm, 0, QString());
        QVERIFY2(!page.isEmpty(), "no page for the star of the list");
        QVERIFY2(page.contains(QStringLiteral("HIP %1").arg(hip)), qPrintable(page));
        QCOMPARE(page.contains(QStringLiteral("HD %1").arg(hd)), hd != 0);
        QCOMPARE(page.contains(QStringLiteral("HR %1").arg(hr)), hr != 0);
        QVERIFY(PagesFixture::markersLeft(page).isEmpty());
    }

    // A Gaia record keeps a proper motion up to 327.67 mas/yr; the stars faster than that (the
    // record below holds the Hipparcos motion, clipped as the set-up writes it) move on their page
    // as their BSC5 entry gives. The page's apparent place against PyEphem 4.1.4 for the same J2000
    // place and BSC5's motion, from Paris (pressure 0), apparent geocentric place:
    //   b = ephem.FixedBody(); b._ra, b._dec = radians(ra), radians(dec); b._epoch = ephem.J2000
    //   b._pmra, b._pmdec = pmRa, pmDec (BSC5, mas/yr); b.compute(o); degrees(b.g_ra), degrees(b.g_dec)
    // (BSC5's Sirius differs from Hipparcos's by 18 mas/yr in declination: 0.5" in 2026, 1.8" in 2100.)
    // Declination within 1"; right ascension within 1" in 2026 and 3.5" half a century or more from
    // J2000, where the page's precession (zeta and z at 2304.948" per century, where IAU 1976 has
    // 2306.2181") leaves up to 2.5" per century in right ascension. A motion clipped to 327.67 mas/yr
    // puts Sirius 88" off in declination in 2100, 23" in 2026.
    void fastStarsKeepTheirMotion_data()
    {
        QTest::addColumn<double>("ra"); // J2000 place, degrees (Hipparcos, ESA 1997, at J2000)
        QTest::addColumn<double>("dec");
        QTest::addColumn<double>("hipPmRa"); // Hipparcos motion, mas/yr
        QTest::addColumn<double>("hipPmDec");
        QTest::addColumn<int>("hd");
        QTest::addColumn<int>("year");
        QTest::addColumn<double>("expectedRa"); // PyEphem, degrees
        QTest::addColumn<double>("expectedDec");
        QTest::addColumn<QString>("pmRaText"); // BSC5's motion as the page writes it
        QTest::addColumn<QString>("pmDecText");
        QTest::addColumn<double>("raTolerance"); // arcseconds on the sky
        struct Star {
            const char *name;
            double ra, dec, pmRa, pmDec;
            int hd;
            const char *pmRaText, *pmDecText;
        };
        const Star sirius{"Sirius", kSiriusRa, kSiriusDec, -546.01, -1223.07, 48915, "-553.00", "-1205.00"};
        const Star arcturus{"Arcturus", 213.9153003, 19.1824092, -1093.45,
                            -1999.40,   124897,      "-1093.00", "-1998.00"};
        const Star procyon{"Procyon", 114.8254979, 5.2249875, -716.57,
                           -1034.58,  61421,       "-710.00", "-1023.00"};
        const struct {
            const Star &star;
            int year;
            double ra, dec;
        } rows[] = {{sirius, 2026, 101.580930, -16.752733},  {sirius, 2100, 102.394700, -16.861776},
                    {sirius, 1950, 100.741562, -16.644187},  {arcturus, 2026, 214.213513, 19.043276},
                    {arcturus, 2100, 215.055822, 18.664323}, {procyon, 2026, 115.173347, 5.157114},
                    {procyon, 2100, 116.138404, 4.958635}};
        for (const auto &r : rows)
            QTest::addRow("%s %d", r.star.name, r.year)
                << r.star.ra << r.star.dec << r.star.pmRa << r.star.pmDec << r.star.hd << r.year << r.ra
                << r.dec << QString::fromLatin1(r.star.pmRaText) << QString::fromLatin1(r.star.pmDecText)
                << (std::abs(r.year - 2000) < 50 ? 1.0 : 3.5);
    }
    void fastStarsKeepTheirMotion()
    {
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(double, hipPmRa);
        QFETCH(double, hipPmDec);
        QFETCH(int, hd);
        QFETCH(int, year);
        QFETCH(double, expectedRa);
        QFETCH(double, expectedDec);
        QFETCH(QString, pmRaText);
        QFETCH(QString, pmDecText);
        QFETCH(double, raTolerance);
        PagesFixture f;
        QVERIFY(installBuiltBSC5(f.dataDir()));
        QVERIFY(f.fm.LoadBSC5_Parallel(f.dataDir()));
        GaiaFileRecord r;
        r.raDegrees = float(ra);
        r.decDegrees = float(dec);
        r.pmRa = hipPmRa;
        r.pmDec = hipPmDec;
        r.magnitude = 0.0;
        r.hd = hd;
        const int zone = writeStarZone(f.dataDir(), r);
        QVERIFY(f.fm.LoadGaiaPart1Zone(f.dataDir(), quint32(zone)));
        QCOMPARE(f.fm.GaiaStarsLevel1.size(), std::size_t(1));
        // 2026 January 15 at 22:00 UTC, the other years on January 1 at 0h UTC.
        if (year == 2026)
            f.at(48.8566, 2.3522, 2026, 1, 15, 22, 0, 0);
        else
            f.at(48.8566, 2.3522, year, 1, 1, 0, 0, 0);
        f.step(); // the Sun's place of the date, for the aberration
        const QString page = BuildGaiaStarPage(f.fm, 0, QString());
        QVERIFY(!page.isEmpty());
        const auto shown = [&page](const char *label) {
            return PagesFixture::valueAfter(page,
                                            QStringLiteral("<td>%1</td><td>").arg(QLatin1String(label)));
        };
        const QString raText = shown("Apparent right ascension"), decText = shown("Apparent declination");
        const double shownRa = testsupport::AngleAfter(raText), shownDec = testsupport::AngleAfter(decText);
        QVERIFY2(!std::isnan(shownRa) && !std::isnan(shownDec), qPrintable(page));
        const double raOff =
            (shownRa - expectedRa) * std::cos(expectedDec * units::DegreesToRadians) * 3600.0;
        const double decOff = (shownDec - expectedDec) * 3600.0;
        QVERIFY2(std::abs(raOff) < raTolerance && std::abs(decOff) < 1.0,
                 qPrintable(QStringLiteral("%1, %2: %3\" in RA, %4\" in declination")
                                .arg(raText, decText)
                                .arg(raOff)
                                .arg(decOff)));
        QCOMPARE(PagesFixture::valueAfter(page, QStringLiteral("<td>Proper motion</td><td>")),
                 QStringLiteral("%1 mas/yr in right ascension, %2 mas/yr in declination")
                     .arg(pmRaText, pmDecText));
    }

    // The shared rise/transit/set routine through the star page filler, for a place that stays fixed
    // (a star at Venus' place of 0h at Boston, Meeus 15.a): the hour angle turns at the sidereal
    // rate, so the times are Meeus' first estimates with m = (alpha + L - theta0) / 360.985647 deg
    // and H0 = 108.5344 deg: rising 12h24m06s, transit 19h37m04s, and the day's setting (of its
    // morning) 2h53m57s UT. Venus herself, moving east, transits 3.4 minutes later (19h40m30s).
    void riseTransitSetMeeus15a()
    {
        PagesFixture f;
        f.at(42.3333, -71.0833, 1988, 3, 20, 0, 0, 0, 0.0);
        PageStar star;
        star.planetarium = true;
        star.observerLatitude = f.fm.LatitudeObservateur;
        star.observerLongitude = f.fm.LongitudeObservateur;
        star.apparentRa = 41.73129 * units::DegreesToRadians;
        star.apparentDec = 18.44092 * units::DegreesToRadians;
        QString text;
        QVERIFY(ReadPageTemplate(f.fm, QStringLiteral("stars.html"), text));
        PageFill fill;
        FillStarPageMarkers(f.fm, f.fm, fill, star, QString());
        const QString page = fill.apply(text);
        QVERIFY(page.contains(QStringLiteral("West")));
        QVERIFY(page.contains(QStringLiteral("North")));
        const int rise = PagesFixture::minutesOf(PagesFixture::valueAfter(page, QStringLiteral("Rise:")));
        const int transit =
            PagesFixture::minutesOf(PagesFixture::valueAfter(page, QStringLiteral("Transit:")));
        const int set = PagesFixture::minutesOf(PagesFixture::valueAfter(page, QStringLiteral("Set:")));
        QVERIFY2(minutesApart(rise, 12 * 60 + 24) <= 1, qPrintable(QString::number(rise)));
        QVERIFY2(minutesApart(transit, 19 * 60 + 37) <= 1, qPrintable(QString::number(transit)));
        QVERIFY2(minutesApart(set, 2 * 60 + 54) <= 1, qPrintable(QString::number(set)));
    }

    // The Moon page: Meeus 48.a, 1992 April 12 at 0h TD, that is 1992 April 11 at 23:59:01 UT
    // (deltaT about 59 s in 1992).
    void moonPhase()
    {
        PagesFixture f;
        f.at(0.0, 0.0, 1992, 4, 11, 23, 59, 1.0, 0.0);
        f.step();
        const QString page = BuildPlanetPage(f.fm, 10, QString());
        QVERIFY(!page.isEmpty());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Phase: ([^<]*) Illuminated fraction ([0-9.]+)\\."))
                .match(page);
        QVERIFY2(m.hasMatch(), qPrintable(page));
        QCOMPARE(m.captured(1), QStringLiteral("Waxing gibbous."));
        QCOMPARE_NEAR(m.captured(2).toDouble(), 0.6786, 0.0015);
        const QString percent =
            PagesFixture::valueAfter(page, QStringLiteral("<td>Illuminated part of the disc</td><td>"));
        QCOMPARE_NEAR(percent.section(QLatin1Char(' '), 0, 0).toDouble(), 67.86, 0.15);
        QVERIFY(PagesFixture::markersLeft(page).isEmpty());
    }

    void moonPhaseNames_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("waning");
        QTest::addColumn<QString>("name");
        QTest::newRow("waxing 0.45") << 0.45 << false << "First quarter of Moon.";
        QTest::newRow("waning 0.45") << 0.45 << true << "Last quarter of Moon.";
        QTest::newRow("waxing 0.95") << 0.95 << false << "Full Moon.";
        QTest::newRow("waning 0.95") << 0.95 << true << "Full Moon.";
        QTest::newRow("waxing 0.1 is new") << 0.1 << false << "New Moon.";
        QTest::newRow("waning 0.1 is a crescent") << 0.1 << true << "Waning crescent.";
        QTest::newRow("waning 0.9 is full") << 0.9 << true << "Full Moon.";
        QTest::newRow("waxing 0.7") << 0.7 << false << "Waxing gibbous.";
        QTest::newRow("waning 0.7") << 0.7 << true << "Waning gibbous.";
        QTest::newRow("waxing 0.2") << 0.2 << false << "Waxing crescent.";
    }
    void moonPhaseNames()
    {
        QFETCH(double, fraction);
        QFETCH(bool, waning);
        QFETCH(QString, name);
        // Waxing: the Moon's heliocentric longitude a little behind the Earth's.
        const double earth = 1.0, moon = waning ? 1.001 : 0.999;
        QCOMPARE(QString::fromLatin1(MoonPhaseName(fraction, earth, moon)), name);
    }

    // M 31 from the real OpenNGC table: its other designations, and the EDSC counterpart found
    // around the object itself wherever the view looks.
    void andromedaDesignations()
    {
        PagesFixture f;
        QVERIFY(BuildOpenNGCZoneFilesFrom(
            {testsupport::dataSource(QStringLiteral("catalogues/openngc/v20231203/NGC.csv")),
             testsupport::dataSource(QStringLiteral("catalogues/openngc/v20231203/addendum.csv"))},
            f.dataDir()));
        QVERIFY(f.fm.LoadNebulaeNGC_Parallel(f.dataDir()));
        const qint64 m31 = indexOfName(f.fm.OpenNGCObjects, QStringLiteral("NGC 224"));
        QVERIFY(m31 >= 0);
        f.at(48.8566, 2.3522, 2024, 10, 1, 23, 0, 0, 2.0);
        QString page = BuildDeepSkyPageNGC(f.fm, m31, QString(), 0.0);
        QVERIFY(page.contains(QStringLiteral("<h2>Andromeda Galaxy</h2>")));
        QVERIFY(page.contains(QStringLiteral("Catalogue designation: NGC 224")));
        QVERIFY2(page.contains(QStringLiteral("<br>PGC 2557<br>")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("<br>M 31<br>")));
        QVERIFY(page.contains(QStringLiteral("Galaxy")));
        QVERIFY(page.contains(QStringLiteral("Andromeda (Andromeda)")));
        QVERIFY(PagesFixture::markersLeft(page).isEmpty());

        // With the extended catalogue: its distance and magnitudes come with the counterpart.
        writeEDSC(f.dataDir(), {andromedaEDSC()});
        QVERIFY(f.fm.LoadNebulaeEDSC_Parallel(f.dataDir()));
        page = BuildDeepSkyPageNGC(f.fm, m31, QString(), 12.5);
        QVERIFY(page.contains(QStringLiteral("<td>Visual magnitude</td><td>3.44</td>")));
        QVERIFY(page.contains(QStringLiteral("SIMBAD Astronomical Database")));
        QVERIFY2(!page.contains(QStringLiteral("<td>Magnitude</td>")) ||
                     page.indexOf(QStringLiteral("<td>Magnitude</td>")) >
                         page.lastIndexOf(QStringLiteral("<!--"),
                                          page.indexOf(QStringLiteral("<td>Magnitude</td>"))),
                 "the generic magnitude is hidden");
        // The EDSC page of the same object names it by its designation and finds the OpenNGC record.
        page = BuildDeepSkyPageEDSC(f.fm, 0, QString());
        QVERIFY(page.contains(QStringLiteral("Catalogue designation: M 31")));
        QVERIFY(page.contains(QStringLiteral("<h2>Andromeda Galaxy</h2>")));
        QVERIFY(page.contains(QStringLiteral("<br>PGC 2557<br>")));
        QVERIFY(PagesFixture::markersLeft(page).isEmpty());
    }

    // The counterpart is searched around the object itself, in every part of the sky: at the poles,
    // across 0h and across the edge between two zones (the two catalogues may file the same object
    // in neighbouring zones).
    void counterpartsAroundTheObject_data()
    {
        QTest::addColumn<double>("ra");   // degrees, OpenNGC place
        QTest::addColumn<double>("dec");  // degrees
        QTest::addColumn<double>("dRa");  // degrees, EDSC place minus OpenNGC place
        QTest::addColumn<double>("dDec"); // degrees
        QTest::newRow("equator") << 150.0 << 0.0 << 0.005 << 0.005;
        QTest::newRow("across 0h") << 359.998 << 10.0 << 0.004 << 0.0;
        QTest::newRow("north pole") << 10.0 << 89.99 << 180.0 << 0.0;
        QTest::newRow("south pole") << 200.0 << -89.99 << 90.0 << 0.0;
        QTest::newRow("edge of a polar cell") << 0.01 << -64.40 << 0.0 << 0.2;
        QTest::newRow("between two cells of a band") << 119.999 << -50.0 << 0.003 << 0.0;
    }
    void counterpartsAroundTheObject()
    {
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(double, dRa);
        QFETCH(double, dDec);
        PagesFixture f;
        const DeepSkyZoneGrid grid;
        // The object with its counterpart, and decoys of the same number on the other side of the sky.
        EDSCFileRecord twin, decoy;
        twin.raDegrees = float(std::fmod(ra + dRa, 360.0));
        twin.decDegrees = float(dec + dDec);
        twin.ngc = 7000;
        decoy.raDegrees = float(std::fmod(ra + 180.0, 360.0));
        decoy.decDegrees = float(-dec);
        decoy.ngc = 7001;
        writeEDSC(f.dataDir(), {decoy, twin});
        QVERIFY(f.fm.LoadNebulaeEDSC_Parallel(f.dataDir()));
        DeepSkyFileRecord n;
        n.raDegrees = float(ra);
        n.decDegrees = float(dec);
        n.name = QStringLiteral("NGC 7000");
        const int cell = grid.cellOf(ra, dec);
        for (quint32 z = 1; z <= 60; ++z)
            testsupport::writeFile(OpenNGCZoneFile(f.dataDir(), z),
                                   int(z) == cell ? EncodeOpenNGCRecord(n) : QByteArray());
        QVERIFY(f.fm.LoadNebulaeNGC_Parallel(f.dataDir()));
        const qint64 found = FindEDSCCounterpart(f.fm, f.fm.OpenNGCObjects[0]);
        QVERIFY(found >= 0);
        QCOMPARE(f.fm.EDSCObjects[std::size_t(found)].ngc, 7000);
        const qint64 back = FindOpenNGCCounterpart(f.fm, f.fm.EDSCObjects[std::size_t(found)]);
        QCOMPARE(back, qint64(0));
    }

    void designations_data()
    {
        QTest::addColumn<int>("ngc");
        QTest::addColumn<int>("messier");
        QTest::addColumn<int>("lbn");
        QTest::addColumn<qint64>("pgc");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Messier first") << 224 << 31 << 0 << qint64(2557) << ""
                                       << "M 31";
        QTest::newRow("NGC asked") << 224 << 31 << 0 << qint64(0) << "NGC"
                                   << "NGC 224";
        QTest::newRow("IC asked, none") << 224 << 31 << 0 << qint64(0) << "IC"
                                        << "";
        QTest::newRow("M asked, only NGC") << 224 << 0 << 0 << qint64(0) << "M"
                                           << "";
        QTest::newRow("lower case prefix") << 224 << 0 << 0 << qint64(0) << "ngc"
                                           << "";
        QTest::newRow("LBN before PGC") << 0 << 0 << 1234 << qint64(2557) << ""
                                        << "LBN 1234";
        QTest::newRow("PGC asked") << 0 << 0 << 1234 << qint64(2557) << "PGC"
                                   << "PGC 2557";
        QTest::newRow("nothing") << 0 << 0 << 0 << qint64(0) << ""
                                 << "";
        QTest::newRow("M 110") << 0 << 110 << 0 << qint64(0) << ""
                               << "M 110";
    }
    void designations()
    {
        QFETCH(int, ngc);
        QFETCH(int, messier);
        QFETCH(int, lbn);
        QFETCH(qint64, pgc);
        QFETCH(QString, preferred);
        QFETCH(QString, expected);
        QCOMPARE(DeepSkyDesignation(ngc, 0, messier, 0, 0, 0, lbn, pgc, preferred), expected);
        DefNebulaBig r;
        r.ngc = ngc;
        r.messier = std::uint8_t(messier);
        r.lbn = lbn;
        r.pgc = pgc;
        FileManager empty;
        QCOMPARE(DeepSkyDesignation(empty, r, preferred), QString()); // no EDSC list, no designation
    }

    // A type byte outside the table of type codes gives no text (and reads nothing outside it).
    void edscTypeIndexIsBounded()
    {
        QCOMPARE(EDSCTypeText(1), QStringLiteral("Galaxy"));
        QCOMPARE(EDSCTypeText(0), QString());
        QCOMPARE(EDSCTypeText(91), QStringLiteral("?"));
        QCOMPARE(EDSCTypeText(92), QString());
        QCOMPARE(EDSCTypeText(255), QString());
        QCOMPARE(EDSCTypeText(-1), QString());
    }

    // A note holding markup and marker words comes out as written, escaped.
    void notesAreEscapedAndNeverRewritten()
    {
        PagesFixture f;
        f.at(48.8566, 2.3522, 2024, 3, 15, 21, 0, 0, 1.0);
        f.step();
        {
            QSettings notes(f.dir.filePath(QStringLiteral("notes.ini")), QSettings::IniFormat);
            notes.setValue(QStringLiteral("Note Mars"),
                           QStringLiteral("<script>alert(1)</script> MAG JOUR NIMAGES"));
        }
        const QString page = BuildPlanetPage(
            f.fm, 4, PrepareNotice(f.fm, QStringLiteral("MAG <b>bold</b><script>x()</script>")));
        QVERIFY(!page.isEmpty());
        QVERIFY2(!page.contains(QStringLiteral("<script")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; MAG JOUR NIMAGES")));
        QVERIFY(page.contains(QStringLiteral("MAG <b>bold</b>")));
    }

    // A notice that holds marker words keeps them, whatever the builder fills after inserting it.
    void noticesKeepTheirWords_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind :
             {"planet", "asteroid", "comet", "satellite", "probe", "exoplanet", "Gaia star"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void noticesKeepTheirWords()
    {
        QFETCH(QString, kind);
        PagesFixture f;
        f.at(48.8566, 2.3522, 2024, 3, 15, 21, 0, 0, 1.0);
        f.step();
        const QString words = QStringLiteral("MAG NOTES JOUR HEURE ID_EXOPLANETE TWO_LINES_1 DIAM_KM");
        const QString notice = PrepareNotice(f.fm, QStringLiteral("<p>") + words + QStringLiteral("</p>"));
        f.fm.Asteroides.push_back(DefAsteroids{});
        f.fm.Cometes.push_back(DefComets{});
        f.fm.Satellites.push_back(DefSatellites{});
        f.fm.ObjetsSupDef.push_back(DefObjetSup{});
        f.fm.Exoplanetes.push_back(DefExoplanet{});
        QString page;
        if (kind == "planet")
            page = BuildPlanetPage(f.fm, 4, notice);
        else if (kind == "asteroid")
            page = BuildAsteroidPage(f.fm, 0, notice);
        else if (kind == "comet")
            page = BuildCometPage(f.fm, 0, notice);
        else if (kind == "satellite")
            page = BuildSatellitePage(f.fm, 0, notice);
        else if (kind == "probe")
            page = BuildProbePage(f.fm, 0, notice);
        else if (kind == "exoplanet")
            page = BuildExoplanetPage(f.fm, 0, notice);
        else {
            const int zone = writeSiriusZone(f.dataDir());
            QVERIFY(f.fm.LoadGaiaPart1Zone(f.dataDir(), quint32(zone)));
            page = BuildGaiaStarPage(f.fm, 0, notice);
        }
        QVERIFY2(page.contains(QStringLiteral("<div><p>") + words + QStringLiteral("</p></div>")),
                 qPrintable(page));
    }

    // Indices outside their lists give no page and leave the last saved page alone.
    void indicesAreChecked_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("index");
        for (const char *kind : {"planet", "asteroid", "comet", "satellite", "probe", "exoplanet", "star3D",
                                 "Gaia star", "NGC", "EDSC", "constellation"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 -1").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << qint64(-1);
            QTest::newRow(qPrintable(QStringLiteral("%1 past the end").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << qint64(88);
        }
        QTest::newRow("planet 41") << "planet" << qint64(41);
    }
    void indicesAreChecked()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, index);
        PagesFixture f;
        QVERIFY(testsupport::writeFile(f.dir.filePath(QStringLiteral("html/index.html")), "previous"));
        QString page = QStringLiteral("x");
        if (kind == "planet")
            page = BuildPlanetPage(f.fm, index, QString());
        else if (kind == "asteroid")
            page = BuildAsteroidPage(f.fm, index, QString());
        else if (kind == "comet")
            page = BuildCometPage(f.fm, index, QString());
        else if (kind == "satellite")
            page = BuildSatellitePage(f.fm, index, QString());
        else if (kind == "probe")
            page = BuildProbePage(f.fm, index, QString());
        else if (kind == "exoplanet")
            page = BuildExoplanetPage(f.fm, index, QString());
        else if (kind == "star3D")
            page = BuildStarPage3D(f.fm, index);
        else if (kind == "Gaia star")
            page = BuildGaiaStarPage(f.fm, index, QString());
        else if (kind == "NGC")
            page = BuildDeepSkyPageNGC(f.fm, index, QString(), 0.0);
        else if (kind == "EDSC")
            page = BuildDeepSkyPageEDSC(f.fm, index, QString());
        else if (kind == "constellation")
            page = BuildConstellationPage(f.fm, index, QString());
        QCOMPARE(page, QString());
        QCOMPARE(testsupport::readFile(f.dir.filePath(QStringLiteral("html/index.html"))),
                 QByteArray("previous"));
    }

    // The French article goes into French pages only, for every kind that uses it.
    void frenchArticleOnlyInFrench_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Sun, French") << 2 << "Sun"
                                     << "[du ]";
        QTest::newRow("Moon, French") << 2 << "Moon"
                                      << "[de la ]";
        QTest::newRow("Uranus, French") << 2 << "Uranus"
                                        << "[d']";
        QTest::newRow("Mars, German") << 4 << "Mars"
                                      << "[]";
        QTest::newRow("asteroid, French") << 2 << "asteroid"
                                          << "[de ]";
        QTest::newRow("asteroid, English") << 1 << "asteroid"
                                           << "[]";
        QTest::newRow("comet, English") << 1 << "comet"
                                        << "[]";
    }
    void frenchArticleOnlyInFrench()
    {
        QFETCH(int, language);
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        PagesFixture f;
        f.fm.Language = language;
        for (const char *folder : {"en", "fr", "de"})
            QVERIFY(testsupport::writeFile(
                f.dir.filePath(QStringLiteral("html/%1/planets.html").arg(QLatin1String(folder))),
                "[ARTICLES]"));
        f.fm.Asteroides.push_back(DefAsteroids{});
        f.fm.Cometes.push_back(DefComets{});
        QString page;
        if (kind == "asteroid")
            page = BuildAsteroidPage(f.fm, 0, QString());
        else if (kind == "comet")
            page = BuildCometPage(f.fm, 0, QString());
        else
            page = BuildPlanetPage(f.fm,
                                   kind == "Sun"      ? 0
                                   : kind == "Moon"   ? 10
                                   : kind == "Uranus" ? 7
                                                      : 4,
                                   QString());
        QCOMPARE(page, expected);
    }

    // The probe's launch and end dates come from its own trajectory.
    void probeDates_data()
    {
        QTest::addColumn<QList<double>>("times");
        QTest::addColumn<QString>("launch");
        QTest::addColumn<QString>("end");
        // Voyager 1: launched 1977 September 5.
        QTest::newRow("three samples") << QList<double>{2443391.5, 2450000.5, 2460000.5} << "5/9/1977"
                                       << "25/2/2023";
        QTest::newRow("third sample at 0") << QList<double>{2443391.5, 2450000.5, 0.0} << "5/9/1977"
                                           << "10/10/1995";
        QTest::newRow("one sample") << QList<double>{2443391.5} << "5/9/1977"
                                    << "5/9/1977";
        QTest::newRow("no trajectory") << QList<double>{} << ""
                                       << "";
    }
    void probeDates()
    {
        QFETCH(QList<double>, times);
        QFETCH(QString, launch);
        QFETCH(QString, end);
        PagesFixture f;
        f.at(48.8566, 2.3522, 2024, 3, 15, 21, 0, 0, 1.0);
        DefObjetSup p;
        p.name = QStringLiteral("Voyager 1");
        for (double t : times)
            p.trajectory.push_back({t, 1.0, 1.0, 1.0});
        // A first probe in the list: its dates show although no probe was ever locked on.
        f.fm.ObjetsSupDef.push_back(p);
        const QString page = BuildProbePage(f.fm, 0, QString());
        const QString launchShown = PagesFixture::valueAfter(page, QStringLiteral("Launch: "));
        if (launch.isEmpty()) {
            QString visible = page;
            visible.remove(QRegularExpression(QStringLiteral("<!--.*?-->"),
                                              QRegularExpression::DotMatchesEverythingOption));
            QVERIFY(page.contains(QStringLiteral("Launch:")) && !visible.contains(QStringLiteral("Launch:")));
        } else {
            QCOMPARE(launchShown, launch);
            QCOMPARE(PagesFixture::valueAfter(page, QStringLiteral("End of the mission: ")), end);
        }
    }

    void lessonList()
    {
        std::vector<DefLessonEntry> lessons(3);
        lessons[0].titleEn = QStringLiteral("A");
        lessons[0].link = 1;
        lessons[1].titleEn = QStringLiteral("B <i>");
        lessons[1].link = 12;
        lessons[2].titleEn = QStringLiteral("C");
        lessons[2].titleFr = QStringLiteral("C fr");
        lessons[2].link = 3;
        const QString style = QStringLiteral(
            "<style>a:link {color: '#8a8afe'; text-decoration: none; } br.clear {  clear: both; } </style>");
        QCOMPARE(BuildLessonListHtml({}, 1), style);
        const QString html = BuildLessonListHtml(lessons, 4);
        QVERIFY(html.startsWith(style));
        QVERIFY(html.indexOf(QStringLiteral("<p>C...")) < html.indexOf(QStringLiteral("<p>B &lt;i&gt;...")));
        QVERIFY(html.indexOf(QStringLiteral("<p>B &lt;i&gt;...")) < html.indexOf(QStringLiteral("<p>A...")));
        QVERIFY(html.contains(QStringLiteral("<a href='12'>(read more...)</a>")));
        // French: only the entries with a French title.
        QCOMPARE(BuildLessonListHtml(lessons, 2).count(QStringLiteral("<p>")), 1);
    }

    // The builder's arXiv links are made on the cleaned text: a reference inside an attribute value,
    // a link or a tag stays text, so that the link's quotes never land inside a value, and no event
    // attribute appears, however the identifier reads. Each row: the two texts of the page, the
    // identifiers linked (in order).
    void defaultPageArxivLinks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("linked");
        QTest::newRow("references in the text") << "See ARVIX:2109.00463 and ARVIX:astro-ph/0101001 now"
                                                << QString() << QStringList{"2109.00463", "astro-ph/0101001"};
        QTest::newRow("event words in identifiers") << "ARVIX:1/onclick/ and ARVIX:2/onerror/x" << QString()
                                                    << QStringList{"1/onclick/", "2/onerror/x"};
        QTest::newRow("quote after a reference")
            << "ARVIX:x\"onmouseover=alert(1)" << QString() << QStringList{"x"};
        QTest::newRow("reference in a title")
            << "<span title=\"ARVIX:x/onmouseover/\">t</span> ARVIX:7" << QString() << QStringList{"7"};
        QTest::newRow("reference in a picture's text")
            << "<img alt='ARVIX:a/onerror/' src='p.png'>" << QString() << QStringList{};
        QTest::newRow("reference in an unquoted value")
            << "<p class=ARVIX:b/onfocus/>c</p>" << QString() << QStringList{};
        QTest::newRow("reference in a link")
            << "<a href='https://example.org/'>ARVIX:3</a>" << QString() << QStringList{};
        QTest::newRow("arXiv list") << QString() << "<a href=\"/abs/1\">ARVIX:4</a> <b>ARVIX:5</b>"
                                    << QStringList{"5"};
        QTest::newRow("both texts") << "ARVIX:6 <i title='ARVIX:8\"onclick=x()'>i</i>"
                                    << "ARVIX:9" << QStringList{"6", "9"};
    }
    void defaultPageArxivLinks()
    {
        QFETCH(QString, text);
        QFETCH(QString, second);
        QFETCH(QStringList, linked);
        PagesFixture f;
        const QString page = BuildDefaultPage(f.fm, text, second);
        const qsizetype start = page.indexOf(QStringLiteral("<body>"));
        const qsizetype end = page.lastIndexOf(QStringLiteral("</body>"));
        QVERIFY(start >= 0 && end > start);
        const QString body = page.mid(start + 6, end - start - 6);
        const QString unsafe = testsupport::UnsafeHtmlFound(body);
        QVERIFY2(unsafe.isEmpty(), qPrintable(unsafe + QStringLiteral(" in ") + body));
        const QString malformed = testsupport::MalformedTagFound(body);
        QVERIFY2(malformed.isEmpty(), qPrintable(malformed + QStringLiteral(" in ") + body));
        static const QRegularExpression link(
            QStringLiteral("<a href=\"https://arxiv.org/pdf/([^\"]*)\\.pdf\">arxiv ([^<]*)</a>"));
        QStringList found;
        for (auto it = link.globalMatch(body); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QCOMPARE(m.captured(2), m.captured(1));
            found << m.captured(1);
        }
        QCOMPARE(found, linked);
    }

    void defaultPageLinks()
    {
        PagesFixture f;
        const QString page = BuildDefaultPage(
            f.fm,
            QStringLiteral("See ARVIX:2109.00463 and ARVIX:2109.00463<br>ARVIX:x\"onmouseover=alert(1)"),
            QStringLiteral("<a href=\"/abs/1\">one</a>"));
        QCOMPARE(page.count(
                     QStringLiteral("<a href=\"https://arxiv.org/pdf/2109.00463.pdf\">arxiv 2109.00463</a>")),
                 2);
        QVERIFY(page.contains(QStringLiteral("href=\"https://arxiv.org/abs/1\"")));
        QVERIFY(!page.contains(QStringLiteral("onmouseover=alert(1)\">")));
        QVERIFY(BuildDefaultPage(f.fm, QString(), QString())
                    .contains(QStringLiteral("There is no information available about this object...")));
    }
};

QTEST_GUILESS_MAIN(ObjectPagesTest)
#include "test_object_pages.moc"
