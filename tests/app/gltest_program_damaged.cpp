// The whole program started as main() starts it on a fresh home whose settings file or data folder
// holds a damaged value or file: window sizes and places that no screen can show, a century ephemeris
// file that is missing, empty, garbage, zero-filled, truncated or damaged in a data block, a
// two-line element file of garbage, impossible elements or a cut set, a star zone with a zero-filled
// tail, a frame-rate limit that is missing or 0. Each time the program comes up and keeps drawing the
// sky in a window that lies on the screen, the log says what was refused and why, and nothing is
// written outside the home's data folder.
#include "E2EHome.h"
#include "GuiThreadHold.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "catalogues/ZoneReaders.h"
#include "ephemeris/ephcom.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <cstring>

using namespace programtest;

namespace
{

// Paris on a winter night, the clock standing, no home box and no landscape: the stars fill the view.
const QByteArray kWinterNight = "[Application Settings]\n"
                                "starts=1\n"
                                "Landscape=false\n"
                                "Planetarium=%PLANETARIUM%\n"
                                "[Animation Settings]\n"
                                "Real time=false\n"
                                "[Divers]\n"
                                "Show presentation box=false\n"
                                "%DIVERS%"
                                "[Observation Settings]\n"
                                "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"
                                "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
                                "GPS=false\nCountry=France\nTimezone=Europe/Paris\n"
                                "Daylight=false\n";

QByteArray settingsText(bool planetarium, const QByteArray &divers = QByteArray())
{
    QByteArray text = kWinterNight;
    text.replace("%PLANETARIUM%", planetarium ? "true" : "false");
    text.replace("%DIVERS%", divers);
    return text;
}

// Pixels brighter than the night sky's background between the icon bars (60 pixels from the left,
// top and right edges): the drawn stars and bodies.
int brightPixels(const QImage &picture)
{
    int count = 0;
    for (int y = 60; y < picture.height(); ++y)
        for (int x = 60; x < picture.width() - 60; ++x) {
            const QRgb p = picture.pixel(x, y);
            if (std::max({qRed(p), qGreen(p), qBlue(p)}) > 120)
                ++count;
        }
    return count;
}

// Files of the home outside its data folder and the cache folder (the program's and the toolkit's
// caches), the only places written to.
QStringList filesOutsideData(const QString &home)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/";
    QStringList outside;
    QDirIterator files(home, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!path.startsWith(home + "/Orvalon3/") && !path.startsWith(cache))
            outside << path;
    }
    return outside;
}

// The log of the home's data folder.
QString programLog(const ProgramUnderTest &program)
{
    return QString::fromUtf8(testsupport::readFile(program.data + "/orvalon3.log"));
}

// A two-line element line with its checksum digit (column 69) made right.
QByteArray withChecksum(QByteArray line)
{
    int sum = 0;
    for (int i = 0; i < 68; ++i)
        sum += std::isdigit(static_cast<unsigned char>(line[i])) ? line[i] - '0' : (line[i] == '-' ? 1 : 0);
    line[68] = char('0' + sum % 10);
    return line;
}

// The sample element sets, the first of them replaced by the damage of a case.
QByteArray elementFileWith(const QString &damage)
{
    const QByteArray sample = testsupport::readFile(testsupport::dataSource("samples/tle/visual.txt"));
    QList<QByteArray> lines = sample.split('\n');
    if (damage == "garbage")
        return QByteArray("These are not element lines\nbut three lines of words\nwithout any number\n")
            .repeated(40);
    if (damage == "zero-filled")
        return QByteArray(sample.size(), '\0');
    if (damage == "empty")
        return QByteArray();
    if (damage == "checksum") {
        lines[1][68] = lines[1][68] == '0' ? '1' : '0';
    } else if (damage == "mean motion 99") {
        lines[2].replace(52, 11, "99.00000000");
        lines[2] = withChecksum(lines[2]);
    } else if (damage == "inclination 200") {
        lines[2].replace(8, 8, "200.0000");
        lines[2] = withChecksum(lines[2]);
    } else if (damage == "cut set") {
        // The file ends in the middle of its last set's second line.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        lines.last().truncate(30);
        return lines.join('\n');
    }
    return lines.join('\n');
}

