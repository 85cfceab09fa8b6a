// The settings file orvalon3.ini: exact text written at exit, read-back of
// every key, the conversions and coded keys, bad input, the object lists and
// the "%20" pass with its atomic replacement.
#include "TestSupport.h"
#include "app/DataPaths.h"
#include "catalogues/FileManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using testsupport::readFile;
using testsupport::writeFile;

namespace
{

// A settings object in its start-up state (the view's defaults and label styles).
struct Defaults : FileManager {
    Defaults()
    {
        InitSettingsDefaults();
        SetDefaultFontsColors();
    }
};

// Writes fm to path the way every caller does: write, then the "%20" pass.
QByteArray saveAndFinalise(FileManager &fm, const QString &path)
{
    const int status = fm.SauvegardeCFG(path);
    fm.FinaliseSettingsFile(path, status);
    return readFile(path);
}

bool logContains(const FileManager &fm, const QString &part)
{
    for (const QString &line : fm.SettingsLog)
        if (line.contains(part))
            return true;
    return false;
}

// A settings file made of the given lines under the given groups.
QString writeSettings(const QString &dir, const QByteArray &text, const QString &name = "orvalon3.ini")
{
    const QString path = dir + "/" + name;
    writeFile(path, text);
    return path;
}

// The "group/key" names of a settings text.
QSet<QString> keysOf(const QByteArray &text)
{
    QSet<QString> keys;
    QString group;
    for (const QString &line : QString::fromUtf8(text).split('\n')) {
        if (line.startsWith('[') && line.endsWith(']'))
            group = line.mid(1, line.size() - 2);
        else if (const qsizetype eq = line.indexOf('='); eq > 0)
            keys.insert(group + "/" + line.left(eq));
    }
    return keys;
}

// A written settings text without the keys that the reference text lacks: the keys of settings added
// to the settings table after the golden file was written. The golden file holds what stored files
// hold; a new key is read back by everyKeyComesBack.
QByteArray withoutKeysAddedSince(const QByteArray &written, const QByteArray &reference, QStringList &added)
{
    const QSet<QString> known = keysOf(reference);
    QStringList kept;
    QString group;
    for (const QString &line : QString::fromUtf8(written).split('\n')) {
        if (line.startsWith('[') && line.endsWith(']'))
            group = line.mid(1, line.size() - 2);
        else if (const qsizetype eq = line.indexOf('=');
                 eq > 0 && !known.contains(group + "/" + line.left(eq))) {
            added << group + "/" + line.left(eq);
            continue;
        }
        kept << line;
    }
    return kept.join('\n').toUtf8();
}

// The values a key takes ("Group/key" -> lowest, highest), as the reader names them when it refuses a
// value outside them.
using Ranges = QHash<QString, std::pair<double, double>>;

// Every value of a written file changed to another valid value, so that a key
// the reader skipped shows up as a default in the next write. A number goes up by a fixed step unless
// ranges names the key: then it takes a value within them.
QByteArray changeEveryValue(const QByteArray &written, const Ranges &ranges = {})
{
    static const QRegularExpression integer("^-?\\d+$");
    static const QRegularExpression colour("^#[0-9A-F]{6}$");
    QStringList out;
    QString group;
    int counter = 0;
    for (const QString &line : QString::fromUtf8(written).split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (line.startsWith('[') && line.endsWith(']'))
            group = line.mid(1, line.size() - 2);
        if (line.startsWith('[') || eq < 0) {
            out << line;
            continue;
        }
        const QString key = line.left(eq);
        QString value = line.mid(eq + 1);
        ++counter;
        const auto range = ranges.constFind(group + "/" + key);
        if (key == "Automatique" || key == "Version ini" || key.startsWith("Number of")) {
            // written only / program version / list sizes: kept
        } else if (key == "Latitude") {
            value = "48.5";
        } else if (key == "Longitude") {
            value = "2.25";
        } else if (key == "mode menu") {
            value = "2";
        } else if (key == "language") {
            value = "german";
        } else if (key == "Night mode") {
            value = "1";
        } else if (key == "Scale boxes") {
            value = "2.5";
        } else if (key == "Timezone") {
            value = "Europe/Paris";
        } else if (key.endsWith(" font")) {
            value = value.isEmpty() ? "Source Serif Pro light" : "Quartz";
        } else if (value == "true" || value == "false") {
            value = value == "true" ? "false" : "true";
        } else if (colour.match(value).hasMatch()) {
            value = QString("#%1").arg(0x102030 + counter, 6, 16, QChar('0')).toUpper();
        } else if (range != ranges.constEnd()) {
            // A quarter, a half or three quarters of the way up, in steps exact in single precision
            // (whole steps for a whole number), other than the value it had.
            const auto [lowest, highest] = range.value();
            const bool whole = integer.match(value).hasMatch();
            for (const double part : {0.5, 0.25, 0.75}) {
                const double within = lowest + part * (highest - lowest);
                const double step = whole ? 1.0 : 1.0 / 64.0;
                const double candidate = std::clamp(std::round(within / step) * step, lowest, highest);
                if (candidate != value.toDouble()) {
                    value = QString::number(candidate, 'g', QLocale::FloatingPointShortest);
                    break;
                }
            }
        } else if (integer.match(value).hasMatch()) {
            value = QString::number(value.toInt() + 3);
        } else {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (ok) // a float value, exact in single precision, written as a double
                value = QString::number(double(float(number + 1.5)), 'g', QLocale::FloatingPointShortest);
            else
                value = value.isEmpty() ? QString("text %1").arg(counter) : value + " B";
        }
        out << key + "=" + value;
    }
    return out.join('\n').toUtf8();
}

// The ranges of the keys whose changed values in the settings file at path the reader refuses.
Ranges refusedRanges(const QString &path)
{
    static const QRegularExpression refusal(
        "settings file: (.+) = .* is outside (\\S+) to (\\S+), \\S+ used$");
    Defaults fm;
    fm.ChargementCFG(path);
    Ranges ranges;
    for (const QString &line : fm.SettingsLog)
        if (const QRegularExpressionMatch match = refusal.match(line); match.hasMatch())
            ranges.insert(match.captured(1), {match.captured(2).toDouble(), match.captured(3).toDouble()});
    return ranges;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

  private slots:
    void exitWritesTheGoldenFile();
    void everyKeyComesBack();
    void versionRuleAndBoxScale_data();
    void versionRuleAndBoxScale();
    void singleKeys_data();
    void singleKeys();
    void sizesAndScalesOutsideTheirRange_data();
    void sizesAndScalesOutsideTheirRange();
    void observerAnglesConvert();
    void singlesAreWidened();
    void absentKeysGiveReaderDefaults();
    void quittingLeavesFileUntouched();
    void keysNoSettingHasAreDropped_data();
    void keysNoSettingHasAreDropped();
    void valuesLongerThanTheirRowAreRefused_data();
    void valuesLongerThanTheirRowAreRefused();
    void startCounterWritesOnlyItsKey();
    void badInputStartsWithDefaults_data();
    void badInputStartsWithDefaults();
    void hugeFileIsRefused();
    void objectListsReadAndMapped();
    void satelliteSelectionMapsToLoadedSets();
    void longListsAreCapped();
    void firstRunLists();
    void finaliseUnescapesNamesOnly();
    void finaliseStatusLogs_data();
    void finaliseStatusLogs();
    void failedWritesKeepTheOldFile();
    void readOnlyFolderKeepsTheOldFile();
    void damagedFileKeepsReadableValues_data();
    void damagedFileKeepsReadableValues();
    void staleLocksDoNotHoldTheSave_data();
    void staleLocksDoNotHoldTheSave();
    void liveLockIsRespected();
    void interruptedSaveLeftoversAreCleaned();
    void failingSavesAreToldOnce();
};

void TestSettings::exitWritesTheGoldenFile()
{
    testsupport::TemporaryHome home;
    Defaults fm;
    fm.SetFirstRunObjectLists();
    const int status = fm.SauvegardeCFG(QString());
    QCOMPARE(status, 0);
    QVERIFY(fm.FinaliseSettingsFile(MainSettingsPath(), status));
    QVERIFY(logContains(fm, MainSettingsPath() + " file saved successfully"));
    QCOMPARE(QDir(home.dataDirectory()).entryList(QDir::Files), QStringList{"orvalon3.ini"});
    const QByteArray whole = readFile(MainSettingsPath());
    const QByteArray expected = readFile(testsupport::golden("orvalon3.ini"));
    QVERIFY2(!expected.isEmpty(), "golden file missing");
    QStringList added;
    const QByteArray written = withoutKeysAddedSince(whole, expected, added);
    if (whole != expected) // kept for review when the expected text has to change
        writeFile(QString::fromUtf8(ORVALON3_BINARY_DIR) + "/orvalon3.ini.written", whole);
    if (!added.isEmpty())
        qInfo().noquote() << "keys the golden file does not hold yet:" << added.join(", ");
    QCOMPARE(QString::fromUtf8(written), QString::fromUtf8(expected));
}

void TestSettings::everyKeyComesBack()
{
    testsupport::TemporaryHome home;
    const QString dir = home.path();
    const QByteArray golden = readFile(testsupport::golden("orvalon3.ini"));

    // Defaults: read the golden file, write it again: same text, same keys (a key added since the
    // golden file was written is written with its first value). The empty zone of a settings object
    // that no view gave the system's zone names none: it is read as the zone of the file's place
    // (Madrid, in no country).
    {
        Defaults fm;
        QCOMPARE(fm.ChargementCFG(writeSettings(dir, golden, "a.ini")), 0);
        QByteArray expected = golden;
        QVERIFY(expected.contains("\nTimezone=\n"));
        expected.replace("\nTimezone=\n", "\nTimezone=Europe/Madrid\n");
        // Every key a first start writes is one the settings have, within its length: the only line about
        // the file is the empty zone's (its place's zone is taken instead).
        QCOMPARE(fm.SettingsLog.size(), 1);
        QVERIFY2(fm.SettingsLog.first().contains("Observation Settings/Timezone"),
                 qPrintable(fm.SettingsLog.join('\n')));
        QStringList added;
        QCOMPARE(QString::fromUtf8(withoutKeysAddedSince(saveAndFinalise(fm, dir + "/b.ini"), golden, added)),
                 QString::fromUtf8(expected));
    }

    // Every value of what a first start writes changed: a key the reader skipped would come back as its
    // default.
    Defaults first;
    first.SetFirstRunObjectLists();
    // A key whose changed value lies outside the values it takes is changed to one within them.
    const QByteArray written = saveAndFinalise(first, dir + "/first.ini");
    const Ranges ranges = refusedRanges(writeSettings(dir, changeEveryValue(written), "stepped.ini"));
    const QByteArray changed = changeEveryValue(written, ranges);
    Defaults fm;
    QCOMPARE(fm.ChargementCFG(writeSettings(dir, changed, "c.ini")), 0);
    const QByteArray rewritten = saveAndFinalise(fm, dir + "/d.ini");
    QSettings before(dir + "/c.ini", QSettings::IniFormat);
    QSettings after(dir + "/d.ini", QSettings::IniFormat);
    QCOMPARE(after.allKeys(), before.allKeys());
    for (const QString &key : before.allKeys()) {
        if (key == "Animation Settings/Automatique")
            continue; // written from the automatic-time flag, never read
        QCOMPARE(key + "=" + after.value(key).toString(), key + "=" + before.value(key).toString());
    }
    QCOMPARE(QString::fromUtf8(rewritten), QString::fromUtf8(changed));
}

void TestSettings::versionRuleAndBoxScale_data()
{
    QTest::addColumn<QString>("version"); // empty: no key
    QTest::addColumn<QString>("scale");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("number");
    QTest::newRow("current version keeps the scale") << "3.0.316"
                                                     << "2.5" << 2.5 << 316;
    QTest::newRow("old version resets") << "3.0.99"
                                        << "2.5" << 1.0 << 99;
    QTest::newRow("no version key resets") << ""
                                           << "2.5" << 1.0 << 0;
    QTest::newRow("no dot: whole text") << "3"
                                        << "2.5" << 1.0 << 3;
    QTest::newRow("not a number") << "3.0.x"
                                  << "2.5" << 1.0 << 0;
    QTest::newRow("scale below range") << "3.0.316"
                                       << "0.4" << 1.0 << 316;
    QTest::newRow("scale above range") << "3.0.316"
                                       << "7" << 1.0 << 316;
    QTest::newRow("range ends stay") << "3.0.316"
                                     << "3.0" << 3.0 << 316;
}

void TestSettings::versionRuleAndBoxScale()
{
    QFETCH(QString, version);
    QFETCH(QString, scale);
    QFETCH(double, expected);
    QFETCH(int, number);
    testsupport::TemporaryHome home;
    QByteArray text = "[Divers]\nScale boxes=" + scale.toUtf8() + "\n";
    if (!version.isEmpty())
        text += "Version ini=" + version.toUtf8() + "\n";
    Defaults fm;
    QCOMPARE(fm.ChargementCFG(writeSettings(home.path(), text)), 0);
    QCOMPARE(fm.scale_box, expected);
    QCOMPARE(fm.FileVersionNumber, number);
}

void TestSettings::singleKeys_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("member");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("logged");
    // A value that is no number reads as the row's first value, as a file without the key does.
    QTest::newRow("Year abc reads the first value")
        << QByteArray("[Observation Settings]\nYear=abc\n") << "Annee" << 2023.0 << true;
    QTest::newRow("Pressure 0 stays 0")
        << QByteArray("[Observation Settings]\nPressure=0\n") << "Pression" << 0.0 << false;
    QTest::newRow("literal spaces in names")
        << QByteArray("[Observation Settings]\nElevation=12.5\n") << "AltitudeObservateur" << 12.5 << false;
    QTest::newRow("%20 in names") << QByteArray("[Observation%20Settings]\nElevation=12.5\n")
                                  << "AltitudeObservateur" << 12.5 << false;
    QTest::newRow("Moon scale 4.5 reads the first value")
        << QByteArray("[Application Settings]\nMoon scale factor=4.5\n") << "facteur_lune" << 3.0 << true;
    QTest::newRow("sky colour keeps low 8 bits")
        << QByteArray("[Application Settings]\nSky color red=300\n") << "SkyColorRed" << 44.0 << false;
    QTest::newRow("Planets Names not range checked")
        << QByteArray("[Application Settings]\nPlanets Names=7\n") << "PlanetsNames" << 7.0 << false;
    QTest::newRow("mode menu 3 is Android 2")
        << QByteArray("[Divers]\nmode menu=3\n") << "ModeMenu" << 5.0 << false;
    QTest::newRow("mode menu 9 leaves it")
        << QByteArray("[Divers]\nmode menu=9\n") << "ModeMenu" << 1.0 << false;
    QTest::newRow("language French leaves it")
        << QByteArray("[Divers]\nlanguage=French\n") << "Language" << 0.0 << false;
    QTest::newRow("language french") << QByteArray("[Divers]\nlanguage=french\n") << "Language" << 2.0
                                     << false;
    QTest::newRow("night mode 1") << QByteArray("[3D Settings]\nNight mode=1\n") << "nightModeFactor"
                                  << double(0.3f) << false;
    QTest::newRow("night mode 0.5") << QByteArray("[3D Settings]\nNight mode=0.5\n") << "nightModeFactor"
                                    << 1.0 << false;
    QTest::newRow("wireframe true") << QByteArray("[3D Settings]\nWireframe=true\n") << "primitiveMode" << 3.0
                                    << false;
    QTest::newRow("Animation X 1e3") << QByteArray("[Animation Settings]\nAnimation X=1e3\n") << "timeRate"
                                     << 1000.0 << false;
    // A settings file without the key gives 60 (a first start writes 100); 0 on file gives 50.
    QTest::newRow("FPS limit absent gives 60")
        << QByteArray("[Animation Settings]\nMethode=1\n") << "fps_limit" << 60.0 << false;
    QTest::newRow("FPS limit 0 gives 50")
        << QByteArray("[Animation Settings]\nFPS limit=0\n") << "fps_limit" << 50.0 << true;
    QTest::newRow("FPS limit garbage gives 60, as no key does")
        << QByteArray("[Animation Settings]\nFPS limit=fast\n") << "fps_limit" << 60.0 << true;
    QTest::newRow("day 31 February") << QByteArray("[Observation Settings]\nMonth=2\nDay=31\n") << "Jour"
                                     << 1.0 << true;
    // Madrid's 40.422172 degrees.
    QTest::newRow("latitude nan") << QByteArray("[Observation Settings]\nLatitude=nan\n")
                                  << "LatitudeObservateur" << 0.7054999922 << true;
    QTest::newRow("latitude abc") << QByteArray("[Observation Settings]\nLatitude=abc\n")
                                  << "LatitudeObservateur" << 0.7054999922 << true;
    QTest::newRow("flag garbage is the first value")
        << QByteArray("[Application Settings]\nLandscape=maybe\n") << "Landscape" << 1.0 << true;
    QTest::newRow("font Arial is none")
        << QByteArray("[Fonts]\nStars names font=Arial\n") << "starsFont" << 0.0 << false;
    QTest::newRow("font quartz is none")
        << QByteArray("[Fonts]\nStars names font=quartz\n") << "starsFont" << 0.0 << false;
    QTest::newRow("short colour is black")
        << QByteArray("[Fonts]\nStars names color=#12\n") << "starsColor" << double(0xFFu) << false;
    QTest::newRow("fonts size absent")
        << QByteArray("[Fonts]\nStars names size=3\n") << "fonts_size" << 16.0 << false;
    QTest::newRow("no INDI port") << QByteArray("[TELESCOPE]\nAscom=false\n") << "IndiTelescopePort" << 7624.0
                                  << false;
}

