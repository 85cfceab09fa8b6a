// The frame record composed for an observer and an instant, headless: the transform of every sky
// frame against the coordinate functions that draw that frame, the named-frame calls between the
// window and the sky and between the frames, and the galactic and horizontal frames against
// published values:
// - the galactic centre and poles on the J2000 equator: PyEphem 4.1.4 (Debian python3-ephem),
//   ephem.Equatorial(ephem.Galactic(l, b, epoch=J2000), epoch=J2000);
// - Venus seen from Washington on 1987 April 10 at 19:21 UT: Meeus, Astronomical Algorithms (2nd
//   ed.), example 13.b (azimuth 68.0337 degrees from the south, altitude 15.1249 degrees, no
//   refraction).
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"

#include <QtTest>

#include <cmath>

using namespace testsupport;

namespace
{

constexpr double Deg = units::DegreesToRadians;

// Angle (rad) between two scene points seen from the pull-back point, the centre of the sky sphere.
double separation(const QVector3D &a, const QVector3D &b, const QVector3D &centre)
{
    const QVector3D u = (a - centre).normalized(), v = (b - centre).normalized();
    return std::atan2(double(QVector3D::crossProduct(u, v).length()), double(QVector3D::dotProduct(u, v)));
}

QVector3D unit(double longitude, double latitude)
{
    return QVector3D(float(std::cos(latitude) * std::cos(longitude)),
                     float(std::cos(latitude) * std::sin(longitude)), float(std::sin(latitude)));
}

const char *frameName(SkyFrame f)
{
    static const char *const names[] = {"equator of date", "J2000", "horizontal", "ecliptic", "galactic"};
    return names[int(f)];
}

constexpr SkyFrame AllFrames[] = {SkyFrame::EquatorialOfDate, SkyFrame::J2000, SkyFrame::Horizontal,
                                  SkyFrame::Ecliptic, SkyFrame::Galactic};

// Directions spread over the sphere, clear of the poles (longitude, latitude, radians).
constexpr double Directions[][2] = {{0.3, 0.2}, {1.9, -0.7}, {3.4, 1.1}, {5.0, 0.45}, {2.6, -0.05}};

} // namespace

class FrameStateTest : public QObject
{
    Q_OBJECT

    // An engine whose tick left the observer at latitude and local sidereal time on Julian day jd,
    // its camera looking at (azimuth, altitude) with a field of view, then the frame composed.
    static void compose(EngineUnderTest &e, bool planetarium, double jd, double latitude, double lst,
                        float fieldOfView, double azimuth = 3.3, double altitude = 0.4)
    {
        e.Planetarium = planetarium;
        e.JourJulien = jd;
        e.CalculObliquite();
        e.LatitudeObservateur = latitude;
        e.SinLatitude = std::sin(latitude);
        e.CosLatitude = std::cos(latitude);
        e.TempsSideralLocal = lst;
        e.LargeurVue = 800;
        e.HauteurVue = 600;
        e.aspectRatio = 800.0f / 600.0f;
        e.FieldOfView = fieldOfView;
        e.FacteurOrigine = fieldOfView > 0.8f ? (fieldOfView - 0.8f) * 1.9f : 0.0f;
        e.Rotations(0, true, false, false, 0.0, 0.0);
        e.UpdateProjection(e.aspectRatio, 0.0f, 0.0f);
        // The planetarium's camera faces a horizontal direction; navigation 3D's is turned by the angles.
        if (planetarium)
            e.LookTowards(azimuth, altitude);
        else
            e.Rotations(1, false, false, false, azimuth, altitude);
        e.CalculMatriceCiel(planetarium, units::SkyRadiusF);
        e.ComposeFrameState();
    }

    static void observers()
    {
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<double>("jd");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("lst");
        QTest::addColumn<float>("fieldOfView");
        QTest::newRow("Paris 2026, wide field") << true << 2461056.42 << 48.85 * Deg << 1.2 << 0.75f;
        QTest::newRow("Cape Town 1990, pulled back") << true << 2447893.0 << -33.9 * Deg << 4.0 << 1.3f;
        QTest::newRow("equator 2000") << true << 2451545.0 << 0.0 << 5.5 << 0.75f;
        QTest::newRow("navigation 3D 2026") << false << 2461056.42 << 48.85 * Deg << 1.2 << 0.75f;
    }

