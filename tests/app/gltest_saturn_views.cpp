// Saturn as a user meets it, in the planetarium and in navigation 3D: the whole program started as
// main() starts it on a fresh home with the prepared data, at Paris on 2032-09-20 at 01:00 UTC (the
// clock standing; Saturn 23 degrees high, its rings open by 26 degrees), on a machine whose clock
// runs in another zone. Any QML warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "engine3d/SkyRecords.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace programtest;

namespace
{

// Saturn's north pole (IAU: right ascension 40.589 degrees, declination 83.537 degrees, J2000) in the
// program's heliocentric axes: the ecliptic's (obliquity 23.4393 degrees) with the first two swapped
// (x = r cos b sin l, y = r cos b cos l).
QVector3D saturnPole()
{
    const double d = units::DegreesToRadians;
    const double ra = 40.589 * d, dec = 83.537 * d, eps = 23.4393 * d;
    const double x = std::cos(dec) * std::cos(ra), y = std::cos(dec) * std::sin(ra), z = std::sin(dec);
    return QVector3D(float(std::cos(eps) * y + std::sin(eps) * z), float(x),
                     float(-std::sin(eps) * y + std::cos(eps) * z));
}

} // namespace

class SaturnViewsTest : public QObject
{
    Q_OBJECT
    MachineZone zone{"Europe/Moscow"};
    ProgramUnderTest program{QStringLiteral("saturn-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(program.writeSettings("[Animation Settings]\nReal time=false\n"
                                      "[Divers]\nShow presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Year=2032\nMonth=9\nDay=20\nHour=1\nMinute=0\nSecond=0\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nTimezone=UTC\n"));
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

    void saturnInThePlanetarium()
    {
        // Saturn from the find box.
        pickFromFindBox(*view, QStringLiteral("Saturn"), QStringLiteral("Solar system: Saturn"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == TYPE_BODY && view->locked.index == BodySaturn, 20000);

        // The wheel turned over the view until the field is below 2 degrees.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (view->FieldOfView > float(0.05 * units::DegreesToRadians))
                    TurnWheel(*view, 1);
                return view->FieldOfView <= float(0.05 * units::DegreesToRadians);
            }(),
            60000);
        // The view settles on the Sun.
        const qint64 frames = view->images_depuis_debut;
        QTRY_VERIFY_WITH_TIMEOUT(view->images_depuis_debut > frames + 60, 60000);

        const QImage sky = program.grabSky();
        program.grabOverSky(QStringLiteral("planetarium"), {});