void TestSettings::singleKeys()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, member);
    QFETCH(double, expected);
    QFETCH(bool, logged);
    testsupport::TemporaryHome home;
    Defaults fm;
    QCOMPARE(fm.ChargementCFG(writeSettings(home.path(), text)), 0);
    const QHash<QString, double> values = {
        {"Annee", fm.Annee},
        {"Jour", fm.Jour},
        {"Pression", fm.Pression},
        {"AltitudeObservateur", fm.AltitudeObservateur},
        {"LatitudeObservateur", fm.LatitudeObservateur},
        {"facteur_lune", fm.facteur_lune},
        {"SkyColorRed", fm.SkyColorRed},
        {"PlanetsNames", fm.PlanetsNames},
        {"ModeMenu", fm.ModeMenu},
        {"Language", fm.Language},
        {"nightModeFactor", fm.nightModeFactor},
        {"primitiveMode", fm.primitiveMode},
        {"timeRate", fm.savedTimeRate == fm.timeRate ? fm.timeRate : -1.0},
        {"fps_limit", fm.fps_limit},
        {"Landscape", fm.Landscape},
        {"starsFont", fm.LabelStyles[LABEL_STARS_NAMES].font},
        {"starsColor", fm.LabelStyles[LABEL_STARS_NAMES].color},
        {"fonts_size", fm.fonts_size},
        {"IndiTelescopePort", fm.IndiTelescopePort},
    };
    QVERIFY(values.contains(member));
    QCOMPARE_NEAR(values.value(member), expected, 1e-10);
    QCOMPARE(!fm.SettingsLog.isEmpty(), logged);
}

