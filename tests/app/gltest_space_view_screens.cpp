// The navigation 3D view as a user meets it: the whole program started as main() starts it on a
// fresh home with the prepared data, at Paris on 2032-06-01 at 22:00 UTC (the clock standing), on a
// machine whose clock runs in another zone. The mode icon switches to navigation 3D and the Saturn
// picture of the find box locks the view on Saturn. Its rings are drawn bright on the face the Sun
// lights and dim on the other face, seen after a right drag has carried the camera through the ring
// plane;
// the find box opened over the 3D view leaves the view drawn behind it; the information box of the
// pick is dark from its first frame; the Totality picture shows the orbits, which the settings file
// of the exit keeps. Any QML warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>

using namespace programtest;

namespace
{

constexpr double Degree = M_PI / 180.0;

// Saturn's north pole (IAU: right ascension 40.589 degrees, declination 83.537 degrees, J2000) in the
// program's heliocentric axes: the ecliptic's (obliquity 23.4393 degrees) with the first two swapped
// (x = r cos b sin l, y = r cos b cos l). The precession since 2000 turns it by well under a degree.
QVector3D saturnPole()
{
    const double ra = 40.589 * Degree, dec = 83.537 * Degree, eps = 23.4393 * Degree;
    const double x = std::cos(dec) * std::cos(ra), y = std::cos(dec) * std::sin(ra), z = std::sin(dec);
    const double yEcliptic = std::cos(eps) * y + std::sin(eps) * z,
                 zEcliptic = -std::sin(eps) * y + std::cos(eps) * z;
    return QVector3D(float(yEcliptic), float(x), float(zEcliptic));
}

// The grey level of the empty sky: the most frequent one of the frame.
int skyGrey(const QImage &frame)
{
    std::array<int, 256> count{};
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            ++count[std::size_t(qGray(frame.pixel(x, y)))];
    return int(std::max_element(count.begin(), count.end()) - count.begin());
}

// The light added to the empty sky by the pixels between two radii about a centre: the sum of their
// grey levels above the sky's, counting only pixels clearly brighter than the sky.
double annulusLight(const QImage &frame, QPointF centre, double inner, double outer)
{
    const int sky = skyGrey(frame);
    double sum = 0.0;
    for (int y = int(centre.y() - outer); y <= int(centre.y() + outer); ++y)
        for (int x = int(centre.x() - outer); x <= int(centre.x() + outer); ++x) {
            if (!frame.rect().contains(x, y))
                continue;
            const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            const int grey = qGray(frame.pixel(x, y));
            if (r >= inner && r <= outer && grey > sky + 4)
                sum += grey - sky;
        }
    return sum;
}

} // namespace

class SpaceViewScreensTest : public QObject
{
    Q_OBJECT

