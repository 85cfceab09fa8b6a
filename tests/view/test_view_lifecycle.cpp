// The main view's life: what the constructor leaves on disk (folder tree,
// settings of a first run, start counter, telescope log), the saves of the
// destructor, the close roads, the orderly quit and its gate, the INDI server
// stop, the window events and the heartbeat line.
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashCapture.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "catalogues/FileManager.h"
#include "screens/ClassMenusQML.h"
#include "view/ConfigurationFiles.h"
#include "view/ConstellationLabelPlaces.h"
#include "view/DataFolders.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"
#include "view/QuitGate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGeoPositionInfoSource>
#include <QMessageBox>
#include <QProcess>
#include <QResizeEvent>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QTcpServer>
#include <QThread>
#include <QWindowStateChangeEvent>
#include <QtTest>

using namespace viewhome;

class ViewLifecycleTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        answerQuestionsQuietly();
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
    }
    void cleanupTestCase()
    {
        restoreQuestions();
        onlineparams::SetWebServers(QString(), QString());
    }
    void init()
    {
        g_boxes.clear();
        g_boxTexts.clear();
        quitgate::Reset();
    }

    void folderTreeList()
    {
        const QStringList tree = datafolders::FolderTree();
        QCOMPARE(tree.size(), 74);
        QCOMPARE(QSet<QString>(tree.begin(), tree.end()).size(), 74);
        for (const char *folder :
             {"/cache", "/cache/textures/Earth-BlueMarble/bump2", "/cache/textures/Geologic_Moon_Map/0",
              "/cache/textures2/Moon/3", "/cache/textures2/Mars/bump0", "/cat/EDSC", "/html"})
            QVERIFY2(tree.contains(QLatin1String(folder)), folder);
        QVERIFY(!tree.contains("/cache/textures/Geologic_Moon_Map/1"));
        // Parents come before their children.
        for (int i = 0; i < tree.size(); ++i) {
            const QString parent = tree[i].section('/', 0, -2);
            if (!parent.isEmpty())
                QVERIFY2(tree.indexOf(parent) >= 0 && tree.indexOf(parent) < i, qPrintable(tree[i]));
        }
    }

    // First start in an empty home, then a second start that reads the file back.
    void firstRunThenSecondRun()
    {
        ViewHome home;
        const QString data = home.data();
        QElapsedTimer clock;
        clock.start();
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            for (const QString &folder : datafolders::FolderTree())
                QVERIFY2(QDir(data + folder).exists(), qPrintable(folder));
            QCOMPARE(view.workingDirectory, data);
            QCOMPARE(view.mainDataDirectory, data);
            QCOMPARE(view.FieldOfView, 0.75f);
            for (qint32 counter : view.fadeCounters)
                QCOMPARE(counter, 10);
            QVERIFY(view.internet);
            QVERIFY(view.workerThread && view.workerThread->isRunning());
            QVERIFY(view.elapsedClock.isValid());
            QCOMPARE(view.locked.index, qint64(3));
            QCOMPARE(view.StartCount, 1);
            QCOMPARE(view.displayedObjectIndex.size(), std::size_t(30000));
            QVERIFY(view.mainServerDown);
            // The position source is made after the start-up, when first wanted; a device without
            // one says so in the log.
            QVERIFY(!view.positionSource && !view.positionSourceTried);
            view.positionSourceFactory = [](QObject *) {
                return static_cast<QGeoPositionInfoSource *>(nullptr);
            };
            QVERIFY(!view.StartPositionSource());
            const QStringList log = fileLines(data + "/orvalon3.log");
            for (const char *line : {"Initialisation variables", "Magnetometer sensor not available!",
                                     "GPS sensor not available!", "Main server down...",
                                     "ERROR: no v.ini file", "Main class initialized"})
                QVERIFY2(log.contains(QLatin1String(line)), line);
            // No cache copy and no server: the user is told once, in a critical box.
            QCOMPARE(g_boxes, QList<int>{1});
            MarkCleanExit();
        }
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        {
            QSettings written(data + "/orvalon3.ini", QSettings::IniFormat);
            QCOMPARE(written.value("Animation Settings/FPS limit").toInt(), 100);
            QCOMPARE(written.value("TELESCOPE/Indi Telescope Port").toInt(), 7624);
            QCOMPARE(written.value("Observation Settings/deltaT").toString(),
                     QStringLiteral("Espenak & Meeus"));
            QCOMPARE_NEAR(written.value("Observation Settings/Latitude").toDouble(), 40.422172, 1e-6);
            QCOMPARE_NEAR(written.value("Observation Settings/Longitude").toDouble(), -3.679025, 1e-6);
            QCOMPARE(written.value("Application Settings/starts").toInt(), 1);
            QCOMPARE(written.value("3D Settings/Multisampling").toString(), QStringLiteral("2"));
            QCOMPARE(written.value("Asteroids/Number of asteroids").toInt(), 3);
            QCOMPARE(written.value("Satellites/Number of objects").toInt(), 2);
        }
        g_boxes.clear();
        // The label places were moved by the first construction of the process, not again.
        const double umiAfterFirst = ConstellationNames[83].AscensionDroite;
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QCOMPARE(ConstellationNames[83].AscensionDroite, umiAfterFirst);
            QCOMPARE(view.StartCount, 2);
            QCOMPARE(view.ListeSatellites, (std::vector<QString>{"ISS", "HUBBLE"}));
            QVERIFY(fileLines(data + "/orvalon3.log")
                        .contains(
                            QStringLiteral("File %1 is loaded successfully...").arg(data + "/orvalon3.ini")));
            MarkCleanExit();
        }
        QCOMPARE(QSettings(data + "/orvalon3.ini", QSettings::IniFormat)
                     .value("Application Settings/starts")
                     .toInt(),
                 2);
    }

    void oldInstallationCleanUp_data()
    {
        QTest::addColumn<QStringList>("markers");
        QTest::addColumn<bool>("removed");
        QTest::newRow("all four") << datafolders::OldLayoutMarkers() << true;
        QTest::newRow("three of four") << datafolders::OldLayoutMarkers().mid(1) << false;
    }
    void oldInstallationCleanUp()
    {
        QFETCH(QStringList, markers);
        QFETCH(bool, removed);
        ViewHome home;
        const QString data = home.data();
        for (const QString &folder : markers)
            QVERIFY(testsupport::writeFile(data + folder + "/file.dat", "x"));
        QVERIFY(testsupport::writeFile(data + "/html/old.html", "x"));
        QVERIFY(testsupport::writeFile(data + "/modules.ini", "[file_0]\nname=a\n"));
        QVERIFY(testsupport::writeFile(data + "/objects/Io.obj", "x"));
        QVERIFY(testsupport::writeFile(data + "/objects/Europa.obj", "x"));
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            MarkCleanExit();
        }
        QCOMPARE(QFile::exists(data + "/html/old.html"), !removed);
        QCOMPARE(QFile::exists(data + "/modules.ini"), !removed);
        QCOMPARE(QDir(data + markers.last()).exists(), !removed);
        QVERIFY(QDir(data + "/html").exists()); // the tree is made before the clean-up, and stays made
        QVERIFY(!QFile::exists(data + "/objects/Io.obj"));
        QVERIFY(QFile::exists(data + "/objects/Europa.obj"));
    }

    // A fatal start-up failure: one critical box with the message, then the orderly quit.
    void abortStartup()
    {
        ViewHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        view.calculationTimer = new QTimer(&view);
        g_boxes.clear();
        g_boxTexts.clear();
        view.AbortStartup(QStringLiteral("ERROR: Can't load the BSC5 catalog"));
        QCOMPARE(g_boxes, QList<int>{1});
        QCOMPARE(g_boxTexts, QStringList{"ERROR: Can't load the BSC5 catalog"});
        QVERIFY(!view.calculationTimer);
        QVERIFY(view.closing);
        QVERIFY(view.QuittingApplication);
        QVERIFY(quitgate::QuitRequested());
        const QStringList log = fileLines(home.data() + "/orvalon3.log");
        QVERIFY(log.indexOf("Program stop asked, end in 250 ms") >
                log.indexOf("ERROR: Can't load the BSC5 catalog"));
        MarkCleanExit();
    }

    // A running course holds temporary settings: orvalon3.ini is not written, eyefields.ini is.
    void destructorSaves_data()
    {
        QTest::addColumn<bool>("course");
        QTest::newRow("course running") << true;
        QTest::newRow("no course") << false;
    }
    void destructorSaves()
    {
        QFETCH(bool, course);
        ViewHome home;
        const QString data = home.data();
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QFile::remove(data + "/eyefields.ini");
            view.LancerLeCours = course;
            view.fps_limit = 37;
            DefEyepieceField field;
            field.eyepieceDescription = QStringLiteral("Plossl 25");
            field.eyepieceFocalLength = 25.0;
            view.EyepieceFields = {field};
            MarkCleanExit();
        }
        QCOMPARE(QSettings(data + "/orvalon3.ini", QSettings::IniFormat)
                     .value("Animation Settings/FPS limit")
                     .toInt(),
                 course ? 100 : 37);
        QVERIFY(testsupport::readFile(data + "/eyefields.ini").contains("Plossl 25"));
        const QStringList log = fileLines(data + "/orvalon3.log");
        const int destruction = log.indexOf("QOrvalon3View Class destruction");
        QVERIFY(destruction > 0);
        QVERIFY(log.indexOf("bye-bye !") > destruction);
    }

    // The INDI server the program started is gone after the destruction, even when it ignores the
    // terminate request; it is stopped through its handle only.
    void indiServerStoppedThroughItsHandle()
    {
        ViewHome home;
        qint64 pid = 0;
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            auto *server = new QProcess;
            server->start("/bin/sh", {"-c", "trap '' TERM; echo trapped; while :; do sleep 0.05; done"});
            QVERIFY(server->waitForStarted());
            QVERIFY(server->waitForReadyRead(30000)); // the trap is set
            pid = server->processId();
            view.indiServerProcess = server;
            MarkCleanExit();
        }
        QVERIFY(pid > 0);
        QVERIFY2(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)), qPrintable(QString::number(pid)));
    }

    // A reset removes orvalon3.ini and quits: the destructor must not write it back. After an
    // uninstall (data directory removed) nothing is written at all.
    void shutdownAndQuitWritesNothing_data()
    {
        QTest::addColumn<bool>("uninstall");
        QTest::newRow("reset") << false;
        QTest::newRow("uninstall") << true;
    }
    void shutdownAndQuitWritesNothing()
    {
        QFETCH(bool, uninstall);
        ViewHome home;
        const QString data = home.data();
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QFile::remove(data + "/orvalon3.ini");
            QFile::remove(data + "/eyefields.ini");
            if (uninstall)
                QVERIFY(QDir(data).removeRecursively());
            view.ShutdownAndQuit();
            QVERIFY(view.closing);
            QVERIFY(view.QuittingApplication);
            QVERIFY(!MenusQML);
            QVERIFY(!view.internet);
            QVERIFY(quitgate::QuitRequested());
            // No main loop runs here: the timer of the quit (250 ms, coarse) fires and the test goes on.
            QVERIFY(testsupport::waitPastPreciseTimers(300));
            MarkCleanExit();
        }
        QVERIFY(!QFile::exists(data + "/orvalon3.ini"));
        QCOMPARE(QFile::exists(data + "/eyefields.ini"), !uninstall);
        QCOMPARE(QDir(data).exists(), !uninstall);
    }

    // A quit asked before the main loop runs (its timer firing inside a nested loop) is served
    // once the main loop starts.
    void quitGateServesAnEarlyQuit()
    {
        quitgate::RequestQuit(0);
        QVERIFY(
            testsupport::waitPastPreciseTimers(0)); // the request's timer fires here, before any main loop
        QVERIFY(!quitgate::LoopStarted());
        bool safetyFired = false;
        // The safety timer belongs to this frame: it is cancelled when the test returns, so it can
        // never fire later into another test's event loop with a dangling reference.
        QObject safetyOwner;
        QTimer::singleShot(3000, &safetyOwner, [&] {
            safetyFired = true;
            QCoreApplication::exit(1);
        });
        quitgate::ArmAtLoopStart();
        QElapsedTimer clock;
        clock.start();
        const int code = QApplication::exec();
        QVERIFY(!safetyFired);
        QCOMPARE(code, 0);
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(quitgate::LoopStarted());
    }

    void telescopeLogEmptiedWhenLarge_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("kept");
        QTest::newRow("10 001 bytes") << 10001 << 0;
        QTest::newRow("10 000 bytes") << 10000 << 10000;
    }
    void telescopeLogEmptiedWhenLarge()
    {
        QFETCH(int, size);
        QFETCH(int, kept);
        ViewHome home;
        QVERIFY(testsupport::writeFile(home.data() + "/telescope.log", QByteArray(size, 'x')));
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            MarkCleanExit();
        }
        QCOMPARE(QFileInfo(home.data() + "/telescope.log").size(), qint64(kept));
    }

    // One view: the heartbeat line, the refusal of events while closing, and the mapping of the
    // selection lists (first record of equal name, case ignored; positions above 9 998 never recorded).
    void heartbeatEventsAndSelectionMapping()
    {
        ViewHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        view.paintCount = 5;
        view.images = 7;
        view.changingMode = true;
        QCOMPARE(view.HeartbeatLine(),
                 QStringLiteral("HEARTBEAT paints=5 changingMode=1 images=7 exposed=0"));
        view.changingMode = false;
        view.Heartbeat();
        const QString logText = QString::fromUtf8(testsupport::readFile(home.data() + "/orvalon3.log"));
        QVERIFY2(
            QRegularExpression("\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d DIAG: \\[tid=\\S+\\] HEARTBEAT paints=5 "
                               "changingMode=0 images=7 exposed=0\\n")
                .match(logText)
                .hasMatch(),
            qPrintable(logText.right(300)));

        view.closing = true;
        view.mainBoxDimX = 1234;
        QResizeEvent resize(QSize(300, 200), QSize(100, 100));
        QCoreApplication::sendEvent(&view, &resize);
        QVERIFY(!resize.isAccepted());
        QCOMPARE(view.mainBoxDimX, 1234);
        view.closing = false;

        view.Cometes.resize(3);
        view.Cometes[0].name = QStringLiteral("1P/Halley");
        view.Cometes[1].name = QStringLiteral("C/2022 E3 (ZTF)");
        view.Cometes[2].name = QStringLiteral("c/2022 e3 (ztf)");
        view.ListeCometes = {QStringLiteral("c/2022 E3 (ztf)"), QStringLiteral("none"),
                             QStringLiteral("1p/halley")};
        view.Satellites.resize(1);
        view.Satellites[0].name = QStringLiteral("ISS");
        view.ListeSatellites.clear();
        for (int i = 0; i < 9999; ++i)
            view.ListeSatellites.push_back(QStringLiteral("S%1").arg(i));
        view.ListeSatellites.push_back(QStringLiteral("iss")); // position 9 999
        view.ListeSatellites[9998] = QStringLiteral("ISS");
        view.MapObjectLists();
        view.MapDisplayedObjects();
        QCOMPARE(view.displayedObjectIndex[0], qint64(1));
        QCOMPARE(view.displayedObjectIndex[1], qint64(-1));
        QCOMPARE(view.displayedObjectIndex[2], qint64(0));
        QCOMPARE(view.displayedObjectIndex[3], qint64(-1));
        QCOMPARE(view.displayedObjectIndex[20000 + 9998], qint64(0));
        QCOMPARE(view.displayedObjectIndex[20000 + 9999], qint64(-1));

        // The remembered size: a window within 29 px of the available width and 49 px of its height
        // fills the screen and is not remembered.
        QVERIFY(view.currentScreen);
        const QRect available = view.currentScreen->availableGeometry();
        view.QWidget::resize(400, 300);
        view.RememberWindowPlace(QEvent::Resize);
        QCOMPARE(view.mainBoxDimX, 400);
        QCOMPARE(view.mainBoxDimY, 300);
        view.QWidget::resize(available.width() - 29, available.height() - 49);
        view.RememberWindowPlace(QEvent::Resize);
        QCOMPARE(view.mainBoxDimX, 400);
        view.QWidget::resize(available.width() - 30, available.height() - 49);
        view.RememberWindowPlace(QEvent::Resize);
        QCOMPARE(view.mainBoxDimX, available.width() - 30);

        // The maximized state follows the window's state changes, except in full screen.
        view.mainIsMaximized = false;
        view.setWindowState(Qt::WindowMaximized);
        QWindowStateChangeEvent toMaximized(Qt::WindowNoState);
        QCoreApplication::sendEvent(&view, &toMaximized);
        QVERIFY(view.mainIsMaximized);
        view.PleinEcran = true; // setWindowState sends its own state-change event
        view.setWindowState(Qt::WindowNoState);
        QWindowStateChangeEvent inFullScreen(Qt::WindowMaximized);
        QCoreApplication::sendEvent(&view, &inFullScreen);
        QVERIFY(view.mainIsMaximized);
        view.PleinEcran = false;
        QWindowStateChangeEvent toNormal(Qt::WindowMaximized);
        QCoreApplication::sendEvent(&view, &toNormal);
        QVERIFY(!view.mainIsMaximized);

        // Label styles: set 2, then set 1 with the fade counters at 10.
        view.SetDefaultColors2();
        QCOMPARE(view.LabelStyles[LABEL_CONSTELLATIONS_NAMES].size, 14);
        QCOMPARE(view.LabelStyles[LABEL_COMETS_NAMES].font, 1);
        QCOMPARE(view.LabelStyles[LABEL_SATELLITES_NAMES].size, 11);
        QCOMPARE(view.LabelStyles[LABEL_PLANETS_NAMES].color, PackedColor(0x64, 0x64, 0xFA));
        view.fadeCounters.fill(0);
        view.InitFontsAndColors();
        QCOMPARE(view.LabelStyles[LABEL_CONSTELLATIONS_NAMES].size, 12);
        for (qint32 counter : view.fadeCounters)
            QCOMPARE(counter, 10);
        MarkCleanExit();
    }

    // A close before the scene has run takes the start-up road once; after the first frames the
    // full close stops the timers.
    void closeRoads()
    {
        ViewHome home;
        const QString log = home.data() + "/orvalon3.log";
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            view.close();
            QVERIFY(view.closeHandled);
            QVERIFY(view.closing);
            view.close();
            QCOMPARE(fileLines(log).count("QWidget closeEvent (demarrage interrompu par l'utilisateur)"), 1);
            QVERIFY(!fileLines(log).contains("QWidget closeEvent"));
        }
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            view.firstFrameDrawn = true;
            view.images = 10;
            view.calculationTimer = new QTimer(&view);
            view.graphicsTimer = new QTimer(&view);
            view.calculationTimer->start(20);
            view.closeEvent(new QCloseEvent); // the event path itself refuses events once closing
            QVERIFY(view.closeHandled);
            QVERIFY(!view.calculationTimer);
            QVERIFY(!view.graphicsTimer);
            QVERIFY(fileLines(log).contains("QWidget closeEvent"));
            MarkCleanExit();
        }
    }

    // A configuration file saved under a dotted folder gets ".ini"; loading one saved in the other
    // display mode leaves the mode to the mode switch; a file that cannot be read is told in a box.
    void configurationFiles()
    {
        ViewHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(QDir().mkpath(home.home.path() + "/my.settings"));
        g_boxes.clear();
        g_boxTexts.clear();
        view.fps_limit = 42;
        view.Planetarium = false;
        QVERIFY(view.WriteConfigurationFile(home.home.path() + "/my.settings/sky"));
        QCOMPARE(g_boxes, QList<int>{2});
        QVERIFY(QFile::exists(home.home.path() + "/my.settings/sky.ini"));
        QVERIFY(!QFile::exists(home.home.path() + "/my.settings/sky"));
        QCOMPARE(QSettings(home.home.path() + "/my.settings/sky.ini", QSettings::IniFormat)
                     .value("Animation Settings/FPS limit")
                     .toInt(),
                 42);

        view.fps_limit = 100;
        view.Planetarium = true;
        QVERIFY(view.ApplyConfigurationFile(home.home.path() + "/my.settings/sky.ini"));
        QCOMPARE(view.fps_limit, 42);
        QVERIFY(!view.Planetarium); // the file's mode, reached through the mode switch
        QVERIFY(view.changingMode);

        g_boxes.clear();
        g_boxTexts.clear();
        QVERIFY(testsupport::writeFile(home.home.path() + "/big.ini",
                                       QByteArray(FileManager::MaxSettingsFileSize + 1, '#')));
        QVERIFY(!view.ApplyConfigurationFile(home.home.path() + "/big.ini"));
        QCOMPARE(g_boxes, QList<int>{1});
        QCOMPARE(g_boxTexts.value(0), "Impossible to open " + home.home.path() + "/big.ini");
        MarkCleanExit();
    }

    void configurationFileExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("plain name") << "/home/u/sky"
                                    << "/home/u/sky.ini";
        QTest::newRow("own extension") << "/home/u/sky.cfg"
                                       << "/home/u/sky.cfg";
        QTest::newRow("dotted folder") << "/home/u/my.settings/sky"
                                       << "/home/u/my.settings/sky.ini";
        QTest::newRow("dotted folder, extension") << "/home/u/my.settings/sky.ini"
                                                  << "/home/u/my.settings/sky.ini";
    }
    void configurationFileExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QCOMPARE(ConfigurationFileWithExtension(chosen), saved);
    }

    void olderVersion_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("online");
        QTest::addColumn<bool>("older");
        QTest::newRow("same") << "3.0.316"
                              << "3.0.316" << false;
        QTest::newRow("newer build online") << "3.0.316"
                                            << "3.0.317" << true;
        QTest::newRow("numeric, not text") << "3.0.316"
                                           << "3.0.1000" << true;
        QTest::newRow("older online") << "3.0.316"
                                      << "3.0.99" << false;
        QTest::newRow("empty online") << "3.0.316"
                                      << "" << false;
    }
    void olderVersion()
    {
        QFETCH(QString, running);
        QFETCH(QString, online);
        QFETCH(bool, older);
        QCOMPARE(QOrvalon3View::IsOlderVersion(running, online), older);
    }

    void constellationLabelMoves()
    {
        std::array<DefConstellation, 88> table = ConstellationNames;
        const double umiRa = table[83].AscensionDroite;
        const double cncDec = table[21].Declinaison;
        const double triDec = table[80].Declinaison;
        AdjustConstellationLabelPlaces(table);
        QCOMPARE_NEAR(table[83].AscensionDroite, umiRa + 0.156, 1e-12);
        QCOMPARE_NEAR(table[21].Declinaison, cncDec + 0.07, 1e-12);
        QCOMPARE_NEAR(table[80].Declinaison, triDec - 0.02, 1e-12);
        QCOMPARE(table[0].AscensionDroite, ConstellationNames[0].AscensionDroite);
    }
};

QTEST_MAIN(ViewLifecycleTest)
#include "test_view_lifecycle.moc"