// Every value that sizes, places or scales something is refused outside its range, with the value
// that is used instead in the log; the values inside pass without a word.
void TestSettings::sizesAndScalesOutsideTheirRange_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("member");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("logged"); // empty: nothing logged
    QTest::newRow("window width 0") << QByteArray("[Divers]\nMain box dimx=0\n") << "mainBoxDimX" << 800.0
                                    << "Divers/Main box dimx = 0 is outside 320 to 32767, 800 used";
    QTest::newRow("window height negative")
        << QByteArray("[Divers]\nMain box dimy=-5\n") << "mainBoxDimY" << 600.0
        << "Divers/Main box dimy = -5 is outside 240 to 32767, 600 used";
    QTest::newRow("window width 1e308")
        << QByteArray("[Divers]\nMain box dimx=1e308\n") << "mainBoxDimX" << 800.0
        << "Divers/Main box dimx = 1e308 is outside 320 to 32767, 800 used";
    QTest::newRow("window width no number")
        << QByteArray("[Divers]\nMain box dimx=wide\n") << "mainBoxDimX" << 800.0
        << "Divers/Main box dimx = \"wide\" is not a valid value, 800 used";
    QTest::newRow("window width 1920")
        << QByteArray("[Divers]\nMain box dimx=1920\n") << "mainBoxDimX" << 1920.0 << "";
    QTest::newRow("window place 1e308")
        << QByteArray("[Divers]\nMain box posx=1e308\n") << "mainBoxPosX" << 200.0
        << "Divers/Main box posx = 1e308 is outside -32767 to 32767, 200 used";
    QTest::newRow("window place -100")
        << QByteArray("[Divers]\nMain box posy=-100\n") << "mainBoxPosY" << -100.0 << "";
    QTest::newRow("home box width negative")
        << QByteArray("[Divers]\nPresentation box dimx=-40\n") << "PresentationBoxDimX" << 0.0
        << "Divers/Presentation box dimx = -40 is outside 0 to 32767, 0 used";
    QTest::newRow("information box width 1e9")
        << QByteArray("[Application Settings]\nInformation box width=1000000000\n") << "InformationBoxWidth"
        << 0.0 << "Application Settings/Information box width = 1000000000 is outside 0 to 32767, 0 used";
    QTest::newRow("camera field 1e308") << QByteArray("[Camera]\nfov=1e308\n") << "CameraFov" << double(0.8f)
                                        << "Camera/fov = 1e308 is outside 0.01 to 3.14159, 0.8 used";
    QTest::newRow("camera field 0") << QByteArray("[Camera]\nfov=0\n") << "CameraFov" << double(0.8f)
                                    << "Camera/fov = 0 is outside 0.01 to 3.14159, 0.8 used";
    QTest::newRow("zoom factor 9") << QByteArray("[Divers]\nZoom factor=9\n") << "scale_zoom" << 1.0
                                   << "Divers/Zoom factor = 9 is outside 0.5 to 2, 1 used";
    QTest::newRow("zoom factor 1.5") << QByteArray("[Divers]\nZoom factor=1.5\n") << "scale_zoom" << 1.5
                                     << "";
    QTest::newRow("rotation factor 0") << QByteArray("[Divers]\nRotations factor=0\n") << "scale_rot" << 1.0
                                       << "Divers/Rotations factor = 0 is outside 0.1 to 4, 1 used";
    QTest::newRow("distance factor -1") << QByteArray("[Divers]\nDistance factor=-1\n") << "scale_dist" << 1.0
                                        << "Divers/Distance factor = -1 is outside 0.1 to 3, 1 used";
    QTest::newRow("Sun scale 7") << QByteArray("[Application Settings]\nSun scale factor=7\n")
                                 << "facteur_soleil" << 1.0
                                 << "Application Settings/Sun scale factor = 7 is outside 0 to 5, 1 used";
    QTest::newRow("fonts size 0") << QByteArray("[Fonts]\nfonts size=0\n") << "fonts_size" << 16.0
                                  << "Fonts/fonts size = 0 is outside 10 to 20, 16 used";
    QTest::newRow("fonts size 12") << QByteArray("[Fonts]\nfonts size=12\n") << "fonts_size" << 12.0 << "";
    QTest::newRow("label size 1e308") << QByteArray("[Fonts]\nStars names size=1e308\n") << "starsSize"
                                      << 11.0 << "Fonts/Stars names size = 1e308 is outside 0 to 99, 11 used";
}