// 251 element sets of the sample, each named "SAT <n>" followed by 100 KB of bytes that are no UTF-8
// (odd sets) or of combining acute accents (even sets).
QByteArray longNamedElementFile()
{
    const QList<QByteArray> lines =
        testsupport::readFile(testsupport::dataSource("samples/tle/visual.txt")).split('\n');
    QList<std::pair<QByteArray, QByteArray>> sets;
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        if (lines[i + 1].startsWith("1 ") && lines[i + 2].startsWith("2 "))
            sets.append({lines[i + 1].trimmed(), lines[i + 2].trimmed()});
    const QByteArray invalid = QByteArray("\xff\xfe").repeated(50000);
    const QByteArray combining = QString(50000, QChar(0x0301)).toUtf8();
    QByteArray text;
    for (int n = 0; n < 251; ++n) {
        const auto &[first, second] = sets[n % sets.size()];
        text += "SAT " + QByteArray::number(n) + (n % 2 ? " " + invalid : " e" + combining) + "\n" + first +
                "\n" + second + "\n";
    }
    return text;
}

} // namespace

class DamagedProgramTest : public QObject
{
    Q_OBJECT

  private slots:
    // A failed case leaves no program running into the next one.
    void cleanup() { program.stop(); }
    void windowFromSettings_data();
    void windowFromSettings();
    void numbersFromSettings_data();
    void numbersFromSettings();
    void damagedEphemerisFile_data();
    void damagedEphemerisFile();
    void damagedElementFile_data();
    void damagedElementFile();
    void longNamesInElementFile();
    void objectsElementFiles_data();
    void objectsElementFiles();
    void zeroFilledStarZone();
    void settingsNoRowKnows();
    void frameRateLimit_data();
    void frameRateLimit();

  private:
    // Starts the program on the home made ready (settings written, data damaged) and checks what every
    // case shares: the program is up and drawing, its window lies on the screen; in the planetarium, the
    // sky shows stars (navigation 3D shows none on the test data, its place of the bodies is checked).
    void startAndCheckRunning(bool planetarium = true);
    // Stops the program and checks that it wrote nothing outside the data folder.
    void stopAndCheckHome();
    // The box that tells the user, faded in: on the screen over the sky at the width of the information
    // box of a first start (600 px) and the height of the view below its top bar, readable, still there
    // at that size a hundred frames and a click in it later, and gone once the user clicks its back
    // arrow. Its picture is saved under the name.
    void checkToldUntilClosed(QmlBoxSlot &box, const QString &name);

    ProgramUnderTest program;
};

void DamagedProgramTest::startAndCheckRunning(bool planetarium)
{
    ProgramUnderTest::useSurfaceFormatOfSettings();
    // The window the program opens is the one under test: it is not resized.
    program.options.size = QSize();
    QVERIFY(program.start());
    QVERIFY(program.view);
    const QRect window = program.view->window()->geometry();
    const QRect screen = program.view->screen()->availableGeometry();
    QVERIFY2(screen.contains(window), qPrintable(QStringLiteral("window %1,%2 %3x%4 on a screen of %5x%6")
                                                     .arg(window.x())
                                                     .arg(window.y())
                                                     .arg(window.width())
                                                     .arg(window.height())
                                                     .arg(screen.width())
                                                     .arg(screen.height())));
    QVERIFY(window.width() >= 320 && window.height() >= 240);
    // Frames go on after the start.
    const quint64 images = program.view->images;
    QTRY_VERIFY_WITH_TIMEOUT(program.view->images > images + 10, 60000);
    const QImage sky = program.grabSky();
    const QString tag = QString::fromLatin1(QTest::currentDataTag() ? QTest::currentDataTag() : "");
    sky.save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/damaged_%1_%2.png")
                 .arg(QString::fromLatin1(QTest::currentTestFunction()), QString(tag).replace(' ', '_')));
    QCOMPARE(sky.size(), window.size());
    if (planetarium)
        QVERIFY2(brightPixels(sky) >= 20, qPrintable(QString::number(brightPixels(sky))));
}

void DamagedProgramTest::stopAndCheckHome()
{
    program.stop();
    const QStringList outside = filesOutsideData(program.homePath());
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
}

