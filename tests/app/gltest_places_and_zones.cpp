// A place always has a zone, as a user meets it: the whole program started as main() starts it on a
// fresh home with a first start's settings (Paris in its own zone, the clock standing at a time set by
// hand; the machine's zone Tokyo), under a window manager, its calculation tick and its frames
// running. The position page's country list finds the letters typed into it, with the pointer
// resting on the open list, and Return takes the highlighted row; a territory without a zone of its
// own gives the place a zone, and the sky's time (UT) is the time set by hand in that zone; a
// settings file whose zone is empty or unknown starts with the zone of its place. Any QML warning
// fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTimeZone>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <memory>

using namespace programtest;

namespace
{

// The clock set by hand: 2026 January 15, 22:00:00 local time.
const QDate kDate(2026, 1, 15);
const QTime kTime(22, 0, 0);

// The Julian day (UT) of the time set by hand read in the zone: the zone database's own conversion.
double julianDayIn(const QByteArray &zone)
{
    const QDateTime local(kDate, kTime, QTimeZone(zone));
    return double(local.toMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
}

} // namespace

class PlacesAndZonesTest : public QObject
{
    Q_OBJECT

    MachineZone machine{"Asia/Tokyo"};
    ProgramUnderTest program{QStringLiteral("places-zones-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }
    QObject *bridge() { return MenusQML->anchorObservation; }

    // The position page, opened from the observation hub with a click on its row.
    QQuickWindow *openPositionPage()
    {
        view->OpenObservationMenu();
        QQuickWindow *hub = shownAtOpacity(menus().observationHub, bridge()->property("Trans").toDouble());
        QQuickItem *row = hub ? textItem(hub, QStringLiteral("Geographical\nposition...")) : nullptr;
        if (!row)
            return nullptr;
        QTest::mouseClick(hub, Qt::LeftButton, {}, row->mapToScene(QPointF(20, 10)).toPoint());
        return shownAtOpacity(menus().positionPage, bridge()->property("Trans").toDouble());
    }

    // The page's window has drawn the number of frames more (asked for, so that a list moved under a
    // resting pointer has its hover brought up to date); false when it did not within ten seconds.
    static bool framesDrawn(QQuickWindow *window, int frames)
    {
        // Counted where the frame is swapped (the render thread), straight into a counter that
        // outlives the wait.
        auto drawn = std::make_shared<std::atomic<int>>(0);
        const auto counting = QObject::connect(window, &QQuickWindow::frameSwapped, [drawn] { ++*drawn; });
        const bool done = QTest::qWaitFor(
            [&] {
                window->requestUpdate();
                return *drawn >= frames;
            },
            10000);
        QObject::disconnect(counting);
        return done;
    }

    // Opens the list with a click and rests the pointer over the middle of its rows; false when it did
    // not open.
    static bool openWithPointerOnRows(QQuickWindow *page, QQuickItem *list)
    {
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(list));
        auto *popup = list->property("popup").value<QObject *>();
        if (!popup || !QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 10000))
            return false;
        auto *rows = popup->property("contentItem").value<QQuickItem *>();
        if (!rows)
            return false;
        QTest::mouseMove(page, sceneCentre(rows));
        return framesDrawn(page, 3);
    }

    // Types the letters into the list that has the keys (a list opened or closed since its last
    // letters starts a new search).
    static void typeSearch(QQuickWindow *page, QQuickItem *list, const QString &letters)
    {
        QTRY_VERIFY_WITH_TIMEOUT(list->hasActiveFocus(), 10000);
        for (const QChar letter : letters)
            QTest::keyClick(page, letter.toLatin1());
    }