void TestSettings::sizesAndScalesOutsideTheirRange()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, member);
    QFETCH(double, expected);
    QFETCH(QString, logged);
    testsupport::TemporaryHome home;
    Defaults fm;
    QCOMPARE(fm.ChargementCFG(writeSettings(home.path(), text)), 0);
    const QHash<QString, double> values = {
        {"mainBoxDimX", fm.mainBoxDimX},
        {"mainBoxDimY", fm.mainBoxDimY},
        {"mainBoxPosX", fm.mainBoxPosX},
        {"mainBoxPosY", fm.mainBoxPosY},
        {"PresentationBoxDimX", fm.PresentationBoxDimX},
        {"InformationBoxWidth", fm.InformationBoxWidth},
        {"CameraFov", fm.CameraFov},
        {"scale_zoom", fm.scale_zoom},
        {"scale_rot", fm.scale_rot},
        {"scale_dist", fm.scale_dist},
        {"facteur_soleil", fm.facteur_soleil},
        {"fonts_size", fm.fonts_size},
        {"starsSize", fm.LabelStyles[LABEL_STARS_NAMES].size},
    };
    QVERIFY(values.contains(member));
    QCOMPARE(values.value(member), expected);
    if (logged.isEmpty()) {
        QVERIFY2(fm.SettingsLog.isEmpty(), qPrintable(fm.SettingsLog.join('\n')));
    } else {
        QVERIFY2(logContains(fm, "ERROR: settings file: " + logged), qPrintable(fm.SettingsLog.join('\n')));
    }
}

void TestSettings::observerAnglesConvert()
{
    testsupport::TemporaryHome home;
    Defaults fm;
    QCOMPARE(fm.ChargementCFG(
                 writeSettings(home.path(), "[Observation Settings]\nLatitude=48.5\nLongitude=2.25\n")),
             0);
    QCOMPARE_NEAR(fm.LatitudeObservateur, 0.8464846872, 1e-10);
    QCOMPARE_NEAR(fm.LongitudeObservateur, -0.0392699082, 1e-10);
    saveAndFinalise(fm, home.path() + "/out.ini");
    QSettings written(home.path() + "/out.ini", QSettings::IniFormat);
    QCOMPARE(written.value("Observation Settings/Latitude").toString(), QString("48.5"));
    QCOMPARE(written.value("Observation Settings/Longitude").toString(), QString("2.25"));

    // 74 degrees west is positive in memory and written back as -74.
    QCOMPARE(fm.ChargementCFG(writeSettings(home.path(), "[Observation Settings]\nLongitude=-74\n")), 0);
    QCOMPARE_NEAR(fm.LongitudeObservateur, 1.2915436465, 1e-10);
    saveAndFinalise(fm, home.path() + "/out2.ini");
    QSettings written2(home.path() + "/out2.ini", QSettings::IniFormat);
    QCOMPARE(written2.value("Observation Settings/Longitude").toString(), QString("-74"));
}

void TestSettings::singlesAreWidened()
{
    testsupport::TemporaryHome home;
    Defaults fm;
    const QString path = home.path() + "/out.ini";
    const QString text = QString::fromUtf8(saveAndFinalise(fm, path));
    QVERIFY(text.contains("\nNight sky luminosity=0.009999999776482582\n"));
    Defaults back;
    QCOMPARE(back.ChargementCFG(path), 0);
    QCOMPARE(back.skyluminosity, 0.01f);
}

void TestSettings::absentKeysGiveReaderDefaults()
{
    testsupport::TemporaryHome home;
    Defaults fm;
    fm.LatitudeObservateur = 0.1;
    fm.fps_limit = 30;
    fm.mainIsMaximized = true;
    fm.PresentationBoxDimX = 321;
    fm.LabelStyles[LABEL_PROBES_NAMES].color = 0x443322FFu;
    QCOMPARE(fm.ChargementCFG(writeSettings(home.path(), "[Other]\nx=1\n")), 0);
    QCOMPARE_NEAR(fm.LatitudeObservateur, 0.7054999922, 1e-10);
    // Madrid, 3.679025 degrees west: west positive in memory.
    QCOMPARE_NEAR(fm.LongitudeObservateur, 0.0642110995, 1e-10);
    QCOMPARE(fm.fps_limit, 60);
    QCOMPARE(fm.ModeleDeltaT, QString("Espenak & Meeus"));
    QVERIFY(fm.UseGps);
    QVERIFY(fm.FirstPositionFix);
    // "current" keys and fonts keep the member as it was.
    QVERIFY(fm.mainIsMaximized);
    QCOMPARE(fm.PresentationBoxDimX, 321);
    QCOMPARE(fm.LabelStyles[LABEL_PROBES_NAMES].color, 0x443322FFu);
    // The key of the group no setting has is dropped, and said so.
    QCOMPARE(fm.SettingsLog, QStringList{"ERROR: settings file " + home.path() +
                                         "/orvalon3.ini: keys that no setting has, dropped: 1"});
}

void TestSettings::quittingLeavesFileUntouched()
{
    testsupport::TemporaryHome home;
    Defaults fm;
    const QString path = home.path() + "/q.ini";
    const QByteArray before = saveAndFinalise(fm, path);
    // An hour in the past: a rewrite, however quick, would move the time.
    const QDateTime modified = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    fm.QuittingApplication = true;
    fm.Annee = 1999;
    QCOMPARE(fm.SauvegardeCFG(path), 0);
    QCOMPARE(readFile(path), before);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
}

