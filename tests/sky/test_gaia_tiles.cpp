// Gaia tile streaming on a temporary cache folder with synthetic ".bin" tiles
// (10-byte records): tile names around the view centre, the cache file test
// (empty files deleted), the upkeep every 20th call that loads only the
// visible tiles and only at a steady zoom, the drop of tiles no longer in
// view, the eviction of one tile per call beyond 10 degrees, and the load log
// line written once for a tile that cannot be read.
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Basic.h"
#include "app/Units.h"
#include "sky/GaiaTileStreaming.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace
{

using Engine = testsupport::EngineUnderTest;

// Writes "<tile>.bin" with one star per magnitude (faintest first, the loader sorts them).
void writeTile(const QString &cacheDir, const QString &name, double raDeg, double decDeg,
               const std::vector<double> &magnitudes)
{
    QFile file(cacheDir + QLatin1Char('/') + name + QStringLiteral(".bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (double m : magnitudes) {
        char record[10];
        qToLittleEndian(float(raDeg * units::DegreesToRadians), record);
        qToLittleEndian(float(decDeg * units::DegreesToRadians), record + 4);
        qToLittleEndian(qint16(std::lround(m * 1000.0)), record + 8);
        file.write(record, 10);
    }
}

// Log lines written through Basic::Trace during the test.
QStringList g_lines;
void collect(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_lines << text;
}

int linesWith(const QString &text)
{
    return int(std::count_if(g_lines.begin(), g_lines.end(), [&](const QString &l) { return l == text; }));
}

QStringList loadedNames(const Engine &e)
{
    QStringList names;
    for (const GaiaTileZone &t : e.GaiaTiles)
        names << t.name;
    names.sort();
    return names;
}

} // namespace

class GaiaTilesTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QFile *m_log = nullptr;
    QtMessageHandler m_previous = nullptr;

    // Observer at latitude 45 degrees, J2000 (no precession), no refraction, camera looking at
    // (raDeg, decDeg) placed as the streaming pass places its samples; field fov, steady zoom.
    void aim(Engine &e, double raDeg, double decDeg, float fov)
    {
        e.Planetarium = true;
        e.JourJulien = 2451545.0;
        e.LatitudeObservateur = units::QuarterPi;
        e.SinLatitude = e.CosLatitude = std::sqrt(0.5);
        e.Pression = 0.0;
        e.TempsSideralLocal = raDeg * units::DegreesToRadians; // on the meridian
        e.RepertoireDonnees = m_dir.path();
        double azimuth = 0, altitude = 0;
        e.EquatorialVersHorizontal(azimuth, altitude, true, e.TempsSideralLocal,
                                   raDeg * units::DegreesToRadians, decDeg * units::DegreesToRadians);
        QVector3D p;
        e.SpheriqueVersVecteur(true, p, altitude, azimuth, units::SkyRadiusF);
        e.FieldOfView = fov;
        e.lastSkyFieldOfView = fov;
        e.sceneCamera.LookAt(QVector3D(0, 0, 0), p.normalized(), QVector3D(0, -1, 0));
        e.gaiaTileCentreRaDeg = std::round(raDeg);
        e.gaiaTileCentreDecDeg = std::round(decDeg);
    }

    QString cacheDir() const { return m_dir.path() + QStringLiteral("/cache/Gaia_EDR3"); }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_log = new QFile(m_dir.filePath(QStringLiteral("orvalon3.log")));
        QVERIFY(m_log->open(QIODevice::ReadWrite | QIODevice::Text));
        SetProgramLogFile(m_log);
        m_previous = qInstallMessageHandler(collect);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(m_previous);
        SetProgramLogFile(nullptr);
        delete m_log;
    }
    void init()
    {
        QDir(cacheDir()).removeRecursively();
        QVERIFY(QDir().mkpath(cacheDir()));
        g_lines.clear();
    }

    void tileNames_data()
    {
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::addColumn<QString>("name");
        QTest::newRow("123, -5") << 123.0 << -5.0 << "12300-0500";
        QTest::newRow("0, 0") << 0.0 << 0.0 << "00000+0000";
        QTest::newRow("359, 89") << 359.0 << 89.0 << "35900+8900";
        QTest::newRow("7, -45") << 7.0 << -45.0 << "00700-4500";
    }
    void tileNames()
    {
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(QString, name);
        QCOMPARE(GaiaTileName(ra, dec), name);
    }

    // Right ascension folds through 0; declinations are not folded (+90 and +91 are formed).
    void candidatesAroundTheCentre()
    {
        const auto atZero = GaiaTileCandidates(0.0, 10.0);
        QCOMPARE(int(atZero.size()), 25);
        QStringList ras;
        for (const GaiaTileCandidate &c : atZero)
            if (!ras.contains(c.name.left(3)))
                ras << c.name.left(3);
        QCOMPARE(ras, QStringList({"358", "359", "000", "001", "002"}));
        QCOMPARE(atZero[0].name, QStringLiteral("35800+0800")); // right ascension outer
        QCOMPARE(atZero[1].name, QStringLiteral("35800+0900"));
        const auto nearPole = GaiaTileCandidates(100.0, 89.0);
        QCOMPARE(nearPole[4].name, QStringLiteral("09800+9100"));
    }

    // ".bin" or ".dat" counts when it is not empty; an empty one is deleted.
    void cacheFileCheck()
    {
        const QString tile = QStringLiteral("12300-0500");
        QVERIFY(!GaiaCacheTileUsable(m_dir.path(), tile));
        QFile empty(cacheDir() + QStringLiteral("/12300-0500.bin"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QVERIFY(!GaiaCacheTileUsable(m_dir.path(), tile));
        QVERIFY(!QFile::exists(empty.fileName())); // deleted so that it is downloaded again
        writeTile(cacheDir(), tile, 123, -5, {14.0});
        QVERIFY(GaiaCacheTileUsable(m_dir.path(), tile));
        QFile emptyDat(cacheDir() + QStringLiteral("/12300-0500.dat"));
        QVERIFY(emptyDat.open(QIODevice::WriteOnly));
        emptyDat.close();
        QVERIFY(GaiaCacheTileUsable(m_dir.path(), tile));
        QVERIFY(!QFile::exists(emptyDat.fileName()));
    }

    // All 25 tiles are cached; looking at (80, 20.3) with the 0.012 rad cone, the tiles whose square
    // comes within 0.69 degree of the view are loaded: right ascension 79..81, declination 20 and 21.
    // Nothing happens before the 20th call, nor while the zoom moves; moving away drops tiles.
    void upkeepLoadsVisibleTilesEvery20thCall()
    {
        for (const GaiaTileCandidate &c : GaiaTileCandidates(80, 20))
            writeTile(cacheDir(), c.name, c.raDegrees, c.decDegrees, {16.0, 14.0, 15.0});
        Engine e;
        aim(e, 80.0, 20.3, 0.03f);
        for (int call = 1; call < 20; ++call)
            e.DrawGaiaCacheZones(e.ComposeFrameState());
        QVERIFY(e.GaiaTiles.empty());
        e.lastSkyFieldOfView = 0.031f; // zoom in progress at the 20th call: nothing loaded
        e.DrawGaiaCacheZones(e.ComposeFrameState());
        QVERIFY(e.GaiaTiles.empty());
        e.lastSkyFieldOfView = e.FieldOfView;
        for (int call = 1; call <= 20; ++call)
            e.DrawGaiaCacheZones(e.ComposeFrameState());
        QCOMPARE(loadedNames(e), QStringList({"07900+2000", "07900+2100", "08000+2000", "08000+2100",
                                              "08100+2000", "08100+2100"}));
        QVERIFY(e.gaiaTilesChanged);
        const GaiaTileZone &tile = e.GaiaTiles.front();
        QCOMPARE(int(tile.stars.size()), 3);
        QVERIFY(tile.stars[0].magnitude < tile.stars[1].magnitude &&
                tile.stars[1].magnitude < tile.stars[2].magnitude); // brightest first
        QCOMPARE_NEAR(tile.stars[0].magnitude, 14.0, 1e-6);
        QCOMPARE(linesWith(QStringLiteral("Load Gaia_EDR3 zone 08000+2000")), 1);

        // The view moves to (80, 19.7): the declination 21 tiles leave, the declination 19 ones come.
        aim(e, 80.0, 19.7, 0.03f);
        for (int call = 1; call <= 20; ++call)
            e.DrawGaiaCacheZones(e.ComposeFrameState());
        QCOMPARE(loadedNames(e), QStringList({"07900+1900", "07900+2000", "08000+1900", "08000+2000",
                                              "08100+1900", "08100+2000"}));
        QCOMPARE(linesWith(QStringLiteral("Destroy of the Gaia_EDR3 08000+2100 zone")), 1);
    }

    // Tiles 10.1 degrees from the view centre go one per call; within 10 degrees they stay.
    void farTilesEvictedOnePerCall()
    {
        Engine e;
        aim(e, 80.0, 20.0, 0.03f);
        e.gaiaTileCallCount = 1; // no upkeep in the next calls
        auto tileAt = [](const QString &name, float ra, float dec) {
            GaiaTileZone t;
            t.name = name;
            t.centreRa = ra;
            t.centreDec = dec;
            t.stars.resize(2);
            return t;
        };
        e.GaiaTiles = {tileAt("near", 80, 29.9f), tileAt("far1", 80, 30.1f), tileAt("far2", 90.75f, 20)};
        e.DrawGaiaCacheZones(e.ComposeFrameState());
        QCOMPARE(loadedNames(e), QStringList({"far2", "near"}));
        e.DrawGaiaCacheZones(e.ComposeFrameState());
        QCOMPARE(loadedNames(e), QStringList({"near"}));
        e.DrawGaiaCacheZones(e.ComposeFrameState());
        QCOMPARE(loadedNames(e), QStringList({"near"}));
        QCOMPARE(linesWith(QStringLiteral("Destroy of the Gaia_EDR3 far1 zone")), 1);
    }

    // A tile whose cache answer is there but cannot be turned into a readable tile (here its ".bin"
    // path is a link into a missing folder) is tried at every upkeep; its load line is logged once.
    void unreadableTileLoggedOnce()
    {
        Engine e;
        aim(e, 80.0, 20.0, 0.03f);
        const QString name = QStringLiteral("08000+2000");
        QFile dat(cacheDir() + QLatin1Char('/') + name + QStringLiteral(".dat"));
        QVERIFY(dat.open(QIODevice::WriteOnly));
        dat.write("80.0 20.0 14.0\n");
        dat.close();
        QVERIFY(QFile::link(m_dir.path() + QStringLiteral("/missing/folder/x.bin"),
                            cacheDir() + QLatin1Char('/') + name + QStringLiteral(".bin")));
        for (int call = 1; call <= 100; ++call)
            e.DrawGaiaCacheZones(e.ComposeFrameState());
        QVERIFY(e.GaiaTiles.empty());
        QCOMPARE(linesWith(QStringLiteral("Load Gaia_EDR3 zone %1").arg(name)), 1);
        // Once the file is sound the tile loads and is logged again.
        QFile::remove(cacheDir() + QLatin1Char('/') + name + QStringLiteral(".bin"));
        QFile::remove(dat.fileName());
        writeTile(cacheDir(), name, 80, 20, {14.0});
        for (int call = 1; call <= 20; ++call)
            e.DrawGaiaCacheZones(e.ComposeFrameState());
        QCOMPARE(loadedNames(e), QStringList({name}));
        QCOMPARE(linesWith(QStringLiteral("Load Gaia_EDR3 zone %1").arg(name)), 2);
    }
};

QTEST_GUILESS_MAIN(GaiaTilesTest)
#include "test_gaia_tiles.moc"
