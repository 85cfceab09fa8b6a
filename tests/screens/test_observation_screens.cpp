// The observation screens (the hub, the date, position and weather pages)
// loaded from the resources into real windows under the test's own X
// display, bound to the screen manager's bridge as the manager binds it, and
// driven with mouse, wheel and key events at the controls' places.
#include "ScreensFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <memory>

namespace
{

using namespace screentest;
using quickitems::textItem;

} // namespace

class TestObservationScreens : public QObject
{
    Q_OBJECT

    ScreensFixture fixture;
    QObject *bridge = nullptr;
    QTemporaryDir dataDir; // the program's data directory, with its Earth map

    // Opens a document as the screen manager does: the layout properties go into the bridge and the
    // page's values where the manager puts them, then the window is created and shown.
    std::unique_ptr<QQuickWindow> open(const QString &name, const QVariantMap &values = {})
    {
        bridge->setProperty("application_path", dataDir.path());
        ScreensFixture::putLayout(bridge, 800.0, values, fixture.manager->pageSettings);
        return fixture.open(name, 0, 0, true);
    }
    static QQuickItem *item(QQuickWindow *window, const char *id) { return itemWithId(window, id); }
    // Clicks into a text field, selects all, types the text and presses Return.
    static void typeInto(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(field));
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        QTest::keyClick(window, Qt::Key_Return);
    }
    static void shoot(QQuickWindow *window, const QString &name)
    {
        window->grabWindow().save(
            QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/observation-%1.png").arg(name));
    }

    // The page of the geographical position for Paris (48°51'23.76" N, 2°21'7.92" E).
    QVariantMap parisPage() const
    {
        return {{"gps", false},
                {"currentLatitudeDeg", "48"},
                {"currentLatitudeMin", "51"},
                {"currentLatitudeSec", "23.8"},
                {"currentLatitudeNS", "North"},
                {"currentLongitudeDeg", "2"},
                {"currentLongitudeMin", "21"},
                {"currentLongitudeSec", "7.9"},
                {"currentLongitudeNS", "East"},
                {"currentAltitude", 35},
                {"pos_lat", 48.8566},
                {"pos_lon", 2.3522},
                {"Daylight", true},
                {"pays", QStringList{"Default", "France", "Germany"}},
                {"currentIndexPays", 1},
                {"fh", QStringList{"Europe/Paris"}},
                {"currentIndexFH", 0},
                {"selectmode", -1},
                {"coords", QString()}};
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(dataDir.isValid());
        QVERIFY(QDir().mkpath(dataDir.path() + "/textures"));
        // An Earth map of our own: a blue sea, a green band north of the equator and a red
        // square from 0 to 30 degrees east and 30 to 60 degrees north (1 px a degree).
        QImage earth(360, 180, QImage::Format_RGB32);
        earth.fill(QColor(0, 0, 160));
        QPainter painter(&earth);
        painter.fillRect(QRect(0, 60, 360, 30), QColor(0, 160, 0));
        painter.fillRect(QRect(180, 30, 30, 30), QColor(220, 0, 0));
        painter.end();
        QVERIFY(earth.save(dataDir.path() + "/textures/earth.jpg", "JPG", 95));
        QVERIFY(fixture.start());
        bridge = fixture.manager->anchorObservation;
        QVERIFY(bridge);
    }
    void cleanupTestCase() { fixture.stop(); }
    void init() { qmlWarnings().clear(); }
    void cleanup() { ScreensFixture::verifyNoWarnings(); }

    // Every document loads with no warning, fades in, and its back arrow posts -100 once.
    void loadAndBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::newRow("hub") << "observation_params" << 300;
        QTest::newRow("date") << "observation_date" << 400;
        QTest::newRow("weather") << "observation_temp" << 400;
        QTest::newRow("position") << "observation_pos_6" << 400;
        QTest::newRow("position, earlier form") << "observation_pos" << 400;
    }
    void loadAndBack()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        const std::unique_ptr<QQuickWindow> window = open(name, parisPage());
        QVERIFY(window);
        QCOMPARE(window->width(), width);
        QTRY_COMPARE(window->opacity(), 1.0);
        shoot(window.get(), name);
        QQuickItem *arrow = item(window.get(), "image_back");
        QVERIFY(arrow);
        QCOMPARE(window->width() - arrow->mapToScene(QPointF(arrow->width(), 0)).x(), 20.0);
        bridge->setProperty("mouse", 0.0);
        QSignalSpy posts(bridge, SIGNAL(Clicked()));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(arrow));
        QCOMPARE(bridge->property("mouse").toDouble(), -100.0);
        QCOMPARE(posts.size(), 1);
    }

    // A click on a row of the hub posts the row's index; a click on the lower line of a two-line
    // label, below the row, posts nothing.
    void hubRows_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("index");
        QTest::newRow("date") << "Date and time..." << 0;
        QTest::newRow("position") << "Geographical\nposition..." << 1;
        QTest::newRow("weather") << "Pressure,\ntemperature..." << 2;
    }
    void hubRows()
    {
        QFETCH(QString, label);
        QFETCH(int, index);
        const std::unique_ptr<QQuickWindow> window = open("observation_params");
        QVERIFY(window);
        QQuickItem *text = textItem(window.get(), label);
        QVERIFY(text);
        bridge->setProperty("selectobservation", -1);
        if (index > 0) {
            // The lower line lies below the row's 30 px.
            const QPoint below = text->mapToScene(QPointF(20, text->height() - 4)).toPoint();
            QVERIFY(below.y() > text->parentItem()->mapToScene(QPointF(0, 30)).y());
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, below);
            QCOMPARE(bridge->property("selectobservation").toInt(), -1);
        }
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, text->mapToScene(QPointF(20, 10)).toPoint());
        QCOMPARE(bridge->property("selectobservation").toInt(), index);
    }

    // The hub's opener forgets a choice left from before, so that no page opens by itself.
    void hubOpenerForgetsAStaleChoice()
    {
        bridge->setProperty("selectobservation", 2);
        bridge->setProperty("selectmode", 2);
        fixture.manager->ShowObservationMenu();
        QVERIFY(fixture.manager->observationHub.window);
        QCOMPARE(bridge->property("selectobservation").toInt(), -1);
        QCOMPARE(bridge->property("selectmode").toInt(), -1);
        fixture.manager->CloseAll();
    }

    // Typed values are posted when editing finishes, each once; an arrow posts its word; the deltaT
    // list posts its text and the explanation follows it.
    void datePage()
    {
        const std::unique_ptr<QQuickWindow> window =
            open("observation_date", {{"heuresysteme", false},
                                      {"currentHou", 23},
                                      {"currentMin", 0},
                                      {"currentSec", 0},
                                      {"currentIndexJour", 15},
                                      {"currentIndexMois", "january"},
                                      {"currentIndexAnnees", "2026"},
                                      {"currentIndexDelta", 1}});
        QVERIFY(window);
        QCOMPARE(bridge->property("currentDelta").toString(), QStringLiteral("Espenak & Meeus"));
        QQuickItem *groupBox = item(window.get(), "groupBox");
        QVERIFY(groupBox);
        QCOMPARE(groupBox->height(), 590.0);
        QQuickItem *hour = item(window.get(), "textInputHeu");
        QVERIFY(hour && hour->isVisible());
        QCOMPARE(hour->property("text").toString(), QStringLiteral("23"));

        QSignalSpy posts(bridge, SIGNAL(comboListChanged()));
        typeInto(window.get(), hour, "21");
        QCOMPARE(bridge->property("currentHou").toInt(), 21);
        typeInto(window.get(), item(window.get(), "textInputAnnee"), "2027");
        QCOMPARE(bridge->property("currentIndexAnnees").toString(), QStringLiteral("2027"));
        typeInto(window.get(), item(window.get(), "textInputMois"), "March");
        QCOMPARE(bridge->property("currentIndexMois").toString(), QStringLiteral("March"));
        // Finishing an edit without a change posts nothing.
        const qsizetype before = posts.size();
        typeInto(window.get(), item(window.get(), "textInputMois"), "March");
        QCOMPARE(posts.size(), before);

        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(item(window.get(), "imageJourUp")));
        QCOMPARE(bridge->property("commandeHD").toString(), QStringLiteral("JourUp"));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(item(window.get(), "imageHeuDown")));
        QCOMPARE(bridge->property("commandeHD").toString(), QStringLiteral("HeuDown"));

        QTRY_COMPARE(window->property("explications").toString(),
                     QStringLiteral("Solution by F. Espenak and J. Meeus."));
        // Choosing "Without correction" in the list with the mouse.
        QQuickItem *combo = item(window.get(), "comboBox");
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(combo));
        auto *popup = combo->property("popup").value<QObject *>();
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        QTest::keyClick(window.get(), Qt::Key_Up);
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTRY_COMPARE(bridge->property("currentDelta").toString(), QStringLiteral("Without correction"));
        QCOMPARE(bridge->property("currentIndexDelta").toInt(), 0);
        QTRY_COMPARE(window->property("explications").toString(), QStringLiteral("delta T = 0.0"));
        shoot(window.get(), "date-manual");

        // The system clock hides the rows and lowers the box.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(item(window.get(), "radioButton")));
        QCOMPARE(fixture.manager->pageSettings->value("heuresysteme").toBool(), true);
        QVERIFY(!item(window.get(), "radioButton1")->property("checked").toBool());
        QTRY_COMPARE(groupBox->height(), 240.0);
        QVERIFY(!hour->isVisible());
    }

    // The weather fields post on finishing; the server box greys and locks them within a tick.
    void weatherPage()
    {
        const std::unique_ptr<QQuickWindow> window = open(
            "observation_temp", {{"currentTemp", "10"}, {"currentPression", "1013.25"}, {"server", false}});
        QVERIFY(window);
        QQuickItem *pressure = item(window.get(), "textInput_pression");
        QQuickItem *temperature = item(window.get(), "textInput_temp");
        QVERIFY(pressure && temperature);
        QCOMPARE(pressure->property("text").toString(), QStringLiteral("1013.25"));
        typeInto(window.get(), temperature, "-5.5");
        QCOMPARE(bridge->property("currentTemp").toString(), QStringLiteral("-5.5"));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(item(window.get(), "server")));
        QCOMPARE(fixture.manager->pageSettings->value(QStringLiteral("server")).toBool(), true);
        QTRY_VERIFY(!pressure->isEnabled() && !temperature->isEnabled());
        QCOMPARE(pressure->property("color").value<QColor>(), QColor("#999999"));
        shoot(window.get(), "weather-server");
    }

    // Opening the position page posts nothing: neither the map's first centring nor the fields
    // rewrite the observer's place.
    void positionOpeningPostsNothing()
    {
        QSignalSpy texts(bridge, SIGNAL(TextChanged()));
        QSignalSpy clicks(bridge, SIGNAL(Clicked()));
        const std::unique_ptr<QQuickWindow> window = open("observation_pos_6", parisPage());
        QVERIFY(window);
        QQuickItem *map = item(window.get(), "mapView");
        QVERIFY(map);
        QTRY_COMPARE(map->property("status").toInt(), 1); // the Earth's picture is up
        QCOMPARE(bridge->property("coords").toString(), QString());
        QVERIFY(bridge->property("selectmode").toInt() != 2);
        QCOMPARE(map->property("centerLatitude").toDouble(), 48.8566);
        QCOMPARE(map->property("centerLongitude").toDouble(), 2.3522);
    }

    // The map as drawn: the picture's red square (30 to 60 N, 0 to 30 E) lies where the centre and
    // the zoom level put it, under the red centre mark when the map is centred on it.
    void mapDrawsTheEarthPicture()
    {
        QVariantMap values = parisPage();
        values["pos_lat"] = 45.0;
        values["pos_lon"] = 15.0;
        const std::unique_ptr<QQuickWindow> window = open("observation_pos_6", values);
        QVERIFY(window);
        QQuickItem *map = item(window.get(), "mapView");
        QTRY_COMPARE(map->property("status").toInt(), 1);
        auto *flick = item(window.get(), "flickableMain");
        flick->setProperty("contentY", 600.0);
        QTRY_VERIFY(map->mapToScene(QPointF(0, map->height())).y() < window->height());
        QTRY_VERIFY([&] {
            const QImage shot = window->grabWindow();
            // 1024 px for 360 degrees at zoom 2: 20 degrees west of the centre is 57 px left, in the sea
            // band's green north of the red square? (45 N lies in the red square only from 0 to 30 E.)
            const QPoint centre = sceneCentre(map);
            const QColor atSquare = shot.pixelColor(centre + QPoint(30, 20)); // 10.5 E, 40 N
            const QColor west = shot.pixelColor(centre + QPoint(-57, 0));     // 5 W, 45 N: sea
            return atSquare.red() > 150 && atSquare.green() < 80 && west.blue() > 100 && west.red() < 60;
        }());
        shoot(window.get(), "position-map");
    }

    // A drag of the map in page mode posts its centre in degrees, minutes and seconds with
    // hemisphere letters, and selectmode 2; the centre moved against the drag.
    void mapDragPostsThePlace()
    {
        const std::unique_ptr<QQuickWindow> window = open("observation_pos_6", parisPage());
        QVERIFY(window);
        QQuickItem *map = item(window.get(), "mapView");
        auto *flick = item(window.get(), "flickableMain");
        flick->setProperty("contentY", 600.0);
        QTRY_VERIFY(map->mapToScene(QPointF(0, map->height())).y() < window->height());
        const QPoint start = sceneCentre(map);
        QTest::mouseMove(window.get(), start);
        QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
        // 1024 px a turn at zoom 2: 64 px right and 32 px down move the centre 22.5 degrees west and
        // 11.25 degrees north.
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(window.get(), start + QPoint(8 * step, 4 * step));
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, start + QPoint(64, 32));
        QCOMPARE(flick->property("contentY").toDouble(), 600.0); // the page did not scroll
        QCOMPARE(bridge->property("selectmode").toInt(), 2);
        QCOMPARE(map->property("centerLatitude").toDouble(), 48.8566 + 11.25);
        QCOMPARE(map->property("centerLongitude").toDouble(), 2.3522 - 22.5);
        QCOMPARE(bridge->property("coords").toString(), QStringLiteral("60° 6' 23.8\" N, 20° 8' 52.1\" W"));
        QCOMPARE(window->property("mode").toInt(), 1);
    }

    // One wheel notch forward raises the zoom level by 0.4, moves no place and scrolls nothing.
    void mapWheelZooms()
    {
        const std::unique_ptr<QQuickWindow> window = open("observation_pos_6", parisPage());
        QVERIFY(window);
        QQuickItem *map = item(window.get(), "mapView");
        auto *flick = item(window.get(), "flickableMain");
        flick->setProperty("contentY", 600.0);
        QTRY_VERIFY(map->mapToScene(QPointF(0, map->height())).y() < window->height());
        QTest::mouseMove(window.get(), sceneCentre(map));
        bridge->setProperty("selectmode", -1);
        const QPointF at = sceneCentre(map);
        QWheelEvent notch(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window.get(), &notch);
        QCOMPARE(map->property("zoomLevel").toDouble(), 2.4);
        QCOMPARE(flick->property("contentY").toDouble(), 600.0);
        QCOMPARE(bridge->property("coords").toString(), QString());
        QCOMPARE(bridge->property("selectmode").toInt(), -1);
    }

    // Two fingers spreading over the map raise the zoom level by log2 of the spread (1 for twice
    // the distance), and post no place.
    void mapPinchZooms()
    {
        const std::unique_ptr<QQuickWindow> window = open("observation_pos_6", parisPage());
        QVERIFY(window);
        QQuickItem *map = item(window.get(), "mapView");
        auto *flick = item(window.get(), "flickableMain");
        flick->setProperty("contentY", 600.0);
        QTRY_VERIFY(map->mapToScene(QPointF(0, map->height())).y() < window->height());
        bridge->setProperty("selectmode", -1);
        static QPointingDevice *touch = QTest::createTouchDevice();
        const QPoint centre = sceneCentre(map);
        QTest::touchEvent(window.get(), touch)
            .press(0, centre - QPoint(20, 0))
            .press(1, centre + QPoint(20, 0));
        for (int step = 1; step <= 20; ++step)
            QTest::touchEvent(window.get(), touch)
                .move(0, centre - QPoint(20 + 2 * step, 0))
                .move(1, centre + QPoint(20 + 2 * step, 0));
        // The pinch counts its scale from the moment it took over (past the drag threshold).
        QObject *pinch = qmlContext(window.get())->objectForName("pinch");
        QVERIFY(pinch);
        QTRY_VERIFY(map->property("isZooming").toBool());
        QTest::touchEvent(window.get(), touch)
            .release(0, centre - QPoint(60, 0))
            .release(1, centre + QPoint(60, 0));
        QTRY_VERIFY(!map->property("isZooming").toBool());
        const double scale = pinch->property("activeScale").toDouble();
        QVERIFY2(scale > 1.4, qPrintable(QString::number(scale)));
        QVERIFY2(std::abs(map->property("zoomLevel").toDouble() - (2.0 + std::log2(scale))) < 1e-6,
                 qPrintable(QString::number(map->property("zoomLevel").toDouble())));
        QCOMPARE(bridge->property("coords").toString(), QString());
        QCOMPARE(bridge->property("selectmode").toInt(), -1);
    }

    // Typing into a coordinate field posts it and selectmode 1; the altitude posts the whole metres.
    void typedFieldsPost_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("posted");
        QTest::addColumn<int>("selectmode");
        QTest::newRow("latitude degrees") << "latitudeDegEdit"
                                          << "45"
                                          << "currentLatitudeDeg" << QVariant("45") << 1;
        QTest::newRow("latitude hemisphere") << "latitudeNSEdit"
                                             << "south"
                                             << "currentLatitudeNS" << QVariant("south") << 1;
        QTest::newRow("longitude seconds") << "longitudeSecEdit"
                                           << "12.5"
                                           << "currentLongitudeSec" << QVariant("12.5") << 1;
        QTest::newRow("altitude with a fraction") << "altitudeEdit"
                                                  << "12.7"
                                                  << "currentAltitude" << QVariant(12) << -1;
        QTest::newRow("altitude no number") << "altitudeEdit"
                                            << "abc"
                                            << "currentAltitude" << QVariant(0) << -1;
    }
    void typedFieldsPost()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, property);
        QFETCH(QVariant, posted);
        QFETCH(int, selectmode);
        const std::unique_ptr<QQuickWindow> window = open("observation_pos_6", parisPage());
        QVERIFY(window);
        bridge->setProperty("selectmode", -1);
        typeInto(window.get(), item(window.get(), field.toLatin1().constData()), typed);
        QCOMPARE(bridge->property(property.toLatin1().constData()), posted);
        QCOMPARE(bridge->property("selectmode").toInt(), selectmode);
    }

    // The earlier form of the page: a field posts when editing finishes, not while typing; the pointer
    // on the map is mode 2, in which a drag posts its centre and selectmode 2; leaving the map puts
    // it back on the bridge's place without a post.
    void earlierPositionPage()
    {
        const std::unique_ptr<QQuickWindow> window = open("observation_pos", parisPage());
        QVERIFY(window);
        bridge->setProperty("selectmode", -1);
        QQuickItem *degrees = item(window.get(), "latitudeDegEdit");
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(degrees));
        QTRY_VERIFY(degrees->hasActiveFocus());
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window.get(), '4');
        QTest::keyClick(window.get(), '0');
        QCOMPARE(bridge->property("currentLatitudeDeg").toString(), QStringLiteral("48"));
        QCOMPARE(bridge->property("selectmode").toInt(), -1);
        QTest::keyClick(window.get(), Qt::Key_Return);
        QCOMPARE(bridge->property("currentLatitudeDeg").toString(), QStringLiteral("40"));
        QCOMPARE(bridge->property("selectmode").toInt(), 1);

        QQuickItem *map = item(window.get(), "map");
        QVERIFY(map);
        auto *flick = item(window.get(), "flickableMain");
        flick->setProperty("contentY", 600.0);
        QTRY_VERIFY(map->mapToScene(QPointF(0, map->height())).y() < window->height());
        const QPoint start = sceneCentre(map);
        QTest::mouseMove(window.get(), start);
        QTRY_COMPARE(window->property("mode").toInt(), 2);
        QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(window.get(), start + QPoint(0, 8 * step));
        QCOMPARE(bridge->property("selectmode").toInt(), 2);
        QCOMPARE(bridge->property("coords").toString(), QStringLiteral("71° 21' 23.8\" N, 2° 21' 7.9\" E"));
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, start + QPoint(0, 64));
        QCOMPARE(window->property("mode").toInt(), 1);
        // Back on the bridge's place within a timer tick, with no post.
        bridge->setProperty("coords", QString());
        QTRY_COMPARE(map->property("centerLatitude").toDouble(), 48.8566);
        QCOMPARE(bridge->property("coords").toString(), QString());
    }

    // The GPS button hides the fields and the map; the manual choice shows them again and turns the
    // GPS off.
    void gpsHidesTheManualPlace()
    {
        const std::unique_ptr<QQuickWindow> window = open("observation_pos_6", parisPage());
        QVERIFY(window);
        QQuickItem *fields = item(window.get(), "item1");
        QQuickItem *manual = item(window.get(), "posmanuelButton");
        QVERIFY(fields->isVisible());
        QVERIFY(manual->property("checked").toBool());
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(item(window.get(), "gpsButton")));
        QCOMPARE(fixture.manager->pageSettings->value("gps").toBool(), true);
        QVERIFY(!manual->property("checked").toBool());
        QVERIFY(!fields->isVisible());
        QVERIFY(!item(window.get(), "mapView")->isVisible());
        shoot(window.get(), "position-gps");
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(manual));
        QCOMPARE(fixture.manager->pageSettings->value("gps").toBool(), false);
        QVERIFY(!item(window.get(), "gpsButton")->property("checked").toBool());
        QVERIFY(fields->isVisible());
    }

  public:
};

QTEST_MAIN(TestObservationScreens)
#include "test_observation_screens.moc"