// Keys no setting has, as a hand, another program or an older version may leave them (a group of its
// own, a key in a group of the table, an entry of an object list past its index table, 100 000 lines of
// junk): the reading says how many in one log line and keeps none of them, and the next write, the
// whole one as the start counter's, leaves them out. The keys the start reads that only a user writes
// ("WebView active", "WebView plugin") stay as they were.
void TestSettings::keysNoSettingHasAreDropped_data()
{
    QTest::addColumn<bool>("counterOnly"); // the write is the start counter's
    QTest::newRow("whole write") << false;
    QTest::newRow("start counter") << true;
}

void TestSettings::keysNoSettingHasAreDropped()
{
    QFETCH(bool, counterOnly);
    testsupport::TemporaryHome home;
    // A zone of its own: a settings object that no view gave the system's zone would write an empty one.
    QByteArray text = "[My Own Group]\nSome key=some value\n[Observation Settings]\nTimezone=Europe/Paris\n"
                      "[Divers]\nWebView active=false\nWebView plugin=native\nHand key=a%20b\n"
                      "[Comets]\nNumber of comets=1\nComets nb 0=1P/Halley\nComets nb 20000=2P/Encke\n"
                      "[Junk]\n";
    for (int n = 0; n < 100000; ++n)
        text += "key" + QByteArray::number(n) + "=value " + QByteArray::number(n) + "\n";
    const QString path = writeSettings(home.path(), text);
    Defaults fm;
    QCOMPARE(fm.ChargementCFG(path), 0);
    QCOMPARE(fm.SettingsLog,
             QStringList{"ERROR: settings file " + path + ": keys that no setting has, dropped: 100003"});
    QCOMPARE(fm.ListeCometes, std::vector<QString>{"1P/Halley"});
    if (counterOnly) {
        ++fm.StartCount;
        fm.FinaliseSettingsFile(path, fm.SauvegardeCompteurDemarrages(path));
    } else {
        saveAndFinalise(fm, path);
    }
    QVERIFY2(QFileInfo(path).size() < 64 * 1024, qPrintable(QString::number(QFileInfo(path).size())));
    const QSettings back(path, QSettings::IniFormat);
    for (const QString &key : back.allKeys())
        QVERIFY2(!key.startsWith("Junk/") && !key.startsWith("My Own Group/") && key != "Divers/Hand key" &&
                     key != "Comets/Comets nb 20000",
                 qPrintable(key));
    QCOMPARE(back.value("Divers/WebView active").toString(), QString("false"));
    QCOMPARE(back.value("Divers/WebView plugin").toString(), QString("native"));
    QCOMPARE(back.value("Comets/Comets nb 0").toString(), QString("1P/Halley"));
    if (counterOnly)
        QCOMPARE(back.allKeys().size(), 6); // the zone, the two web view keys, the comet list and "starts"
    // Read again, the file holds nothing to drop.
    Defaults again;
    QCOMPARE(again.ChargementCFG(path), 0);
    QVERIFY2(again.SettingsLog.isEmpty(), qPrintable(again.SettingsLog.join('\n')));
}

// A value longer than its row allows is refused as a bad value (its setting takes its first value or
// keeps what it had), with a log line, and is not written back: the file a write leaves is as small as
// a first start's.
void TestSettings::valuesLongerThanTheirRowAreRefused_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<qsizetype>("length"); // characters of the value
    QTest::addColumn<QString>("member");   // what the setting holds after the reading
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("logged");
    const qsizetype mb15 = 15 * 1000 * 1000;
    QTest::newRow("a latitude of 15 MB")
        << QByteArray("Observation Settings") << QByteArray("Latitude") << mb15 << "latitude"
        << QVariant(40.422172) << "Observation Settings/Latitude holds 15000000 characters, more than 64";
    QTest::newRow("a survey server of 100 KB")
        << QByteArray("DSS Settings") << QByteArray("Server") << qsizetype(100000) << "dssServer"
        << QVariant(QString()) << "DSS Settings/Server holds 100000 characters, more than 256";
    QTest::newRow("a landscape path past the longest path")
        << QByteArray("Application Settings") << QByteArray("Landscape path") << qsizetype(4097)
        << "landscapePath" << QVariant(QString()) << "Landscape path holds 4097 characters, more than 4096";
    QTest::newRow("a landscape path of the longest path")
        << QByteArray("Application Settings") << QByteArray("Landscape path") << qsizetype(4096)
        << "landscapePath" << QVariant(QString(4096, 'x')) << "";
    QTest::newRow("a label font of 100 KB")
        << QByteArray("Fonts") << QByteArray("Stars names font") << qsizetype(100000) << "starsFont"
        << QVariant(Defaults().LabelStyles[LABEL_STARS_NAMES].font)
        << "Fonts/Stars names font holds 100000 characters, more than 256";
    QTest::newRow("a comet of the list of 100 KB")
        << QByteArray("Comets") << QByteArray("Number of comets=1\nComets nb 0") << qsizetype(100000)
        << "comets" << QVariant(QStringList())
        << "group Comets holds 1 names longer than 56 characters, refused";
    QTest::newRow("the web view's plug-in of 100 KB")
        << QByteArray("Divers") << QByteArray("WebView plugin") << qsizetype(100000) << "" << QVariant()
        << "Divers/WebView plugin holds 100000 characters, more than 64";
}

void TestSettings::valuesLongerThanTheirRowAreRefused()
{
    QFETCH(QByteArray, group);
    QFETCH(QByteArray, key);
    QFETCH(qsizetype, length);
    QFETCH(QString, member);
    QFETCH(QVariant, expected);
    QFETCH(QString, logged);
    testsupport::TemporaryHome home;
    const QString path =
        writeSettings(home.path(), "[" + group + "]\n" + key + "=" + QByteArray(length, 'x') + "\n");
    Defaults fm;
    QCOMPARE(fm.ChargementCFG(path), 0);
    if (logged.isEmpty())
        QVERIFY2(fm.SettingsLog.isEmpty(), qPrintable(fm.SettingsLog.join('\n')));
    else
        QVERIFY2(logContains(fm, logged), qPrintable(fm.SettingsLog.join('\n')));
    QStringList comets;
    for (const QString &name : fm.ListeCometes)
        comets << name;
    const QHash<QString, QVariant> values = {
        {"latitude", fm.LatitudeObservateur * 180.0 / 3.14159265358979323846},
        {"dssServer", fm.DssServer},
        {"landscapePath", fm.LandscapePath},
        {"starsFont", fm.LabelStyles[LABEL_STARS_NAMES].font},
        {"comets", comets},
    };
    if (!member.isEmpty()) {
        QVERIFY(values.contains(member));
        if (expected.typeId() == QMetaType::Double)
            QCOMPARE_NEAR(values.value(member).toDouble(), expected.toDouble(), 1e-9);
        else
            QCOMPARE(values.value(member), expected);
    }
    const QByteArray written = saveAndFinalise(fm, path);
    QVERIFY2(written.size() < 64 * 1024 || logged.isEmpty(), qPrintable(QString::number(written.size())));
    for (const QByteArray &line : written.split('\n'))
        QVERIFY2(line.size() < 4200, qPrintable(QString::fromUtf8(line.left(60))));
}

void TestSettings::startCounterWritesOnlyItsKey()
{
    testsupport::TemporaryHome home;
    const QString path = writeSettings(home.path(), "[Application Settings]\nstarts=4\nLandscape=false\n");
    Defaults fm;
    QCOMPARE(fm.ChargementCFG(path), 0);
    QCOMPARE(fm.StartCount, 4);
    fm.StartCount += 1;
    fm.Landscape = true;
    const int status = fm.SauvegardeCompteurDemarrages(path);
    fm.FinaliseSettingsFile(path, status);
    QCOMPARE(QString::fromUtf8(readFile(path)),
             QString("[Application Settings]\nLandscape=false\nstarts=5\n"));
}

