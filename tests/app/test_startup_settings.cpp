// The start-up record read from orvalon3.ini before the application object
// exists, the main window's geometry on the available screen area, and the
// default surface format built from the record.
#include "TestSupport.h"
#include "app/DataPaths.h"
#include "app/OpenGLProbe.h"
#include "app/StartupSettings.h"

#include <QtTest>

namespace
{
// Start-up settings whose stored main window is the rectangle (pixels).
StartupSettings storedAt(const QRect &stored)
{
    // Only the four geometry fields are replaced; the others keep their defaults. Width and height
    // are passed on as given, also zero or negative ones, which the geometry rows need.
    StartupSettings settings;
    settings.mainBoxPosX = stored.x();
    settings.mainBoxPosY = stored.y();
    settings.mainBoxDimX = stored.width();
    settings.mainBoxDimY = stored.height();
    return settings;
}
} // namespace

// Covers the path from file to window and surface: Read() fills the record and returns a status,
// then free functions turn the record into a window rectangle, a screen area and a surface format.
// Tests that read a file make their own TemporaryHome first, since the path depends on the home
// folder. The tests of the later steps fill the record directly and need no file.
class StartupSettingsTest : public QObject
{
    Q_OBJECT
  private slots:
    void missingFileKeepsDefaults()
    {
        testsupport::TemporaryHome home;
        StartupSettings settings;
        // Status 1 means that there is no settings file. The values checked below are therefore
        // the record's own defaults, which Read() must leave alone.
        QCOMPARE(settings.Read(), 1);
        QCOMPARE(settings.buffer, QStringLiteral("DoubleBuffer"));
        // The sample count is kept as text in the record; DefaultSurfaceFormat() turns it into a
        // number.
        QCOMPARE(settings.multisampling, QStringLiteral("2"));
        QCOMPARE(settings.openGLVersion, QStringLiteral("auto"));
        QCOMPARE(settings.fullScreen, false);
        QCOMPARE(settings.scaleBoxes, 1.0);
        QCOMPARE(settings.vSync, true);
        QCOMPARE(settings.mainIsMaximized, true);
        QCOMPARE(
            QRect(settings.mainBoxPosX, settings.mainBoxPosY, settings.mainBoxDimX, settings.mainBoxDimY),
            QRect(200, 200, 800, 600));
    }

    // The first start (no settings file yet) opens the window and makes the
    // surface that the later starts do: the ones of the settings file the first
    // run writes (the golden file, whose text the settings test checks byte for byte).
    void firstStartOpensTheWindowOfLaterStarts()
    {
        testsupport::TemporaryHome home;
        StartupSettings first;
        // This read has to come before the golden file is written, or it would no longer be a
        // first start.
        QCOMPARE(first.Read(), 1);
        QVERIFY(testsupport::writeFile(MainSettingsPath(),
                                       testsupport::readFile(testsupport::golden("orvalon3.ini"))));
        StartupSettings later;
        // Status 0 proves that the golden file was read. Without this check two records of plain
        // defaults would compare equal and the test would show nothing.
        QCOMPARE(later.Read(), 0);
        QCOMPARE(first.mainIsMaximized, later.mainIsMaximized);
        QCOMPARE(first.fullScreen, later.fullScreen);
        // And with the surface the later starts make.
        QCOMPARE(first.buffer, later.buffer);
        QCOMPARE(first.multisampling, later.multisampling);
        QCOMPARE(first.openGLVersion, later.openGLVersion);
        QCOMPARE(first.vSync, later.vSync);
        QCOMPARE(first.scaleBoxes, later.scaleBoxes);
        // The four numbers are joined into one QRect, so a failure prints the whole rectangle of
        // both records.
        QCOMPARE(QRect(first.mainBoxPosX, first.mainBoxPosY, first.mainBoxDimX, first.mainBoxDimY),
                 QRect(later.mainBoxPosX, later.mainBoxPosY, later.mainBoxDimX, later.mainBoxDimY));
    }