  private slots:
    // Each transform carries a unit vector of its frame to the scene point where the frame's
    // coordinate functions draw that direction (refraction off: the transforms are rigid); the
    // J2000 sky matrix of the tick agrees with the precession and the horizontal turn of the date
    // within the sky matrix's own approximation of the precession.
    void transformsAgreeWithTheCoordinateFunctions_data() { observers(); }
    void transformsAgreeWithTheCoordinateFunctions()
    {
        QFETCH(bool, planetarium);
        QFETCH(double, jd);
        QFETCH(double, latitude);
        QFETCH(double, lst);
        QFETCH(float, fieldOfView);
        EngineUnderTest e;
        e.Pression = 0.0;
        compose(e, planetarium, jd, latitude, lst, fieldOfView);
        const FrameState &f = e.frameState;
        QCOMPARE(f.fieldOfView, fieldOfView);
        QCOMPARE(f.planetarium, planetarium);
        QCOMPARE(f.width, 800);
        QCOMPARE(f.mvp, e.mvpMatrix);
        const QVector3D centre = f.transform(SkyFrame::Horizontal).column(3).toVector3D();
        for (SkyFrame sky : AllFrames) {
            for (const auto &d : Directions) {
                const QVector3D byTransform = f.transform(sky).map(units::SkyRadiusF * unit(d[0], d[1]));
                const QVector3D byFunctions = f.toScene(sky, d[0], d[1], units::SkyRadiusF);
                const QString where =
                    QStringLiteral("%1 at (%2, %3)").arg(QLatin1String(frameName(sky))).arg(d[0]).arg(d[1]);
                QCOMPARE_NEAR2(separation(byTransform, byFunctions, centre), 0.0, 2e-6, qPrintable(where));
                QCOMPARE_NEAR2(double((byFunctions - centre).length()), double(units::SkyRadiusF), 1e-4,
                               qPrintable(where));
                QCOMPARE_NEAR2(separation(f.direction(sky, d[0], d[1]) + centre, byFunctions, centre), 0.0,
                               2e-6, qPrintable(where));
            }
        }
        if (!planetarium)
            return;
        // J2000 through the precession of the date and the horizontal turn (the narrow fields' path).
        for (const auto &d : Directions) {
            double ra = d[0], dec = d[1], azimuth = 0.0, altitude = 0.0;
            e.CorrectionPrecession(ra, dec, false);
            e.EquatorialVersHorizontal(azimuth, altitude, false, lst, ra, dec);
            QVector3D precise;
            e.SpheriqueVersVecteur(true, precise, altitude, azimuth, units::SkyRadiusF);
            const QVector3D byTransform =
                f.transform(SkyFrame::J2000).map(units::SkyRadiusF * unit(d[0], d[1]));
            QCOMPARE_NEAR2(separation(byTransform, precise, centre), 0.0, 2e-4,
                           qPrintable(QStringLiteral("(%1, %2)").arg(d[0]).arg(d[1])));
        }
    }

    // A direction drawn at a window point is the direction read back under that point, in every
    // frame, and a direction turned into another frame and back is itself.
    void windowAndFramesRoundTrip_data() { observers(); }
    void windowAndFramesRoundTrip()
    {
        QFETCH(bool, planetarium);
        QFETCH(double, jd);
        QFETCH(double, latitude);
        QFETCH(double, lst);
        QFETCH(float, fieldOfView);
        EngineUnderTest e;
        compose(e, planetarium, jd, latitude, lst, fieldOfView);
        const FrameState &f = e.frameState;
        for (SkyFrame from : AllFrames)
            for (SkyFrame to : AllFrames)
                for (const auto &d : Directions) {
                    double longitude = d[0], latitude = d[1];
                    f.convert(from, to, longitude, latitude);
                    f.convert(to, from, longitude, latitude);
                    const QString where =
                        QStringLiteral("%1 -> %2 at (%3, %4)")
                            .arg(QLatin1String(frameName(from)), QLatin1String(frameName(to)))
                            .arg(d[0])
                            .arg(d[1]);
                    // The refraction is taken off to 0.1 arcsecond.
                    QCOMPARE_NEAR2(units::AngularSeparation({longitude, latitude}, {d[0], d[1]}), 0.0, 3e-6,
                                   qPrintable(where));
                }
        // The direction under the window centre, in every frame: in navigation 3D the window is read
        // through the sky matrix, which must take back the placement of J2000 directions.
        for (SkyFrame sky : AllFrames) {
            double longitude = 0.0, latitude = 0.0;
            f.fromWindow(sky, 400.0, 300.0, longitude, latitude);
            float window[2];
            const bool inView = f.toWindow(sky, longitude, latitude, window);
            QVERIFY2(inView, qPrintable(QStringLiteral("%1: (%2, %3) at %4, %5")
                                            .arg(QLatin1String(frameName(sky)))
                                            .arg(longitude)
                                            .arg(latitude)
                                            .arg(window[0])
                                            .arg(window[1])));
            QCOMPARE_NEAR2(window[0], 400.0f, 0.5f, frameName(sky));
            QCOMPARE_NEAR2(window[1], 300.0f, 0.5f, frameName(sky));
        }
        // The J2000 direction under the window centre, around which the celestial-sphere pass keeps
        // the stars and the lines, is the one the stars' placement draws there.
        double centreRa = 0.0, centreDec = 0.0;
        f.fromWindow(SkyFrame::J2000, 400.0, 300.0, centreRa, centreDec);
        QVector3D centrePoint;
        e.StarPosition3D(0, planetarium, false, centrePoint, float(centreDec), float(centreRa),
                         units::SkyRadiusF);
        float window[2];
        QVERIFY(f.sceneToWindow(centrePoint, window));
        QCOMPARE_NEAR2(window[0], 400.0f, 0.5f, "view centre");
        QCOMPARE_NEAR2(window[1], 300.0f, 0.5f, "view centre");
    }