void TestSettings::badInputStartsWithDefaults_data()
{
    QTest::addColumn<QByteArray>("text");
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919 + 13) & 0xFF));
    QTest::newRow("binary garbage") << binary;
    QTest::newRow("broken lines") << QByteArray("[Observation Settings\nLatitude\n=5\n[]\n[Fonts]\n"
                                                "Stars names size=@Variant(\\0\\0\\0\\x7f)\n"
                                                "Stars names color=@ByteArray(zz)\n%%%=\n");
    QTest::newRow("wrong types") << QByteArray(
        "[Observation Settings]\nLatitude=north\nYear=1e999\nGPS=perhaps\n"
        "[Animation Settings]\nFPS limit=-5\nAnimation X=fast\n"
        "[Divers]\nScale boxes=inf\nmode menu=x\n"
        "[Comets]\nNumber of comets=2147483647\nComets nb 0=A, B\n");
}

void TestSettings::badInputStartsWithDefaults()
{
    QFETCH(QByteArray, text);
    testsupport::TemporaryHome home;
    Defaults fm;
    const QString path = writeSettings(home.path(), text);
    const int status = fm.ChargementCFG(path);
    QVERIFY(status == 0 || status == 2);
    QVERIFY(!fm.SettingsLog.isEmpty() || status == 0);
    QVERIFY(fm.fps_limit > 0);
    QVERIFY(fm.scale_box >= 0.5 && fm.scale_box <= 3.0);
    QVERIFY(std::isfinite(fm.LatitudeObservateur) && std::isfinite(fm.Annee));
    QVERIFY(fm.ListeCometes.size() <= FileManager::TailleIndexListes);
    // The next write still produces a complete, readable file.
    QCOMPARE(fm.SauvegardeCFG(path) == 1, false);
    QSettings back(path, QSettings::IniFormat);
    QVERIFY(back.contains("Fonts/Status bar color"));
}

void TestSettings::hugeFileIsRefused()
{
    testsupport::TemporaryHome home;
    const QString path = home.path() + "/huge.ini";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray line = "[Observation Settings]\nYear=1900\n";
        QVERIFY(f.write(line) > 0);
        const QByteArray filler(1 << 20, 'x');
        for (int i = 0; i < 17; ++i)
            QVERIFY(f.write("; " + filler + "\n") > 0);
    }
    Defaults fm;
    QCOMPARE(fm.ChargementCFG(path), 2);
    QCOMPARE(fm.Annee, 2023.0);
    QVERIFY(logContains(fm, "refused"));
    // The write that follows starts a fresh file and keeps the big one aside.
    QCOMPARE(fm.SauvegardeCFG(path), 0);
    QVERIFY(QFileInfo(path).size() < 100000);
    QVERIFY(QFileInfo::exists(path + ".refused"));
}

void TestSettings::objectListsReadAndMapped()
{
    testsupport::TemporaryHome home;
    Defaults fm;
    for (const char *name : {"C/2020 F3 (NEOWISE)", "1P/Halley", "2P/Encke", "1p/halley"}) {
        DefComets record;
        record.name = name;
        fm.Cometes.push_back(record);
    }
    const QString path = writeSettings(
        home.path(), "[Comets]\nNumber of comets=6\nComets nb 0=1P/Halley\nComets nb 2=2P/Encke\n"
                     "Comets nb 3=1P/Halley\nComets nb 4=1p/HALLEY\nComets nb 5=\n"
                     "Comets nb 6=beyond the count\nComets nb 05=not canonical\n"
                     "Comets nb 1x=odd\n"
                     "[Asteroids]\nNumber of asteroids=-5\nAsteroids nb 0=(1) Ceres\n"
                     "[Satellites]\nNumber of objects=1\nObject nb 0=Unknown\n");
    QCOMPARE(fm.ChargementCFG(path), 0);
    QCOMPARE(fm.ListeCometes, (std::vector<QString>{"1P/Halley", "2P/Encke", "1p/HALLEY"}));
    QCOMPARE(fm.IndexListeCometes[0], std::int64_t(1));
    QCOMPARE(fm.IndexListeCometes[1], std::int64_t(2));
    QCOMPARE(fm.IndexListeCometes[2], std::int64_t(1)); // case differs: same record
    QCOMPARE(fm.IndexListeCometes[3], std::int64_t(-1));
    QVERIFY(fm.ListeAsteroides.empty());
    QCOMPARE(fm.ListeSatellites, std::vector<QString>{"Unknown"});
    QCOMPARE(fm.IndexListeSatellites[0], std::int64_t(-1));
    const QString text = QString::fromUtf8(saveAndFinalise(fm, home.path() + "/out.ini"));
    QVERIFY(text.contains("[Satellites]\nNumber of objects=1\nObject nb 0=Unknown\n"));
    QVERIFY(text.contains("Comets nb 2=1p/HALLEY\n"));
}

// The satellite element files are loaded before the settings file is read: a
// chosen name then points at its record in the loaded (name-sorted) list.
void TestSettings::satelliteSelectionMapsToLoadedSets()
{
    testsupport::TemporaryHome home;
    const QByteArray line1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n";
    const QByteArray line2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";
    QByteArray tle;
    for (const QByteArray name : {"NOAA 15", "ISS (ZARYA)", "HST", "CSS (TIANHE)"})
        tle += name + "\n" + line1 + line2;
    writeFile(home.path() + "/visual.txt", tle);
    Defaults fm;
    QVERIFY(fm.LoadSatellites(home.path() + "/visual.txt"));
    // Sorted by name, two names replaced: CSS (TIANHE), HUBBLE, ISS, NOAA 15.
    QCOMPARE(fm.Satellites.size(), std::size_t(4));

    const QString path =
        writeSettings(home.path(), "[Satellites]\nNumber of objects=4\nObject nb 0=ISS\nObject nb 1=Hubble\n"
                                   "Object nb 2=Unknown\nObject nb 3=NOAA 15\n");
    QCOMPARE(fm.ChargementCFG(path), 0);
    QCOMPARE(fm.ListeSatellites, (std::vector<QString>{"ISS", "Hubble", "Unknown", "NOAA 15"}));
    const std::int64_t expected[] = {2, 1, -1, 3};
    for (std::size_t i = 0; i < 4; ++i) {
        QCOMPARE(fm.IndexListeSatellites[i], expected[i]);
        if (expected[i] >= 0)
            QCOMPARE(fm.Satellites[std::size_t(expected[i])].name.toCaseFolded(),
                     fm.ListeSatellites[i].toCaseFolded());
    }
    QCOMPARE(fm.IndexListeSatellites[4], std::int64_t(-1));

    // The first-run selection maps the same way.
    fm.SetFirstRunObjectLists();
    QCOMPARE(fm.IndexListeSatellites[0], std::int64_t(2)); // ISS
    QCOMPARE(fm.IndexListeSatellites[1], std::int64_t(1)); // HUBBLE
}