    // The machine's clock in a zone other than the observer's (UTC) for the whole test.
    MachineZone zone{"America/New_York"};
    ProgramUnderTest program{QStringLiteral("space-view-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    // Saturn's heliocentric place and the camera's (million km).
    QVector3D saturnPlace() const
    {
        const DefPlanete &saturn = view->Planete[BodySaturn];
        return QVector3D(float(saturn.X), float(saturn.Y), float(saturn.Z));
    }
    QVector3D cameraPlace() const
    {
        return QVector3D(float(view->PositionObservateur[0]), float(view->PositionObservateur[1]),
                         float(view->PositionObservateur[2]));
    }
    // Angles of the camera and of the Sun above Saturn's ring plane, seen from Saturn (degrees; negative
    // on the south side).
    double cameraOverRings() const
    {
        const QVector3D fromSaturn = cameraPlace() - saturnPlace();
        return std::asin(QVector3D::dotProduct(saturnPole(), fromSaturn.normalized())) / Degree;
    }
    double sunOverRings() const
    {
        return std::asin(QVector3D::dotProduct(saturnPole(), -saturnPlace().normalized())) / Degree;
    }

    // Where the frame draws Saturn's centre, and Saturn's equatorial radius there (pixels).
    QPointF saturnOnFrame(double *radiusPixels) const
    {
        const QVector3D d = saturnPlace() - cameraPlace();
        const QVector3D scene = QVector3D(-d.x(), d.y(), d.z()).normalized();
        const QVector3D side = QVector3D::crossProduct(scene, QVector3D(0, 0, 1)).normalized();
        const double angular = std::asin(view->Planete[BodySaturn].Diametre / 2.0e6 / double(d.length()));
        auto project = [&](const QVector3D &p) {
            const QVector4D clip = view->mvpMatrix * QVector4D(p, 1.0f);
            return QPointF((clip.x() / clip.w() + 1.0) / 2.0 * view->width(),
                           (1.0 - clip.y() / clip.w()) / 2.0 * view->height());
        };
        const QPointF centre = project(scene);
        const QPointF edge = project(scene + side * float(std::tan(angular)));
        *radiusPixels = std::hypot(edge.x() - centre.x(), edge.y() - centre.y());
        return centre;
    }

    // A right drag over the view, as the windowing system reports it: press, moves of dy pixels
    // (upwards when negative), release.
    void rightDrag(QPoint from, int dy, int steps)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(view->mapToGlobal(from)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QPoint at = from;
        for (int k = 0; k < steps; ++k) {
            at.ry() += dy;
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::NoButton,
                             Qt::RightButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
            QTest::qWait(15);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(view->mapToGlobal(at)),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
    }

    QQuickWindow *openFindBox()
    {
        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F);
        return shownWindow(menus().searchBox);
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The page templates, a copy of their own: the pages are written next to them.
        const QString html = e2e::TestDataDirectory() + "/html/en";
        QVERIFY(QDir().mkpath(program.data + "/html/en"));
        for (const QString &name : QDir(html).entryList(QDir::Files))
            QVERIFY(QFile::copy(html + "/" + name, program.data + "/html/en/" + name));
        QVERIFY(
            program.writeSettings("[Animation Settings]\nReal time=false\nMethode=0\n"
                                  "[Divers]\nShow presentation box=false\n"
                                  "[Observation Settings]\nLatitude=48.8566\nLongitude=2.3522\nTimezone=UTC\n"
                                  "Year=2032\nMonth=6\nDay=1\nHour=22\nMinute=0\nSecond=0\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        startCollectingQmlWarnings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // The mode icon, then the Saturn picture of the find box: navigation 3D, the view locked on Saturn.
    // The rings seen from the Sun's side of their plane, then, after a right drag through the plane,
    // from the other side at about the same angle: the face turned away from the Sun gives well under
    // the light of the lit face (grey levels 0.1 and 0.3 of the ring texture; 0.9 with one level).
    void ringFacesSeenFromBothSides()
    {
        // The mode icon: navigation 3D, after its load.
        QVERIFY(view->Planetarium);
        QVERIFY(clickIcon(*view, QStringLiteral("planetarium.tga")));
        QTRY_VERIFY_WITH_TIMEOUT(!view->Planetarium && !view->modeSwitchInProgress, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().loadingBox.window, 60000);
        QQuickWindow *find = openFindBox();
        QVERIFY(find);
        QQuickItem *picture = itemById(find, "pick Saturn");
        QVERIFY(picture);
        QVERIFY(scrollIntoView(find, picture));
        QTest::mouseClick(find, Qt::LeftButton, {}, sceneCentre(picture));
        QTRY_VERIFY_WITH_TIMEOUT(!view->Planetarium && !view->modeSwitchInProgress &&
                                     view->locked.kind == TYPE_BODY && view->locked.index == BodySaturn &&
                                     view->journeyPending == -1,
                                 60000);
        // The pick opens Saturn's information box: closed with its back arrow, the whole view in sight.
        QVERIFY(shownWindow(menus().informationBox));
        closePage(menus().informationBox);
        QVERIFY(program.framesPass(10));
        const double sun = sunOverRings();
        QVERIFY2(std::abs(sun) > 20.0, qPrintable(QString::number(sun))); // PyEphem: sun_tilt -26.71 degrees
        QVERIFY2(cameraOverRings() * sun > 0.0, qPrintable(QString::number(cameraOverRings())));

        // The light of the rings: the frame's light between 1.3 and 2.2 Saturn radii about its centre,
        // outside the globe and its atmosphere, inside the rings' outer edge (2.27 radii).
        auto ringLight = [&](const QString &name) {
            if (!program.framesPass(5))
                return -1.0;
            double radius = 0.0;
            const QPointF centre = saturnOnFrame(&radius);
            const QImage frame = program.grabOverSky(name, {});
            return annulusLight(frame, centre, 1.3 * radius, 2.2 * radius);
        };
        const double lit = ringLight(QStringLiteral("rings-lit-face"));

        // A right drag carries the camera round Saturn through the ring plane, to about the same angle
        // on the other side.
        const QPoint middle(view->width() / 2 + 200, view->height() / 2);
        int direction = -1;
        for (int drag = 0;
             drag < 200 && !(cameraOverRings() * sun < 0.0 && std::abs(cameraOverRings()) > 15.0); ++drag) {
            const double before = cameraOverRings();
            rightDrag(middle, 4 * direction, 25);
            QVERIFY(program.framesPass(2));
            // Dragged away from the plane: the other way.
            if (std::abs(cameraOverRings()) > std::abs(before) && cameraOverRings() * sun > 0.0)
                direction = -direction;
        }
        QVERIFY2(cameraOverRings() * sun < 0.0 && std::abs(cameraOverRings()) < 40.0,
                 qPrintable(QString::number(cameraOverRings())));
        const double unlit = ringLight(QStringLiteral("rings-unlit-face"));
        QVERIFY2(lit > 0.0 && unlit >= 0.0 && unlit < 0.6 * lit,
                 qPrintable(QStringLiteral("lit face %1, unlit face %2").arg(lit).arg(unlit)));
    }

    // The find box opened with its key over the 3D view locked on Saturn: the view goes on drawing
    // Saturn and its rings beside the box (the rise and set times the box shows are computed from the
    // Earth, and the camera stays where it was).
    void findBoxOverTheView()
    {
        QVERIFY(!view->Planetarium);
        QVERIFY(program.framesPass(5));
        const float distance = (saturnPlace() - cameraPlace()).length();
        double radius = 0.0;
        const QPointF centre = saturnOnFrame(&radius);
        // Saturn's light right of the box's place (the box is 400 pixels wide at the view's left edge).
        auto saturnLight = [&](const QImage &frame) {
            QImage right = frame.copy();
            for (int y = 0; y < right.height(); ++y)
                for (int x = 0; x < 400; ++x)
                    right.setPixel(x, y, frame.pixel(right.width() - 1, 0));
            return annulusLight(right, centre, 0.0, 2.2 * radius);
        };
        const double before = saturnLight(program.grabSky());
        QQuickWindow *find = openFindBox();
        QVERIFY(find);
        QCOMPARE(find->width(), 400);
        QVERIFY(program.framesPass(10));
        const QImage seen = program.grabOverSky(QStringLiteral("find-box-over-3d"));
        const double after = saturnLight(seen);
        QVERIFY2(before > 0.0 && after > 0.8 * before,
                 qPrintable(
                     QStringLiteral("Saturn's light %1 before the box, %2 with it").arg(before).arg(after)));
        QCOMPARE_NEAR((saturnPlace() - cameraPlace()).length(), distance, 1e-3 * distance);
        QTest::keyClick(find, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().searchBox.window || !menus().searchBox.window->isVisible(), 20000);
    }

    // The Totality picture of the find box: the orbits shown, the view locked on the Sun, the box
    // closed. "Show orbits" is set as the user sets it: the settings file of the program's exit holds it.
    void totalityShowsTheOrbits()
    {
        QVERIFY(!view->AfficherOrbites);
        QQuickWindow *find = openFindBox();
        QVERIFY(find);
        QQuickItem *picture = itemById(find, "pick Totality");
        QVERIFY(picture);
        QVERIFY(scrollIntoView(find, picture));
        QTest::mouseClick(find, Qt::LeftButton, {}, sceneCentre(picture));
        QTRY_VERIFY_WITH_TIMEOUT(view->AfficherOrbites && !view->Planetarium &&
                                     view->locked.kind == TYPE_BODY && view->locked.index == 0 &&
                                     (!menus().searchBox.window || !menus().searchBox.window->isVisible()),
                                 30000);
        QVERIFY(program.framesPass(20));
        program.grabOverSky(QStringLiteral("totality"));
        program.stop();
        QVERIFY(savedValue(program.ini, "Application Settings/Show orbits").toBool());
    }
};

QTEST_MAIN(SpaceViewScreensTest)
#include "gltest_space_view_screens.moc"