    // The start-up keys come from the same file that the view reads and
    // writes, also when the home path contains "orvalon".
    void settingsFileIsTheViewsFile_data()
    {
        // The text is appended to the temporary home's path. The named rows put the program's name
        // into the path a second time, in lower and upper case, which would break a path built by
        // searching or replacing that name.
        QTest::addColumn<QString>("homeSubfolder");
        QTest::newRow("plain home") << QString();
        QTest::newRow("home named orvalon") << QStringLiteral("/orvalon");
        QTest::newRow("home named ORVALON3") << QStringLiteral("/ORVALON3");
    }
    void settingsFileIsTheViewsFile()
    {
        QFETCH(QString, homeSubfolder);
        testsupport::TemporaryHome home;
        const QString homePath = home.path() + homeSubfolder;
        QVERIFY(QDir().mkpath(homePath));
        // Replaces the HOME that TemporaryHome stands for, so it must come after that object and
        // before the first path is asked for.
        qputenv("HOME", homePath.toLocal8Bit());
        QCOMPARE(SettingsFilePath(), homePath + "/Orvalon3/orvalon3.ini");
        QCOMPARE(SettingsFilePath(), MainSettingsPath());

        // "gl4.1" differs from the default "auto", so finding it in the record proves that this
        // file was read. The %20 is how QSettings writes a space in a group or key name.
        QVERIFY(testsupport::writeFile(MainSettingsPath(), "[3D%20Settings]\nOpenGL%20version=gl4.1\n"));
        StartupSettings settings;
        QCOMPARE(settings.Read(), 0);
        QCOMPARE(settings.openGLVersion, QStringLiteral("gl4.1"));
    }

    void readsKeys_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("vSync");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<QRect>("geometry");

