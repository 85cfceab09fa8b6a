// The main view's share of the start-up: data directory, crash capture and
// session record, log with its banner, splash, screen manager and settings
// file; and what its destructor leaves behind.
#include "E2EHome.h"
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashCapture.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "app/Units.h"
#include "screens/ClassMenusQML.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QSettings>
#include <QtTest>

namespace
{

int g_boxCount = 0;
int countBox(int, const QString &, const QString &text)
{
    // Without network and without a cache copy of the online parameters a first start says so.
    if (text == QLatin1String("The program cannot access the internet. Check your connection."))
        return 0;
    ++g_boxCount;
    return 0;
}

QStringList fileLines(const QString &path)
{
    return QString::fromUtf8(testsupport::readFile(path)).split('\n', Qt::SkipEmptyParts);
}

// The settings file a first start writes: every setting of the table at its first value.
bool writeFirstStartFile(const QString &path)
{
    FileManager table;
    table.InitSettingsDefaults();
    table.SetDefaultFontsColors();
    table.SetFirstRunObjectLists();
    return table.SauvegardeCFG(path) == 0;
}

// Values other than the first start's, one for each key of the first start's file that can hold one:
// for each key, the first candidate that the reader takes and the writer writes back changed.
QMap<QString, QString> changedValues(const QString &folder, const QString &firstPath)
{
    const QSettings first(firstPath, QSettings::IniFormat);
    QMap<QString, QString> changed;
    for (const QString &key : first.allKeys()) {
        const QString value = first.value(key).toString();
        QStringList candidates;
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (value == QLatin1String("true") || value == QLatin1String("false"))
            candidates << (value == QLatin1String("true") ? "false" : "true");
        else if (isNumber)
            for (const double other : {number + 1.0, number - 1.0, number * 0.5, number + 0.25})
                candidates << QString::number(other, 'g', 12);
        else
            candidates << value + QStringLiteral(" changed") << QStringLiteral("Other");
        for (const QString &candidate : std::as_const(candidates)) {
            const QString in = folder + "/candidate.ini", out = folder + "/candidate-read.ini";
            QFile::remove(in);
            QFile::remove(out);
            QFile::copy(firstPath, in);
            QSettings(in, QSettings::IniFormat).setValue(key, candidate);
            FileManager reader;
            reader.InitSettingsDefaults();
            if (reader.ChargementCFG(in) != 0 || reader.SauvegardeCFG(out) != 0)
                continue;
            if (QSettings(out, QSettings::IniFormat).value(key).toString() != value) {
                changed.insert(key, candidate);
                break;
            }
        }
    }
    return changed;
}

} // namespace

class ViewStartupTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly(countBox);
        // The web servers of the online parameters at a loopback address nobody listens on.
        onlineparams::SetWebServers(QStringLiteral("http://127.0.0.1:9"),
                                    QStringLiteral("http://127.0.0.1:9"));
    }
    void cleanupTestCase() { viewhome::restoreQuestions(); }

    void freshHomeThenUncleanRestart()
    {
        testsupport::TemporaryHome home;
        const QString data = home.dataDirectory();
        QVERIFY(!QDir(data).exists());
        {
            QOrvalon3View view{QString(), QString()};
            QCOMPARE(view.RepertoireDonnees, data);
            QCOMPARE(view.MainSettingsFile, data + "/orvalon3.ini");
            QVERIFY(QDir(data).exists());
            QVERIFY(ProgramLogFile() && ProgramLogFile()->isOpen());
            QCOMPARE(ProgramLogFile()->fileName(), data + "/orvalon3.log");
            QVERIFY(MenusQML);
            QVERIFY(TraceEchoWindows().screenManagerExists);
            QVERIFY(view.splashShown && view.splash);
            QVERIFY(view.SessionTimer && view.SessionTimer->isActive());
            QCOMPARE(view.SessionTimer->interval(), 15000);
            QVERIFY(view.PendingCrashReportPath.isEmpty());
            if (!IsDebugBuild())
                QVERIFY(QFile::exists(data + "/crash/session.flag"));

            const QStringList log = fileLines(data + "/orvalon3.log");
            const int version = log.indexOf("Version: 3.0.316   build number: 5350");
            QVERIFY2(version >= 2, qPrintable(log.join('\n')));
            QCOMPARE(log[version + 1], QStringLiteral("Build date: 2026-11-26"));
            QCOMPARE(log[version + 2], QString(24, '*'));
            QCOMPARE(log[version + 4], QStringLiteral("Main class constructor"));
            QVERIFY(log.contains("Create splash!"));
            QVERIFY(log.contains("Init fonts and colors"));
            QVERIFY(log.indexOf("Create splash!") < log.indexOf("Init fonts and colors"));
            // First run: defaults written at once, with the first object lists.
            QVERIFY(log.contains("Scale boxes: 1"));
            QCOMPARE(view.ListeAsteroides.size(), std::size_t(3));
            QCOMPARE(view.ListeSatellites.size(), std::size_t(2));
            QCOMPARE(view.StartCount, 1);
            QVERIFY(view.Language != 0);
            view.CloseSplash();
        }
        QCOMPARE(QSettings(data + "/orvalon3.ini", QSettings::IniFormat)
                     .value("Application Settings/starts")
                     .toInt(),
                 1);
        QVERIFY(!ProgramLogFile());
        QVERIFY(!MenusQML);
        QVERIFY(fileLines(data + "/orvalon3.log").contains("QOrvalon3View Class destruction"));
        QCOMPARE(g_boxCount, 0);

        if (IsDebugBuild())
            return;
        // The first view never marked a clean exit: the next start keeps its
        // log as the previous log and prepares a crash report.
        QVERIFY(IsPreviousSessionUnclean());
        {
            QOrvalon3View view{QString(), QString()};
            QVERIFY(!view.PendingCrashReportPath.isEmpty());
            QVERIFY(QFile::exists(view.PendingCrashReportPath));
            QVERIFY(fileLines(data + "/orvalon3.previous.log").contains("Main class constructor"));
            const QStringList log = fileLines(data + "/orvalon3.log");
            QCOMPARE(log.count("Main class constructor"), 1);
            QVERIFY(log.contains(
                QStringLiteral("File %1 is loaded successfully...").arg(data + "/orvalon3.ini")));
            QVERIFY(!log.contains("Scale boxes: 1"));
            QCOMPARE(view.StartCount, 2);
            QVERIFY(log.contains(QStringLiteral("PLANTAGE: session precedente interrompue, rapport pret : %1 "
                                                "(consentement = ask)")
                                     .arg(view.PendingCrashReportPath)));
            view.CloseSplash();
            MarkCleanExit();
        }
        // A clean end: the next start removes both logs of the old session.
        {
            QOrvalon3View view{QString(), QString()};
            QVERIFY(view.PendingCrashReportPath.isEmpty());
            QVERIFY(!QFile::exists(data + "/orvalon3.previous.log"));
            QCOMPARE(fileLines(data + "/orvalon3.log").count("Main class constructor"), 1);
            view.CloseSplash();
            MarkCleanExit();
        }
    }

    // A first start and a start from a file that holds only the start counter save the same settings,
    // key for key: a key the file lacks reads as the first start writes it, but for the frame limit, on
    // purpose: a first start keeps the view's 100 frames a second, a file without the key gives 60.
    // Both files are the ones the program's close writes.
    void firstStartAndStartWithoutKeysSaveTheSame()
    {
        const auto savedSettings = [](const QByteArray *before) {
            testsupport::TemporaryHome home;
            const QString path = home.dataDirectory() + "/orvalon3.ini";
            if (before)
                testsupport::writeFile(path, *before);
            {
                QOrvalon3View view{QString(), QString()};
                view.CloseSplash();
            }
            MarkCleanExit();
            QMap<QString, QString> values;
            QSettings file(path, QSettings::IniFormat);
            for (const QString &key : file.allKeys())
                values.insert(key, file.value(key).toString());
            return values;
        };
        const QMap<QString, QString> first = savedSettings(nullptr);
        const QByteArray onlyCounter = "[Application Settings]\nstarts=1\n";
        const QMap<QString, QString> second = savedSettings(&onlyCounter);
        QVERIFY(first.size() > 200);
        QCOMPARE(first.value("Application Settings/starts"), QStringLiteral("1"));
        QCOMPARE(second.value("Application Settings/starts"), QStringLiteral("2"));
        QCOMPARE(first.value("Animation Settings/FPS limit"), QStringLiteral("100"));
        QCOMPARE(second.value("Animation Settings/FPS limit"), QStringLiteral("60"));
        QStringList differences;
        for (const QString &key : QSet<QString>(first.keyBegin(), first.keyEnd()) |
                                      QSet<QString>(second.keyBegin(), second.keyEnd()))
            if (key != QLatin1String("Application Settings/starts") &&
                key != QLatin1String("Animation Settings/FPS limit") &&
                first.value(key, "(none)") != second.value(key, "(none)"))
                differences << QStringLiteral("%1: first start %2, without the key %3")
                                   .arg(key, first.value(key, "(none)"), second.value(key, "(none)"));
        differences.sort();
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // The view's start routines take every setting's first value from the settings table: a first start
    // saves what the table holds, key for key, except the settings the start takes from the screen and
    // the system (window places, country, time zone and language) and the time the start read the online
    // parameters.
    void firstStartSavesTheSettingsTable()
    {
        testsupport::TemporaryHome home;
        const QString path = home.dataDirectory() + "/orvalon3.ini";
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            MarkCleanExit();
        }
        FileManager table;
        table.InitSettingsDefaults();
        table.SetDefaultFontsColors();
        table.SetFirstRunObjectLists();
        const QString tablePath = home.path() + "/table.ini";
        QCOMPARE(table.SauvegardeCFG(tablePath), 0);
        const QSettings started(path, QSettings::IniFormat);
        const QSettings fromTable(tablePath, QSettings::IniFormat);
        const QStringList fromSystem =
            FileManager::KeysTakenAtStart() + QStringList{"Divers/language", "Application Settings/starts",
                                                          "Update Settings/Last parameters download"};
        QStringList differences;
        for (const QString &key : fromTable.allKeys())
            if (!fromSystem.contains(key) && started.value(key).toString() != fromTable.value(key).toString())
                differences << QStringLiteral("%1: first start %2, table %3")
                                   .arg(key, started.value(key).toString(), fromTable.value(key).toString());
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
        QCOMPARE(started.allKeys().size(), fromTable.allKeys().size());
        // What the issue found wrong at a first start: Madrid lies west of Greenwich, the day sky has its
        // gradient, the home box opens.
        QCOMPARE_NEAR(started.value("Observation Settings/Longitude").toDouble(), -3.679025, 1e-9);
        QCOMPARE(started.value("Application Settings/Gradient sky").toString(), QStringLiteral("true"));
        QCOMPARE(started.value("Divers/Show presentation box").toString(), QStringLiteral("true"));
    }

    // The reset of the settings (a first start, and a first installation of the modules) puts the
    // display, catalogue, animation, update and telescope choices back to their first values, whatever
    // the file held; every other setting (the window, the place, the sky survey, the download dates, the
    // interface) keeps what the start read.
    void resetGivesTheResetSettingsTheirFirstValues()
    {
        testsupport::TemporaryHome home;
        const QString path = home.dataDirectory() + "/orvalon3.ini";
        const QString firstPath = home.path() + "/first.ini";
        QVERIFY(writeFirstStartFile(firstPath));
        const QMap<QString, QString> changed = changedValues(home.path(), firstPath);
        QVERIFY(QDir().mkpath(home.dataDirectory()));
        QVERIFY(QFile::copy(firstPath, path));
        {
            QSettings file(path, QSettings::IniFormat);
            for (auto it = changed.cbegin(); it != changed.cend(); ++it)
                file.setValue(it.key(), it.value());
        }
        // What the reset puts back, by group; every other key keeps the value the start read.
        const QMap<QString, QStringList> resetKeys = {
            {"Observation Settings", {"GPS", "Daylight", "Use weather server", "deltaT"}},
            {"Application Settings",
             {"Magnitude0",
              "Star magnitude limit",
              "Stars contrast",
              "Deep Sky magnitude limit",
              "Asteroids magnitude limit",
              "Comets magnitude limit",
              "Milk way luminosity",
              "Textured celestial vault luminosity",
              "Stars names Language",
              "Constellations Language",
              "Planets Names",
              "Landscape elevation",
              "Landscape orientation",
              "Landscape transparency",
              "Landscape transparency auto",
              "Landscape",
              "Landscape path",
              "Status line",
              "Coordinates",
              "Constellations Names",
              "Constellations Figures",
              "Constellations Drawings",
              "Constellations Borders",
              "Stars Names",
              "Show AR Grid",
              "Show AZ Grid",
              "Ecliptic",
              "Equator",
              "Deep Sky Objects",
              "Deep Sky Objects Names",
              "Deep Sky Bright Objects Names",
              "Use EDSC",
              "Deep Sky Objects pictures",
              "Deep Sky Objects graphics",
              "Gaia part 1",
              "Gaia part 2",
              "Gaia part 3",
              "Gaia part 3 cache",
              "Use galaxies catalogue",
              "Switch galaxies catalogue",
              "Galaxies false colors",
              "Show Milky Way",
              "Compute comets position",
              "Compute asteroids position",
              "Show comets",
              "Show asteroids",
              "Show orbits",
              "Show news on maps",
              "Compute satellites positions",
              "Show satellites names",
              "Real time cloud map",
              "Cloudy sky",
              "Gradient sky",
              "Show alert about time zone",
              "Reduction of displayed items",
              "Sky color red",
              "Sky color green",
              "Sky color blue",
              "Moon scale factor",
              "Sun scale factor"}},
            {"Update Settings", {"Automatic", "Comets", "Asteroids", "Satellites"}},
            {"Animation Settings",
             {"Methode", "Real time", "Animation X", "Days span", "Hours span", "Minutes span",
              "Secondes span", "FPS limit"}},
            {"3D Settings",
             {"TexturesHR", "Bump mapping", "3D tessellation elevation", "Walk on planets", "LensFlares",
              "Reflection", "Atmospheres", "Cloud shadows", "Cast Shadows", "Wire",
              "Virtual reality Planetarium", "Virtual reality Solar System", "FPS", "Star picture"}},
            {"Internet", {"Use proxy"}},
            {"TELESCOPE", {"Ascom", "Indi Telescope Model", "Indi Telescope Port"}},
            {"Divers",
             {"Rotations factor", "Distance factor", "Zoom factor", "UniversalTime", "Geologic Map Moon"}},
        };
        const QString beforePath = home.path() + "/before.ini", afterPath = home.path() + "/after.ini";
        {
            QOrvalon3View view{QString(), QString()};
            QCOMPARE(view.SauvegardeCFG(beforePath), 0);
            view.InitVariables();
            QCOMPARE(view.SauvegardeCFG(afterPath), 0);
            view.CloseSplash();
            MarkCleanExit();
        }
        const QSettings first(firstPath, QSettings::IniFormat), before(beforePath, QSettings::IniFormat),
            after(afterPath, QSettings::IniFormat);
        QStringList differences;
        for (const QString &key : first.allKeys()) {
            // The label styles and the object lists have resets of their own.
            const QString group = key.section('/', 0, 0);
            if (QStringList{"Fonts", "Comets", "Asteroids", "Satellites"}.contains(group))
                continue;
            const bool kept = !resetKeys.value(group).contains(key.section('/', 1));
            const QString expected = kept ? before.value(key).toString() : first.value(key).toString();
            if (after.value(key).toString() != expected)
                differences << QStringLiteral("%1: %2 after the reset, %3 expected (%4)")
                                   .arg(key, after.value(key).toString(), expected,
                                        kept ? QStringLiteral("kept") : QStringLiteral("first value"));
            // The start read the file's value: the reset had it to undo.
            if (!kept && changed.contains(key) && before.value(key) == first.value(key))
                differences << QStringLiteral("%1: the start did not read %2").arg(key, changed.value(key));
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    void languageOfLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("language");
        QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << 2;
        QTest::newRow("fr_CA is not the default French locale")
            << QLocale(QLocale::French, QLocale::Canada) << 1;
        QTest::newRow("es_ES") << QLocale(QLocale::Spanish, QLocale::Spain) << 3;
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << 4;
        QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia) << 5;
        QTest::newRow("bg_BG") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << 6;
        QTest::newRow("fa_IR") << QLocale(QLocale::Persian, QLocale::Iran) << 7;
        QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt) << 8;
        QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan) << 9;
        QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China) << 10;
        QTest::newRow("zh_TW") << QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript,
                                          QLocale::Taiwan)
                               << 1;
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << 1;
        QTest::newRow("C") << QLocale::c() << 1;
    }
    void languageOfLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, language);
        QCOMPARE(LanguageOfLocale(locale), language);
    }

    void webViewFollowsSettingAndPlugins()
    {
        testsupport::TemporaryHome home;
        QVERIFY(testsupport::writeFile(home.dataDirectory() + "/orvalon3.ini",
                                       "[Divers]\nWebView%20active=false\n"));
        QOrvalon3View view{QString(), QString()};
        QVERIFY(!view.WebViewActive);
        view.CloseSplash();
        MarkCleanExit();
    }

    // A start within half a day of the last news download shows the news of that download (the list
    // its answer file holds); a later start waits for the time step's new download.
    void newsOfTheLastDownloadAfterARestart_data()
    {
        QTest::addColumn<double>("daysSinceDownload");
        QTest::addColumn<int>("articles");
        QTest::newRow("two hours") << 2.0 / 24.0 << 2;
        QTest::newRow("eleven hours") << 11.0 / 24.0 << 2;
        QTest::newRow("thirteen hours") << 13.0 / 24.0 << 0;
        QTest::newRow("never") << -1.0 << 0;
    }
    void newsOfTheLastDownloadAfterARestart()
    {
        QFETCH(double, daysSinceDownload);
        QFETCH(int, articles);
        testsupport::TemporaryHome home;
        const QString data = home.dataDirectory();
        const double last =
            daysSinceDownload < 0.0 ? 0.0 : CalculsAstronomiques::JourJulienMaintenant() - daysSinceDownload;
        QVERIFY(testsupport::writeFile(
            data + "/orvalon3.ini",
            "[Update%20Settings]\nLast%20news%20download=" + QByteArray::number(last, 'f', 6) + "\n"));
        QVERIFY(testsupport::writeFile(
            data + "/html/news2.html",
            "[RESULT]\r\n"
            "date1=\"2024-05-17 21:34:12\"\r\ntitle_en1=\"Andromeda\"\r\nabstract_en1=\"A galaxy.\"\r\n"
            "RA1=\"0 42 44.3\"\r\nDe1=\"41 16 9\"\r\nobject_name1=\"M31\"\r\n"
            "date2=\"17/05/2024\"\r\ntitle_en2=\"Second\"\r\n"
            "RA2=\"5 35 17.3\"\r\nDe2=\"-5 23 28\"\r\nobject_name2=\"M42\"\r\n"
            "From local database\r\n"));
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QCOMPARE(int(view.News2Articles.size()), articles);
            QCOMPARE(int(view.News2List.size()), articles);
            if (articles > 0) {
                QCOMPARE(view.News2List[0].objectName, QStringLiteral("M31"));
                // The list is made off the GUI thread from the articles read at the start.
                QTRY_VERIFY_WITH_TIMEOUT(!view.presentationNews.isNull(), 10000);
                QCOMPARE(view.presentationNews.contains(QStringLiteral("Andromeda")), true);
            }
            MarkCleanExit();
        }
    }

    // A line without "=" in a group used to make the start treat the file as a first run and write
    // the defaults over every value.
    void damagedSettingsFileKeepsItsValues()
    {
        testsupport::TemporaryHome home;
        const QString path = home.dataDirectory() + "/orvalon3.ini";
        const QByteArray damaged =
            "[Observation Settings]\nLatitude=48.5\nthis line has no equals sign\n"
            "Longitude=2.25\n[Animation Settings]\nFPS limit=30\n[Application Settings]\n"
            "starts=41\n";
        QVERIFY(testsupport::writeFile(path, damaged));
        {
            QOrvalon3View view{QString(), QString()};
            QCOMPARE_NEAR(view.LatitudeObservateur, 48.5 * units::DegreesToRadians, 1e-12);
            QCOMPARE(view.fps_limit, 30);
            QCOMPARE(view.StartCount, 42);
            view.CloseSplash();
            MarkCleanExit();
        }
        QSettings written(path, QSettings::IniFormat);
        QCOMPARE(written.value("Observation Settings/Latitude").toDouble(), 48.5);
        QCOMPARE(written.value("Observation Settings/Longitude").toDouble(), 2.25);
        QCOMPARE(written.value("Animation Settings/FPS limit").toInt(), 30);
        QCOMPARE(written.value("Application Settings/starts").toInt(), 42);
        QCOMPARE(testsupport::readFile(path + ".refused"), damaged);
    }

    // An empty lock left by a kill during a save held the start 30 s behind the splash.
    void interruptedSaveDoesNotHoldTheStart()
    {
        testsupport::TemporaryHome home;
        const QString data = home.dataDirectory();
        QVERIFY(testsupport::writeFile(data + "/orvalon3.ini", "[Application Settings]\nstarts=3\n"));
        QVERIFY(testsupport::writeFile(data + "/orvalon3.ini.saving.lock", QByteArray()));
        QVERIFY(testsupport::writeFile(data + "/orvalon3.ini.saving", "[Application Settings]\nsta"));
        QVERIFY(testsupport::writeFile(data + "/orvalon3.ini.check.aB3xYz", "[Application Settings]\n"));
        QElapsedTimer clock;
        clock.start();
        {
            QOrvalon3View view{QString(), QString()};
            QCOMPARE(view.StartCount, 4);
            view.CloseSplash();
            MarkCleanExit();
        }
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        for (const QString &left : QDir(data).entryList(QDir::Files))
            QVERIFY2(!left.startsWith("orvalon3.ini."), qPrintable(left));
        QCOMPARE(QSettings(data + "/orvalon3.ini", QSettings::IniFormat)
                     .value("Application Settings/starts")
                     .toInt(),
                 4);
    }

    // Saves that fail (here: a file stands where the folder should be, which binds the super-user
    // too) are told once, in the log and in a box, not at every save.
    void failingSavesAreToldOnce()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        const QString blocked = home.path() + "/blocked";
        QVERIFY(testsupport::writeFile(blocked, "a file"));
        view.MainSettingsFile = blocked + "/orvalon3.ini";
        g_boxCount = 0;
        for (int save = 0; save < 3; ++save)
            view.ModifyCFGFiles(view.MainSettingsFile, view.SauvegardeCFG(view.MainSettingsFile));
        QCOMPARE(g_boxCount, 1);
        const QString told =
            "ERROR: the settings cannot be saved: the folder " + blocked + " cannot be written";
        QCOMPARE(fileLines(home.dataDirectory() + "/orvalon3.log").count(told), 1);
        MarkCleanExit();
        g_boxCount = 0;
    }
};

QTEST_MAIN(ViewStartupTest)
#include "test_view_startup.moc"