    // The record's calls for the solar system's axes, the sky matrix's unit vectors and heliocentric
    // positions each answer in their own frame: the ecliptic of J2000 (mean obliquity 23 deg 26 min
    // 21.448 s, Meeus, Astronomical Algorithms, 2nd ed., eq. 22.2) lies in the plane of the
    // solar system's axes with its pole on their z axis; a J2000 direction in the sky matrix's axes
    // lands where the frame draws that J2000 direction; a position along the direction under a window
    // pixel is read back, in each frame, as the direction under that pixel.
    void namedCallsAnswerInTheirFrame_data() { observers(); }
    void namedCallsAnswerInTheirFrame()
    {
        QFETCH(bool, planetarium);
        QFETCH(double, latitude);
        QFETCH(double, lst);
        QFETCH(float, fieldOfView);
        EngineUnderTest e;
        e.Pression = 0.0;
        compose(e, planetarium, 2451545.0, latitude, lst, fieldOfView);
        const FrameState &f = e.frameState;
        const double obliquity = (23.0 + 26.0 / 60.0 + 21.448 / 3600.0) * Deg;
        // Ecliptic longitude lambda on the ecliptic -> ra, dec (Meeus eq. 13.3 and 13.4, beta = 0).
        auto onEcliptic = [&](double lambda) {
            const double ra = std::atan2(std::sin(lambda) * std::cos(obliquity), std::cos(lambda));
            const double dec = std::asin(std::sin(obliquity) * std::sin(lambda));
            return f.toSolarSystemAxes(ra, dec, 1.0f);
        };
        const QVector3D pole = f.toSolarSystemAxes(270.0 * Deg, 90.0 * Deg - obliquity, 1.0f);
        QCOMPARE_NEAR2(double(pole.z()), 1.0, 1e-6, "ecliptic pole");
        const QVector3D equinox = onEcliptic(0.0);
        for (double lambda : {60.0, 90.0, 200.0, 310.0}) {
            const QVector3D p = onEcliptic(lambda * Deg);
            QCOMPARE_NEAR2(double(p.z()), 0.0, 1e-6, qPrintable(QString::number(lambda)));
            QCOMPARE_NEAR2(separation(equinox, p, QVector3D()),
                           lambda <= 180.0 ? lambda * Deg : (360.0 - lambda) * Deg, 1e-6,
                           qPrintable(QString::number(lambda)));
        }
        for (const auto &d : Directions) {
            const double ra = d[0], dec = d[1];
            const QString where = QStringLiteral("(%1, %2)").arg(ra).arg(dec);
            const QVector3D inSkyAxes(float(std::cos(dec) * std::sin(ra)), float(std::sin(dec)),
                                      float(std::cos(dec) * std::cos(ra)));
            const QVector3D drawn = f.toScene(SkyFrame::J2000, ra, dec, units::SkyRadiusF);
            QCOMPARE_NEAR2(double((f.j2000UnitToScene(inSkyAxes) - drawn).length()), 0.0, 1e-4,
                           qPrintable(where));
        }
        // A star of the 3D list is drawn along its direction from the camera.
        DefEtoile3D star;
        star.x = e.PositionObservateur[0] + 30.0e6, star.y = e.PositionObservateur[1] - 40.0e6;
        star.z = e.PositionObservateur[2] + 120.0e6;
        e.Etoiles3D = {star};
        QCOMPARE_NEAR2(
            double((f.star3DToScene(0, 2.01f) - 2.01f * QVector3D(3.0f, -4.0f, 12.0f) / 13.0f).length()), 0.0,
            1e-6, "3D star");
        // Heliocentric positions enter the scene with their x component negated.
        for (const auto &w : {std::pair{400.0, 300.0}, std::pair{90.0, 70.0}, std::pair{720.0, 530.0}}) {
            const QVector3D along = f.windowDirection(w.first, w.second);
            const double position[3] = {e.PositionObservateur[0] - 1e3 * double(along.x()),
                                        e.PositionObservateur[1] + 1e3 * double(along.y()),
                                        e.PositionObservateur[2] + 1e3 * double(along.z())};
            for (SkyFrame sky : {SkyFrame::J2000, SkyFrame::Horizontal}) {
                double longitude = 0.0, latitude = 0.0, expectedLongitude = 0.0, expectedLatitude = 0.0;
                f.fromPosition(sky, position, longitude, latitude);
                f.fromWindow(sky, w.first, w.second, expectedLongitude, expectedLatitude);
                QCOMPARE_NEAR2(
                    units::AngularSeparation({longitude, latitude}, {expectedLongitude, expectedLatitude}),
                    0.0, 2e-5,
                    qPrintable(QStringLiteral("%1 at %2, %3")
                                   .arg(QLatin1String(frameName(sky)))
                                   .arg(w.first)
                                   .arg(w.second)));
            }
        }
    }