void TestSettings::longListsAreCapped()
{
    testsupport::TemporaryHome home;
    const int total = 10003;
    QByteArray text = "[Asteroids]\nNumber of asteroids=" + QByteArray::number(total) + "\n";
    Defaults fm;
    for (int i = 0; i < total; ++i) {
        text += "Asteroids nb " + QByteArray::number(i) + "=A" + QByteArray::number(i) + "\n";
        DefAsteroids record;
        record.name = QString("a%1").arg(total - 1 - i); // records in reverse order, lower case
        fm.Asteroides.push_back(record);
    }
    QCOMPARE(fm.ChargementCFG(writeSettings(home.path(), text)), 0);
    QCOMPARE(fm.ListeAsteroides.size(), FileManager::TailleIndexListes);
    QCOMPARE(fm.ListeAsteroides.back(), QString("A9999"));
    QVERIFY(logContains(fm, "3 dropped"));
    QCOMPARE(fm.IndexListeAsteroides[0], std::int64_t(total - 1));
    // The last entry of the table is mapped too.
    QCOMPARE(fm.IndexListeAsteroides[9999], std::int64_t(total - 1 - 9999));
}

void TestSettings::firstRunLists()
{
    Defaults fm;
    DefAsteroids juno;
    juno.name = "(3) JUNO";
    fm.Asteroides.push_back(juno);
    fm.SetFirstRunObjectLists();
    QCOMPARE(fm.ListeAsteroides, (std::vector<QString>{"(1) Ceres", "(2) Pallas", "(3) Juno"}));
    QCOMPARE(fm.ListeCometes, std::vector<QString>{"C/2022 E3 (ZTF)"});
    QCOMPARE(fm.ListeSatellites, (std::vector<QString>{"ISS", "HUBBLE"}));
    QCOMPARE(fm.IndexListeAsteroides[2], std::int64_t(0));
    QCOMPARE(fm.IndexListeAsteroides[0], std::int64_t(-1));
}

void TestSettings::finaliseUnescapesNamesOnly()
{
    testsupport::TemporaryHome home;
    const QString path = writeSettings(home.path(), "[Observation%20Settings]\nCountry=a%20b\n"
                                                    "Use%20weather%20server=false\n; a%20comment\n"
                                                    "[Internet]\nProxy%20name=http://x/%20y=z%20\n");
    Defaults fm;
    QVERIFY(fm.FinaliseSettingsFile(path, 0));
    QCOMPARE(QString::fromUtf8(readFile(path)),
             QString("[Observation Settings]\nCountry=a%20b\nUse weather server=false\n; a%20comment\n"
                     "[Internet]\nProxy name=http://x/%20y=z%20\n"));
    // A value with "%20" survives a whole read and write.
    QCOMPARE(fm.ChargementCFG(path), 0);
    QCOMPARE(fm.ProxyName, QString("http://x/%20y=z%20"));
    saveAndFinalise(fm, path);
    QSettings back(path, QSettings::IniFormat);
    QCOMPARE(back.value("Internet/Proxy name").toString(), QString("http://x/%20y=z%20"));
    QCOMPARE(back.value("Observation Settings/Country").toString(), QString("a%20b"));
}

void TestSettings::finaliseStatusLogs_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("expected"); // empty: nothing logged
    QTest::newRow("access error") << 1 << true << "Failed to save parameters file : AccessError";
    QTest::newRow("format error") << 2 << true << "Failed to save parameters file : FormatError";
    QTest::newRow("other status") << 3 << true << "";
    QTest::newRow("no file") << 0 << false << "%1 : no parameter to save, file not written";
    QTest::newRow("saved") << 0 << true << "%1 file saved successfully";
}

void TestSettings::finaliseStatusLogs()
{
    QFETCH(int, status);
    QFETCH(bool, fileExists);
    QFETCH(QString, expected);
    testsupport::TemporaryHome home;
    const QString path = home.path() + "/s.ini";
    if (fileExists)
        writeFile(path, "[A%20B]\nx=1\n");
    Defaults fm;
    fm.FinaliseSettingsFile(path, status);
    if (expected.isEmpty())
        QVERIFY(fm.SettingsLog.isEmpty());
    else
        QCOMPARE(fm.SettingsLog, QStringList{expected.contains("%1") ? expected.arg(path) : expected});
}

void TestSettings::failedWritesKeepTheOldFile()
{
    // A file size limit makes every write past it fail, as a full disk would.
    testsupport::TemporaryHome home;
    const QString path = home.path() + "/keep.ini";
    Defaults fm;
    const QByteArray before = saveAndFinalise(fm, path) + "[Pad%20Group]\n" + QByteArray(4000, 'p') + "=1\n";
    writeFile(path, before);

    struct rlimit saved {
    };
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 2000;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    fm.Annee = 1999;
    const int status = fm.SauvegardeCFG(path);
    const bool rewritten = fm.FinaliseSettingsFile(path, 0);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(status, 1);
    QVERIFY(!rewritten);
    QCOMPARE(readFile(path), before);
    QVERIFY(logContains(fm, "could not be rewritten"));
    const QStringList left = QDir(home.path()).entryList(QDir::Files);
    QCOMPARE(left, QStringList{"keep.ini"});
}

void TestSettings::readOnlyFolderKeepsTheOldFile()
{
    if (geteuid() == 0)
        QSKIP("folder permissions do not bind the super-user");
    testsupport::TemporaryHome home;
    const QString dir = home.path() + "/ro";
    QDir().mkpath(dir);
    const QString path = dir + "/orvalon3.ini";
    Defaults fm;
    const QByteArray before = saveAndFinalise(fm, path);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    fm.Annee = 1999;
    const int status = fm.SauvegardeCFG(path);
    const bool rewritten = fm.FinaliseSettingsFile(path, 0);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(status, 1);
    QVERIFY(!rewritten);
    QCOMPARE(readFile(path), before);
}

// The golden file with every value changed, so that a value lost to a damaged line shows.
QByteArray everyValueChanged()
{
    return changeEveryValue(readFile(testsupport::golden("orvalon3.ini")));
}

