// The Moon's, Mars's, Jupiter's, Uranus's and the Earth's globes drawn by the
// navigation-3D pass at a date, with the bodies placed by the program's own
// theories, seen by a camera a few radii from the body on the line towards the
// Earth (towards the Sun for the Earth itself), against published rotation
// elements: the point of the globe facing the camera has the published
// sub-Earth (sub-solar) latitude and longitude, and the drawn north pole points
// to the published pole.
//
// The globes carry coded maps instead of pictures (GlobeCodedMaps.h): the
// latitude and the east longitude are read back from the drawn colours, less
// the light the Earth's shading adds to any picture (the same view drawn with
// a black map).
//
// Reference rows: PyEphem 4.1.4 (Debian 12, python3-ephem) places, lunar
// libration, Sun's apparent place and Greenwich sidereal time; the IAU WGCCRE
// 2009 rotation elements (Archinal et al. 2011) for the poles and prime
// meridians; produced by
//   /usr/bin/python3 tools/reference/globe_orientation_references.py
// (its "space view" rows: the camera close to the body sees it without light
// time). The poles are J2000 equatorial directions, taken into the scene's
// axes by sceneDirectionOfJ2000.
#include "BodyTestFixtures.h"
#include "GlobeCodedMaps.h"
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/CelestialBodyRegistry.h"

#include <QtTest>

#include <cmath>
#include <memory>

using namespace testsupport;
using namespace bodytests;

namespace
{

constexpr double Deg = units::DegreesToRadians;
const std::map<QString, QColor> &plainMaps()
{
    static const std::map<QString, QColor> colours = {{"earthnight", QColor(0, 0, 0)},
                                                      {"earthspecular", QColor(0, 0, 0)},
                                                      {"earthnormal", QColor(128, 128, 255)},
                                                      {"mars-normalmap_2k", QColor(128, 128, 255)},
                                                      {"moonbump1k", QColor(128, 128, 128)}};
    return colours;
}

} // namespace

class SpaceGlobesGLTest : public QObject
{
    Q_OBJECT

    static constexpr int Size = 160;
    RenderFixture fixture;
    bool ready = false;
    EngineUnderTest &engine() { return *fixture.engine; }

    // The computation step of navigation 3D at a UTC date, the viewpoint unchanged.
    void compute()
    {
        QMatrix4x4 identity;
        engine().CalculPositions(false, 5, -1, TYPE_BODY, false, identity, 1);
    }
    void computeAt(const QDateTime &utc)
    {
        EngineUnderTest &e = engine();
        e.Annee = utc.date().year();
        e.Mois = utc.date().month();
        e.Jour = utc.date().day();
        e.Heure = utc.time().hour();
        e.Minute = utc.time().minute();
        e.Seconde = utc.time().second();
        compute();
    }

    // Draws the navigation-3D pass with body n carrying the coded map, the camera looking at its
    // centre with about 1.6 times its disc in the field. Returns the picture; centre and radius of
    // the disc in window pixels.
    QImage draw(Coding coding, int n, QPointF &centre, double &radius)
    {
        EngineUnderTest &e = engine();
        const QString name = n == BodyEarth     ? "earth"
                             : n == BodyMars    ? "mars"
                             : n == BodyJupiter ? "jupiter"
                             : n == BodyUranus  ? "uranus"
                                                : "moon";
        const int flag = n == BodyEarth     ? NeedFlag::Earth
                         : n == BodyMars    ? NeedFlag::Mars
                         : n == BodyJupiter ? NeedFlag::Jupiter
                         : n == BodyUranus  ? NeedFlag::Uranus
                                            : NeedFlag::Moon;
        auto folder = codedFolder(coding, {name}, plainMaps(), 0.6);
        CelestialBodyRegistry registry;
        BodyNeedFlags flags{};
        flags[size_t(flag)] = true;
        e.bodyNeedFlags = flags;
        registry.SyncBodies(2, false, true, true, flags, false, true, folder->path(), 0,
                            &fixture.target.context, &fixture.target.surface);
        if (!bodytests::sendAllMaps(registry))
            return QImage();
        e.bodyRegistry = &registry;
        fixture.target.framebuffer->bind();
        const DefPlanete &body = e.Planete[size_t(n)];
        const QVector3D direction = e.BodyScenePosition(n).normalized();
        const float fov = float(body.DiametreApparent * 1.6);
        fixture.look(direction, QVector3D(0, 0, 1), fov);
        fixture.clear();
        // The celestial-sphere pass before it leaves face culling on.
        fixture.target.context.functions()->glEnable(GL_CULL_FACE);
        e.DrawNavigation3DView(e.ComposeFrameState());
        const QImage image = fixture.image();
        e.bodyRegistry = nullptr;
        centre = fixture.project(direction);
        radius = Size / 2.0 / std::tan(fov / 2.0) * std::tan(body.DiametreApparent / 2.0);
        return image;
    }

