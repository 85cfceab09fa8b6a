// Placement of the space view's draw-list entries: the scale-down that keeps the
// apparent size, the giant planets' flattening, the turn onto the pole, the light
// vector in the body's own frame, the model carriers of satellites, the moons'
// own shape offsets, the slow slew of the "Hubble" model and the level of detail.
#include "BodyTestFixtures.h"
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"

#include <QtTest>

using namespace testsupport;
using namespace bodytests;

namespace
{

struct Scene {
    EngineUnderTest engine;
    SpaceViewPlacement place;

    Scene() { engine.Planete[BodyEarth].Diametre = 12742.0; }
    DefPlanete &body(int i, double x, double y, double z, double diameter)
    {
        DefPlanete &b = engine.Planete[size_t(i)];
        b.X = x;
        b.Y = y;
        b.Z = z;
        b.Diametre = diameter;
        return b;
    }
    const SpaceViewPlacement &placeEntry(int index, TYPE kind)
    {
        engine.PlaceSpaceViewEntry(VisibleObject{index, kind, 0.0}, place);
        return place;
    }
};

double sceneLength(const SpaceViewPlacement &p)
{
    return std::sqrt(p.scenePosition[0] * p.scenePosition[0] + p.scenePosition[1] * p.scenePosition[1] +
                     p.scenePosition[2] * p.scenePosition[2]);
}

} // namespace

