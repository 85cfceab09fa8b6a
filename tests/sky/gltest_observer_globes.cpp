// The Moon's, Mars's and Jupiter's globes drawn by the planetarium pass at a
// date seen from Paris, against published rotation elements: the drawn north
// pole points to the published pole, the point of the globe facing the
// observer has the published sub-observer latitude and longitude (the Moon's
// near side faces the Earth within its libration), and the lit limb faces the
// Sun.
//
// The globes carry coded maps instead of pictures (GlobeCodedMaps.h): the
// latitude and the east longitude are read back from the drawn colours.
//
// Reference rows: PyEphem 4.1.4 (Debian 12, python3-ephem) places and lunar
// libration, the IAU WGCCRE 2009 rotation elements (Archinal et al. 2011) for
// the poles and prime meridians of Mars and Jupiter and the Moon's pole,
// produced by
//   /usr/bin/python3 tools/reference/globe_orientation_references.py
// The script's sub-observer point of Mars at 1992 November 9, 0h reproduces
// Meeus's example 42.a (latitude 12.44, central meridian 111.55 W).
#include "../solarsystem/BodyTestFixtures.h"
#include "../solarsystem/GlobeCodedMaps.h"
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

} // namespace

class ObserverGlobesTest : public QObject
{
    Q_OBJECT

    static constexpr int Size = 160;
    RenderFixture fixture;
    EngineUnderTest &engine() { return *fixture.engine; }

    // The program's computation step at a UTC date, seen from Paris (48.8566 N, 2.3522 E, 35 m).
    void computeAt(const QDateTime &utc)
    {
        EngineUnderTest &e = engine();
        e.LatitudeObservateur = 48.8566 * Deg;
        e.LongitudeObservateur = -2.3522 * Deg; // west positive
        e.AltitudeObservateur = 35.0;
        e.Temperature = 10.0;
        e.Pression = 1013.0;
        e.FuseauHoraire = 0.0;
        e.Annee = utc.date().year();
        e.Mois = utc.date().month();
        e.Jour = utc.date().day();
        e.Heure = utc.time().hour();
        e.Minute = utc.time().minute();
        e.Seconde = utc.time().second();
        QMatrix4x4 identity;
        e.CalculPositions(true, 5, -1, TYPE_BODY, false, identity, 1);
    }

    // Draws the planetarium pass with the globes carrying the coded map, the camera on body n
    // with about 1.6 times its disc in the field. Returns the picture; centre and radius of the
    // disc in window pixels, the scene direction of the body.
    QImage draw(Coding coding, int n, QPointF &centre, double &radius, QVector3D &direction)
    {
        EngineUnderTest &e = engine();
        auto folder = codedFolder(coding, {"moon", "mars", "jupiter"});
        CelestialBodyRegistry registry;
        BodyNeedFlags flags{};
        flags[NeedFlag::Moon] = true;
        flags[NeedFlag::Mars] = true;
        flags[NeedFlag::Jupiter] = true;
        registry.SyncBodies(2, false, true, true, flags, true, true, folder->path(), 0,
                            &fixture.target.context, &fixture.target.surface);
        if (!bodytests::sendAllMaps(registry))
            return QImage();
        e.bodyRegistry = &registry;
        fixture.target.framebuffer->bind();
        const DefPlanete &body = e.Planete[size_t(n)];
        e.SpheriqueVersVecteur(true, direction, body.Hauteur, body.Azimut, 1.0f);
        const float fov = float(body.DiametreApparent * 1.6);
        fixture.look(direction, QVector3D(0, -1, 0), fov);
        fixture.clear();
        auto *f = fixture.target.context.functions();
        f->glDisable(GL_DEPTH_TEST);
        f->glDisable(GL_BLEND);
        f->glEnable(GL_CULL_FACE); // the frame's common state before its passes
        e.skyLabels.clear();
        e.DrawPlanetariumView(e.ComposeFrameState(), 0);
        const QImage image = fixture.image();
        e.bodyRegistry = nullptr;
        centre = fixture.project(direction * 2.0f);
        radius = Size / 2.0 / std::tan(fov / 2.0) * std::tan(body.DiametreApparent / 2.0);
        return image;
    }

    // Window direction (x right, y down; unit) in which a sky direction lies from the body's place.
    QPointF windowDirection(const QVector3D &body, const QVector3D &towards) const
    {
        const QVector3D b = body.normalized();
        const QVector3D t = towards.normalized();
        const QVector3D step = (t - b * QVector3D::dotProduct(t, b)).normalized();
        const QPointF d = fixture.project((b + step * 1e-4f) * 2.0f) - fixture.project(b * 2.0f);
        return d / std::hypot(d.x(), d.y());
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(fixture.make(Size, Size));
        QVERIFY(makeSphereMeshes(engine()));
        for (QOpenGLShaderProgram *program : {&engine().programPlanets, &engine().programSimplePlanets}) {
            program->bind();
            program->setUniformValue("params3", QVector4D(1, 1, 0, 0));
        }
        EngineUnderTest &e = engine();
        e.InitialiserElementsOrbitaux();
        e.Landscape = false;
        e.ShowCardinalPoints = false;
        e.PlanetsNames = 0;
        e.GradientSky = false;
        e.facteur_lune = 1;
        e.facteur_soleil = 1;
        e.BumpMapping = 0.0f;
        e.TexturesHR = false;
    }

    void cleanupTestCase() { freeSphereMeshes(engine()); }