void DamagedProgramTest::checkToldUntilClosed(QmlBoxSlot &box, const QString &name)
{
    auto *window = qobject_cast<QQuickWindow *>(box.window.data());
    QVERIFY(window);
    const QWidget *sky = program.view;
    const QRect view(sky->mapToGlobal(QPoint(0, 0)), sky->size());
    const auto checkPlace = [&] {
        const QRect shown = geometryOnScreen(window);
        const QString where = QStringLiteral("box %1,%2 %3x%4 over the view %5,%6 %7x%8")
                                  .arg(shown.x())
                                  .arg(shown.y())
                                  .arg(shown.width())
                                  .arg(shown.height())
                                  .arg(view.x())
                                  .arg(view.y())
                                  .arg(view.width())
                                  .arg(view.height());
        QVERIFY2(shown.width() == 600 && shown.height() >= view.height() / 2 && view.contains(shown),
                 qPrintable(where));
    };
    checkPlace();
    if (QTest::currentTestFailed())
        return;
    program.grabOverSky(name, {window});
    // Frames go on, a click lands on its text: it stays.
    const quint64 images = program.view->images;
    QTRY_VERIFY_WITH_TIMEOUT(program.view->images > images + 100, 60000);
    QQuickItem *text = itemById(window, "textBoite");
    QVERIFY(text);
    QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(text));
    const quint64 clicked = program.view->images;
    QTRY_VERIFY_WITH_TIMEOUT(program.view->images > clicked + 20, 60000);
    QVERIFY(box.window && box.window->isVisible());
    checkPlace();
    closePage(box);
    QVERIFY(!box.shown);
}

void DamagedProgramTest::windowFromSettings_data()
{
    QTest::addColumn<QByteArray>("divers");
    QTest::addColumn<QRect>("expected"); // on the 1280x1024 screen of the test display
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("no width, no height")
        << QByteArray("Main box dimx=0\nMain box dimy=0\n") << QRect(200, 200, 800, 600)
        << QStringList{"Divers/Main box dimx = 0 is outside 320 to 32767, 800 used",
                       "Divers/Main box dimy = 0 is outside 240 to 32767, 600 used",
                       "ERROR: main window 200,200 0x0 does not fit"};
    QTest::newRow("negative sides") << QByteArray("Main box dimx=-50\nMain box dimy=-1\n")
                                    << QRect(200, 200, 800, 600)
                                    << QStringList{
                                           "Divers/Main box dimx = -50 is outside 320 to 32767, 800 used",
                                           "Divers/Main box dimy = -1 is outside 240 to 32767, 600 used"};
    QTest::newRow("1e308 everywhere")
        << QByteArray("Main box posx=1e308\nMain box posy=1e308\nMain box dimx=1e308\nMain box dimy=1e308\n")
        << QRect(200, 200, 800, 600)
        << QStringList{"Divers/Main box posx = 1e308 is outside -32767 to 32767, 200 used",
                       "Divers/Main box dimx = 1e308 is outside 320 to 32767, 800 used",
                       "Divers/Main box dimy = 1e308 is outside 240 to 32767, 600 used"};
    QTest::newRow("off the screen")
        << QByteArray("Main box posx=5000\nMain box posy=3000\n") << QRect(480, 424, 800, 600)
        << QStringList{"ERROR: main window 5000,3000 800x600 does not fit the screen's "
                       "area 0,0 1280x1024 (smallest window 320x240): 480,424 800x600 used"};
    QTest::newRow("larger than the screen")
        << QByteArray("Main box posx=0\nMain box posy=0\nMain box dimx=5000\nMain box dimy=4000\n")
        << QRect(0, 0, 1280, 1024) << QStringList{"ERROR: main window 0,0 5000x4000 does not fit"};
}

// Sizes and places of the settings file that no screen can show: the window opens on the screen at a
// size that shows the sky, the log says which value was refused and what was used, and the window's
// own size and place are what the settings file holds after the exit.
void DamagedProgramTest::windowFromSettings()
{
    QFETCH(QByteArray, divers);
    QFETCH(QRect, expected);
    QFETCH(QStringList, logged);
    if (!program.makeHome())
        QFAIL(kNoTestData);
    // A normal window (not maximised): its stored place and size are the ones that count.
    QVERIFY(program.writeSettings(settingsText(true, "Main is maximized=false\n" + divers)));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen != QRect(0, 0, 1280, 1024))
        QSKIP("the expected places are those of a 1280x1024 screen without panels");
    startAndCheckRunning();
    QCOMPARE(program.view->window()->geometry(), expected);
    const QString log = programLog(program);
    for (const QString &line : logged)
        QVERIFY2(log.contains(line), qPrintable(line + "\nnot in\n" + log));
    stopAndCheckHome();
    QCOMPARE(savedValue(program.ini, "Divers/Main box posx").toInt(), expected.x());
    QCOMPARE(savedValue(program.ini, "Divers/Main box posy").toInt(), expected.y());
    QCOMPARE(savedValue(program.ini, "Divers/Main box dimx").toInt(), expected.width());
    QCOMPARE(savedValue(program.ini, "Divers/Main box dimy").toInt(), expected.height());
}