    // Chooses the country in the open list by typing the letters and Return, the pointer resting on
    // the list's rows; the country is highlighted before Return and chosen after it.
    void chooseByTyping(QQuickWindow *page, const QString &letters, const QString &country)
    {
        QQuickItem *countries = itemById(page, "comboBox_pays");
        QVERIFY(countries);
        const int row = int(countries->property("model").toStringList().indexOf(country));
        QVERIFY2(row >= 0, qPrintable(country));
        QVERIFY(openWithPointerOnRows(page, countries));
        typeSearch(page, countries, letters);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(countries->property("highlightedIndex").toInt(), row, 10000);
        // The list scrolled to the row under the resting pointer: the highlight stays the typed one.
        QVERIFY(framesDrawn(page, 5));
        QCOMPARE(countries->property("highlightedIndex").toInt(), row);
        QTest::keyClick(page, Qt::Key_Return);
        auto *popup = countries->property("popup").value<QObject *>();
        QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), 10000);
        QCOMPARE(countries->property("currentText").toString(), country);
        QTRY_COMPARE_WITH_TIMEOUT(view->Country, country, 15000);
    }

    // The sky's clock reads the time set by hand in the zone: the zone in force, its offset and the
    // Julian day (UT) of the tick.
    void expectClockIn(const QByteArray &zone)
    {
        QTRY_COMPARE_WITH_TIMEOUT(view->TimeZoneId, zone, 15000);
        const double offset = QDateTime(kDate, kTime, QTimeZone(zone)).offsetFromUtc() / 3600.0;
        QTRY_COMPARE_WITH_TIMEOUT(view->FuseauHoraire, offset, 15000);
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(view->JourJulien - julianDayIn(zone)) * 86400.0 < 0.5,
                                  qPrintable(QStringLiteral("JD %1, %2 s from 22:00 in %3")
                                                 .arg(view->JourJulien, 0, 'f', 6)
                                                 .arg((view->JourJulien - julianDayIn(zone)) * 86400.0)
                                                 .arg(QString::fromUtf8(zone))),
                                  15000);
        QCOMPARE(view->Heure, 22.0);
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(program.writeSettings("[Animation Settings]\n"
                                      "Real time=false\n"
                                      "[Divers]\n"
                                      "Show presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Latitude=48.8566\nLongitude=2.3522\n"
                                      "Country=France\nTimezone=Europe/Paris\nDaylight=false\nGPS=false\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=22\nMinute=0\nSecond=0\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup()
    {
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
        if (MenusQML)
            menus().CloseAll();
    }

    // "Fra" typed into the open country list highlights France with the pointer resting on the list,
    // and Return takes it; letters typed into the closed list open it at their row.
    void countryListFindsTypedLetters()
    {
        QQuickWindow *page = openPositionPage();
        QVERIFY(page);
        QQuickItem *countries = itemById(page, "comboBox_pays");
        QVERIFY(countries);
        // Away from France first, so that Return has something to change.
        chooseByTyping(page, QStringLiteral("Jap"), QLocale::territoryToString(QLocale::Japan));
        expectClockIn("Asia/Tokyo");
        QVERIFY(openWithPointerOnRows(page, countries));
        typeSearch(page, countries, QStringLiteral("Fra"));
        const int france = int(countries->property("model").toStringList().indexOf(QStringLiteral("France")));
        QTRY_COMPARE_WITH_TIMEOUT(countries->property("highlightedIndex").toInt(), france, 10000);
        QVERIFY(framesDrawn(page, 5));
        QCOMPARE(countries->property("highlightedIndex").toInt(), france);
        program.grabOverSky(QStringLiteral("country-list-fra"));
        QTest::keyClick(page, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(view->Country, QStringLiteral("France"), 15000);
        expectClockIn("Europe/Paris");

        // The list closed, with the keys: letters open it at the first row they begin.
        auto *popup = countries->property("popup").value<QObject *>();
        QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), 10000);
        typeSearch(page, countries, QStringLiteral("ita"));
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 10000);
        QCOMPARE(countries->property("model").toStringList().value(
                     countries->property("highlightedIndex").toInt()),
                 QLocale::territoryToString(QLocale::Italy));
        // Nothing is chosen until Return.
        QCOMPARE(countries->property("currentText").toString(), QStringLiteral("France"));
        QTest::keyClick(page, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(view->Country, QLocale::territoryToString(QLocale::Italy), 15000);
        expectClockIn("Europe/Rome");
    }

    // A territory that has no zone of its own gives the place the zone of the territory it is part of
    // (the one nearest the observer), or keeps the zone in force when the zone table names none for
    // it; the sky's time is the time set by hand in that zone, and the settings file keeps the zone.
    void territoryWithoutZoneOfItsOwn_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QLocale::Territory>("territory");
        QTest::addColumn<QByteArray>("zone"); // empty: the zone in force stays
        QTest::newRow("Ascension Island")
            << "Asc" << QLocale::AscensionIsland << QByteArray("Atlantic/St_Helena");
        QTest::newRow("Diego Garcia") << "Dieg" << QLocale::DiegoGarcia << QByteArray("Indian/Chagos");
        QTest::newRow("Kosovo") << "Koso" << QLocale::Kosovo << QByteArray("Europe/Belgrade");
        QTest::newRow("Clipperton Island") << "Clip" << QLocale::ClippertonIsland << QByteArray();
    }
    void territoryWithoutZoneOfItsOwn()
    {
        QFETCH(QString, letters);
        QFETCH(QLocale::Territory, territory);
        QFETCH(QByteArray, zone);
        const QByteArray before = view->TimeZoneId;
        QVERIFY(QTimeZone(before).isValid());
        const QByteArray expected = zone.isEmpty() ? before : zone;
        QQuickWindow *page = openPositionPage();
        QVERIFY(page);
        const QString name = QLocale::territoryToString(territory);
        chooseByTyping(page, letters, name);
        if (QTest::currentTestFailed())
            return;
        expectClockIn(expected);
        QQuickItem *zones = itemById(page, "comboBox_fh");
        QVERIFY(zones);
        QTRY_COMPARE_WITH_TIMEOUT(zones->property("currentText").toString(), QString::fromUtf8(expected),
                                  10000);
        program.grabOverSky(QStringLiteral("territory-") + QString::fromLatin1(QTest::currentDataTag()));
        // Both awaited: where the zone in force stays, the file held that zone before the save.
        QTRY_COMPARE_WITH_TIMEOUT(savedValue(program.ini, "Observation Settings/Country").toString(), name,
                                  SettingsWriteWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(savedValue(program.ini, "Observation Settings/Timezone").toByteArray(),
                                  expected, SettingsWriteWaitMs);
    }

    // A settings file whose zone is empty (as a choice of country once left it) or names no zone
    // starts with the zone of its place, never with the time set by hand read as UT: Sydney's, not
    // the machine's (Tokyo). The log says what was refused.
    void zoneOnFileNamesNone_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unknown") << QByteArray("Nowhere/Atlantis");
    }
    void zoneOnFileNamesNone()
    {
        QFETCH(QByteArray, stored);
        stopCollectingQmlWarnings();
        program.stop();
        {
            QSettings file(program.ini, QSettings::IniFormat);
            file.setValue("Observation Settings/Country", QLocale::territoryToString(QLocale::Australia));
            file.setValue("Observation Settings/Latitude", -33.87);
            file.setValue("Observation Settings/Longitude", 151.21);
            file.setValue("Observation Settings/Timezone", QString::fromUtf8(stored));
            file.setValue("Observation Settings/Daylight", true);
        }
        QVERIFY(program.start());
        startCollectingQmlWarnings();
        expectClockIn("Australia/Sydney");
        QCOMPARE(view->FuseauHoraire, 11.0); // summer time in January
        const QString log = QString::fromUtf8(testsupport::readFile(program.data + "/orvalon3.log"));
        const QString line =
            QStringLiteral("ERROR: settings file: Observation Settings/Timezone = \"%1\" names no "
                           "time zone, Australia/Sydney used")
                .arg(QString::fromUtf8(stored));
        QVERIFY2(log.contains(line), qPrintable(log.right(2000)));
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    PlacesAndZonesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_places_and_zones.moc"
