// Finding one's way on the sky as a user does, on the whole program started as
// main() starts it on a fresh home, its tick and frames running: the compass
// keys turn the view and the azimuth / altitude grid is drawn as lines whatever
// the direction faced; the wheel turned over the sky zooms one step about the
// centre of the view, wherever the pointer stands; the configuration hub,
// opened with its key and scrolled with the wheel, opens again at the place
// where the user picked a page, after that page's back arrow and at the next
// opening; in navigation 3D, M and L step towards and away from the locked
// Earth. The machine's zone is not the observer's. Any QML warning fails.
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "engine3d/render3D.h"
#include "screens/ClassMenusQML.h"
#include "sky/GridLayout.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <ctime>

using namespace programtest;

namespace
{

// Difference a - b folded into (-pi, pi].
double angleDifference(double a, double b)
{
    double d = std::fmod(a - b, 2.0 * units::Pi);
    if (d > units::Pi)
        d -= 2.0 * units::Pi;
    if (d <= -units::Pi)
        d += 2.0 * units::Pi;
    return d;
}

// The grid's line colour: the settings colour (red, green and blue in the three upper bytes), opaque.
QRgb lineColour(quint32 packed)
{
    return qRgb(int((packed >> 8) & 0xFF), int((packed >> 16) & 0xFF), int((packed >> 24) & 0xFF));
}

// A pixel that a line of the colour crosses: a thin line falling between two pixel columns lights
// both at about half its intensity.
bool onLineOf(QRgb pixel, QRgb colour)
{
    return qRed(pixel) >= qRed(colour) * 0.35 && qGreen(pixel) >= qGreen(colour) * 0.35 &&
           qBlue(pixel) >= qBlue(colour) * 0.35;
}

} // namespace

class SkyNavigationTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("sky-navigation-")};
    QPointer<QOrvalon3View> &view = program.view;
    QByteArray previousZone;

    // Azimuth (from north through east) and altitude, rad, seen at a window pixel of the drawn frame.
    QPointF skyAt(double x, double y)
    {
        float a = 0.0f, h = 0.0f;
        view->EcranVersCiel(a, h, true, nullptr, false, x, y);
        return QPointF(-double(a), double(h));
    }

    // The sky as the view draws it a few frames later.
    QImage skyAfterFrames(int frames = 12)
    {
        const quint64 until = view->images + quint64(frames);
        (void)QTest::qWaitFor([&] { return view && view->images >= until; }, 3000);
        return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    // Of the points of a meridian of a sky frame (longitude, radians; latitudes from, to, degrees) that
    // the last frame placed in the window clear of the bars, how many have a pixel of the grid's
    // colour within two columns: {points, on the line}.
    QPair<int, int> meridianDrawn(const QImage &sky, SkyFrame frame, double longitude, double from, double to)
    {
        const QRgb colour = lineColour(view->LabelStyles[LABEL_AZ_ALT_GRID].color);
        int points = 0, onLine = 0;
        for (double latitude = from; latitude < to; latitude += 1.0) {
            float at[2];
            if (!view->frameState.toWindow(frame, longitude, latitude * units::DegreesToRadians, at) ||
                at[0] < 80.0f || at[0] > sky.width() - 80.0f || at[1] < 60.0f || at[1] > sky.height() - 20.0f)
                continue;
            const int x = qRound(at[0]), y = qRound(at[1]);
            ++points;
            bool found = false;
            for (int dx = -2; dx <= 2 && !found; ++dx)
                found = onLineOf(sky.pixel(x + dx, y), colour);
            onLine += found ? 1 : 0;
        }
        return {points, onLine};
    }

    void wheelOverView(QPointF at, QPoint delta)
    {
        QWheelEvent e(at, view->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &e);
    }

    QQuickItem *hubFlickable(QQuickWindow *hub) { return itemById(hub, "flickableMain"); }

  private slots:
    void initTestCase()
    {
        // The machine in Tokyo, the observer in Paris.
        previousZone = qgetenv("TZ");
        qputenv("TZ", "Asia/Tokyo");
        tzset();
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // Paris on a winter night, the clock standing, no home box; the azimuth / altitude grid alone,
        // no landscape.
        QVERIFY(program.writeSettings("[Application Settings]\n"
                                      "Show AR Grid=false\n"
                                      "Show AZ Grid=true\n"
                                      "Show cardinal points=false\n"
                                      "Equator=false\n"
                                      "Ecliptic=false\n"
                                      "Show Milky Way=false\n"
                                      "Landscape=false\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "Methode=0\n"
                                      "[Divers]\n"
                                      "Show presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
                                      "GPS=false\nCountry=France\nTimezone=Europe/Paris\n"
                                      "Daylight=false\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QVERIFY(view->ShowAzAltGrid && view->Planetarium);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
        if (previousZone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", previousZone);
        tzset();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // Each compass key turns the view to its point; the vertical circle of the grid nearest the
    // centre (a multiple of 15 degrees at this field) is drawn as a line in the grid's colour, from
    // above the horizon up to well above the centre, where the view places that azimuth.
    void azimuthLinesWhereverTheViewFaces_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("azimuth"); // degrees, of the key's point
        QTest::newRow("N") << int(Qt::Key_N) << 0.0;
        QTest::newRow("E") << int(Qt::Key_E) << 90.0;
        QTest::newRow("S") << int(Qt::Key_S) << 180.0;
        QTest::newRow("W") << int(Qt::Key_W) << 270.0;
    }
    void azimuthLinesWhereverTheViewFaces()
    {
        QFETCH(int, key);
        QFETCH(double, azimuth);
        QTest::keyClick(view, Qt::Key_Z); // the field of a first start: lines 15 degrees apart
        QTest::keyClick(view, Qt::Key(key));
        const double w = view->width(), h = view->height();
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(angleDifference(skyAt(w / 2, h / 2).x(), azimuth * units::DegreesToRadians)) < 0.02,
            5000);
        const QImage sky = skyAfterFrames();
        program.grabOverSky(QStringLiteral("azalt-%1").arg(QTest::currentDataTag()));
        const QRgb colour = lineColour(view->LabelStyles[LABEL_AZ_ALT_GRID].color);
        const double line = std::round(skyAt(w / 2, h / 2).x() * units::RadiansToDegrees / 15.0) * 15.0 *
                            units::DegreesToRadians;
        int rows = 0, onLine = 0;
        // Points of the line from 3 degrees above the horizon upwards, placed by the view's projection.
        for (double altitude = 3.0; altitude < 60.0; altitude += 1.5) {
            QVector3D point;
            view->SpheriqueVersVecteur(true, point, altitude * units::DegreesToRadians, line,
                                       units::SkyRadiusF);
            float at[2];
            if (!view->ProjectToWindow(at, point) || at[1] < 60.0f || at[1] > h - 20.0)
                continue;
            const int x = qRound(at[0]), y = qRound(at[1]);
            ++rows;
            bool found = false;
            for (int dx = -2; dx <= 2 && !found; ++dx)
                found = onLineOf(sky.pixel(x + dx, y), colour);
            if (found)
                ++onLine;
            else
                qInfo("altitude %g: no line pixel near %d,%d (%08x %08x %08x %08x %08x)", altitude, x, y,
                      sky.pixel(x - 2, y), sky.pixel(x - 1, y), sky.pixel(x, y), sky.pixel(x + 1, y),
                      sky.pixel(x + 2, y));
        }
        QVERIFY2(rows > 15, qPrintable(QString::number(rows)));
        QVERIFY2(onLine >= rows - 2, qPrintable(QStringLiteral("%1 of %2 rows").arg(onLine).arg(rows)));
    }

    // A wheel turn over the sky, the pointer far from the centre, zooms one step: the direction at
    // the centre of the view stays where it is, the one under the pointer moves; one event is one
    // step whatever its size, a horizontal-only turn does nothing.
    void wheelZoomsAboutTheCentre_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("direction"); // 1 narrower field, -1 wider, 0 unchanged
        QTest::newRow("one notch away") << 120 << 1;
        QTest::newRow("one notch back") << -120 << -1;
        QTest::newRow("a touchpad's 1") << 1 << 1;
        QTest::newRow("three notches at once") << 360 << 1;
        QTest::newRow("horizontal only") << 0 << 0;
    }
    void wheelZoomsAboutTheCentre()
    {
        QFETCH(int, delta);
        QFETCH(int, direction);
        QTest::keyClick(view, Qt::Key_Z);
        QTest::keyClick(view, Qt::Key_S);
        const double w = view->width(), h = view->height();
        skyAfterFrames();
        const QPointF pointer(w * 0.2, h * 0.25);
        const QPointF centreBefore = skyAt(w / 2, h / 2), pointedBefore = skyAt(pointer.x(), pointer.y());
        const float field = view->FieldOfView;
        // "Divers/Zoom factor" of the first start: steps of 1 + 0.09 x z at or below 0.8 rad.
        const double z = savedValue(program.ini, "Divers/Zoom factor").toDouble();
        QVERIFY(z > 0.0);
        const float step = field > 0.8f ? 1.0f + 0.09f / float(z) : 1.0f + 0.09f * float(z);
        const float expected = direction > 0 ? field / step : direction < 0 ? field * step : field;

        wheelOverView(pointer, delta == 0 ? QPoint(120, 0) : QPoint(0, delta));
        QCOMPARE(view->FieldOfView, expected);
        skyAfterFrames();
        const QPointF centreAfter = skyAt(w / 2, h / 2), pointedAfter = skyAt(pointer.x(), pointer.y());
        QVERIFY2(std::abs(angleDifference(centreAfter.x(), centreBefore.x())) < 1e-4 &&
                     std::abs(centreAfter.y() - centreBefore.y()) < 1e-4,
                 qPrintable(QStringLiteral("centre %1 %2 became %3 %4")
                                .arg(centreBefore.x())
                                .arg(centreBefore.y())
                                .arg(centreAfter.x())
                                .arg(centreAfter.y())));
        const double moved = std::abs(angleDifference(pointedAfter.x(), pointedBefore.x())) +
                             std::abs(pointedAfter.y() - pointedBefore.y());
        if (direction == 0)
            QVERIFY2(moved < 1e-4, qPrintable(QString::number(moved)));
        else
            QVERIFY2(moved > 0.01, qPrintable(QString::number(moved)));
        // A narrower field brings the pointed direction nearer the centre's, a wider one takes it away.
        const double before = std::abs(angleDifference(pointedBefore.x(), centreBefore.x()));
        const double after = std::abs(angleDifference(pointedAfter.x(), centreAfter.x()));
        if (direction > 0)
            QVERIFY(after < before);
        else if (direction < 0)
            QVERIFY(after > before);
    }

    // In navigation 3D, locked on the Earth as the switch leaves it, M ("Distance +") takes the camera
    // one step towards the Earth and L ("Distance -") one step back; both drawn at the next frames.
    // Back in the planetarium they do nothing.
    void distanceKeys()
    {
        MenusQML->CloseAll();
        view->ModeSwitch(); // as the icon bar's mode button
        QTRY_VERIFY_WITH_TIMEOUT(!view->Planetarium && !view->modeSwitchInProgress, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.index == 3 && view->locked.kind == TYPE_BODY, 10000);
        const auto distance = [&] {
            const DefPlanete &earth = view->Planete[3];
            const double centre[3] = {earth.X, earth.Y, earth.Z};
            return QOrvalon3View::Distance3D(view->PositionObservateur, centre);
        };
        const QImage far = skyAfterFrames();
        const double start = distance();
        QTest::keyClick(view, Qt::Key_M);
        const double nearer = distance();
        QVERIFY2(nearer < start, qPrintable(QStringLiteral("%1 then %2").arg(start).arg(nearer)));
        const QImage close = skyAfterFrames();
        QVERIFY(far != close);
        program.grabOverSky(QStringLiteral("distance-plus"));
        QTest::keyClick(view, Qt::Key_L);
        const double back = distance();
        QVERIFY2(back > nearer, qPrintable(QStringLiteral("%1 then %2").arg(nearer).arg(back)));

        view->ModeSwitch();
        QTRY_VERIFY_WITH_TIMEOUT(view->Planetarium && !view->modeSwitchInProgress, 60000);
        const double observer[3] = {view->PositionObservateur[0], view->PositionObservateur[1],
                                    view->PositionObservateur[2]};
        const float field = view->FieldOfView;
        for (Qt::Key key : {Qt::Key_M, Qt::Key_L}) {
            QTest::keyClick(view, key);
            QCOMPARE(view->FieldOfView, field);
            for (int k = 0; k < 3; ++k)
                QCOMPARE(view->PositionObservateur[k], observer[k]);
        }
    }

    // The hub opened with C and scrolled down with the wheel; a click on a row low in the list opens
    // its page; the page's back arrow brings the hub back scrolled as it was, and so does the next
    // opening with C after every box was closed.
    void hubReopensWhereItWasLeft()
    {
        QmlBoxSlot &hub = MenusQML->configurationHub;
        MenusQML->CloseAll();
        QTRY_VERIFY(!hub.window);
        QTest::keyClick(view, Qt::Key_C);
        QQuickWindow *window =
            shownAtOpacity(hub, MenusQML->anchorConfiguration->property("Trans").toDouble(), 15000);
        QVERIFY(window);
        QQuickItem *flickable = hubFlickable(window);
        QVERIFY(flickable);
        QCOMPARE(flickable->property("contentY").toDouble(), 0.0);
        const QList<QQuickItem *> rows = hubRows(window, QStringLiteral("Maintenance"));
        QVERIFY(!rows.isEmpty());
        QQuickItem *row = rows.first();
        const auto rowBottom = [&] { return row->mapToScene(QPointF(0, row->height())).y(); };
        QVERIFY2(rowBottom() > window->height(), "the row is in sight without scrolling");
        const QPoint middle(window->width() / 2, window->height() / 2);
        QElapsedTimer clock;
        clock.start();
        for (int turn = 0; turn < 40 && rowBottom() > window->height() - 5; ++turn) {
            QWheelEvent wheel(middle, window->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // A turn of its own, not a part of the previous one: the time of the event goes on.
            wheel.setTimestamp(ulong(clock.elapsed()));
            QCoreApplication::sendEvent(window, &wheel);
            QTRY_VERIFY(!flickable->property("moving").toBool());
        }
        QVERIFY2(rowBottom() <= window->height() - 5,
                 qPrintable(QStringLiteral("row bottom %1, window %2, scrolled %3")
                                .arg(rowBottom())
                                .arg(window->height())
                                .arg(flickable->property("contentY").toDouble())));
        const int scrolled = qRound(flickable->property("contentY").toDouble());
        QVERIFY(scrolled > 50);
        // The hub tells the bridge where it stands at its next tick.
        QTRY_COMPARE(MenusQML->anchorConfiguration->property("current_posy_configuration").toInt(), scrolled);
        program.grabOverSky(QStringLiteral("hub-scrolled"));

        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(row));
        QmlBoxSlot &page = MenusQML->maintenancePage;
        QVERIFY(shownWindow(page, 15000));
        QTRY_VERIFY(!hub.window);

        // Back from the page: the hub again, where it was.
        closePage(page);
        window = shownWindow(hub, 15000);
        QVERIFY(window);
        flickable = hubFlickable(window);
        QVERIFY(flickable);
        QTRY_COMPARE(qRound(flickable->property("contentY").toDouble()), scrolled);
        QQuickItem *again = hubRows(window, QStringLiteral("Maintenance")).value(0);
        QVERIFY(again);
        QVERIFY(again->mapToScene(QPointF(0, again->height())).y() <= window->height());
        program.grabOverSky(QStringLiteral("hub-back"));

        // Every box closed, then C again.
        MenusQML->CloseAll();
        QTRY_VERIFY(!hub.window);
        QTest::keyClick(view, Qt::Key_C);
        window = shownWindow(hub, 15000);
        QVERIFY(window);
        flickable = hubFlickable(window);
        QVERIFY(flickable);
        QTRY_COMPARE(qRound(flickable->property("contentY").toDouble()), scrolled);
        MenusQML->CloseAll();
        QTRY_VERIFY(!hub.window);
    }

    // The coordinates icon clicked over the drawn sky steps the grids of its row as the planetarium
    // does (Az/Alt -> none -> RA/Dec): the vertical circle and the hour circle nearest the centre of
    // the view are drawn exactly while their grid is shown, the icon is lit while one is, and the
    // switches the clicks left reach the settings file under their keys when the program is closed.
    // (It closes the program: the last test.)
    void coordinatesIconStepsTheGridsAndKeepsThem()
    {
        MenusQML->CloseAll();
        QTRY_VERIFY(!MenusQML->configurationHub.window);
        QTest::keyClick(view, Qt::Key_Z);
        QTest::keyClick(view, Qt::Key_S);
        const double w = view->width(), h = view->height();
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(angleDifference(skyAt(w / 2, h / 2).x(), units::Pi)) < 0.02, 5000);
        QVERIFY(!view->ShowRaDecGrid && view->ShowAzAltGrid);
        const struct {
            const char *step;
            bool raDec, azAlt;
        } steps[] = {{"Az/Alt -> none", false, false}, {"none -> RA/Dec", true, false}};
        for (const auto &step : steps) {
            QVERIFY2(clickIcon(*view, QStringLiteral("coords.tga")), step.step);
            QTRY_VERIFY2(view->ShowRaDecGrid == step.raDec && view->ShowAzAltGrid == step.azAlt, step.step);
            const QImage sky = skyAfterFrames();
            program.grabOverSky(QStringLiteral("coords-%1").arg(step.raDec ? "radec" : "none"));
            const FrameState &frame = view->frameState;
            double azimuth = 0.0, altitude = 0.0, ra = 0.0, dec = 0.0;
            frame.fromWindow(SkyFrame::Horizontal, w / 2, h / 2, azimuth, altitude);
            frame.fromWindow(SkyFrame::EquatorialOfDate, w / 2, h / 2, ra, dec);
            const double azimuthStep = GridLadderStep(GridKind::Horizontal, frame.fieldOfView);
            const double hourStep = GridLadderStep(GridKind::Equatorial, frame.fieldOfView);
            const double vertical = std::round(azimuth * units::RadiansToDegrees / azimuthStep) *
                                    azimuthStep * units::DegreesToRadians;
            const double hour =
                std::round(ra * units::RadiansToDegrees / hourStep) * hourStep * units::DegreesToRadians;
            const QPair<int, int> circles[] = {
                meridianDrawn(sky, SkyFrame::Horizontal, vertical, 3.0, 60.0),
                meridianDrawn(sky, SkyFrame::EquatorialOfDate, hour, -80.0, 80.0)};
            const bool shown[] = {step.azAlt, step.raDec};
            for (int c = 0; c < 2; ++c) {
                const auto [points, onLine] = circles[c];
                const QString what = QStringLiteral("%1, %2 circle: %3 of %4 points on a line")
                                         .arg(step.step, c == 0 ? "vertical" : "hour")
                                         .arg(onLine)
                                         .arg(points);
                QVERIFY2(points > 15, qPrintable(what));
                QVERIFY2(shown[c] ? onLine >= points - 2 : onLine <= points / 3, qPrintable(what));
            }
            bool lit = false;
            for (const DefIcon &icon : view->displayIcons)
                lit = lit || (icon.texture.endsWith(QStringLiteral("coords.tga")) && icon.state == 1);
            QCOMPARE(lit, step.raDec || step.azAlt);
        }
        program.stop();
        QVERIFY(!view);
        QCOMPARE(savedValue(program.ini, "Application Settings/Show AR Grid").toBool(), true);
        QCOMPARE(savedValue(program.ini, "Application Settings/Show AZ Grid").toBool(), false);
    }

    // A start in navigation 3D (the mode the last session left) locks on the Earth and flies the
    // camera to it, as the mode switch does: the camera does not stay at the Sun's place.
    void startInNavigationFliesToTheEarth()
    {
        program.stop();
        QVERIFY(program.writeSettings("[Application Settings]\n"
                                      "Planetarium=false\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "[Divers]\n"
                                      "Show presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"));
        QVERIFY(program.start());
        QVERIFY(!view->Planetarium);
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.index == 3 && view->locked.kind == TYPE_BODY, 10000);
        const auto distance = [&] {
            const DefPlanete &earth = view->Planete[3];
            const double centre[3] = {earth.X, earth.Y, earth.Z};
            return QOrvalon3View::Distance3D(view->PositionObservateur, centre);
        };
        // Millions of km: the Earth is some 147 from the Sun; the approach ends where its disc spans
        // the view, under 0.1.
        QTRY_VERIFY2_WITH_TIMEOUT(distance() < 0.1, qPrintable(QString::number(distance())), 60000);
        program.stop();
    }
};

QTEST_MAIN(SkyNavigationTest)
#include "gltest_sky_navigation.moc"