        // The scale is taken only from files with a recent enough version, so the range rows need
        // this line. Without it each of them would give 1.0 and say nothing about the range.
        const QByteArray version = "[Divers]\nVersion%20ini=3.0.316\n";
        const QRect defaultGeometry(200, 200, 800, 600);
        const bool defaultMaximized = true;
        // A scale out of range falls back to the default 1.0; it is not pulled to the nearest
        // bound, which would give 0.5 here.
        QTest::newRow("scale below range")
            << version + "Scale%20boxes=0.4\n"
            << 1.0 << "DoubleBuffer" << false << true << defaultMaximized << defaultGeometry;
        QTest::newRow("scale in range")
            << version + "Scale%20boxes=2.5\n"
            << 2.5 << "DoubleBuffer" << false << true << defaultMaximized << defaultGeometry;
        // Both bounds belong to the range: 0.5 here and 3 in the next row are kept.
        QTest::newRow("scale at lower bound")
            << version + "Scale%20boxes=0.5\n"
            << 0.5 << "DoubleBuffer" << false << true << defaultMaximized << defaultGeometry;
        QTest::newRow("scale at upper bound")
            << version + "Scale%20boxes=3\n"
            << 3.0 << "DoubleBuffer" << false << true << defaultMaximized << defaultGeometry;
        QTest::newRow("scale above range")
            << version + "Scale%20boxes=3.01\n"
            << 1.0 << "DoubleBuffer" << false << true << defaultMaximized << defaultGeometry;
        // Version parts must be compared as numbers. As text "3.0.99" would sort after "3.0.101",
        // and this old file's scale of 2.5 would be accepted.
        QTest::newRow("old version 3.0.99")
            << QByteArray("[Divers]\nVersion%20ini=3.0.99\nScale%20boxes=2.5\n") << 1.0 << "DoubleBuffer"
            << false << true << defaultMaximized << defaultGeometry;
        // The limit itself still counts as old: with 3.0.100 the scale 2.5 is dropped, and with
        // 3.0.101 in the next row it is kept.
        QTest::newRow("version 3.0.100")
            << QByteArray("[Divers]\nVersion%20ini=3.0.100\nScale%20boxes=2.5\n") << 1.0 << "DoubleBuffer"
            << false << true << defaultMaximized << defaultGeometry;
        QTest::newRow("version 3.0.101")
            << QByteArray("[Divers]\nVersion%20ini=3.0.101\nScale%20boxes=2.5\n") << 2.5 << "DoubleBuffer"
            << false << true << defaultMaximized << defaultGeometry;
        // A file without a version is treated like an old one, so its scale is ignored.
        QTest::newRow("no version key")
            << QByteArray("[Divers]\nScale%20boxes=2.5\n") << 1.0 << "DoubleBuffer" << false << true
            << defaultMaximized << defaultGeometry;
        QTest::newRow("version without dot")
            << QByteArray("[Divers]\nVersion%20ini=3\nScale%20boxes=2.5\n") << 1.0 << "DoubleBuffer" << false
            << true << defaultMaximized << defaultGeometry;
        // The last part is greater than 4294967295, the largest 32-bit number. Such a version is
        // not taken as a very new one, and the scale stays 1.0.
        QTest::newRow("version beyond 32 bits")
            << QByteArray("[Divers]\nVersion%20ini=3.0.99999999999\nScale%20boxes=2.5\n") << 1.0
            << "DoubleBuffer" << false << true << defaultMaximized << defaultGeometry;
        // Names with plain spaces are read like those with %20. The position -500 comes through
        // unchanged, because fitting the window to a screen is left to ClampMainWindowGeometry().
        QTest::newRow("all keys, spaces written as spaces")
            << QByteArray(
                   "[3D Settings]\nBuffer=TripleBuffer\nFull screen=true\nVSync=false\n"
                   "[Divers]\nVersion ini=3.0.316\nScale boxes=1.25\nMain box posx=-500\nMain box posy=30\n"
                   "Main box dimx=1024\nMain box dimy=700\nMain is maximized=false\n")
            << 1.25 << "TripleBuffer" << true << false << false << QRect(-500, 30, 1024, 700);
        // "buffer" is not "Buffer" and "[divers]" is not "[Divers]", so neither the buffer nor the
        // position 5 reaches the record.
        QTest::newRow("keys differing in case are not read")
            << QByteArray("[3D Settings]\nbuffer=TripleBuffer\n[divers]\nMain box posx=5\n") << 1.0
            << "DoubleBuffer" << false << true << defaultMaximized << defaultGeometry;
        // Each bad value falls back on its own: "1e99" and "12,34" are not accepted as whole
        // numbers, and an empty height gives 600 again.
        QTest::newRow("garbage values keep the defaults")
            << QByteArray(
                   "[3D Settings]\nFull screen=maybe\nVSync=\xff\xfe\n"
                   "[Divers]\nVersion ini=x.y.z\nScale boxes=big\nMain box posx=left\nMain box posy=1e99\n"
                   "Main box dimx=12,34\nMain box dimy=\nMain is maximized=2\n")
            << 1.0 << "DoubleBuffer" << false << true << defaultMaximized << defaultGeometry;
    }
    void readsKeys()
    {
        QFETCH(QByteArray, file);
        QFETCH(double, scale);
        QFETCH(QString, buffer);
        QFETCH(bool, fullScreen);
        QFETCH(bool, vSync);
        QFETCH(bool, maximized);
        QFETCH(QRect, geometry);

        testsupport::TemporaryHome home;
        QVERIFY(testsupport::writeFile(SettingsFilePath(), file));
        StartupSettings settings;
        // The status tells only whether the file could be read. It is 0 for the garbage row too,
        // so a caller cannot learn from it that values were rejected.
        QCOMPARE(settings.Read(), 0);
        QCOMPARE(settings.scaleBoxes, scale);
        QCOMPARE(settings.buffer, buffer);
        QCOMPARE(settings.fullScreen, fullScreen);
        QCOMPARE(settings.vSync, vSync);
        QCOMPARE(settings.mainIsMaximized, maximized);
        QCOMPARE(
            QRect(settings.mainBoxPosX, settings.mainBoxPosY, settings.mainBoxDimX, settings.mainBoxDimY),
            geometry);
    }

    void unreadableFileGivesReaderStatus()
    {
        testsupport::TemporaryHome home;
        // A folder where the file should be: it exists but cannot be read as a file.
        QVERIFY(QDir().mkpath(SettingsFilePath()));
        StartupSettings settings;
        // Any status except 0 passes, as the exact number is the reader's. It may be read as "no
        // usable file", and the two checks after it sample that the defaults survived.
        QVERIFY(settings.Read() != 0);
        QCOMPARE(settings.scaleBoxes, 1.0);
        QCOMPARE(settings.mainBoxDimX, 800);
    }

    void mainWindowGeometry_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // Most rows use this area of 1280 x 1000 pixels. A side that is too long is cut to the
        // area first, and the position is then moved so that the whole window fits.
        const QRect screen(0, 0, 1280, 1000);
        QTest::newRow("inside") << QRect(200, 200, 800, 600) << screen << QRect(200, 200, 800, 600);
        QTest::newRow("left of the area") << QRect(-500, 200, 800, 600) << screen << QRect(0, 200, 800, 600);
        // The width 2000 is cut to 1280, which leaves 0 as the only possible x; y and the height
        // already fit and stay.
        QTest::newRow("wider than the area")
            << QRect(100, 100, 2000, 600) << screen << QRect(0, 100, 1280, 600);
        QTest::newRow("taller than the area")
            << QRect(100, 100, 800, 1500) << screen << QRect(100, 0, 800, 1000);
        // The right edge must not pass 1280, so x becomes 1280 - 800 = 480.
        QTest::newRow("far right is moved back onto the area")
            << QRect(5000, 100, 800, 600) << screen << QRect(480, 100, 800, 600);
        // The same rule downwards: y becomes 1000 - 600 = 400.
        QTest::newRow("below the area is moved up")
            << QRect(100, 900, 800, 600) << screen << QRect(100, 400, 800, 600);
        QTest::newRow("no width, no height") << QRect(100, 100, 0, 0) << screen << QRect(100, 100, 800, 600);
        QTest::newRow("negative sides") << QRect(100, 100, -5, -7) << screen << QRect(100, 100, 800, 600);
        // Sides below the smallest size are not raised to 320 x 240 but replaced by the default
        // 800 x 600. The next row shows that 320 x 240 itself is accepted.
        QTest::newRow("smaller than the smallest window")
            << QRect(100, 100, 319, 239) << screen << QRect(100, 100, 800, 600);
        QTest::newRow("the smallest window")
            << QRect(100, 100, 320, 240) << screen << QRect(100, 100, 320, 240);
        // Positions near the limits of int must not overflow while edges are worked out: x ends at
        // 480 and y at 0, as for any other far position.
        QTest::newRow("places far outside")
            << QRect(1000000000, -1000000000, 800, 600) << screen << QRect(480, 0, 800, 600);
        // The area starts at y = 28, so -40 is moved to 28 and not to 0. The bottom edge is then
        // 628, well inside the area.
        QTest::newRow("above the area's top")
            << QRect(10, -40, 800, 600) << QRect(0, 28, 1280, 972) << QRect(10, 28, 800, 600);
        // With an area that does not start at 0, the position is limited by the area's own corner:
        // 3000 x 3000 shrinks to 1920 x 1080 and moves to 1280,0.
        QTest::newRow("area with offset")
            << QRect(100, 100, 3000, 3000) << QRect(1280, 0, 1920, 1080) << QRect(1280, 0, 1920, 1080);
    }
    void mainWindowGeometry()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const StartupSettings settings = storedAt(stored);
        QString problem;
        QCOMPARE(ClampMainWindowGeometry(settings, available, &problem), expected);
        // A changed geometry is said with what was stored and what is used.
        QCOMPARE(problem.isEmpty(), expected == stored);
        if (!problem.isEmpty()) {
            // For the row "left of the area" the message must contain "-500,200 800x600" and end
            // with "0,200 800x600 used".
            const QString storedText = QStringLiteral("%1,%2 %3x%4")
                                           .arg(stored.x())
                                           .arg(stored.y())
                                           .arg(stored.width())
                                           .arg(stored.height());
            const QString usedText = QStringLiteral("%1,%2 %3x%4 used")
                                         .arg(expected.x())
                                         .arg(expected.y())
                                         .arg(expected.width())
                                         .arg(expected.height());
            // Only the start, the stored rectangle and the end are fixed, so the wording between
            // them may change. The whole message is printed when the check fails.
            QVERIFY2(problem.startsWith("ERROR: ") && problem.contains(storedText) &&
                         problem.endsWith(usedText),
                     qPrintable(problem));
        }
    }

    // The window opens on the screen that holds the middle of its stored rectangle, else on the primary.
    void mainWindowScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("expected");
        // Two screens side by side: x from 0 to 1279 is on the primary, x from 1280 to 3199 on the
        // right one.
        const QRect primary(0, 0, 1280, 1000);
        const QRect right(1280, 0, 1920, 1080);
        QTest::newRow("on the primary") << QRect(200, 200, 800, 600) << primary;
        QTest::newRow("on the right screen") << QRect(1500, 100, 800, 600) << right;
        // The left edge at 1000 is on the primary, but the middle is at 1000 + 400 = 1400, so the
        // right screen is chosen.
        QTest::newRow("mostly on the right screen") << QRect(1000, 100, 800, 600) << right;
        // The middle at x = 4400 lies on neither screen, as after a monitor was unplugged, and the
        // primary is used.
        QTest::newRow("a screen gone since") << QRect(4000, 100, 800, 600) << primary;
        // Without a size the middle cannot be used, so the corner at x = 1300 decides.
        QTest::newRow("no size: its corner") << QRect(1300, 100, 0, 0) << right;
    }
    void mainWindowScreen()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, expected);
        const StartupSettings settings = storedAt(stored);
        // The order of the list matters: its first area is the primary, the one used when no
        // screen holds the middle.
        QCOMPARE(MainWindowScreenArea(settings, {QRect(0, 0, 1280, 1000), QRect(1280, 0, 1920, 1080)}),
                 expected);
        // Without any screen the result is a null rectangle, so a caller has to be ready for an
        // area of no size.
        QCOMPARE(MainWindowScreenArea(settings, {}), QRect());
    }

    void defaultSurfaceFormat_data()
    {
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<QString>("multisampling");
        QTest::addColumn<bool>("vSync");
        // The swap behaviour is kept as int, which QtTest can store and print without registering
        // the enum as a type.
        QTest::addColumn<int>("swapBehavior");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("swapInterval");
        QTest::newRow("defaults") << "DoubleBuffer"
                                  << "0" << true << int(QSurfaceFormat::DoubleBuffer) << 0 << 1;
        // With vSync off the swap interval is 0, so buffers are swapped without waiting for the
        // screen; with it on the interval is 1.
        QTest::newRow("single, 4 samples") << "SingleBuffer"
                                           << "4" << false << int(QSurfaceFormat::SingleBuffer) << 4 << 0;
        QTest::newRow("triple") << "TripleBuffer"
                                << "2" << true << int(QSurfaceFormat::TripleBuffer) << 2 << 1;
        QTest::newRow("default behaviour")
            << "DefaultSwapBehavior"
            << "0" << true << int(QSurfaceFormat::DefaultSwapBehavior) << 0 << 1;
        // Buffer names are compared with case, so "tripleBuffer" is unknown and gives double
        // buffering. "four" is not a number and gives 0 samples, not the record's default of 2.
        QTest::newRow("unknown names, bad samples")
            << "tripleBuffer"
            << "four" << true << int(QSurfaceFormat::DoubleBuffer) << 0 << 1;
    }
    void defaultSurfaceFormat()
    {
        QFETCH(QString, buffer);
        QFETCH(QString, multisampling);
        QFETCH(bool, vSync);
        QFETCH(int, swapBehavior);
        QFETCH(int, samples);
        QFETCH(int, swapInterval);
        // The OpenGL version text is not set by any row, so the format is built with its default
        // "auto".
        StartupSettings settings;
        settings.buffer = buffer;
        settings.multisampling = multisampling;
        settings.vSync = vSync;
        const QSurfaceFormat format = DefaultSurfaceFormat(settings);
        QCOMPARE(int(format.swapBehavior()), swapBehavior);
        QCOMPARE(format.samples(), samples);
        QCOMPARE(format.swapInterval(), swapInterval);
        // From here on the values are the same for each row: the buffer, sample and vSync settings
        // must not alter the depth size, the 4.1 core profile or the debug option.
        QCOMPARE(format.depthBufferSize(), 24);
        QCOMPARE(format.version(), qMakePair(4, 1));
        QCOMPARE(format.profile(), QSurfaceFormat::CoreProfile);
        QCOMPARE(format.renderableType(), QSurfaceFormat::OpenGL);
        QVERIFY(format.testOption(QSurfaceFormat::DebugContext));
    }
};

// No GUI application is needed: screen areas are passed in as plain rectangles, and a
// QSurfaceFormat is only a value that describes a surface, so neither a display nor an OpenGL
// context is opened.
QTEST_GUILESS_MAIN(StartupSettingsTest)
#include "test_startup_settings.moc"