    void globeOrientation_data()
    {
        QTest::addColumn<int>("body");
        QTest::addColumn<QDateTime>("utc");
        QTest::addColumn<double>("poleAltitude"); // deg, of the published pole, seen from Paris
        QTest::addColumn<double>("poleAzimuth");  // deg, from north through east
        QTest::addColumn<double>("subLatitude");  // deg, sub-observer point
        QTest::addColumn<double>("subLongitude"); // deg, east
        QTest::addColumn<double>("sunAltitude");  // deg
        QTest::addColumn<double>("sunAzimuth");   // deg
        QTest::addColumn<double>("litRatio");     // light towards the Sun over light away; 0: no clear phase
        auto at = [](const char *text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); };
        QTest::addRow("Moon 2025-01-09 19:00") << int(BodyMoon) << at("2025-01-09T19:00:00Z") << 33.4381
                                               << 339.0927 << -5.428 << 1.876 << -26.4328 << 266.1944 << 1.5;
        QTest::addRow("Moon 2025-03-10 21:00") << int(BodyMoon) << at("2025-03-10T21:00:00Z") << 30.0099
                                               << 14.6636 << -4.862 << 5.680 << -30.8077 << 304.5232 << 1.5;
        QTest::addRow("Mars 2025-01-16 00:00") << int(BodyMars) << at("2025-01-16T00:00:00Z") << 13.2061
                                               << 347.9033 << 10.238 << 43.542 << -62.0733 << 359.8774 << 0.0;
        QTest::addRow("Mars 2024-11-20 03:00")
            << int(BodyMars) << at("2024-11-20T03:00:00Z") << 15.1407 << 341.3343 << 15.266 << -152.065
            << -40.1582 << 72.9675 << 1.0;
        QTest::addRow("Jupiter 2024-12-07 23:00")
            << int(BodyJupiter) << at("2024-12-07T23:00:00Z") << 24.8235 << 349.0861 << 2.867 << -97.799
            << -62.5629 << 338.3729 << 0.0;
        QTest::addRow("Jupiter 2025-02-01 19:30")
            << int(BodyJupiter) << at("2025-02-01T19:30:00Z") << 24.5176 << 350.2466 << 2.705 << -123.488
            << -26.6562 << 274.6673 << 0.0;
    }
    void globeOrientation()
    {
        QFETCH(int, body);
        QFETCH(QDateTime, utc);
        QFETCH(double, poleAltitude);
        QFETCH(double, poleAzimuth);
        QFETCH(double, subLatitude);
        QFETCH(double, subLongitude);
        QFETCH(double, sunAltitude);
        QFETCH(double, sunAzimuth);
        QFETCH(double, litRatio);
        computeAt(utc);
        QVERIFY2(engine().Planete[size_t(body)].Hauteur > 0.5, "the body is up at this date");
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));

        // Latitude map: the latitude at the disc centre, and the direction in which it grows (north).
        QPointF centre;
        double radius = 0;
        QVector3D direction;
        const QImage latitudes = draw(Coding::Latitude, body, centre, radius, direction);
        latitudes.save(QStringLiteral("globe-latitudes-%1.png").arg(tag));
        QVERIFY2(radius > 40, qPrintable(QString::number(radius)));
        double centreLatitude = 0;
        QVERIFY2(latitudeAt(latitudes, centre, centreLatitude), "the disc centre is drawn and lit");
        QVERIFY2(std::fabs(centreLatitude / Deg - subLatitude) < 3.0,
                 qPrintable(QStringLiteral("sub-observer latitude %1, published %2")
                                .arg(centreLatitude / Deg)
                                .arg(subLatitude)));
        double drawnAngle = 0;
        QVERIFY2(northOnScreen(latitudes, centre, radius * 0.35, centreLatitude, drawnAngle),
                 "the globe around the centre is drawn and lit");
        const QPointF pole =
            windowDirection(direction, horizontalDirection(poleAzimuth * Deg, poleAltitude * Deg));
        const double publishedAngle = std::atan2(pole.y(), pole.x()) / Deg;
        QVERIFY2(angleBetweenDeg(drawnAngle, publishedAngle) < 4.0,
                 qPrintable(
                     QStringLiteral("north of the drawn globe at %1 deg in the window, published pole at %2")
                         .arg(drawnAngle)
                         .arg(publishedAngle)));

        // Longitude map: the longitude at the disc centre.
        const QImage longitudes = draw(Coding::Longitude, body, centre, radius, direction);
        longitudes.save(QStringLiteral("globe-longitudes-%1.png").arg(tag));
        double centreLongitude = 0;
        QVERIFY2(longitudeAt(longitudes, centre, centreLongitude), "the disc centre is drawn and lit");
        QVERIFY2(angleBetweenDeg(centreLongitude / Deg, subLongitude) < 4.0,
                 qPrintable(QStringLiteral("sub-observer east longitude %1, published %2")
                                .arg(centreLongitude / Deg)
                                .arg(subLongitude)));
        if (body == BodyMoon)
            QVERIFY2(std::fabs(centreLatitude / Deg) < 8.0 &&
                         angleBetweenDeg(centreLongitude / Deg, 0.0) < 8.0,
                     "the near side faces the Earth");

        // The lit limb: the half of the disc towards the Sun is brighter than the other half.
        const QPointF sun =
            windowDirection(direction, horizontalDirection(sunAzimuth * Deg, sunAltitude * Deg));
        double towards = 0, away = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const QPointF d = QPointF(x, y) - centre;
                if (std::hypot(d.x(), d.y()) > radius * 0.9)
                    continue;
                const QRgb c = longitudes.pixel(x, y);
                const double light = qRed(c) + qGreen(c) + qBlue(c);
                (d.x() * sun.x() + d.y() * sun.y() > 0 ? towards : away) += light;
            }
        if (litRatio > 0)
            QVERIFY2(towards > away * litRatio,
                     qPrintable(QStringLiteral("light towards the Sun %1, away %2").arg(towards).arg(away)));
    }
};

QTEST_MAIN(ObserverGlobesTest)
#include "gltest_observer_globes.moc"