void DamagedProgramTest::numbersFromSettings_data()
{
    QTest::addColumn<QByteArray>("line");    // the line of the winter night's settings replaced
    QTest::addColumn<QByteArray>("damaged"); // by these
    QTest::addColumn<QString>("logged");     // the refusal (after "ERROR: settings file: ")
    QTest::addColumn<QString>("key");        // the key whose value is saved back
    QTest::addColumn<double>("saved");       // as the value used instead
    const QByteArray latitude = "Latitude=48.8566", longitude = "Longitude=2.3522",
                     elevation = "Elevation=35", last = "Daylight=false";
    QTest::newRow("latitude 1e308") << latitude << QByteArray("Latitude=1e308")
                                    << "Observation Settings/Latitude = 1e308 is outside -90 to 90, 40.4"
                                    << "Observation Settings/Latitude" << 40.422172;
    QTest::newRow("latitude -91") << latitude << QByteArray("Latitude=-91")
                                  << "Observation Settings/Latitude = -91 is outside -90 to 90, 40.4"
                                  << "Observation Settings/Latitude" << 40.422172;
    // A value that is no number is refused as one outside: the row's first value is used.
    QTest::newRow("latitude nan") << latitude << QByteArray("Latitude=nan")
                                  << "Observation Settings/Latitude = \"nan\" is not a valid value, 40.4"
                                  << "Observation Settings/Latitude" << 40.422172;
    QTest::newRow("latitude abc") << latitude << QByteArray("Latitude=abc")
                                  << "Observation Settings/Latitude = \"abc\" is not a valid value, 40.4"
                                  << "Observation Settings/Latitude" << 40.422172;
    QTest::newRow("longitude 1e308") << longitude << QByteArray("Longitude=1e308")
                                     << "Observation Settings/Longitude = 1e308 is outside -180 to 180, -3.67"
                                     << "Observation Settings/Longitude" << -3.679025;
    QTest::newRow("elevation 1e308")
        << elevation << QByteArray("Elevation=1e308")
        << "Observation Settings/Elevation = 1e308 is outside -11000 to 100000, 0 used"
        << "Observation Settings/Elevation" << 0.0;
    QTest::newRow("screen luminosity 1e308")
        << last << QByteArray("Daylight=false\n[3D Settings]\nScreen luminosity=1e308")
        << "3D Settings/Screen luminosity = 1e308 is outside 0.3 to 3, 2.1 used"
        << "3D Settings/Screen luminosity" << double(2.1f);
    QTest::newRow("screen luminosity 0")
        << last << QByteArray("Daylight=false\n[3D Settings]\nScreen luminosity=0")
        << "3D Settings/Screen luminosity = 0 is outside 0.3 to 3, 2.1 used"
        << "3D Settings/Screen luminosity" << double(2.1f);
}

// Numbers of the settings file that place the observer or light the sky, outside what they can be: the
// program refuses each with a log line that says what it used instead, draws the stars from there,
// and saves back the value it used.
void DamagedProgramTest::numbersFromSettings()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, damaged);
    QFETCH(QString, logged);
    QFETCH(QString, key);
    QFETCH(double, saved);
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QByteArray text = settingsText(true);
    QVERIFY(text.contains(line + "\n"));
    text.replace(line + "\n", damaged + "\n");
    QVERIFY(program.writeSettings(text));
    startAndCheckRunning();
    const QString log = programLog(program);
    QVERIFY2(log.contains("ERROR: settings file: " + logged), qPrintable(logged + "\nnot in\n" + log));
    stopAndCheckHome();
    QCOMPARE_LE(std::fabs(savedValue(program.ini, qPrintable(key)).toDouble() - saved), 1e-6);
}

void DamagedProgramTest::damagedEphemerisFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("why"); // empty: the file is sound and nothing is said
    QTest::newRow("sound") << "sound"
                           << "";
    QTest::newRow("missing") << "missing"
                             << "refused: it is missing";
    QTest::newRow("empty") << "empty"
                           << "refused: it is empty";
    QTest::newRow("garbage") << "garbage"
                             << "refused: its header is not the header of an ephemeris";
    QTest::newRow("zero-filled") << "zero-filled"
                                 << "refused: its header is not the header of an ephemeris";
    QTest::newRow("truncated") << "truncated"
                               << "refused: it is truncated: ";
    QTest::newRow("damaged data block") << "block"
                                        << "refused: its data block from Julian day ";
}

