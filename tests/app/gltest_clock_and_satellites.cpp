// The observing clock and the satellites as a user meets them: the whole program started as
// main() starts it on a fresh home, its calculation tick and its frames running, every server of
// the program on a closed loopback port (a machine without a network).
// - "Now" in real time is the system's UTC instant shown in the observer's zone, whatever the
//   machine's zone (the process's TZ) is: the sky's Julian day is the system clock's, and the
//   information strip shows the observer's wall clock.
// - A first start finds the satellites of the element sets the preparation installed: the find box
//   lists "ISS" for the typed word; the satellites page's update of the elements, whose server
//   cannot be reached, says so in a box.
// - The home box's News tab and the modules page say that the service cannot be reached.
// - The ISS picked in the find box is drawn at the place SGP4 gives for the same elements.
// Any QML warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/Basic.h"
#include "app/Endpoints.h"
#include "app/StartupEnvironment.h"
#include "app/Units.h"
#include "screens/ClassMenusQML.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QTimeZone>
#include <QtTest>

#include <cmath>
#include <ctime>
#include <functional>

using namespace programtest;

namespace
{

// The ISS from Paris (48.8566 N, 2.3522 E, 35 m) at 2026-02-22 05:35:00 UTC with the set
// "ISS (ZARYA)" of the public samples (samples/tle/visual.txt, epoch 26052.76529868), from
// python3-sgp4 2.15 (Satrec.twoline2rv with WGS72, sgp4() at that instant): the TEME position
// turned by the IAU 1982 Greenwich mean sidereal time (polar motion neglected), the observer on the
// WGS84 ellipsoid, east-north-up components: geometric altitude 38.7016 degrees, azimuth 313.0025
// degrees, range 646.911 km; the program shows the apparent altitude, with the refraction of
// 1013 hPa and 10 C (Bennett's formula scaled by P/1010 x 283/(273+T)): 38.7224 degrees. PyEphem
// 4.1.4 gives 38.7249 / 313.0016 (apparent) for the same elements and place.
constexpr double kIssAltitude = 38.7224;
constexpr double kIssAzimuth = 313.0025;
constexpr double kIssRange = 646.911;
// The find box's line of the satellite.
const QString kIssLine = QStringLiteral("Satellite: ISS");

double julianDayNow()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
}

double angleGap(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

} // namespace

class ClockAndSatellitesTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("clock-satellites-")};
    const QString &data = program.data;
    QPointer<QOrvalon3View> &view = program.view;
    QString closedRoot;

    ClassMenusQML &menus() { return *MenusQML; }

    // A fresh home whose servers are all unreachable; false when it could not be made.
    bool makeOfflineHome()
    {
        if (!program.makeHome())
            return false;
        QByteArray endpoints = "[Endpoints]\n";
        for (const char *key : {"main", "second", "information", "weather", "arxiv", "vizier", "crash"})
            endpoints += QByteArray(key) + "=" + closedRoot.toUtf8() + "\n";
        return testsupport::writeFile(data + "/endpoints.ini", endpoints);
    }

    // The find box opened with the key F, the word typed into its field with real keys; the lines
    // it lists once the tick has searched the whole word, as soon as they hold the expected line, whose
    // row is then in the list's sight (findResultInSight).
    QStringList findLines(const QString &word, const QString &expected, QQuickWindow **box = nullptr)
    {
        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F);
        QQuickWindow *find = shownWindow(menus().searchBox);
        if (!find)
            return {QStringLiteral("the find box did not open")};
        QQuickItem *field = itemById(find, "searchField");
        if (!field)
            return {QStringLiteral("no search field")};
        programtest::typeInto(find, field, word, {Qt::Key_Delete, Qt::CaseSensitive, false});
        if (!QTest::qWaitFor([&] { return view->lastSearch == word.toLower(); }, 10000))
            return {QStringLiteral("the tick did not search the word")};
        QStringList lines;
        if (!findResultInSight(find, expected, &lines))
            return lines.contains(expected)
                       ? QStringList{QStringLiteral("the line could not be turned into sight")}
                       : lines;
        if (box)
            *box = find;
        return lines;
    }

  private slots:
    void initTestCase()
    {
        closedRoot = closedServerRoot();
        onlineparams::SetWebServers(closedRoot, closedRoot);
        // The program's own question boxes (a slow display on a loaded machine) are answered "No".
        SetMessageBoxFunction([](int kind, const QString &, const QString &text) {
            qInfo().noquote() << "box" << kind << text;
            return kind == 3 ? int(QMessageBox::No) : int(QMessageBox::Ok);
        });
        ProgramUnderTest::useSurfaceFormatOfSettings();
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
        onlineparams::SetWebServers(QString(), QString());
        endpoints::ResetToBuiltIn();
        SetMessageBoxFunction(nullptr);
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // Real time with the machine's zone and the observer's different, both ways: the sky's Julian
    // day is the system's UTC instant within a second, and the strip's time of day "(local time)"
    // is the observer's wall clock.
    void nowInTheObserversZone_data()
    {
        QTest::addColumn<QByteArray>("machine");
        QTest::addColumn<QByteArray>("observer");
        QTest::addColumn<QByteArray>("country");
        QTest::newRow("Paris on a UTC machine")
            << QByteArray("UTC") << QByteArray("Europe/Paris") << QByteArray("France");
        QTest::newRow("Sydney on a Paris machine")
            << QByteArray("Europe/Paris") << QByteArray("Australia/Sydney") << QByteArray("Australia");
        QTest::newRow("New York on a Sydney machine")
            << QByteArray("Australia/Sydney") << QByteArray("America/New_York")
            << QByteArray("United States");
    }
    void nowInTheObserversZone()
    {
        QFETCH(QByteArray, machine);
        QFETCH(QByteArray, observer);
        QFETCH(QByteArray, country);
        const MachineZone zone(machine);
        program.stop();
        QVERIFY2(makeOfflineHome(), kNoTestData);
        QVERIFY(program.writeSettings(
            "[Application Settings]\nstarts=1\nStatus line=true\nWindows animation=true\n"
            "[Animation Settings]\nReal time=true\n"
            "[Divers]\nShow presentation box=false\n"
            "[Observation Settings]\n"
            "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
            "GPS=false\nDaylight=true\nCountry=" +
            country + "\nTimezone=" + observer + "\n"));
        QVERIFY(program.start());
        QVERIFY(view->RealTime);
        QCOMPARE(view->TimeZoneId, observer);
        // The sky's clock is the system's UTC instant.
        QTRY_VERIFY2_WITH_TIMEOUT(std::fabs(view->JourJulien - julianDayNow()) * 86400.0 < 1.0,
                                  qPrintable(QStringLiteral("%1 s from the system clock")
                                                 .arg((view->JourJulien - julianDayNow()) * 86400.0)),
                                  20000);
        // The strip shows the observer's wall clock as "HHh MMm SSs (local time)".
        QmlBoxSlot &strip = menus().strip;
        QTRY_VERIFY_WITH_TIMEOUT(strip.window && strip.window->isVisible(), 20000);
        auto *window = qobject_cast<QQuickWindow *>(strip.window.data());
        QVERIFY(window);
        QQuickItem *date = itemById(window, "date_text");
        QVERIFY(date);
        static const QRegularExpression shown(
            QStringLiteral("^(\\d\\d)h (\\d\\d)m (\\d\\d)s \\(local time\\)"));
        QRegularExpressionMatch match;
        QTRY_VERIFY_WITH_TIMEOUT((match = shown.match(date->property("text").toString())).hasMatch(), 20000);
        const QDateTime wall = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(observer));
        const int shownSeconds =
            match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toInt();
        const int wallSeconds = wall.time().msecsSinceStartOfDay() / 1000;
        const int late = (wallSeconds - shownSeconds + 86400) % 86400;
        QVERIFY2(late <= 2, qPrintable(QStringLiteral("%1 shown, %2 in %3")
                                           .arg(match.captured(0), wall.time().toString(),
                                                QString::fromLatin1(observer))));
        program.grabOverSky(QStringLiteral("now-") + QString::fromLatin1(observer).replace('/', '-'));
        program.stop();
    }

    // A first start on a machine without a network: the satellites of the installed element sets
    // are there from the start, the find box lists the ISS for the typed word, and the update of the
    // elements that the satellites page asks for tells the user that it could not reach its server.
    void satellitesOfAFirstStart()
    {
        program.stop();
        QVERIFY2(makeOfflineHome(), kNoTestData);
        QVERIFY(!QFile::exists(data + "/orvalon3.ini")); // a first start
        program.options.orbitalRefreshDone = false;
        QVERIFY(program.start());
        QVERIFY(QFile::exists(data + "/orvalon3.ini"));
        QVERIFY2(!view->Satellites.empty(), "no satellite loaded");

        QQuickWindow *find = nullptr;
        const QStringList lines = findLines(QStringLiteral("ISS"), kIssLine, &find);
        QVERIFY2(lines.contains(kIssLine), qPrintable(lines.join(" | ")));
        program.grabOverSky(QStringLiteral("find-iss"), {find});
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().searchBox.window, 10000);

        // The update button of the satellites page: no server answers, and the user is told.
        QTRY_VERIFY_WITH_TIMEOUT(!view->moduleRunBusy && view->images > 120, 60000);
        QQuickWindow *page =
            openFromConfigurationHub(*view, QStringLiteral("Artificial satellites"), menus().satellitesPage);
        QVERIFY(page);
        QQuickItem *button = itemById(page, "button");
        QVERIFY(button);
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(button));
        QmlBoxSlot &message = menus().messageBox;
        QTRY_VERIFY_WITH_TIMEOUT(message.window && message.window->isVisible(), 30000);
        QCOMPARE(menus().anchorBoite->property("texte").toString(), QOrvalon3View::NoInternetText());
        QVERIFY(!view->orbitalUpdateAsked);
        QTRY_VERIFY_WITH_TIMEOUT(message.window->opacity() >= 0.5, 10000);
        // On the screen at the information box width of a first start, the view's height below its bar.
        const QRect shown = geometryOnScreen(message.window);
        QVERIFY2(shown.width() == 600 && shown.height() >= view->height() / 2,
                 qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        program.grabOverSky(QStringLiteral("update-offline"), {message.window});
        closePage(message);
        program.stop();
    }

    // The next day's start on the same closed network: the home box, open at start,
    // says on its News tab that the service cannot be reached (it was an empty panel), and so does the
    // modules page opened from the settings hub (it was an empty list).
    void unreachableServicesSaySo()
    {
        QVERIFY(QFile::exists(data + "/orvalon3.ini"));
        {
            // The next day: the start asks for the online parameters and the news again.
            QSettings file(data + "/orvalon3.ini", QSettings::IniFormat);
            const double nowJd = julianDayNow();
            file.setValue(QStringLiteral("Update Settings/Last news download"), nowJd - 1.0);
            file.setValue(QStringLiteral("Update Settings/Last parameters download"), nowJd - 1.0);
        }
        program.options.newsRefreshDone = false;
        const bool started = program.start();
        program.options.newsRefreshDone = true;
        QVERIFY(started);
        const QString unreachable = QOrvalon3View::NoInternetText();

        QQuickWindow *home = shownWindow(menus().homeBox);
        QVERIFY2(home, "the home box did not open at start");
        QQuickItem *newsTab = itemById(home, "tab1");
        QQuickItem *text = itemById(home, "textArea1");
        QVERIFY(newsTab && text);
        // The news are asked for a hundred frames in; the answer that never comes is told on the tab.
        QTRY_VERIFY_WITH_TIMEOUT(
            menus().anchorPresentation->property("News").toString().contains(unreachable), 60000);
        QTest::mouseClick(home, Qt::LeftButton, {}, sceneCentre(newsTab));
        QTRY_VERIFY2(text->property("text").toString().contains(unreachable),
                     qPrintable(text->property("text").toString().left(300)));
        QTRY_VERIFY_WITH_TIMEOUT(home->opacity() >= 0.99, 10000);
        program.grabOverSky(QStringLiteral("news-unreachable"), {home});
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);

        QQuickWindow *page = openFromConfigurationHub(*view, QStringLiteral("Modules"), menus().modulesPage);
        QVERIFY(page);
        QQuickItem *description = itemById(page, "textEdit_texte_modules");
        QVERIFY(description);
        QTRY_VERIFY2_WITH_TIMEOUT(description->property("text").toString().contains(unreachable),
                                  qPrintable(description->property("text").toString()), 10000);
        program.grabOverSky(QStringLiteral("modules-unreachable"), {page});
        closePage(menus().modulesPage);
        program.stop();
    }

    // The settings of that first start with a date and a place of the user's: the ISS picked in the
    // find box is turned to and drawn at the place SGP4 gives for its elements.
    void issAtItsPlace()
    {
        QVERIFY(QFile::exists(data + "/orvalon3.ini"));
        {
            QSettings file(data + "/orvalon3.ini", QSettings::IniFormat);
            for (const auto &[key, value] : std::initializer_list<std::pair<const char *, QVariant>>{
                     {"Animation Settings/Real time", false},
                     {"Observation Settings/Year", 2026.0},
                     {"Observation Settings/Month", 2.0},
                     {"Observation Settings/Day", 22.0},
                     {"Observation Settings/Hour", 6.0}, // 05:35 UTC in Paris
                     {"Observation Settings/Minute", 35.0},
                     {"Observation Settings/Second", 0.0},
                     {"Observation Settings/Latitude", 48.8566},
                     {"Observation Settings/Longitude", 2.3522},
                     {"Observation Settings/Elevation", 35.0},
                     {"Observation Settings/Country", QStringLiteral("France")},
                     {"Observation Settings/Timezone", QStringLiteral("Europe/Paris")},
                     {"Observation Settings/Temperature", 10.0},
                     {"Observation Settings/Pressure", 1013.0},
                     {"Divers/Show presentation box", false}})
                file.setValue(QLatin1String(key), value);
        }
        QVERIFY(program.start());
        QCOMPARE(view->FuseauHoraire, 1.0);

        QQuickWindow *find = nullptr;
        const QStringList lines = findLines(QStringLiteral("ISS"), kIssLine, &find);
        const int row = int(lines.indexOf(kIssLine));
        QVERIFY2(row >= 0, qPrintable(lines.join(" | ")));
        QTest::mouseClick(find, Qt::LeftButton, {},
                          sceneCentre(itemById(find, qPrintable(QStringLiteral("result %1").arg(row)))));
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == TYPE_ARTIFICIAL_SATELLITE && view->locked.index >= 0,
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().searchBox.window, 10000);
        const DefSatellites &iss = view->Satellites[std::size_t(view->locked.index)];
        QCOMPARE(iss.name, QStringLiteral("ISS"));
        const double altitude = iss.altitude * units::RadiansToDegrees;
        const double azimuth = iss.azimuth * units::RadiansToDegrees;
        qInfo() << "ISS drawn at altitude" << altitude << "azimuth" << azimuth << "range" << iss.range;
        QVERIFY2(std::fabs(altitude - kIssAltitude) < 0.05,
                 qPrintable(QStringLiteral("altitude %1, SGP4 %2").arg(altitude).arg(kIssAltitude)));
        QVERIFY2(angleGap(azimuth, kIssAzimuth) * std::cos(kIssAltitude * units::DegreesToRadians) < 0.05,
                 qPrintable(QStringLiteral("azimuth %1, SGP4 %2").arg(azimuth).arg(kIssAzimuth)));
        QVERIFY2(std::fabs(iss.range - kIssRange) < 1.0, qPrintable(QString::number(iss.range)));

        // Drawn there: the view turned to it, its label stands at the pixel of that place.
        QTRY_VERIFY_WITH_TIMEOUT(!view->lockedCenterOnce, 20000);
        const quint64 seen = view->images;
        QTRY_VERIFY_WITH_TIMEOUT(view->images > seen + 3, 20000);
        float window[2];
        QVector3D point;
        QVERIFY(view->ObjectToWindow(false, true, false, window, &point, 0, 0,
                                     kIssAzimuth * units::DegreesToRadians,
                                     kIssAltitude * units::DegreesToRadians));
        const SkyLabel *label = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                label = nullptr;
                for (const SkyLabel &l : view->skyLabels)
                    if (l.text == QStringLiteral("ISS"))
                        label = &l;
                return label != nullptr;
            }(),
            20000);
        qInfo() << "label at" << label->x << label->y << "place of SGP4 at" << window[0] << window[1];
        // The view turned to the ISS it computed: SGP4's place stands at the centre.
        QVERIFY2(std::hypot(window[0] - view->width() / 2.0, window[1] - view->height() / 2.0) < 1.0,
                 qPrintable(QStringLiteral("SGP4 place at %1, %2").arg(window[0]).arg(window[1])));
        QVERIFY2(std::hypot(label->x - window[0], label->y - window[1]) < 15.0,
                 qPrintable(QStringLiteral("label at %1, %2; SGP4 place at %3, %4")
                                .arg(label->x)
                                .arg(label->y)
                                .arg(window[0])
                                .arg(window[1])));
        program.grabOverSky(QStringLiteral("iss-drawn"));
        program.stop();
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    ClockAndSatellitesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_clock_and_satellites.moc"