        // The globe's middle (within 0.3 of its radius of the view's centre, the names left out): lit as
        // the other planets of the view, its colour map (mean red 207.7 of 255, prepared
        // textures/saturn.jpg) times the grey 0.7 applied twice and the scene's luminosity; not white.
        const double radius =
            view->Planete[BodySaturn].DiametreApparent / 2.0 / double(view->FieldOfView) * sky.height();
        QVERIFY2(radius > 25.0, qPrintable(QString::number(radius)));
        const QPointF centre(sky.width() / 2.0, sky.height() / 2.0);
        std::vector<int> reds;
        int white = 0;
        for (int y = int(centre.y() - radius); y <= int(centre.y() + radius); ++y)
            for (int x = int(centre.x() - radius); x <= int(centre.x() + radius); ++x) {
                if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) > 0.3 * radius)
                    continue;
                bool onName = false;
                for (const SkyLabel &label : view->skyLabels)
                    onName = onName || QRectF(label.x - 2, label.y - 30, 120, 60).contains(x, y);
                if (onName)
                    continue;
                const QColor c = sky.pixelColor(x, y);
                reds.push_back(c.red());
                if (c.red() >= 250 && c.green() >= 250 && c.blue() >= 250)
                    ++white;
            }
        QVERIFY(reds.size() > 100);
        std::sort(reds.begin(), reds.end());
        const double red = reds[reds.size() / 2];
        const double expected = std::min(255.0, 207.7 * 0.49 * double(view->sceneLuminosity));
        QVERIFY2(white < int(reds.size() / 10),
                 qPrintable(QStringLiteral("%1 of %2 pixels white").arg(white).arg(reds.size())));
        QVERIFY2(std::abs(red - expected) < 0.2 * expected,
                 qPrintable(QStringLiteral("red %1, %2 expected").arg(red).arg(expected)));
    }

    void saturnInNavigation3D()
    {
        // The information box of the lock closed, then the mode icon.
        if (menus().informationBox.window && menus().informationBox.window->isVisible())
            closePage(menus().informationBox);
        QVERIFY(clickIcon(*view, QStringLiteral("planetarium.tga")));
        QTRY_VERIFY_WITH_TIMEOUT(!view->Planetarium && !view->modeSwitchInProgress, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().loadingBox.window, 60000);
        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F);
        QQuickWindow *find = shownWindow(menus().searchBox);
        QVERIFY(find);
        QQuickItem *picture = itemById(find, "pick Saturn");
        QVERIFY(picture);
        for (int step = 0; step < 400; ++step) {
            const QRectF place = picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height()));
            if (place.top() >= 0 && place.bottom() <= find->height())
                break;
            const QPointF middle(find->width() / 2.0, find->height() / 2.0);
            QWheelEvent wheel(middle, find->mapToGlobal(middle), QPoint(),
                              QPoint(0, place.top() < 0 ? 1200 : -1200), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(find, &wheel);
            QTest::qWait(20);
        }
        QTest::mouseClick(find, Qt::LeftButton, {}, sceneCentre(picture));
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == TYPE_BODY && view->locked.index == BodySaturn, 60000);
        const QImage first = program.grabOverSky(QStringLiteral("3d-first"));
        Q_UNUSED(first);
        QTRY_VERIFY_WITH_TIMEOUT(view->journeyPending == -1, 60000);
        const quint64 frames = view->images;
        QTRY_VERIFY_WITH_TIMEOUT(view->images > frames + 20, 60000);
        const QImage frame = program.grabOverSky(QStringLiteral("3d-settled"), {});

        // Saturn's centre and its equatorial radius on the frame, and its pole's direction there.
        const DefPlanete &saturn = view->Planete[BodySaturn];
        const QVector3D place(float(saturn.X), float(saturn.Y), float(saturn.Z));
        const QVector3D camera(float(view->PositionObservateur[0]), float(view->PositionObservateur[1]),
                               float(view->PositionObservateur[2]));
        const float radius = float(saturn.Diametre / 2.0e6);
        auto project = [&](const QVector3D &p) {
            const QVector3D d = p - camera;
            const QVector4D clip =
                view->mvpMatrix * QVector4D(QVector3D(-d.x(), d.y(), d.z()).normalized(), 1.0f);
            return QPointF((clip.x() / clip.w() + 1.0) / 2.0 * view->width(),
                           (1.0 - clip.y() / clip.w()) / 2.0 * view->height());
        };
        const QVector3D towardsCamera = (camera - place).normalized();
        const QVector3D side = QVector3D::crossProduct(towardsCamera, saturnPole()).normalized();
        const QPointF centre = project(place);
        const QPointF edge = project(place + side * radius);
        const double pixels = std::hypot(edge.x() - centre.x(), edge.y() - centre.y());
        const QPointF poleOnFrame = project(place + saturnPole() * radius) - centre;
        const double poleAngle = std::atan2(poleOnFrame.y(), poleOnFrame.x());
        QVERIFY2(pixels > 100.0, qPrintable(QString::number(pixels)));

        // Beyond the limb along the pole's direction on the frame (15 degrees either side), from 1.04 to
        // 1.12 equatorial radii: on one of the two ways the rings (or the globe's shadow on them) leave
        // the sky dark there; no circle is drawn over it.
        const int sky = qGray(frame.pixel(5, frame.height() / 2));
        double darkest = 1.0;
        for (const double way : {0.0, units::Pi}) {
            int lit = 0, samples = 0;
            for (double a = -15.0; a <= 15.0; a += 0.5)
                for (double r = 1.04; r <= 1.12; r += 0.005) {
                    const double angle = poleAngle + way + a * units::DegreesToRadians;
                    const QPoint p =
                        (centre + QPointF(std::cos(angle), std::sin(angle)) * r * pixels).toPoint();
                    if (!frame.rect().contains(p))
                        continue;
                    ++samples;
                    if (qGray(frame.pixel(p)) > sky + 30)
                        ++lit;
                }
            if (samples > 500)
                darkest = std::min(darkest, double(lit) / samples);
        }
        QVERIFY2(darkest < 0.01,
                 qPrintable(QStringLiteral("%1 of the points beyond the limb lit").arg(darkest)));
    }
};

QTEST_MAIN(SaturnViewsTest)
#include "gltest_saturn_views.moc"
