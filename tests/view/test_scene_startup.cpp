// Scene start-up of the main view without a display: the catalogues of a
// small data directory load in their order with their log lines, the sky
// tables are filled, the three timers run at their intervals, and a missing
// catalogue zone takes the corrupted-installation road while a missing
// deep-sky pictures list does not.
#include "SceneFixture.h"
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "app/Units.h"
#include "catalogues/StartCatalogues.h"
#include "view/Orvalon3View.h"
#include "view/SceneStartup.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace
{

int g_boxCount = 0;
QString g_boxText;
int countBox(int, const QString &, const QString &text)
{
    ++g_boxCount;
    g_boxText = text;
    return 0;
}

QStringList fileLines(const QString &path)
{
    return QString::fromUtf8(testsupport::readFile(path)).split('\n', Qt::SkipEmptyParts);
}

// Index of the first line at or after from equal to text, -1 when none.
int lineAfter(const QStringList &lines, const QString &text, int from)
{
    return lines.indexOf(text, std::max(0, from));
}

} // namespace

class SceneStartupTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { viewhome::answerQuestionsQuietly(countBox); }
    void cleanupTestCase() { viewhome::restoreQuestions(); }
    void init()
    {
        g_boxCount = 0;
        g_boxText.clear();
    }

    void graphicsInterval_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("fpsAfter");
        QTest::newRow("default 100") << 100 << 10 << 100;
        QTest::newRow("0 becomes 50") << 0 << 20 << 50;
        QTest::newRow("7") << 7 << 142 << 7;
        QTest::newRow("above 1000") << 1001 << 0 << 1001;
    }
    void graphicsInterval()
    {
        QFETCH(int, fps);
        QFETCH(int, interval);
        QFETCH(int, fpsAfter);
        QCOMPARE(scenestartup::GraphicsIntervalMs(fps), interval);
        QCOMPARE(fps, fpsAfter);
        QCOMPARE(scenestartup::ViewportAspect(640, 0), 640.0f);
        QCOMPARE(scenestartup::ViewportAspect(640, 480), float(640.0 / 480.0));
    }

    // The loads in order with their lines, the tables, the navigation state and the timers; the
    // events processed during the loads see no started scene.
    void startsInOrder()
    {
        testsupport::TemporaryHome home;
        const QString data = home.dataDirectory();
        writeCatalogues(data);
        QVERIFY(!QFile::exists(data + "/textures/CP/CP.ini"));
        QVERIFY(testsupport::writeFile(data + "/telescope.log", "old\r\n"));
        {
            QOrvalon3View view{QString(), QString()};
            // The view reads its start catalogues ahead from its construction; the first resize takes them.
            QVERIFY(view.startCatalogues);
            QCOMPARE(view.startCatalogues->DataDirectory(), view.RepertoireDonnees);
            view.CloseSplash();
            view.fps_limit = 100;
            view.Planetarium = true;
            int sceneStartedDuringLoads = -1;
            QTimer::singleShot(0, &view, [&] { sceneStartedDuringLoads = view.sceneStarted ? 1 : 0; });
            QVERIFY(!view.sceneStarted);
            view.PreCreateWindow();

            QCOMPARE(sceneStartedDuringLoads, 0);
            QVERIFY(view.sceneStarted);
            QVERIFY(!view.startCatalogues);
            QVERIFY(view.startupFailureMessage.isEmpty());
            QCOMPARE(g_boxCount, 0);

            // Catalogues and tables.
            QCOMPARE(view.BSC5Stars.size(), size_t(51));
            QCOMPARE(view.BSC5Zones[50].endIndex, 51);
            QCOMPARE(view.GaiaStarsLevel1.size(), size_t(1));
            QCOMPARE(view.GaiaZonesLevel1[184].endIndex, 1);
            QCOMPARE(view.GaiaStarsLevel1[0].hr, 2061);
            QCOMPARE_NEAR(view.GaiaZonesLevel1[1].centreRa * units::RadiansToDegrees, 7.5, 1e-9);
            QCOMPARE(view.GaiaZonesLevel2[1].cellCount, 3.0);
            QCOMPARE(view.gaiaDesignations.size(), size_t(1));
            QCOMPARE(int(view.gaiaDesignations[0].flamsteed), 58);
            QCOMPARE(view.gaiaDesignations[0].greekLetter, 'a');
            bool named = false;
            for (const DefNomEtoile &n : StarProperNames)
                named = named || (n.HD == 39801 && n.Bayer == QStringLiteral("Alpha Hunter (Alpha Orionis)"));
            QVERIFY(named);
            QCOMPARE(view.equatorPoints.size(), size_t(721));
            QCOMPARE(view.eclipticPoints.size(), size_t(721));
            // The ecliptic of the date reaches the obliquity (about 23.44 degrees) at longitude 90.
            QCOMPARE_NEAR(view.eclipticPoints[180].declination * units::RadiansToDegrees, 23.44, 0.01);
            // Orion's label place is in radians now (5.5 h, 1 degree as built).
            for (const DefConstellation &c : ConstellationNames)
                if (c.Abreviation == QLatin1String("Ori"))
                    QCOMPARE_NEAR(c.AscensionDroite, 5.5 * units::HoursToRadians, 1e-12);

            // Navigation state: planetarium looking south, 0.2 rad up, field of view 0.75 rad.
            QCOMPARE(view.locked.index, qint64(-1));
            QCOMPARE(view.journeyPending, qint64(-1));
            QCOMPARE(view.FieldOfView, 0.75f);
            const double length = std::sqrt(view.savedViewDirection[0] * view.savedViewDirection[0] +
                                            view.savedViewDirection[1] * view.savedViewDirection[1] +
                                            view.savedViewDirection[2] * view.savedViewDirection[2]);
            QCOMPARE_NEAR(length, 1.0, 1e-5);

            // Timers.
            QVERIFY(view.calculationTimer && view.graphicsTimer && view.heartbeatTimer);
            QCOMPARE(view.calculationTimer->interval(), 20);
            QCOMPARE(view.calculationTimer->timerType(), Qt::PreciseTimer);
            QVERIFY(view.calculationTimer->isActive() && !view.calculationTimer->isSingleShot());
            QCOMPARE(view.graphicsTimer->interval(), 10);
            QCOMPARE(view.graphicsTimer->timerType(), Qt::PreciseTimer);
            QVERIFY(view.graphicsTimer->isActive());
            QCOMPARE(view.heartbeatTimer->interval(), 1000);
            QVERIFY(view.heartbeatTimer->isActive());
            QCOMPARE(view.fps_limit, 100);
        }
        MarkCleanExit();

        const QStringList log = fileLines(data + "/orvalon3.log");
        int at = lineAfter(log, "PreCreateWindow()", 0);
        QVERIFY2(at >= 0, qPrintable(log.join('\n')));
        for (const char *line :
             {"Loading BSC5 catalogue...", "Loading GAIA EDR3 catalogue part 1...",
              "Loading Open NGC catalogue...", "Nebulas parameters loaded successfully",
              "Objects parameters loaded successfully", "Modules parameters loaded successfully",
              "Landscapes parameters loaded successfully", "Star image parameters loaded successfully",
              "QOrvalon3View::PreCreateWindow() completed"}) {
            const int next = lineAfter(log, QLatin1String(line), at);
            QVERIFY2(next > at, line);
            at = next;
        }
        for (const QString &line : log)
            QVERIFY2(!line.startsWith("ERROR: Can't load the"), qPrintable(line));
        QVERIFY(testsupport::readFile(data + "/telescope.log")
                    .endsWith("old\r\n\r\n\r\n---------------\r\nVersion 3.0.316\r\n\r\n"));
    }

    // The heartbeat timer of the started scene writes its line every second; a heartbeat that
    // follows a heartbeat takes its place in the log, so that an idle session does not grow the log
    // by a line a second, while every other line stays and the last heartbeat is always there.
    void heartbeatReplacesTheHeartbeatBeforeIt()
    {
        testsupport::TemporaryHome home;
        const QString data = home.dataDirectory();
        writeCatalogues(data);
        const QString logPath = data + "/orvalon3.log";
        const auto heartbeats = [&] {
            QList<int> at;
            const QStringList lines = fileLines(logPath);
            for (int i = 0; i < lines.size(); ++i)
                if (IsHeartbeatLine(lines[i]))
                    at.append(i);
            return at;
        };
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            view.PreCreateWindow();
            QVERIFY(view.heartbeatTimer && view.heartbeatTimer->isActive());
            QSignalSpy beats(view.heartbeatTimer, &QTimer::timeout);
            QTRY_VERIFY_WITH_TIMEOUT(beats.count() >= 4, 60000);
            QTRY_VERIFY_WITH_TIMEOUT(!heartbeats().isEmpty(), 10000);
            const QStringList before = fileLines(logPath);
            const QList<int> beatLines = heartbeats();
            // Never two heartbeat lines in a row, and fewer heartbeat lines than beats.
            for (int k = 1; k < beatLines.size(); ++k)
                QVERIFY2(beatLines[k] != beatLines[k - 1] + 1, qPrintable(before.join('\n')));
            QVERIFY2(beatLines.size() < beats.count(), qPrintable(before.join('\n')));

            // A line of another writer between two beats: the heartbeat before it stays, the next
            // beat comes after it.
            view.Trace(QStringLiteral("a line between two heartbeats"));
            const int beatsBefore = int(beats.count());
            QTRY_VERIFY_WITH_TIMEOUT(beats.count() >= beatsBefore + 2, 60000);
            const QStringList after = fileLines(logPath);
            const int between = int(after.indexOf(QStringLiteral("a line between two heartbeats")));
            QVERIFY2(between > 0, qPrintable(after.join('\n')));
            QVERIFY2(IsHeartbeatLine(after[between - 1]), qPrintable(after.join('\n')));
            QVERIFY2(!after.mid(between + 1).filter(QStringLiteral("HEARTBEAT")).isEmpty(),
                     qPrintable(after.join('\n')));
            // The lines written before the beats are all still there, in order.
            QCOMPARE(after.mid(0, beatLines.first()), before.mid(0, beatLines.first()));
            // The file ends with a whole line.
            QVERIFY(testsupport::readFile(logPath).endsWith('\n'));
        }
        MarkCleanExit();
    }

    // dss.ini: each survey's cache folder exists afterwards with its unfinished downloads removed; a
    // name that would leave the cache is refused.
    void skySurveyCacheFolders()
    {
        testsupport::TemporaryHome home;
        const QString data = home.dataDirectory();
        writeCatalogues(data);
        QVERIFY(testsupport::writeFile(data + "/dss.ini", "[DSS 0]\nserver=ESO\nname_0=DSS2-red\nurl_0=u0\n"
                                                          "name_1=../../escape\nurl_1=u1\n"));
        const QString folder = data + "/cache/DSS/ESO-DSS2-red";
        QVERIFY(testsupport::writeFile(folder + "/tile.jpg.tmp", "x"));
        QVERIFY(testsupport::writeFile(folder + "/tile.jpg", "x"));
        QVERIFY(testsupport::writeFile(data + "/escape/keep.tmp", "x"));
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            view.PreCreateWindow();
            QCOMPARE(view.skySurveyServers.size(), size_t(1));
        }
        MarkCleanExit();
        QTRY_VERIFY(!QFile::exists(folder + "/tile.jpg.tmp"));
        QVERIFY(QFile::exists(folder + "/tile.jpg"));
        QVERIFY(QFile::exists(data + "/escape/keep.tmp"));
        const QStringList log = fileLines(data + "/orvalon3.log");
        QVERIFY(log.contains("File dss.ini is loaded successfully"));
        QVERIFY(log.contains("ERROR: dss.ini: sky-survey folder name refused: ESO-../../escape"));
    }

    // A resize of the minimised window stores nothing and loads nothing; it waits for a later one.
    void minimisedResizeWaits()
    {
        testsupport::TemporaryHome home;
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            view.setWindowState(Qt::WindowMinimized);
            const int width = view.LargeurVue;
            view.resizeGL(320, 200);
            QVERIFY(!view.firstResizeDone);
            QVERIFY(!view.sceneStarted);
            QCOMPARE(view.LargeurVue, width);
            QVERIFY(!view.calculationTimer);
        }
        MarkCleanExit();
        QVERIFY(!fileLines(home.dataDirectory() + "/orvalon3.log").contains("PreCreateWindow()"));
    }

    // Galaxies placed from their galactic directions: M31 (l 121.1743, b -21.5733 degrees) lands in the
    // direction of its B1950.0 place, RA 0h 40m 00s, Dec +41 00'; distances and sizes follow the catalogue.
    void galaxyPlacement()
    {
        testsupport::TemporaryHome home;
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            view.UseGalaxiesCatalogue = true;
            QVERIFY(!view.LoadEDDGalaxies()); // no /cat/EDD/edd.cat: nothing loaded, no GL needed
            QVERIFY(testsupport::writeFile(home.dataDirectory() + "/cat/EDD/edd.cat", "x"));
            view.UseGalaxiesCatalogue = false;
            QVERIFY(!view.LoadEDDGalaxies());

            view.PlaceGalaxies3D(); // empty list: nothing to do
            view.CosmicFlows.resize(4);
            DefGalaxy &m31 = view.CosmicFlows[1];
            m31.galacticLongitude = 121.1743 * units::DegreesToRadians;
            m31.galacticLatitude = -21.5733 * units::DegreesToRadians;
            m31.distance = 10.0; // exactly 1e13 million km: no jitter
            m31.distanceError = 5.0;
            m31.diameter = 60.0; // arcmin
            DefGalaxy &far = view.CosmicFlows[2];
            far.distance = 20.0;
            far.distanceError = 2.0;
            DefGalaxy &near = view.CosmicFlows[3];
            near.distance = 2.0;
            near.distanceError = 1.0;
            view.PlaceGalaxies3D();

            const DefGalaxy &home0 = view.CosmicFlows[0];
            QCOMPARE(home0.drawnSize, 1e11f);
            QCOMPARE(home0.work1, 9.544280596409631e-7);
            QVERIFY(std::fabs(home0.x) > 1e10); // offset by 6e10 from the unit direction

            const QVector3D p(float(m31.x), float(m31.y), float(m31.z));
            QCOMPARE_NEAR(double(p.length()), 1e13, 1e13 * 1e-6);
            QVector3D expected;
            view.StarPosition3D(0, false, false, expected, float(41.0 * units::DegreesToRadians),
                                float(10.0 * units::DegreesToRadians), 1.0f);
            const double angle =
                std::acos(std::clamp(double(QVector3D::dotProduct(p.normalized(), expected)), -1.0, 1.0));
            QVERIFY2(angle * units::RadiansToDegrees < 0.05,
                     qPrintable(QString::number(angle * units::RadiansToDegrees)));
            QCOMPARE_NEAR(double(m31.drawnSize), std::tan(units::DegreesToRadians) * 1e13, 1e13 * 1e-5);

            const double farDistance = QVector3D(float(far.x), float(far.y), float(far.z)).length();
            QVERIFY(farDistance >= 1.8e13 * (1 - 1e-6) && farDistance <= 2.2e13 * (1 + 1e-6));
            QCOMPARE(far.drawnSize, 0.0f);
            QCOMPARE_NEAR(double(QVector3D(float(near.x), float(near.y), float(near.z)).length()), 2e12,
                          2e12 * 1e-6);
        }
        MarkCleanExit();
    }

    // An eyepiece file the program cannot read survives a start and an exit as it was: a copy is
    // kept aside, the start logs it, and the save at exit does not replace it with an empty list.
    void unreadableEyepieceFileSurvives_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray binary;
        for (int i = 0; i < 600; ++i)
            binary += char((i * 37 + 11) % 256);
        QTest::newRow("binary") << binary;
        QTest::newRow("text of another program") << QByteArray("<html><body>eyepieces</body></html>\n");
        QTest::newRow("another group") << QByteArray("[Oculars]\nname 0=Plossl 25\nlength 0=25\n");
    }
    void unreadableEyepieceFileSurvives()
    {
        QFETCH(QByteArray, content);
        testsupport::TemporaryHome home;
        const QString data = home.dataDirectory();
        writeCatalogues(data);
        QVERIFY(testsupport::writeFile(data + "/eyefields.ini", content));
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            view.PreCreateWindow();
            QVERIFY(view.sceneStarted);
            QVERIFY(view.EyepieceFields.empty());
            MarkCleanExit();
        }
        QCOMPARE(testsupport::readFile(data + "/eyefields.ini"), content);
        QCOMPARE(testsupport::readFile(data + "/eyefields.ini.refused"), content);
        const QStringList log = fileLines(data + "/orvalon3.log");
        const auto refused = std::find_if(log.begin(), log.end(), [](const QString &line) {
            return line.contains("ERROR: eyepiece file") && line.contains("cannot be read");
        });
        QVERIFY2(refused != log.end(), qPrintable(log.join('\n')));
    }

    void frameRateZeroGivesTwentyMilliseconds()
    {
        testsupport::TemporaryHome home;
        writeCatalogues(home.dataDirectory());
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            view.fps_limit = 0;
            view.Planetarium = false;
            view.images = 7;
            view.PreCreateWindow();
            QCOMPARE(view.fps_limit, 50);
            QCOMPARE(view.graphicsTimer->interval(), 20);
            // Navigation 3D: the frame count starts again and no planetarium direction is saved.
            QCOMPARE(view.images, quint64(0));
            QCOMPARE(view.savedViewDirection[0], 0.0);
            QCOMPARE(view.savedViewDirection[1], 0.0);
            QCOMPARE(view.savedViewDirection[2], 0.0);
            QCOMPARE(view.FieldOfView, 0.75f);
        }
        MarkCleanExit();
    }

    // A missing BSC5 zone, then a missing OpenNGC zone too: their error lines, one corrupted-installation
    // message, and the start still completes (the quit follows from the abort).
    void missingZoneIsACorruptedInstallation_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("BSC5 zone 10")
            << QStringList{"cat/BSC5/10.dat"} << QStringList{"ERROR: Can't load the BSC5 catalog"};
        QTest::newRow("Gaia part-1 zone 184") << QStringList{"cat/Gaia_EDR3_part_1/184.dat"}
                                              << QStringList{"ERROR: Can't load the Gaia part 1 catalog"};
        QTest::newRow("BSC5 and OpenNGC")
            << QStringList{"cat/BSC5/01.dat", "cat/openngc/60.dat"}
            << QStringList{"ERROR: Can't load the BSC5 catalog", "ERROR: Can't load the Open NGC catalog"};
    }
    void missingZoneIsACorruptedInstallation()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, errors);
        testsupport::TemporaryHome home;
        const QString data = home.dataDirectory();
        writeCatalogues(data);
        for (const QString &file : removed)
            QVERIFY(QFile::remove(data + "/" + file));
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            view.PreCreateWindow();
            QVERIFY(view.startupFailureMessage.startsWith(
                "The installation seems to be corrupted. Please read the page "));
            QVERIFY(view.startupFailureMessage.endsWith("/docs/en/faq/faq.html#problemes-hangs"));
            // At most the one box of the abort (shown by AbortStartup with this message).
            QVERIFY(g_boxCount <= 1);
            if (g_boxCount == 1) {
                // The abort showed the message and asked for the quit.
                QCOMPARE(g_boxText, view.startupFailureMessage);
                QVERIFY(view.closing);
                QVERIFY(view.QuittingApplication);
            }
            // The start-up stops after the catalogues: no timer, no tick, no frame on them.
            QVERIFY(!view.sceneStarted);
            QVERIFY(!view.calculationTimer && !view.graphicsTimer);
            // The zone ranges after the unreadable zone are empty, never backwards, until the quit.
            for (size_t z = 1; z < view.BSC5Zones.size(); ++z)
                QVERIFY(view.BSC5Zones[z].endIndex >= view.BSC5Zones[z - 1].endIndex);
            QCOMPARE(view.BSC5Zones[50].endIndex, qint64(view.BSC5Stars.size()));
            for (size_t z = 1; z <= 184; ++z)
                QVERIFY(view.GaiaZonesLevel1[z].endIndex >= view.GaiaZonesLevel1[z - 1].endIndex);
            QCOMPARE(view.GaiaZonesLevel1[184].endIndex, qint64(view.GaiaStarsLevel1.size()));
            for (size_t z = 1; z < view.OpenNGCZones.size(); ++z)
                QVERIFY(view.OpenNGCZones[z].endIndex >= view.OpenNGCZones[z - 1].endIndex);
        }
        MarkCleanExit();
        const QStringList log = fileLines(data + "/orvalon3.log");
        for (const QString &error : errors)
            QCOMPARE(log.count(error), 1);
        QCOMPARE(log.count("QOrvalon3View::PreCreateWindow() completed"), 0);
    }
};

QTEST_MAIN(SceneStartupTest)
#include "test_scene_startup.moc"