// The century file of the date in navigation 3D (the mode that reads it) damaged in the ways a disk or
// a download damages a file: the program draws on from the analytical series and says why once.
void DamagedProgramTest::damagedEphemerisFile()
{
    QFETCH(QString, damage);
    QFETCH(QString, why);
    if (!program.makeHome())
        QFAIL(kNoTestData);
    const QString prepared = e2e::TestDataDirectory() + "/data/de438/ascp01950.bin";
    if (!QFile::exists(prepared))
        QSKIP("the prepared data holds no century file of 1950 to 2050");
    QVERIFY(program.writeSettings(settingsText(false)));
    const QString file = e2e::DetachDataFile(program.data, "data/de438/ascp01950.bin");
    QVERIFY(!file.isEmpty());
    const QByteArray sound = testsupport::readFile(prepared);
    QVERIFY(sound.size() > 100000);
    QByteArray bytes = sound;
    if (damage == "empty") {
        bytes.clear();
    } else if (damage == "garbage") {
        bytes.resize(300000);
        QRandomGenerator random(45);
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    } else if (damage == "zero-filled") {
        bytes.fill('\0');
    } else if (damage == "truncated") {
        bytes.truncate(bytes.size() * 2 / 5);
    } else if (damage == "block") {
        // The block of the date gets start and end dates outside the file's span.
        ephcom_Context *context = ephcom_new_ctx(prepared.toLocal8Bit().constData());
        QVERIFY(context);
        const ephcom_Header h = context->header;
        ephcom_free_ctx(context);
        const double date = 2461056.4; // 2026-01-15 22:00 UT
        const qint64 block = qint64((date - h.ss[0]) / h.ss[2]);
        const qint64 offset = (block + 2) * h.ncoeff * 8;
        const double nonsense[2] = {-1e9, -1e9};
        QVERIFY(offset + 16 <= bytes.size());
        std::memcpy(bytes.data() + offset, nonsense, sizeof nonsense);
    }
    if (damage != "missing")
        QVERIFY(testsupport::writeFile(file, bytes));

    startAndCheckRunning(false);
    QVERIFY(!program.view->Planetarium);
    const QString log = programLog(program);
    const QStringList said = log.split('\n').filter("ERROR: ephemeris file");
    if (why.isEmpty()) {
        QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
    } else {
        QCOMPARE(said.size(), 1);
        QVERIFY2(
            said[0].contains(file) && said[0].contains(why) &&
                said[0].endsWith("the Sun, the planets and the Moon are computed from the analytical series"),
            qPrintable(said[0]));
    }
    // The Moon stands where the series put it, not at the origin of a block that was not read.
    QVERIFY(program.view->Planete[BodyMoon].DistanceTerre > 0.002 &&
            program.view->Planete[BodyMoon].DistanceTerre < 0.003);
    stopAndCheckHome();
}

void DamagedProgramTest::damagedElementFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>(
        "taken"); // of the file's 78 satellite names // sets of the file in the satellite list
    QTest::addColumn<QStringList>("logged");
    const QString refused = "ERROR: two-line element file %1: set \"%2\" at line %3 refused: ";
    QTest::newRow("sound") << "sound" << 78 << QStringList{};
    QTest::newRow("checksum")
        << "checksum" << 77
        << QStringList{refused.arg("%1", "ATLAS CENTAUR 2", "1") + "the checksum of line 1 does not match",
                       "ERROR: two-line element file %1: 1 of its 149 element sets refused"};
    QTest::newRow("mean motion 99") << "mean motion 99" << 77
                                    << QStringList{refused.arg("%1", "ATLAS CENTAUR 2", "1") +
                                                   "mean motion 99 revolutions per day is outside 0 to 20"};
    QTest::newRow("inclination 200") << "inclination 200" << 77
                                     << QStringList{refused.arg("%1", "ATLAS CENTAUR 2", "1") +
                                                    "inclination 200 degrees is outside 0 to 180"};
    QTest::newRow("cut set") << "cut set" << 77
                             << QStringList{
                                    "refused: its lines are not two element lines",
                                    "ERROR: two-line element file %1: 1 of its 149 element sets refused"};
    QTest::newRow("garbage") << "garbage" << 0
                             << QStringList{
                                    "refused: its lines are not two element lines",
                                    "ERROR: two-line element file %1: 40 of its 40 element sets refused",
                                    "Can't load satellites file visual.txt !"};
    QTest::newRow("zero-filled") << "zero-filled" << 0
                                 << QStringList{"refused: its lines are not two element lines",
                                                "Can't load satellites file visual.txt !"};
    QTest::newRow("empty") << "empty" << 0
                           << QStringList{"ERROR: two-line element file %1 is empty",
                                          "Can't load satellites file visual.txt !"};
}

