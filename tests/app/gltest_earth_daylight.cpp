// The Earth in the navigation 3D view ends its day side at the terminator. The whole program started as
// main() starts it on a fresh home with the prepared data, the clock standing at an instant of
// 2026 December 16 (UTC), on a machine whose clock runs in another zone; the mode icon switches to
// navigation 3D and the Earth picture of the find box carries the camera to the Earth. The ground of
// the drawn globe is sorted by its angular distance from the subsolar point of that instant (from
// PyEphem): lit well inside 85 degrees, dark beyond 96 (a twilight band of a few degrees about 90).
// Any QML warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimeZone>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace programtest;

namespace
{

constexpr double Degree = M_PI / 180.0;
constexpr double EarthRadiusMillionKm = 6378.137e-6;

// A place on the Earth (degrees, east positive) at a Julian day (UT) in the program's heliocentric axes:
// the J2000 equator turned by the Greenwich mean sidereal time (the precession since 2000, 0.4 degree,
// is left out), then the ecliptic's axes (obliquity 23.4393 degrees) with the first two swapped
// (x = r cos b sin l, y = r cos b cos l).
QVector3D groundDirection(double latitude, double longitude, double julianDayUT)
{
    const double gmst = 280.46061837 + 360.98564736629 * (julianDayUT - 2451545.0);
    const double theta = (gmst + longitude) * Degree, phi = latitude * Degree, eps = 23.4393 * Degree;
    const double x = std::cos(phi) * std::cos(theta), y = std::cos(phi) * std::sin(theta), z = std::sin(phi);
    const double yEcliptic = std::cos(eps) * y + std::sin(eps) * z,
                 zEcliptic = -std::sin(eps) * y + std::cos(eps) * z;
    return QVector3D(float(yEcliptic), float(x), float(zEcliptic));
}

// Angular distance (degrees) between two places on the sphere (degrees).
double arc(double lat1, double lon1, double lat2, double lon2)
{
    const double c = std::sin(lat1 * Degree) * std::sin(lat2 * Degree) +
                     std::cos(lat1 * Degree) * std::cos(lat2 * Degree) * std::cos((lon1 - lon2) * Degree);
    return std::acos(std::clamp(c, -1.0, 1.0)) / Degree;
}

double median(std::vector<int> values)
{
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

class EarthDaylightTest : public QObject
{
    Q_OBJECT

    // The machine's clock in a zone other than the observer's (UTC) for the whole test.
    MachineZone zone{"Asia/Tokyo"};
    ProgramUnderTest program{QStringLiteral("earth-daylight-")};
    QPointer<QOrvalon3View> &view = program.view;

  private slots:
    void cleanup()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }

    // Two instants (UTC) and their subsolar points from PyEphem 4.1.4 (the Sun's apparent geocentric
    // right ascension and declination less the Greenwich apparent sidereal time): at 05:36 the
    // terminator crosses West Africa (Dakar before its sunrise), at 18:00 eastern Australia.
    void dayEndsAtTheTerminator_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<double>("subsolarLatitude");
        QTest::addColumn<double>("subsolarLongitude");
        QTest::addRow("05:36") << 5 << 36 << -23.3133 << 94.8695;
        QTest::addRow("18:00") << 18 << 0 << -23.3350 << -91.0678;
    }
    void dayEndsAtTheTerminator()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(double, subsolarLatitude);
        QFETCH(double, subsolarLongitude);
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(program.writeSettings(QStringLiteral("[Animation Settings]\nReal time=false\n"
                                                     "[Divers]\nShow presentation box=false\n"
                                                     "[Observation Settings]\nLatitude=48.8566\n"
                                                     "Longitude=2.3522\nTimezone=UTC\n"
                                                     "Year=2026\nMonth=12\nDay=16\nHour=%1\nMinute=%2\n"
                                                     "Second=0\n")
                                          .arg(hour)
                                          .arg(minute)
                                          .toUtf8()));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        startCollectingQmlWarnings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);

        // The mode icon, then the Earth's picture in the find box.
        QVERIFY(clickIcon(*view, QStringLiteral("planetarium.tga")));
        QTRY_VERIFY_WITH_TIMEOUT(!view->Planetarium && !view->modeSwitchInProgress, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!MenusQML->loadingBox.window, 60000);
        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F);
        QQuickWindow *find = shownWindow(MenusQML->searchBox);
        QVERIFY(find);
        QQuickItem *picture = itemById(find, "pick Earth");
        QVERIFY(picture);
        QVERIFY(scrollIntoView(find, picture));
        QTest::mouseClick(find, Qt::LeftButton, {}, sceneCentre(picture));
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == TYPE_BODY && view->locked.index == BodyEarth &&
                                     view->journeyPending == -1,
                                 60000);
        QVERIFY(shownWindow(MenusQML->informationBox));
        closePage(MenusQML->informationBox);
        QVERIFY(program.framesPass(20));
        const QImage frame = program.grabOverSky(QStringLiteral("%1h%2").arg(hour).arg(minute), {});

        // The ground on a grid of places, each where the frame draws it, well inside the limb seen
        // from the camera; its grey level by the distance from the subsolar point.
        const DefPlanete &earth = view->Planete[BodyEarth];
        const QVector3D centre(float(earth.X), float(earth.Y), float(earth.Z));
        const QVector3D camera(float(view->PositionObservateur[0]), float(view->PositionObservateur[1]),
                               float(view->PositionObservateur[2]));
        const double julianDay =
            2440587.5 +
            double(
                QDateTime(QDate(2026, 12, 16), QTime(hour, minute), QTimeZone::utc()).toMSecsSinceEpoch()) /
                86400000.0;
        std::vector<int> day, twilightEdge, night;
        int placesSeen = 0;
        for (double lat = -80.0; lat <= 80.0; lat += 1.0)
            for (double lon = -180.0; lon < 180.0; lon += 1.0) {
                const QVector3D up = groundDirection(lat, lon, julianDay);
                const QVector3D ground = centre + up * float(EarthRadiusMillionKm);
                const QVector3D toCamera = camera - ground;
                if (QVector3D::dotProduct(up, toCamera.normalized()) < 0.35f)
                    continue;
                const QVector3D d = ground - camera;
                const QVector4D clip =
                    view->mvpMatrix * QVector4D(QVector3D(-d.x(), d.y(), d.z()).normalized(), 1.0f);
                const QPoint at(int((clip.x() / clip.w() + 1.0f) / 2.0f * float(view->width())),
                                int((1.0f - clip.y() / clip.w()) / 2.0f * float(view->height())));
                if (!frame.rect().contains(at))
                    continue;
                ++placesSeen;
                const double z = arc(lat, lon, subsolarLatitude, subsolarLongitude);
                const int grey = qGray(frame.pixel(at));
                if (z < 80.0)
                    day.push_back(grey);
                else if (z > 96.0 && z < 110.0)
                    twilightEdge.push_back(grey);
                else if (z >= 110.0)
                    night.push_back(grey);
            }
        const QString figures =
            QStringLiteral("%1 places seen; median grey: day %2 (%3 places), 96-110 degrees %4 "
                           "(%5), beyond 110 degrees %6 (%7)")
                .arg(placesSeen)
                .arg(median(day))
                .arg(day.size())
                .arg(median(twilightEdge))
                .arg(twilightEdge.size())
                .arg(median(night))
                .arg(night.size());
        qInfo("%s", qPrintable(figures));
        QVERIFY2(day.size() > 200 && twilightEdge.size() > 200, qPrintable(figures));
        // Lit ground; beyond the twilight band, as dark as the night side (city lights and a faint rim
        // aside, which the median leaves out).
        QVERIFY2(median(day) > 60.0, qPrintable(figures));
        QVERIFY2(median(twilightEdge) < 0.15 * median(day), qPrintable(figures));
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
    }
};

QTEST_MAIN(EarthDaylightTest)
#include "gltest_earth_daylight.moc"