    void galacticAxesOnTheJ2000Equator_data()
    {
        QTest::addColumn<double>("l");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::newRow("galactic centre") << 0.0 << 0.0 << 266.4049948010461 << -28.936173960138685;
        QTest::newRow("north galactic pole") << 0.0 << 90.0 << 192.85947999999996 << 27.128249999999998;
        QTest::newRow("l = 90") << 90.0 << 0.0 << 318.0043868150281 << 48.329642421596695;
    }
    void galacticAxesOnTheJ2000Equator()
    {
        QFETCH(double, l);
        QFETCH(double, b);
        QFETCH(double, ra);
        QFETCH(double, dec);
        EngineUnderTest e;
        compose(e, true, 2461056.42, 48.85 * Deg, 1.2, 0.75f);
        double longitude = l * Deg, latitude = b * Deg;
        e.frameState.convert(SkyFrame::Galactic, SkyFrame::J2000, longitude, latitude);
        QCOMPARE_NEAR(units::AngularSeparation({longitude, latitude}, {ra * Deg, dec * Deg}), 0.0, 1e-8);
    }

    // The equator of the date turned onto the horizon: Venus over Washington (the local sidereal time
    // of the example, 128.7368875 - 77.0655556 degrees), without refraction, then with it higher.
    void horizontalOfAPublishedExample()
    {
        EngineUnderTest e;
        e.Pression = 0.0;
        const double lst = (128.7368875 - 77.0655556) * Deg;
        compose(e, true, 2446896.30625, (38.0 + 55.0 / 60.0 + 17.0 / 3600.0) * Deg, lst, 0.75f);
        const double ra = (23.0 + 9.0 / 60.0 + 16.641 / 3600.0) * 15.0 * Deg;
        const double dec = -(6.0 + 43.0 / 60.0 + 11.61 / 3600.0) * Deg;
        double azimuth = ra, altitude = dec;
        e.frameState.convert(SkyFrame::EquatorialOfDate, SkyFrame::Horizontal, azimuth, altitude);
        QCOMPARE_NEAR(azimuth / Deg, 68.0337 + 180.0, 2e-4);
        QCOMPARE_NEAR(altitude / Deg, 15.1249, 2e-4);
        // With the refraction of the standard atmosphere the place is lifted by a few arcminutes.
        e.Pression = 1013.0;
        double refractedAzimuth = ra, refracted = dec;
        e.frameState.convert(SkyFrame::EquatorialOfDate, SkyFrame::Horizontal, refractedAzimuth, refracted);
        QCOMPARE_NEAR(refractedAzimuth, azimuth, 1e-12);
        QVERIFY2(refracted - altitude > 2.0 / 60.0 * Deg && refracted - altitude < 5.0 / 60.0 * Deg,
                 qPrintable(QString::number((refracted - altitude) / Deg * 60.0)));
    }
};

QTEST_MAIN(FrameStateTest)
#include "test_frame_state.moc"