// The satellites' element file damaged: each set that cannot be an orbit is refused and named in the
// log with the reason, the sound sets are taken, and a file without one says it cannot be loaded. The
// user, who does not read the log, is told in a box that satellites were left out.
void DamagedProgramTest::damagedElementFile()
{
    QFETCH(QString, damage);
    QFETCH(int, taken);
    QFETCH(QStringList, logged);
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(program.writeSettings(settingsText(true)));
    const QString file = e2e::DetachDataFile(program.data, "data/visual.txt");
    QVERIFY(!file.isEmpty());
    QVERIFY(testsupport::writeFile(file, elementFileWith(damage)));
    startAndCheckRunning();
    // The other element files of the data folder add their own sets: only this file's are counted.
    const QByteArray sample = testsupport::readFile(testsupport::dataSource("samples/tle/visual.txt"));
    QSet<QString> names;
    for (const QByteArray &line : sample.split('\n'))
        if (!line.isEmpty() && !line.startsWith("1 ") && !line.startsWith("2 "))
            names.insert(QString::fromUtf8(line).trimmed());
    // The list knows two of them by their short names.
    names << "HUBBLE"
          << "ISS";
    int count = 0;
    for (const DefSatellites &satellite : program.view->Satellites)
        count += names.contains(satellite.name) ? 1 : 0;
    QCOMPARE(count, taken);
    const QString log = programLog(program);
    for (QString line : logged) {
        if (line.contains("%1"))
            line = line.arg(file);
        QVERIFY2(log.contains(line), qPrintable(line + "\nnot in\n" + log));
    }
    const QString fileLine = "ERROR: two-line element file " + file;
    if (logged.isEmpty())
        QVERIFY2(!log.contains(fileLine), qPrintable(log));
    QVERIFY(log.contains(taken > 0 ? "Loading satellites file visual.txt successfully"
                                   : "Can't load satellites file visual.txt !"));
    // The box: up once the sky is drawn, naming the file (the frames above ran the tick that tells).
    QmlBoxSlot &box = MenusQML->messageBox;
    if (logged.isEmpty()) {
        QVERIFY(!box.shown);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(box.window && box.window->isVisible(), 20000);
        const QString text = MenusQML->anchorBoite->property("texte").toString();
        QVERIFY2(text.contains(QString(fileLine).remove(0, 7).toHtmlEscaped()), qPrintable(text));
        QTRY_VERIFY_WITH_TIMEOUT(box.window->opacity() >= 0.5, 10000);
        checkToldUntilClosed(box, QStringLiteral("damaged-elements-") + QTest::currentDataTag());
    }
    stopAndCheckHome();
}

// A settings file with 100 000 keys that no setting has and a latitude of 13 MB (the file within the
// 16 MiB it may have): the program starts,
// says in one line how many keys it dropped and that it refused the latitude, observes from the first
// place, and the file it writes at its start and at its end holds neither.
void DamagedProgramTest::settingsNoRowKnows()
{
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(program.writeSettings(settingsText(true)));
    QByteArray text = testsupport::readFile(program.ini);
    QVERIFY(text.contains("\nLatitude=48.8566\n"));
    text.replace("\nLatitude=48.8566\n", "\nLatitude=" + QByteArray(13 * 1000 * 1000, '4') + "\n");
    text += "[Junk]\n";
    for (int n = 0; n < 100000; ++n)
        text += "key" + QByteArray::number(n) + "=value " + QByteArray::number(n) + "\n";
    QVERIFY(testsupport::writeFile(program.ini, text));
    startAndCheckRunning();
    const QString log = programLog(program);
    QCOMPARE(log.count("keys that no setting has, dropped: 100000"), 1);
    QVERIFY2(log.contains("Observation Settings/Latitude holds 13000000 characters, more than 64"),
             qPrintable(log.right(2000)));
    QCOMPARE_NEAR(program.view->LatitudeObservateur * 180.0 / 3.14159265358979323846, 40.422172, 1e-6);
    // The start counter's write has left them out already.
    QVERIFY2(QFileInfo(program.ini).size() < 64 * 1024,
             qPrintable(QString::number(QFileInfo(program.ini).size())));
    stopAndCheckHome();
    QVERIFY2(QFileInfo(program.ini).size() < 64 * 1024,
             qPrintable(QString::number(QFileInfo(program.ini).size())));
    QSettings saved(program.ini, QSettings::IniFormat);
    QVERIFY(saved.childGroups().contains("Observation Settings"));
    QVERIFY(!saved.childGroups().contains("Junk"));
    QCOMPARE_NEAR(saved.value("Observation Settings/Latitude").toDouble(), 40.422172, 1e-6);
}

