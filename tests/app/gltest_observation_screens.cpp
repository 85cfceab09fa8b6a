// The observation screens as a user meets them, over the drawn sky: the whole
// program started as main() starts it on a fresh home, its calculation tick and
// its frames running, a weather server on the loopback interface. The
// observation hub is opened the way the icon bar opens it; real clicks on its
// rows open the date, position and weather pages. Typed date fields reach the
// sky's clock and the settings file; typed degrees and a drag of the Earth map
// move the observer (checked on the computed altitude of the pole star, which
// stands within a degree of the observer's latitude); the weather server box
// brings the served pressure and temperature into the refraction factor. A
// second start on the same home reads everything back. Any QML warning fails
// the test.
#include "E2EHome.h"
#include "LocalFileServer.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/Endpoints.h"
#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "app/Units.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

using namespace programtest;

namespace
{

// The served weather: 26.4 C (taken rounded to 26) and 1002.5 hPa.
const QByteArray kWeatherPage = "<div>Current Temperature: 26.4 \xc2\xb0"
                                "C</div>\n<div>Pressure: 1002.5 hPa</div>\n";

} // namespace

class ObservationScreensTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("over-sky-observation-")};
    const QString &data = program.data;
    QPointer<QOrvalon3View> &view = program.view;
    std::unique_ptr<LocalFileServer> weather;

    ClassMenusQML &menus() { return *MenusQML; }
    QObject *bridge() { return MenusQML->anchorObservation; }

    // Opens the hub as the icon bar does and clicks the row of the label; returns the page's window.
    QQuickWindow *openFromHub(const QString &label, QmlBoxSlot &page)
    {
        view->OpenObservationMenu();
        QmlBoxSlot &hub = menus().observationHub;
        QQuickWindow *window = shownAtOpacity(hub, bridge()->property("Trans").toDouble(), 15000);
        if (!window)
            return nullptr;
        QQuickItem *row = textItem(window, label);
        if (!row)
            return nullptr;
        QTest::mouseClick(window, Qt::LeftButton, {}, row->mapToScene(QPointF(20, 10)).toPoint());
        // The next tick takes the choice and the page replaces the hub.
        QQuickWindow *pageWindow = shownWindow(page, 15000);
        if (!pageWindow)
            return nullptr;
        (void)QTest::qWaitFor([&] { return pageWindow->opacity() >= bridge()->property("Trans").toDouble(); },
                              10000);
        return pageWindow;
    }

    // The field's text typed over and taken with Return; the field may show it in other case.
    static void typeInto(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        programtest::typeInto(window, field, text, {Qt::Key_unknown, Qt::CaseInsensitive, true});
    }

    // Waits until the program's calculation tick has run the given number of times more.
    bool waitTicks(int count)
    {
        const qint32 until = view->tickRules.tickCount + count;
        return QTest::qWaitFor([&] { return !view || view->tickRules.tickCount >= until; }, 10000) && view;
    }

    // Types the text into the field as a person does: a click into the field, all of it selected,
    // then one key at a time with the program's tick running between two keys. The field must still
    // hold what was typed; the edit is left open (Return or a click elsewhere finishes it).
    void typeAsAUser(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        QVERIFY(field && field->isVisible());
        window->requestActivate();
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(field));
        QTRY_VERIFY_WITH_TIMEOUT(field->hasActiveFocus(), 10000);
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QString typed;
        for (const QChar c : text) {
            QVERIFY2(field->hasActiveFocus(), qPrintable(QStringLiteral("the field lost the focus")));
            QTest::keyClick(window, c.toLatin1());
            typed += c;
            QVERIFY(waitTicks(3));
            QVERIFY2(field->property("text").toString().compare(typed, Qt::CaseInsensitive) == 0,
                     qPrintable(QStringLiteral("typed \"%1\", the field shows \"%2\"")
                                    .arg(typed, field->property("text").toString())));
        }
    }

    // The instant the date page shows, read from its six fields in the observer's zone (Julian day UT).
    static double shownJulianDay(QQuickWindow *page, const QByteArray &zone)
    {
        static const QStringList months = {"january",   "february", "march",    "april",
                                           "may",       "june",     "july",     "august",
                                           "september", "october",  "november", "december"};
        const auto field = [page](const char *name) {
            return itemById(page, name)->property("text").toString();
        };
        const QDate date(field("textInputAnnee").toInt(),
                         int(months.indexOf(field("textInputMois").toLower())) + 1,
                         field("textInputJour").toInt());
        const QTime time(field("textInputHeu").toInt(), field("textInputMin").toInt(),
                         field("textInputSec").toInt());
        if (!date.isValid() || !time.isValid())
            return 0.0;
        return double(QDateTime(date, time, QTimeZone(zone)).toMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
    }

    // The altitude of the pole star (HR 424) as the view computes it for its observer, degrees.
    double poleStarAltitude()
    {
        for (const DefEtoile &star : view->BSC5Stars)
            if (star.hr == 424) {
                double azimuth = 0, altitude = 0;
                view->EquatorialVersHorizontal(azimuth, altitude, false, view->TempsSideralLocal, star.ra,
                                               star.dec);
                return altitude * units::RadiansToDegrees;
            }
        return -1000.0;
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        weather = std::make_unique<LocalFileServer>();
        QVERIFY(weather->isListening());
        weather->setFile("/data/2.5/weather", kWeatherPage);
        QVERIFY(testsupport::writeFile(data + "/endpoints.ini",
                                       "[Endpoints]\nweather=" + weather->url("").toUtf8() +
                                           "\n[Keys]\nweather=k\n"));
        // Paris on a winter night, the clock standing, no home box, no weather server yet.
        QVERIFY(program.writeSettings("[Application Settings]\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "Methode=0\n"
                                      "[Divers]\n"
                                      "Show presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
                                      "GPS=false\nCountry=France\nTimezone=Europe/Paris\n"
                                      "Daylight=false\nTemperature=10\nPressure=1013\n"
                                      "Use weather server=false\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
        endpoints::ResetToBuiltIn();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // The icon bar's observation entry opens the hub, 300 px wide at the view's left edge.
    void hubOverTheSky()
    {
        view->OpenObservationMenu();
        QmlBoxSlot &hub = menus().observationHub;
        QTRY_VERIFY_WITH_TIMEOUT(hub.window && hub.window->isVisible() && hub.window->isExposed(), 15000);
        QCOMPARE(hub.window->width(), 300);
        QCOMPARE(hub.window->position(), view->mapToGlobal(QPoint(0, 0)));
        QTRY_COMPARE_WITH_TIMEOUT(hub.window->opacity(), bridge()->property("Trans").toDouble(), 10000);
        program.grabOverSky("hub");
        menus().CloseAll();
        QTRY_VERIFY(!hub.window);
    }

    // Typed date fields set the sky's clock at the next tick and the settings file at the next save.
    void dateAndTime()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Date and time..."), menus().observationDatePage);
        QVERIFY(page);
        QVERIFY(!menus().observationHub.window); // the page replaced the hub
        QQuickItem *hour = itemById(page, "textInputHeu");
        QVERIFY(hour && hour->isVisible());
        QCOMPARE(hour->property("text").toString(), QStringLiteral("23"));
        QCOMPARE(itemById(page, "textInputMois")->property("text").toString().toLower(),
                 QStringLiteral("january"));

        // Each field typed at a person's pace; an edit is finished by a click into the next field
        // (the focus leaves it) or by Return.
        typeAsAUser(page, hour, "21");
        typeAsAUser(page, itemById(page, "textInputMin"), "34");
        typeAsAUser(page, itemById(page, "textInputSec"), "56");
        QTest::keyClick(page, Qt::Key_Return);
        typeAsAUser(page, itemById(page, "textInputJour"), "20");
        typeAsAUser(page, itemById(page, "textInputMois"), "march");
        typeAsAUser(page, itemById(page, "textInputAnnee"), "2027");
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(page, Qt::Key_Return);
        QTRY_VERIFY2_WITH_TIMEOUT(view->Annee == 2027.0 && view->Mois == 3.0 && view->Jour == 20.0 &&
                                      view->Heure == 21.0 && view->Minute == 34.0 && view->Seconde == 56.0,
                                  qPrintable(QStringLiteral("the clock stands at %1-%2-%3 %4:%5:%6")
                                                 .arg(view->Annee)
                                                 .arg(view->Mois)
                                                 .arg(view->Jour)
                                                 .arg(view->Heure)
                                                 .arg(view->Minute)
                                                 .arg(view->Seconde)),
                                  30000);
        // 2027 March 20, 21:34:56 in Paris (UT+1) is 20:34:56 UT, JD 2461485.3575925925 (PyEphem:
        // ephem.julian_date('2027/3/20 20:34:56')).
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(view->JourJulien - 2461485.3575925925) < 1e-6,
                                  qPrintable(QString::number(view->JourJulien, 'f', 7)), 30000);
        // The fields keep what was typed.
        const std::pair<const char *, const char *> typed[] = {{"textInputHeu", "21"},
                                                               {"textInputMin", "34"},
                                                               {"textInputSec", "56"},
                                                               {"textInputJour", "20"},
                                                               {"textInputAnnee", "2027"}};
        for (const auto &[name, text] : typed)
            QCOMPARE(itemById(page, name)->property("text").toString(), QString::fromLatin1(text));
        const QString ini = data + "/orvalon3.ini";
        QTRY_VERIFY_WITH_TIMEOUT(savedValue(ini, "Observation Settings/Year").toDouble() == 2027.0 &&
                                     savedValue(ini, "Observation Settings/Month").toDouble() == 3.0 &&
                                     savedValue(ini, "Observation Settings/Day").toDouble() == 20.0 &&
                                     savedValue(ini, "Observation Settings/Hour").toDouble() == 21.0,
                                 SettingsWriteWaitMs);
        // An impossible year is refused and the field shows the year in force again.
        typeInto(page, itemById(page, "textInputAnnee"), "99999");
        QTRY_COMPARE_WITH_TIMEOUT(itemById(page, "textInputAnnee")->property("text").toString(),
                                  QStringLiteral("2027"), 30000);
        QCOMPARE(view->Annee, 2027.0);
        // The day's up arrow steps the date at the next tick and the page shows the new day.
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(itemById(page, "imageJourUp")));
        QTRY_COMPARE_WITH_TIMEOUT(view->Jour, 21.0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(itemById(page, "textInputJour")->property("text").toString(),
                                  QStringLiteral("21"), 30000);
        QCOMPARE(view->Mois, 3.0);
        program.grabOverSky("date");
        // Closing the page opened from the hub brings the hub back, as the other pages of the hub do.
        closePage(menus().observationDatePage);
        QVERIFY(shownWindow(menus().observationHub, 10000));
        menus().CloseAll();
        QTRY_VERIFY(!menus().observationHub.window);
    }

    // The entry of the country list picked with the keys in its open list; the page then lists that
    // country's zones and chooses one.
    static void chooseCountry(QQuickWindow *page, const QString &name)
    {
        QQuickItem *countries = itemById(page, "comboBox_pays");
        QVERIFY(countries);
        const int target = int(countries->property("model").toStringList().indexOf(name));
        QVERIFY2(target >= 0, qPrintable(name));
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(countries));
        QObject *popup = countries->property("popup").value<QObject *>();
        QVERIFY(popup);
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 10000);
        // The pointer off the open list, left of the box: the list scrolls with the keys, and a row
        // passing under a resting pointer would take the highlight from them.
        QTest::mouseMove(page, countries->mapToScene(QPointF(-20.0, countries->height() / 2)).toPoint());
        for (int key = 0; key < 400 && countries->property("highlightedIndex").toInt() != target; ++key) {
            page->requestActivate();
            QTest::keyClick(page, countries->property("highlightedIndex").toInt() > target ? Qt::Key_Up
                                                                                           : Qt::Key_Down);
        }
        QCOMPARE(countries->property("highlightedIndex").toInt(), target);
        QTest::keyClick(page, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(countries->property("currentText").toString(), name, 10000);
    }

    // The position page at Paris: seconds of the latitude typed with two decimals are shown whole; the wheel
    // turned over the page scrolls it down and back up to its top, wherever the map passed under
    // the pointer; choosing Australia chooses the Australian zone nearest the observer, never
    // Antarctica/Macquarie, the first of the country's alphabetical list; France brings Paris back.
    void placePageSecondsWheelAndZone()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Geographical\nposition..."), menus().positionPage);
        QVERIFY(page);
        // Seconds with two decimals typed in: the field shows them whole.
        typeInto(page, itemById(page, "latitudeSecEdit"), "23.76");
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(view->LatitudeObservateur * units::RadiansToDegrees -
                                          (48.0 + 51.0 / 60.0 + 23.76 / 3600.0)) < 1e-9,
                                 15000);
        QCOMPARE(itemById(page, "latitudeSecEdit")->property("text").toString(), QStringLiteral("23.76"));
        for (const char *name : {"latitudeSecEdit", "longitudeSecEdit"}) {
            QQuickItem *field = itemById(page, name);
            QVERIFY(field);
            const double room = field->width() - field->property("leftPadding").toDouble() -
                                field->property("rightPadding").toDouble();
            QVERIFY2(field->property("contentWidth").toDouble() <= room,
                     qPrintable(QStringLiteral("%1: \"%2\" is %3 px wide in %4 px")
                                    .arg(QLatin1String(name), field->property("text").toString())
                                    .arg(field->property("contentWidth").toDouble())
                                    .arg(room)));
        }
        program.grabOverSky("position-seconds");

        // The wheel at one place of the page, down to the bottom of the page and up again.
        QQuickItem *flickable = itemById(page, "flickableMain");
        QVERIFY(flickable);
        QCOMPARE(flickable->property("contentY").toDouble(), 0.0);
        // The pointer where the map, below it at the top of the page, passes under it on the way down
        // and stands above it at the bottom.
        QQuickItem *map = itemById(page, "mapView");
        QVERIFY(map);
        const double bottom = flickable->property("contentHeight").toDouble() - flickable->height();
        QVERIFY(bottom > map->height() + 40.0);
        const QPoint at(page->width() / 2,
                        int(map->mapToScene(QPointF(0, 0)).y() - bottom + map->height() + 30.0));
        QVERIFY(at.y() > 0 && at.y() < page->height());
        const auto turn = [&](int notches) {
            QTest::mouseMove(page, at);
            QWheelEvent wheel(at, page->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(page, &wheel);
        };
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                turn(-1);
                return flickable->property("contentY").toDouble() >= bottom - 1.0;
            }(),
            20000);
        program.grabOverSky("position-wheel-down");
        QTRY_VERIFY2_WITH_TIMEOUT(
            [&] {
                turn(1);
                return flickable->property("contentY").toDouble() <= 0.5;
            }(),
            qPrintable(
                QStringLiteral("the page stays at %1").arg(flickable->property("contentY").toDouble())),
            20000);

        chooseCountry(page, QLocale::territoryToString(QLocale::Australia));
        QQuickItem *zones = itemById(page, "comboBox_fh");
        QVERIFY(zones);
        QTRY_COMPARE_WITH_TIMEOUT(view->TimeZoneId, QByteArray("Australia/Darwin"), 15000);
        QCOMPARE(zones->property("currentText").toString(), QStringLiteral("Australia/Darwin"));
        QTRY_COMPARE_WITH_TIMEOUT(view->FuseauHoraire, 9.5, 15000);
        program.grabOverSky("position-australia");
        chooseCountry(page, QLocale::territoryToString(QLocale::France));
        QTRY_COMPARE_WITH_TIMEOUT(view->TimeZoneId, QByteArray("Europe/Paris"), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(view->FuseauHoraire, 1.0, 15000);
        closePage(menus().positionPage);
        menus().CloseAll();
        QTRY_VERIFY(!menus().observationHub.window);
    }

    // A box opened from the icon bar as soon as the position page opened from the hub has slid out
    // stays open: the hub the page returns to does not come back over it, nor later when that box
    // is closed in turn.
    void otherBoxBeforeTheHubReturns()
    {
        QVERIFY(openFromHub(QStringLiteral("Geographical\nposition..."), menus().positionPage));
        QVERIFY(menus().returnToObservationHub);
        closePage(menus().positionPage);
        view->OpenConfigurationMenu();
        QQuickWindow *hub = shownWindow(menus().configurationHub, 15000);
        QVERIFY(hub);
        // Past the moment the observation hub would have come back.
        QVERIFY(testsupport::waitPastPreciseTimers(200));
        QCOMPARE(menus().configurationHub.window.data(), hub);
        QVERIFY(hub->isVisible());
        QVERIFY(!menus().observationHub.window);
        program.grabOverSky("configuration-hub-after-position");
        // The configuration hub's own back arrow: it slides out and nothing comes back.
        closePage(menus().configurationHub);
        QVERIFY(testsupport::waitPastPreciseTimers(200));
        QVERIFY(!menus().observationHub.window);
        QVERIFY(!menus().configurationHub.window);
    }

    // Degrees typed into the position page move the observer: the pole star stands at the new latitude.
    void placeByTyping()
    {
        QCOMPARE_LT(std::abs(poleStarAltitude() - 48.8566), 1.0);
        QQuickWindow *page = openFromHub(QStringLiteral("Geographical\nposition..."), menus().positionPage);
        QVERIFY(page);
        QVERIFY(menus().returnToObservationHub);
        QCOMPARE(itemById(page, "latitudeDegEdit")->property("text").toString(), QStringLiteral("48"));
        // Opening the page changed no setting of the place.
        QCOMPARE(view->TimeZoneId, QByteArray("Europe/Paris"));
        QCOMPARE(view->Country, QStringLiteral("France"));
        QCOMPARE_LT(std::abs(view->LatitudeObservateur * units::RadiansToDegrees - 48.8566), 1e-9);

        typeInto(page, itemById(page, "latitudeDegEdit"), "30");
        typeInto(page, itemById(page, "latitudeMinEdit"), "0");
        typeInto(page, itemById(page, "latitudeSecEdit"), "0");
        QTRY_COMPARE_WITH_TIMEOUT(view->LatitudeObservateur * units::RadiansToDegrees, 30.0, 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(poleStarAltitude() - 30.0) < 1.0,
                                  qPrintable(QString::number(poleStarAltitude())), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(
            savedValue(data + "/orvalon3.ini", "Observation Settings/Latitude").toDouble(), 30.0,
            SettingsWriteWaitMs);
        program.grabOverSky("position");
    }

    // A drag of the Earth map moves the observer: 64 px down at zoom level 2 is 22.5 degrees north.
    void placeByMapDrag()
    {
        QQuickWindow *page = qobject_cast<QQuickWindow *>(menus().positionPage.window.data());
        QVERIFY(page);
        QQuickItem *map = itemById(page, "mapView");
        QVERIFY(map);
        QTRY_COMPARE_WITH_TIMEOUT(map->property("status").toInt(), 1, 10000); // the Earth's picture is up
        // The Down key scrolls the page until the map is in sight.
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() - 60, 30));
        const auto mapBottom = [&] { return map->mapToScene(QPointF(0, map->height())).y(); };
        // One key at a time, each given the time to scroll on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (mapBottom() > page->height() - 5) {
                    page->requestActivate();
                    QTest::keyClick(page, Qt::Key_Down);
                }
                return mapBottom() <= page->height();
            }(),
            30000);
        program.grabOverSky("position-map");
        const QPoint start = sceneCentre(map);
        QTest::mouseMove(page, start);
        QTest::mousePress(page, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(page, start + QPoint(0, 8 * step));
        QTest::mouseRelease(page, Qt::LeftButton, {}, start + QPoint(0, 64));
        QTRY_VERIFY2_WITH_TIMEOUT(
            std::abs(view->LatitudeObservateur * units::RadiansToDegrees - 52.5) < 1e-4,
            qPrintable(QString::number(view->LatitudeObservateur * units::RadiansToDegrees)), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(poleStarAltitude() - 52.5) < 1.0, 30000);
        // The fields show the picked place.
        QTRY_COMPARE_WITH_TIMEOUT(itemById(page, "latitudeDegEdit")->property("text").toString(),
                                  QStringLiteral("52"), 30000);
        QCOMPARE(itemById(page, "latitudeMinEdit")->property("text").toString(), QStringLiteral("30"));
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(savedValue(data + "/orvalon3.ini", "Observation Settings/Latitude").toDouble() - 52.5) <
                1e-4,
            SettingsWriteWaitMs);
        program.grabOverSky("position-after-drag");
        // The page opened from the hub brings the hub back when it has slid out.
        closePage(menus().positionPage);
        QTRY_VERIFY_WITH_TIMEOUT(menus().observationHub.window && menus().observationHub.window->isVisible(),
                                 15000);
        menus().CloseAll();
        QTRY_VERIFY(!menus().observationHub.window);
    }

    // The weather server box: the served values replace the typed ones and the refraction follows.
    void weatherServer()
    {
        QQuickWindow *page =
            openFromHub(QStringLiteral("Pressure,\ntemperature..."), menus().temperaturePage);
        QVERIFY(page);
        QCOMPARE(itemById(page, "textInput_pression")->property("text").toString(), QStringLiteral("1013"));
        QCOMPARE_LT(std::abs(view->FacteurRefraction - 273.15 / 283.15 * 1013.0 / 1013.25), 1e-9);
        QQuickItem *box = itemById(page, "server");
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(box));
        QTRY_VERIFY_WITH_TIMEOUT(view->UseWeatherServer, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(weather->requestCount() >= 1, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(view->Pression == 1002.5 && view->Temperature == 26.0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(view->FacteurRefraction - 273.15 / 299.15 * 1002.5 / 1013.25) < 1e-9, 30000);
        // The greyed page shows the served values and does not copy its own over them.
        QTRY_COMPARE_WITH_TIMEOUT(itemById(page, "textInput_pression")->property("text").toString(),
                                  QStringLiteral("1002.5"), 30000);
        QCOMPARE(itemById(page, "textInput_temp")->property("text").toString(), QStringLiteral("26"));
        QVERIFY(!itemById(page, "textInput_temp")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(
            savedValue(data + "/orvalon3.ini", "Observation Settings/Use weather server").toBool(),
            SettingsWriteWaitMs);
        program.grabOverSky("weather");
        closePage(menus().temperaturePage);
        QCOMPARE(view->Pression, 1002.5);
        QVERIFY(shownWindow(menus().observationHub, 10000));
    }

    // A second start on the same home reads the date, the place and the weather setting back.
    void secondStart()
    {
        stopCollectingQmlWarnings();
        program.stop();
        QVERIFY(!view);
        QVERIFY(program.start());
        startCollectingQmlWarnings();
        QCOMPARE(view->Annee, 2027.0);
        QCOMPARE(view->Mois, 3.0);
        QCOMPARE(view->Jour, 21.0);
        QCOMPARE(view->Heure, 21.0);
        QCOMPARE_LT(std::abs(view->LatitudeObservateur * units::RadiansToDegrees - 52.5), 1e-4);
        QVERIFY(view->UseWeatherServer);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(poleStarAltitude() - 52.5) < 1.0, 30000);
    }

    // The page opened while the clock follows the computer's: a few seconds later the user switches to
    // manual. The clock stops, and the page shows the instant it stopped at (not the one it opened with);
    // an arrow steps from that instant.
    void systemClockThenManual()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Date and time..."), menus().observationDatePage);
        QVERIFY(page);
        QVERIFY(!view->RealTime);
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(itemById(page, "radioButton")));
        QTRY_VERIFY_WITH_TIMEOUT(view->RealTime, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!itemById(page, "textInputHeu")->isVisible(), 5000);
        closePage(menus().observationDatePage);
        QVERIFY(view->RealTime);

        page = openFromHub(QStringLiteral("Date and time..."), menus().observationDatePage);
        QVERIFY(page);
        QVERIFY(itemById(page, "radioButton")->property("checked").toBool());
        const double opened = shownJulianDay(page, view->TimeZoneId);
        QVERIFY(opened > 0.0);
        // The clock runs on past the instant the page opened with.
        QTRY_VERIFY_WITH_TIMEOUT(view->JourJulien > opened + 3.0 / 86400.0, 15000);
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(itemById(page, "radioButton1")));
        QTRY_VERIFY_WITH_TIMEOUT(!view->RealTime && itemById(page, "textInputHeu")->isVisible(), 15000);
        const auto stopped = [&] {
            const double jd = view->JourJulien;
            return waitTicks(5) && view->JourJulien == jd;
        };
        QTRY_VERIFY_WITH_TIMEOUT(stopped(), 15000);
        // The page shows the instant the clock stands at, past the one it opened with.
        const double shown = shownJulianDay(page, view->TimeZoneId);
        QVERIFY2(std::abs(shown - view->JourJulien) * 86400.0 < 0.5,
                 qPrintable(QStringLiteral("the page shows JD %1, the clock stands at JD %2 (%3 s apart)")
                                .arg(shown, 0, 'f', 7)
                                .arg(view->JourJulien, 0, 'f', 7)
                                .arg((view->JourJulien - shown) * 86400.0)));
        QVERIFY(shown > opened + 2.5 / 86400.0);
        program.grabOverSky("date-system-then-manual");

        // The second's up arrow: one second on from what the page showed, on the page and the clock.
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(itemById(page, "imageSecUp")));
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(shownJulianDay(page, view->TimeZoneId) - (shown + 1.0 / 86400.0)) <
                                     1e-3 / 86400.0,
                                 15000);
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(view->JourJulien - (shown + 1.0 / 86400.0)) * 86400.0 < 1e-3,
                                  qPrintable(QStringLiteral("%1 s from the second after the one shown")
                                                 .arg((view->JourJulien - shown) * 86400.0 - 1.0)),
                                  15000);
        closePage(menus().observationDatePage);
        QVERIFY(!view->RealTime);
    }

    // A place whose country is "Default" keeps the system's zone, which no country lists: the
    // position page shows that zone chosen, and opening and closing the page leave it stored.
    void zoneOfNoCountry()
    {
        stopCollectingQmlWarnings();
        program.stop();
        QVERIFY(!view);
        {
            QSettings file(data + "/orvalon3.ini", QSettings::IniFormat);
            file.setValue("Observation Settings/Country", "Default");
            file.setValue("Observation Settings/Timezone", "Etc/UTC");
        }
        QVERIFY(program.start());
        startCollectingQmlWarnings();
        QCOMPARE(view->TimeZoneId, QByteArray("Etc/UTC"));
        QQuickWindow *page = openFromHub(QStringLiteral("Geographical\nposition..."), menus().positionPage);
        QVERIFY(page);
        QQuickItem *zones = itemById(page, "comboBox_fh");
        QVERIFY(zones);
        QTRY_COMPARE_WITH_TIMEOUT(zones->property("currentText").toString(), QStringLiteral("Etc/UTC"),
                                  10000);
        const auto seen = view->images;
        QVERIFY(QTest::qWaitFor([&] { return view->images >= seen + 10; }, 60000));
        QCOMPARE(view->TimeZoneId, QByteArray("Etc/UTC"));
        program.grabOverSky("position-default-country");
        closePage(menus().positionPage);
        view->WriteSettingsNow();
        QCOMPARE(savedValue(data + "/orvalon3.ini", "Observation Settings/Timezone").toString(),
                 QStringLiteral("Etc/UTC"));
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    ObservationScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_observation_screens.moc"