class SpacePlacementTest : public QObject
{
    Q_OBJECT
  private slots:
    // Far objects come to distance 1 and very near ones go out to 1e-4, at the same apparent size;
    // the first axis of the scene frame is negated.
    void scaleDownKeepsTheApparentSize_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("diameter");
        QTest::addColumn<double>("sceneDistance");
        QTest::newRow("3 million km") << 3.0 << 6779.0 << 1.0;
        QTest::newRow("in between") << 0.2 << 6779.0 << 0.2;
        QTest::newRow("20 km") << 2e-5 << 0.01 << 1e-4;
    }
    void scaleDownKeepsTheApparentSize()
    {
        QFETCH(double, distance);
        QFETCH(double, diameter);
        QFETCH(double, sceneDistance);
        Scene scene;
        scene.engine.PositionObservateur[0] = 10.0;
        scene.body(BodyMars, 10.0 + distance * 0.6, distance * 0.8, 0.0, diameter);
        const SpaceViewPlacement &p = scene.placeEntry(BodyMars, TYPE_BODY);
        QCOMPARE_NEAR(sceneLength(p), sceneDistance, 1e-12);
        QCOMPARE_NEAR(p.scenePosition[0], -0.6 * sceneDistance, 1e-12);
        // radius / distance in the scene equals the true radius / true distance.
        QCOMPARE_NEAR(double(p.radii[0]) / sceneDistance, diameter / 2e6 / distance,
                      1e-6 * diameter / 2e6 / distance);
        QCOMPARE(p.radii[2], p.radii[0]); // Mars is a sphere
        QCOMPARE_NEAR(p.apparentSize, float(std::atan(diameter / (distance * 1e6))), 1e-7f);
    }

    // The giant planets' polar radius is flattened; the model's z axis carries it onto the pole: at
    // J2000.0 Jupiter's north pole is at right ascension 268.056595, declination 64.495303 (IAU WGCCRE,
    // Archinal et al. 2011).
    void flatteningAndPole()
    {
        Scene scene;
        scene.engine.JourJulien = 2451545.0;
        scene.engine.PositionObservateur[0] = 700.0;
        scene.body(BodyJupiter, 780.0, 0.0, 0.0, 139820.0);
        const QVector3D pole =
            sceneDirectionOfJ2000(268.056595 * units::DegreesToRadians, 64.495303 * units::DegreesToRadians);
        const SpaceViewPlacement &p = scene.placeEntry(BodyJupiter, TYPE_BODY);
        QCOMPARE_NEAR(p.radii[2] / p.radii[0], 0.938f, 1e-6f);
        const QVector3D z = p.orientation.mapVector(QVector3D(0, 0, 1));
        QCOMPARE_NEAR(z.x(), pole.x(), 3e-4f);
        QCOMPARE_NEAR(z.y(), pole.y(), 3e-4f);
        QCOMPARE_NEAR(z.z(), pole.z(), 3e-4f);
        // The model matrix maps the model's centre to the scene position and its pole to the flattened
        // radius along the pole.
        const QVector3D centre = p.model.map(QVector3D(0, 0, 0));
        QCOMPARE_NEAR(centre.x(), float(p.scenePosition[0]), 1e-6f);
        QCOMPARE_NEAR((p.model.map(QVector3D(0, 0, 1)) - centre).length(), p.radii[2], 1e-6f);
    }

    // A moon without pole elements and without a known pole (first component exactly 0) turns only
    // about its z axis, by -W.
    void noPoleTurnsAboutZOnly()
    {
        Scene scene;
        scene.body(BodyTitan, 50.0, 10.0, 0.0, 5150.0);
        scene.engine.PolesPlanetes[BodyTitan] = QVector3D(0.0f, 0.6f, 0.8f);
        scene.engine.Planete[BodyTitan].MeridienOrigine = units::Pi / 2.0;
        const SpaceViewPlacement &p = scene.placeEntry(BodyTitan, TYPE_BODY);
        const QVector3D z = p.orientation.mapVector(QVector3D(0, 0, 1));
        QCOMPARE_NEAR(z.z(), 1.0f, 1e-6f);
        const QVector3D x = p.orientation.mapVector(QVector3D(1, 0, 0));
        QCOMPARE_NEAR(std::abs(x.y()), 1.0f, 1e-6f); // a quarter turn about z
    }

    // The light vector is the camera-to-Sun direction in the body's own frame: the orientation turns
    // it back onto the scene direction, whatever the pole and meridian.
    void lightInTheBodyFrame()
    {
        Scene scene;
        scene.engine.PositionObservateur[0] = 100.0;
        scene.engine.PositionObservateur[1] = -40.0;
        scene.engine.PositionObservateur[2] = 5.0;
        scene.body(BodyVenus, 101.0, -40.0, 5.0, 12104.0);
        scene.engine.PolesPlanetes[BodyVenus] = QVector3D(0.3f, 0.2f, -0.93f).normalized();
        scene.engine.Planete[BodyVenus].MeridienOrigine = 2.5;
        const SpaceViewPlacement &p = scene.placeEntry(BodyVenus, TYPE_BODY);
        const QVector3D toSun = QVector3D(100.0f, 40.0f, -5.0f).normalized();
        const QVector3D back = p.orientation.mapVector(QVector3D(p.light[0], p.light[1], p.light[2]));
        QCOMPARE_NEAR(back.x(), toSun.x(), 1e-5f);
        QCOMPARE_NEAR(back.y(), toSun.y(), 1e-5f);
        QCOMPARE_NEAR(back.z(), toSun.z(), 1e-5f);
    }

    // Two moons with shape models in one frame: each is turned by its own axis offsets only.
    void shapedMoonsTurnedByTheirOwnOffsets()
    {
        Scene scene;
        DefShape3D phobos, deimos;
        phobos.name = "Phobos";
        phobos.axisDeltaAlpha = 0.5f;
        deimos.name = "Deimos";
        deimos.axisDeltaGamma = -0.25f;
        scene.engine.MoonShapes = {phobos, deimos};
        scene.body(BodyPhobos, 0.01, 0, 0, 22.0).IndexOrientation = 0;
        scene.body(BodyDeimos, 0.02, 0, 0, 12.0).IndexOrientation = 1;
        scene.engine.PolesPlanetes[BodyPhobos] = QVector3D(0.2f, 0.4f, 0.9f).normalized();
        scene.engine.PolesPlanetes[BodyDeimos] = QVector3D(0.2f, 0.4f, 0.9f).normalized();
        auto orientation = [&](int body) { return scene.placeEntry(body, TYPE_SHAPED_MOON).orientation; };
        const QMatrix4x4 phobosFirst = orientation(BodyPhobos);
        const QMatrix4x4 deimosSecond = orientation(BodyDeimos);
        QVERIFY(qFuzzyCompare(orientation(BodyDeimos), deimosSecond));
        QVERIFY(qFuzzyCompare(orientation(BodyPhobos), phobosFirst));
        QVERIFY(!qFuzzyCompare(phobosFirst, deimosSecond));
        // Orientation = pole rotation x shape rotation: undoing Phobos's own offsets leaves the model
        // z axis on its pole.
        QMatrix4x4 shape;
        shape.rotate(QQuaternion::fromEulerAngles(0.5f * 57.29578f, 0, 0));
        const QVector3D z = (phobosFirst * shape.inverted()).mapVector(QVector3D(0, 0, 1));
        const QVector3D pole = scene.engine.PolesPlanetes[BodyPhobos];
        QCOMPARE_NEAR(z.x(), -pole.x(), 1e-5f);
        QCOMPARE_NEAR(z.y(), pole.y(), 1e-5f);
        QCOMPARE_NEAR(z.z(), pole.z(), 1e-5f);
    }

    // A satellite without a model object of its own is drawn with "amsat7" at its own position; its
    // own object wins when there is one.
    void satelliteModelCarrier()
    {
        Scene scene;
        DefObjetSup amsat, noaa;
        amsat.name = "amsat7";
        noaa.name = "noaa 19";
        scene.engine.ObjetsSupDef = {amsat, noaa};
        scene.engine.Satellites.resize(2);
        scene.engine.Satellites[0].name = "GOES 16";
        scene.engine.Satellites[0].x = 150.0;
        scene.engine.Satellites[0].y = 1.0;
        scene.engine.Satellites[1].name = "NOAA 19";
        scene.engine.Satellites[1].x = 149.0;
        scene.placeEntry(0, TYPE_ARTIFICIAL_SATELLITE);
        QCOMPARE(scene.engine.ObjetsSupDef[0].x, 150.0);
        QCOMPARE(scene.engine.ObjetsSupDef[0].y, 1.0);
        scene.placeEntry(1, TYPE_ARTIFICIAL_SATELLITE);
        QCOMPARE(scene.engine.ObjetsSupDef[1].x, 149.0);
        QCOMPARE(scene.engine.ObjetsSupDef[0].x, 150.0);
        // With no carrier at all the satellite is lit from (1, 0, 0) and not turned.
        scene.engine.ObjetsSupDef.clear();
        const SpaceViewPlacement &p = scene.placeEntry(0, TYPE_ARTIFICIAL_SATELLITE);
        QCOMPARE(QVector3D(p.light[0], p.light[1], p.light[2]), QVector3D(1, 0, 0));
        QVERIFY(p.orientation.isIdentity());
    }

    // An object whose definition gives no axis is placed unturned and unscaled: its model matrix keeps
    // the object's own size, and its light is the Sun's direction.
    void objectWithoutAxis()
    {
        Scene scene;
        DefObjetSup probe;
        probe.name = "probe";
        probe.x = 149.0;
        probe.z = 1.0;
        probe.diameter = 0.01;
        probe.primeMeridian = 1.0;
        probe.axisRotation = 0.5;
        probe.spin = 1.5;
        scene.engine.JourJulien = 2461000.3;
        scene.engine.ObjetsSupDef = {probe};
        const SpaceViewPlacement &p = scene.placeEntry(0, TYPE_ADDITIONAL_OBJECT);
        QVERIFY(p.orientation.isIdentity());
        QVERIFY(p.secondary.isIdentity());
        QCOMPARE_NEAR(p.model.mapVector(QVector3D(1, 0, 0)).length(), p.radii[0], 1e-9f);
        const QVector3D sun = QVector3D(149.0f, 0.0f, 1.0f).normalized();
        QCOMPARE_NEAR(p.light[0], sun.x(), 1e-6f);
        QCOMPARE_NEAR(p.light[2], sun.z(), 1e-6f);
    }

    // The "Hubble" model slews a thousandth of the folded angle per frame: 0.09 degree after a
    // 90-degree change of target, approaching it geometrically.
    void hubbleSlewsSmoothly()
    {
        Scene scene;
        DefObjetSup hubble;
        hubble.name = "Hubble";
        hubble.x = 149.0;
        hubble.attitude = {1.0, 0.3};
        scene.engine.ObjetsSupDef = {hubble};
        scene.placeEntry(0, TYPE_ADDITIONAL_OBJECT);
        const double A0 = scene.engine.hubblePointing[0];
        QCOMPARE_NEAR(A0, std::fmod(-1.0 - units::Pi / 2.0 + 2.0 * units::TwoPi, units::TwoPi), 1e-12);
        QCOMPARE_NEAR(scene.engine.hubblePointing[1], 0.3 - units::Pi / 2.0, 1e-12);
        // The target turns by 90 degrees (RA decreases, so tA increases by pi/2).
        scene.engine.ObjetsSupDef[0].attitude[0] = 1.0 - units::Pi / 2.0;
        scene.placeEntry(0, TYPE_ADDITIONAL_OBJECT);
        const double first = scene.engine.hubblePointing[0] - A0;
        QCOMPARE_NEAR(first * 180.0 / units::Pi, 0.09, 1e-9);
        scene.placeEntry(0, TYPE_ADDITIONAL_OBJECT);
        const double second = scene.engine.hubblePointing[0] - A0 - first;
        QCOMPARE_NEAR(second / first, 0.999, 1e-9);
    }

    // Level of detail by apparent size.
    void levelOfDetail_data()
    {
        QTest::addColumn<double>("apparent");
        QTest::addColumn<int>("level");
        QTest::newRow("0.6") << 0.6 << 1;
        QTest::newRow("0.3") << 0.3 << 2;
        QTest::newRow("0.1") << 0.1 << 3;
        QTest::newRow("0.02") << 0.02 << 4;
        QTest::newRow("0.001") << 0.001 << 5;
    }
    void levelOfDetail()
    {
        QFETCH(double, apparent);
        QFETCH(int, level);
        Scene scene;
        const double diameter = 3474.8;
        scene.body(BodyMoon, diameter / std::tan(apparent) / 1e6, 0, 0, diameter);
        QCOMPARE(scene.placeEntry(BodyMoon, TYPE_BODY).levelOfDetail, level);
    }
};

QTEST_GUILESS_MAIN(SpacePlacementTest)
#include "test_space_placement.moc"