// Names of 100 KB in the two-line element file: each is cut to the 24 characters of the format's title
// line, each reading of the file says so in one log line, and the satellites page lists them without
// work of the GUI thread of 100 ms or more.
void DamagedProgramTest::longNamesInElementFile()
{
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(program.writeSettings(settingsText(true)));
    const QString file = e2e::DetachDataFile(program.data, "data/visual.txt");
    QVERIFY(!file.isEmpty());
    QVERIFY(testsupport::writeFile(file, longNamedElementFile()));
    startAndCheckRunning();
    int named = 0;
    for (const DefSatellites &satellite : program.view->Satellites) {
        QVERIFY2(satellite.name.size() <= 24, qPrintable(QString::number(satellite.name.size())));
        named += satellite.name.startsWith("SAT ") ? 1 : 0;
    }
    QCOMPARE(named, 251);
    const QString log = programLog(program);
    QVERIFY(log.count("Loading satellites file visual.txt successfully") >= 1);
    QCOMPARE(log.count(file + ": 251 satellite names longer than 24 characters cut to 24"),
             log.count("Loading satellites file visual.txt successfully"));

    // The page that lists them, opened as the user opens it.
    guithread::Hold hold;
    QQuickWindow *page =
        openFromConfigurationHub(*program.view, "Artificial satellites", MenusQML->satellitesPage);
    QVERIFY(page);
    QSignalSpy drawn(page, &QQuickWindow::frameSwapped);
    page->update();
    QVERIFY(drawn.wait(30000));
    qInfo().noquote() << "satellites page over long names:" << hold.figures();
    const QStringList listed = MenusQML->anchorConfiguration->property("liste_sondes").toStringList();
    QVERIFY(listed.size() >= 251);
    for (const QString &name : listed)
        QVERIFY2(name.size() <= 24, qPrintable(QString::number(name.size())));
    program.grabOverSky("damaged-long-satellite-names");
    QVERIFY2(hold.longestWorkMs() < 100, qPrintable(hold.figures()));
    stopAndCheckHome();
}

void DamagedProgramTest::objectsElementFiles_data()
{
    QTest::addColumn<QStringList>(
        "files"); // element files of the data folder besides visual.txt, "<name> <content>"
    QTest::addColumn<QString>(
        "reason"); // the log line just before the outcome, %1 the data folder; empty: none
    QTest::addColumn<QString>("outcome");
    const QString loaded = "Satellites parameters loaded successfully";
    const QString failed = "ERROR: Can't load satellites parameters !";
    QTest::newRow("active.txt missing")
        << QStringList{}
        << "ERROR: two-line element file %1/data/active.txt cannot be read: No such file or directory"
        << failed;
    QTest::newRow("gps.txt empty") << QStringList{"active.txt sample", "gps.txt empty"}
                                   << "ERROR: two-line element file %1/data/gps.txt is empty" << failed;
    QTest::newRow("active.txt empty") << QStringList{"active.txt empty", "gps.txt sample"}
                                      << "ERROR: two-line element file %1/data/active.txt is empty" << loaded;
    QTest::newRow("all three") << QStringList{"active.txt sample", "gps.txt sample"} << QString() << loaded;
}