// Bytes of a fixed pseudo-random sequence.
QByteArray randomBytes(int count, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(count, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(random() & 0xFF);
    return bytes;
}

void TestSettings::damagedFileKeepsReadableValues_data()
{
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<QByteArray>("readable"); // what the damaged file still holds that can be read
    const QByteArray base = everyValueChanged();
    const auto insertAfter = [&base](const QByteArray &line, const QByteArray &inserted) {
        QByteArray text = base;
        const qsizetype at = text.indexOf(line);
        if (at < 0)
            qFatal("no line %s in the test file", line.constData());
        return text.insert(at + line.size(), inserted);
    };
    const QByteArray latitude = "\nLatitude=48.5\n";

    QTest::newRow("a line without \"=\" in a group")
        << insertAfter(latitude, "a line without equals\n") << base;
    // Cut three characters into the first key line past the middle: the last line is then a piece of
    // a key without its value, wherever the middle falls among the keys a first start writes.
    qsizetype half = base.indexOf('\n', base.size() / 2) + 1;
    while (base.at(half) == '[')
        half = base.indexOf('\n', half) + 1;
    const QByteArray cut = base.left(half + 3);
    QTest::newRow("cut in half") << cut << cut.left(cut.lastIndexOf('\n') + 1);
    for (unsigned seed : {7u, 8u, 9u})
        QTest::addRow("64 KB of random bytes, seed %u", seed) << randomBytes(65536, seed) << QByteArray();
    QByteArray noise = randomBytes(300, 11u);
    noise.replace('[', 'x');
    QTest::newRow("random bytes inside a group") << insertAfter(latitude, noise + "\n") << base;
    QTest::newRow("bytes that are not text in a value")
        << insertAfter(latitude, QByteArray("Country=Fran\xE7\x00e\n", 15)) << base;
    QByteArray header = base;
    header.replace("[Observation Settings]\n", "[Observation Settings\n");
    QByteArray withoutGroup = base;
    const qsizetype from = withoutGroup.indexOf("[Observation Settings]");
    withoutGroup.remove(from, withoutGroup.indexOf("\n[", from) + 1 - from);
    QTest::newRow("a damaged group header") << header << withoutGroup;
}

void TestSettings::damagedFileKeepsReadableValues()
{
    QFETCH(QByteArray, damaged);
    QFETCH(QByteArray, readable);
    testsupport::TemporaryHome home;
    const QString dir = home.path();

    // What a sound file holding only the readable lines reads and writes.
    Defaults reference;
    QCOMPARE(reference.ChargementCFG(writeSettings(dir, readable, "reference.ini")), 0);
    saveAndFinalise(reference, dir + "/reference.ini");

    Defaults fm;
    const QString path = writeSettings(dir, damaged);
    const int status = fm.ChargementCFG(path);
    // Values were read (the start-up keeps them); only a file with nothing readable is a first run.
    QCOMPARE(status, readable.isEmpty() ? 2 : 0);
    QVERIFY(logContains(fm, "ERROR: settings file " + path + " is damaged"));

    // The next save succeeds, keeps the damaged file aside and writes every readable value.
    fm.SettingsLog.clear();
    const int saved = fm.SauvegardeCFG(path);
    QCOMPARE(saved, 0);
    QVERIFY(fm.FinaliseSettingsFile(path, saved));
    QCOMPARE(readFile(path + ".refused"), damaged);
    QVERIFY(logContains(fm, "kept as " + path + ".refused"));
    QSettings expected(dir + "/reference.ini", QSettings::IniFormat);
    QSettings written(path, QSettings::IniFormat);
    QCOMPARE(written.allKeys(), expected.allKeys());
    for (const QString &key : expected.allKeys())
        QCOMPARE(key + "=" + written.value(key).toString(), key + "=" + expected.value(key).toString());

    // The file is sound again: the following save keeps nothing aside.
    QFile::remove(path + ".refused");
    fm.SettingsLog.clear();
    QCOMPARE(fm.SauvegardeCompteurDemarrages(path), 0);
    QVERIFY(!QFileInfo::exists(path + ".refused"));
    QVERIFY(!logContains(fm, "ERROR"));
}

void TestSettings::staleLocksDoNotHoldTheSave_data()
{
    QTest::addColumn<QByteArray>("lock"); // "%pid": the id of a process that has ended
    QTest::newRow("empty lock") << QByteArray();
    QTest::newRow("unreadable lock") << QByteArray("garbage\n");
    QTest::newRow("owner gone") << QByteArray("%pid\ntrue\n%host\n");
}

void TestSettings::staleLocksDoNotHoldTheSave()
{
    QFETCH(QByteArray, lock);
    testsupport::TemporaryHome home;
    const QString path = home.path() + "/orvalon3.ini";
    Defaults fm;
    saveAndFinalise(fm, path);
    if (lock.contains("%pid")) {
        QProcess ended;
        ended.start("true", {});
        QVERIFY(ended.waitForFinished(10000));
        lock.replace("%pid", QByteArray::number(ended.processId() > 0 ? ended.processId() : 999999));
        lock.replace("%host", QSysInfo::machineHostName().toUtf8());
    }
    // What a kill during a save leaves: QSettings' lock of the staging file.
    writeFile(path + ".saving.lock", lock);
    QElapsedTimer clock;
    clock.start();
    fm.StartCount = 9;
    QCOMPARE(fm.SauvegardeCompteurDemarrages(path), 0);
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("Application Settings/starts").toInt(), 9);
    QVERIFY(!QFileInfo::exists(path + ".saving.lock"));
}

void TestSettings::liveLockIsRespected()
{
    testsupport::TemporaryHome home;
    const QString path = home.path() + "/orvalon3.ini";
    Defaults fm;
    saveAndFinalise(fm, path);
    // A running program holds the lock while it saves.
    QLockFile held(path + ".saving.lock");
    QVERIFY(held.tryLock(0));
    writeFile(path + ".saving", "[Being]\nwritten=1\n");
    fm.CleanUpInterruptedSave(path);
    QVERIFY(QFileInfo::exists(path + ".saving.lock"));
    QVERIFY(QFileInfo::exists(path + ".saving"));

    // A save waits for the lock to be released, then goes through.
    std::thread release([&held] {
        QThread::msleep(600);
        held.unlock();
    });
    QElapsedTimer clock;
    clock.start();
    fm.StartCount = 12;
    const int status = fm.SauvegardeCompteurDemarrages(path);
    const qint64 waited = clock.elapsed();
    release.join();
    QCOMPARE(status, 0);
    QVERIFY2(waited >= 500, qPrintable(QString::number(waited)));
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("Application Settings/starts").toInt(), 12);
}

void TestSettings::interruptedSaveLeftoversAreCleaned()
{
    testsupport::TemporaryHome home;
    const QString path = home.path() + "/orvalon3.ini";
    Defaults fm;
    const QByteArray before = saveAndFinalise(fm, path);
    writeFile(path + ".saving.lock", QByteArray());
    writeFile(path + ".saving", "[Half]\nwrit");
    writeFile(path + ".check.Ab12Cd", "[Half]\nwritten=1\n");
    writeFile(home.path() + "/other.ini.check.Ab12Cd", "kept");
    fm.CleanUpInterruptedSave(path);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files),
             (QStringList{"orvalon3.ini", "other.ini.check.Ab12Cd"}));
    QCOMPARE(readFile(path), before);
    QVERIFY(logContains(fm, "leftovers of an interrupted save removed"));
    // Nothing left: nothing logged.
    fm.SettingsLog.clear();
    fm.CleanUpInterruptedSave(path);
    QVERIFY(fm.SettingsLog.isEmpty());
}

void TestSettings::failingSavesAreToldOnce()
{
    testsupport::TemporaryHome home;
    // A data folder that cannot be written (a file stands where the folder should be, which binds
    // the super-user too).
    const QString folder = home.path() + "/Orvalon3";
    writeFile(folder, "not a folder");
    const QString path = folder + "/orvalon3.ini";
    Defaults fm;
    QStringList alerts;
    for (int save = 0; save < 3; ++save) {
        fm.FinaliseSettingsFile(path, fm.SauvegardeCFG(path));
        if (!fm.SettingsSaveAlert.isEmpty())
            alerts << fm.SettingsSaveAlert;
        fm.SettingsSaveAlert.clear();
    }
    QCOMPARE(alerts,
             QStringList{"ERROR: the settings cannot be saved: the folder " + folder + " cannot be written"});

    // Saves work again, then fail again: told again.
    QFile::remove(folder);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(fm.FinaliseSettingsFile(path, fm.SauvegardeCFG(path)));
    QVERIFY(fm.SettingsSaveAlert.isEmpty());
    QVERIFY(QDir(folder).removeRecursively());
    writeFile(folder, "not a folder");
    fm.FinaliseSettingsFile(path, fm.SauvegardeCFG(path));
    QVERIFY(!fm.SettingsSaveAlert.isEmpty());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