    // Window direction (x right, y down; unit) of a scene direction seen at the window point of the
    // scene direction at.
    QPointF windowDirection(const QVector3D &at, const QVector3D &towards) const
    {
        const QVector3D b = at.normalized();
        const QVector3D step = (towards - b * QVector3D::dotProduct(towards, b)).normalized();
        const QPointF d = fixture.project(b + step * 1e-4f) - fixture.project(b);
        return d / std::hypot(d.x(), d.y());
    }

  private slots:
    void initTestCase()
    {
        if (!fixture.make(Size, Size))
            QSKIP("no OpenGL 4.1 core context on this display");
        ready = makeSphereMeshes(engine());
        QVERIFY(ready);
        EngineUnderTest &e = engine();
        e.Planetarium = false;
        e.Atmospheres = false;
        e.TexturesHR = false;
        e.homeGalaxy = true;
        e.galaxyCatalogueDrawn = false;
        e.frameState.skyColor[3] = 20;
        e.BumpMapping = 0.0f;
        e.InitialiserElementsOrbitaux();
        e.FuseauHoraire = 0.0;
    }

    void cleanupTestCase()
    {
        if (ready)
            freeSphereMeshes(engine());
    }

    void subCameraPointAndPole_data()
    {
        QTest::addColumn<int>("body");
        QTest::addColumn<QDateTime>("utc");
        QTest::addColumn<double>("poleRa");       // deg, J2000, published pole of the date
        QTest::addColumn<double>("poleDec");      // deg, J2000
        QTest::addColumn<double>("subLatitude");  // deg, sub-camera point
        QTest::addColumn<double>("subLongitude"); // deg, east
        auto at = [](const char *text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); };
        QTest::addRow("Moon 2025-01-09 19:00")
            << int(BodyMoon) << at("2025-01-09T19:00:00Z") << 269.9467 << 68.1081 << -5.428 << 1.876;
        QTest::addRow("Moon 2025-03-10 21:00")
            << int(BodyMoon) << at("2025-03-10T21:00:00Z") << 270.1755 << 68.1067 << -4.862 << 5.680;
        QTest::addRow("Mars 2025-01-16 00:00")
            << int(BodyMars) << at("2025-01-16T00:00:00Z") << 317.6549 << 52.8712 << 10.238 << 42.238;
        QTest::addRow("Mars 2024-11-20 03:00")
            << int(BodyMars) << at("2024-11-20T03:00:00Z") << 317.6550 << 52.8713 << 15.266 << -153.849;
        QTest::addRow("Jupiter 2024-12-07 23:00")
            << int(BodyJupiter) << at("2024-12-07T23:00:00Z") << 268.0550 << 64.4959 << 2.867 << -118.361;
        QTest::addRow("Jupiter 2025-02-01 19:30")
            << int(BodyJupiter) << at("2025-02-01T19:30:00Z") << 268.0550 << 64.4959 << 2.705 << -146.386;
        QTest::addRow("Uranus 2024-11-17 00:00")
            << int(BodyUranus) << at("2024-11-17T00:00:00Z") << 257.3110 << -15.1750 << 66.125 << 139.879;
        QTest::addRow("Earth 2025-03-20 12:00")
            << int(BodyEarth) << at("2025-03-20T12:00:00Z") << -0.1616 << 89.8595 << 0.049 << 1.840;
        QTest::addRow("Earth 2025-06-21 06:00")
            << int(BodyEarth) << at("2025-06-21T06:00:00Z") << -0.1633 << 89.8581 << 23.438 << 90.451;
    }
    void subCameraPointAndPole()
    {
        QFETCH(int, body);
        QFETCH(QDateTime, utc);
        QFETCH(double, poleRa);
        QFETCH(double, poleDec);
        QFETCH(double, subLatitude);
        QFETCH(double, subLongitude);
        QVERIFY(ready);
        EngineUnderTest &e = engine();

        // The camera four radii from the body's centre, on the line towards the Earth (the Sun).
        computeAt(utc);
        const DefPlanete &b = e.Planete[size_t(body)];
        const DefPlanete &target = e.Planete[body == BodyEarth ? BodySun : BodyEarth];
        const double towards[3] = {target.X - b.X, target.Y - b.Y, target.Z - b.Z};
        const double range =
            std::sqrt(towards[0] * towards[0] + towards[1] * towards[1] + towards[2] * towards[2]);
        const double distance = 4.0 * b.Diametre / 2.0e6;
        for (int i = 0; i < 3; ++i)
            e.PositionObservateur[i] = (i == 0 ? b.X : i == 1 ? b.Y : b.Z) + distance * towards[i] / range;
        compute();
        const QString tag = QString::fromLatin1(QTest::currentDataTag())
                                .replace(QLatin1Char(' '), QLatin1Char('-'))
                                .remove(QLatin1Char(':'));

        // Latitude map: the latitude at the disc centre, and the direction in which it grows (north).
        QPointF centre;
        double radius = 0;
        const QImage dark = draw(Coding::Black, body, centre, radius);
        const QImage latitudes = draw(Coding::Latitude, body, centre, radius);
        latitudes.save(QStringLiteral("space-globe-latitudes-%1.png").arg(tag));
        QCOMPARE(fixture.target.context.functions()->glGetError(), GLenum(GL_NO_ERROR));
        QVERIFY2(radius > 40, qPrintable(QString::number(radius)));
        double centreLatitude = 0;
        QVERIFY2(latitudeAt(latitudes, centre, centreLatitude, &dark), "the disc centre is drawn and lit");
        QVERIFY2(std::fabs(centreLatitude / Deg - subLatitude) < 3.0,
                 qPrintable(QStringLiteral("sub-camera latitude %1, published %2")
                                .arg(centreLatitude / Deg)
                                .arg(subLatitude)));
        double drawnNorth = 0;
        QVERIFY2(northOnScreen(latitudes, centre, radius * 0.35, centreLatitude, drawnNorth, &dark),
                 "the globe around the centre is drawn and lit");
        const QPointF pole =
            windowDirection(e.BodyScenePosition(body), sceneDirectionOfJ2000(poleRa * Deg, poleDec * Deg));
        const double publishedNorth = std::atan2(pole.y(), pole.x()) / Deg;
        QVERIFY2(angleBetweenDeg(drawnNorth, publishedNorth) < 2.0,
                 qPrintable(
                     QStringLiteral("north of the drawn globe at %1 deg in the window, published pole at %2")
                         .arg(drawnNorth)
                         .arg(publishedNorth)));

        // Longitude map: the longitude at the disc centre.
        const QImage longitudes = draw(Coding::Longitude, body, centre, radius);
        longitudes.save(QStringLiteral("space-globe-longitudes-%1.png").arg(tag));
        double centreLongitude = 0;
        QVERIFY2(longitudeAt(longitudes, centre, centreLongitude, &dark), "the disc centre is drawn and lit");
        qInfo("%s: sub-camera latitude %.2f (published %.2f), east longitude %.2f (published %.2f), north at "
              "%.1f "
              "deg in the window (published %.1f)",
              QTest::currentDataTag(), centreLatitude / Deg, subLatitude, centreLongitude / Deg, subLongitude,
              drawnNorth, publishedNorth);
        QVERIFY2(angleBetweenDeg(centreLongitude / Deg, subLongitude) < 2.5,
                 qPrintable(QStringLiteral("sub-camera east longitude %1, published %2")
                                .arg(centreLongitude / Deg)
                                .arg(subLongitude)));
    }
};

QTEST_MAIN(SpaceGlobesGLTest)
#include "gltest_space_globes.moc"