// The element files that place the additional objects (satellite probes and the like) missing or empty:
// the log names the file that was not read and says why, just before it says whether the objects'
// elements were loaded, and an empty last file is not taken for a loaded one.
void DamagedProgramTest::objectsElementFiles()
{
    QFETCH(QStringList, files);
    QFETCH(QString, reason);
    QFETCH(QString, outcome);
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(program.writeSettings(settingsText(true)));
    const QByteArray sample = testsupport::readFile(testsupport::dataSource("samples/tle/visual.txt"));
    for (const QString &file : files) {
        const QString path = e2e::DetachDataFile(program.data, "data/" + file.section(' ', 0, 0));
        QVERIFY(!path.isEmpty());
        QVERIFY(testsupport::writeFile(path, file.endsWith(" sample") ? sample : QByteArray()));
    }
    startAndCheckRunning();
    const QStringList lines = programLog(program).split('\n');
    qsizetype at = lines.size() - 1;
    while (at > 0 && !lines[at].contains(QLatin1String("Satellites parameters")) &&
           !lines[at].contains(QLatin1String("satellites parameters")))
        --at;
    QVERIFY2(at > 0 && lines[at].contains(outcome), qPrintable(lines.join('\n')));
    if (reason.isEmpty())
        QVERIFY2(!lines[at - 1].contains(QLatin1String("two-line element file")), qPrintable(lines[at - 1]));
    else
        QVERIFY2(lines[at - 1].contains(reason.arg(program.data)), qPrintable(lines[at - 1]));
    stopAndCheckHome();
}

// A Gaia part-1 zone whose tail a failed write left zero-filled: its sound stars are drawn, the zeros
// are left out and said in the log.
void DamagedProgramTest::zeroFilledStarZone()
{
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(program.writeSettings(settingsText(true)));
    const QString prepared = e2e::TestDataDirectory() + "/cat/Gaia_EDR3_part_1/001.dat";
    const QByteArray sound = testsupport::readFile(prepared);
    QVERIFY(sound.size() >= GaiaPart1RecordSize && sound.size() % GaiaPart1RecordSize == 0);
    const QString file = e2e::DetachDataFile(program.data, "cat/Gaia_EDR3_part_1/001.dat");
    QVERIFY(!file.isEmpty());
    QVERIFY(testsupport::writeFile(file, sound + QByteArray(GaiaPart1RecordSize * 7, '\0')));
    startAndCheckRunning();
    const qsizetype total = sound.size() / GaiaPart1RecordSize + 7;
    const QString line =
        QStringLiteral("ERROR: zone file %1: 7 of its %2 records hold an impossible place in the sky "
                       "and are left out")
            .arg(file)
            .arg(total);
    const QString log = programLog(program);
    QVERIFY2(log.contains(line), qPrintable(line + "\nnot in\n" + log));
    stopAndCheckHome();
}

void DamagedProgramTest::frameRateLimit_data()
{
    QTest::addColumn<QByteArray>("onFile"); // "Animation Settings/FPS limit"; empty: no such key
    QTest::addColumn<int>("limit");         // frames per second the program runs at
    QTest::addColumn<QString>("logged");    // empty: nothing said
    QTest::newRow("no key") << QByteArray() << 60 << QString();
    QTest::newRow("0")
        << QByteArray("0") << 50
        << "ERROR: settings file: Animation Settings/FPS limit = 0 is outside 1 to 1000, 50 used";
    QTest::newRow("-5")
        << QByteArray("-5") << 50
        << "ERROR: settings file: Animation Settings/FPS limit = -5 is outside 1 to 1000, 50 used";
    QTest::newRow("30") << QByteArray("30") << 30 << QString();
}

// A settings file without a frame-rate limit gives 60 frames a second, a limit of 0 (or below) 50: the
// graphics timer runs at that rate and the settings file of the exit holds it.
void DamagedProgramTest::frameRateLimit()
{
    QFETCH(QByteArray, onFile);
    QFETCH(int, limit);
    QFETCH(QString, logged);
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(program.writeSettings(settingsText(true)));
    {
        QSettings settings(program.ini, QSettings::IniFormat);
        if (onFile.isEmpty())
            settings.remove("Animation Settings/FPS limit");
        else
            settings.setValue("Animation Settings/FPS limit", QString::fromLatin1(onFile));
    }
    startAndCheckRunning();
    QCOMPARE(program.view->fps_limit, limit);
    QVERIFY(program.view->graphicsTimer);
    QCOMPARE(program.view->graphicsTimer->interval(), 1000 / limit);
    const QString log = programLog(program);
    if (logged.isEmpty())
        QVERIFY2(!log.contains("FPS limit"), qPrintable(log));
    else
        QVERIFY2(log.contains(logged), qPrintable(logged + "\nnot in\n" + log));
    stopAndCheckHome();
    QCOMPARE(savedValue(program.ini, "Animation Settings/FPS limit").toInt(), limit);
}

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    DamagedProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_program_damaged.moc"
