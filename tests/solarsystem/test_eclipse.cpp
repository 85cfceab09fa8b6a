// Line-of-sight tests and eclipse uniforms against the geometry: the line /
// sphere discriminant, the tangent cone of a body hiding the Sun, the rules
// of which bodies may hide the Sun or an object, and the occluders, Sun and
// receiver handed to the planet programs in the scene frame.
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "solarsystem/OccluderTable.h"
#include "solarsystem/OccluderUniforms.h"

#include <QtTest>

#include <cmath>

using namespace testsupport;

namespace
{

// Distance of the sphere centre c from the line through the origin along d, by the cross product.
double lineDistance(const double c[3], const double d[3])
{
    const double x = c[1] * d[2] - c[2] * d[1], y = c[2] * d[0] - c[0] * d[2], z = c[0] * d[1] - c[1] * d[0];
    return std::sqrt(x * x + y * y + z * z) / std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// Observer at 1 AU on the first axis, the Sun's records, everything else empty; navigation 3D.
void placeObserverAtOneAU(EngineUnderTest &e)
{
    e.Planetarium = false;
    e.PositionObservateur[0] = units::MillionKmPerAU;
    e.PositionObservateur[1] = e.PositionObservateur[2] = 0.0;
    e.Planete[BodySun].Diametre = 1392000.0;
    e.Planete[BodySun].DistanceObservateur = units::MillionKmPerAU;
}

// Body n of radius (km) at distance (10^6 km) from the observer, angle (rad) off the direction of the
// Sun, with the apparent diameter and Sun distance that the computation step would give it.
void placeBody(EngineUnderTest &e, int n, double radiusKm, double distance, double angle)
{
    DefPlanete &body = e.Planete[std::size_t(n)];
    body.X = e.PositionObservateur[0] - distance * std::cos(angle);
    body.Y = distance * std::sin(angle);
    body.Z = 0.0;
    body.Diametre = 2.0 * radiusKm;
    body.DiametreApparent = 2.0 * std::asin(radiusKm / (distance * 1e6));
    body.DistanceSoleil = std::sqrt(body.X * body.X + body.Y * body.Y);
    body.DistanceObservateur = distance;
}

} // namespace

class EclipseTest : public QObject
{
    Q_OBJECT
  private slots:
    void rayHitsSphere_data()
    {
        QTest::addColumn<QVector3D>("centre");
        QTest::addColumn<double>("radius");
        QTest::addColumn<QVector3D>("direction");
        QTest::addColumn<bool>("hit");
        QTest::newRow("through the centre") << QVector3D(10, 0, 0) << 1.0 << QVector3D(1, 0, 0) << true;
        QTest::newRow("behind the origin: a line, not a ray")
            << QVector3D(-10, 0, 0) << 1.0 << QVector3D(1, 0, 0) << true;
        QTest::newRow("tangent") << QVector3D(10, 5, 0) << 5.0 << QVector3D(1, 0, 0) << true;
        QTest::newRow("just clear of the limb")
            << QVector3D(10, 5, 0) << 4.999 << QVector3D(1, 0, 0) << false;
        QTest::newRow("long direction") << QVector3D(10, 5, 0) << 5.001 << QVector3D(1000, 0, 0) << true;
        QTest::newRow("oblique miss") << QVector3D(10, 3, 4) << 4.9 << QVector3D(1, 0, 0) << false;
        QTest::newRow("oblique hit") << QVector3D(3, 4, 12) << 1.0 << QVector3D(3, 4, 12.5) << true;
        QTest::newRow("origin inside") << QVector3D(0.5f, 0, 0) << 1.0 << QVector3D(0, 1, 0) << true;
        QTest::newRow("zero direction") << QVector3D(10, 10, 10) << 1.0 << QVector3D(0, 0, 0) << true;
    }
    void rayHitsSphere()
    {
        QFETCH(QVector3D, centre);
        QFETCH(double, radius);
        QFETCH(QVector3D, direction);
        QFETCH(bool, hit);
        const double c[3] = {centre.x(), centre.y(), centre.z()};
        const double d[3] = {direction.x(), direction.y(), direction.z()};
        QCOMPARE(render3D::RayHitsSphere(c, radius, d), hit);
        if (direction.lengthSquared() > 0 && std::abs(lineDistance(c, d) - radius) > 1e-9)
            QCOMPARE(render3D::RayHitsSphere(c, radius, d), lineDistance(c, d) <= radius);
    }

    // The Sun is hidden exactly when its centre lies within a large body's tangent cone seen from the
    // observer: the angle between the body and the Sun at most asin(r / D).
    void sunHiddenWithinTheTangentCone_data()
    {
        QTest::addColumn<double>("angleFactor"); // angle off the Sun line / asin(r / D)
        QTest::addColumn<bool>("visible");
        QTest::newRow("centred") << 0.0 << false;
        QTest::newRow("just inside the limb") << 0.999 << false;
        QTest::newRow("just outside the limb") << 1.001 << true;
        QTest::newRow("well clear") << 3.0 << true;
    }
    void sunHiddenWithinTheTangentCone()
    {
        QFETCH(double, angleFactor);
        QFETCH(bool, visible);
        EngineUnderTest e;
        placeObserverAtOneAU(e);
        const double r = 30000.0, D = 1.0; // km, 10^6 km: apparent diameter 3.4 degrees
        const double cone = std::asin(r / (D * 1e6));
        placeBody(e, BodyJupiter, r, D, angleFactor * cone);
        QCOMPARE(e.IsSunVisible(), visible);
    }

    void sunVisibilityRules()
    {
        {
            EngineUnderTest e;
            placeObserverAtOneAU(e);
            QVERIFY(e.IsSunVisible());
            // Observer 9.9 million km from the Sun, nothing in the way: not visible; 10: visible.
            e.Planete[BodySun].DistanceObservateur = 9.9;
            QVERIFY(!e.IsSunVisible());
            e.Planete[BodySun].DistanceObservateur = 10.0;
            QVERIFY(e.IsSunVisible());
        }
        {
            // Apparent diameter: exactly 2 degrees is not tested, 2.01 degrees is.
            EngineUnderTest e;
            placeObserverAtOneAU(e);
            placeBody(e, BodyMars, 30000.0, 1.0, 0.0);
            e.Planete[BodyMars].DiametreApparent = units::Pi / 90.0;
            QVERIFY(e.IsSunVisible());
            e.Planete[BodyMars].DiametreApparent = 2.01 * units::DegreesToRadians;
            QVERIFY(!e.IsSunVisible());
            // A body farther from the Sun than the observer is not tested.
            e.Planete[BodyMars].DistanceSoleil = units::MillionKmPerAU + 1.0;
            QVERIFY(e.IsSunVisible());
        }
        {
            // The chosen star (slot 39) never hides the Sun.
            EngineUnderTest e;
            placeObserverAtOneAU(e);
            placeBody(e, BodyChosenStar, 30000.0, 1.0, 0.0);
            QVERIFY(e.IsSunVisible());
            placeBody(e, BodyTelesto, 30000.0, 1.0, 0.0);
            QVERIFY(!e.IsSunVisible());
        }
        {
            // Planetarium: above 0.1 rad of altitude no test runs; at 0.1 they do.
            EngineUnderTest e;
            placeObserverAtOneAU(e);
            placeBody(e, BodyMoon, 30000.0, 1.0, 0.0);
            e.Planetarium = true;
            e.Planete[BodySun].Hauteur = 0.11;
            QVERIFY(e.IsSunVisible());
            e.Planete[BodySun].Hauteur = 0.1;
            QVERIFY(!e.IsSunVisible());
        }
        {
            // Additional objects and satellites of large apparent size hide it too.
            EngineUnderTest e;
            placeObserverAtOneAU(e);
            DefObjetSup object;
            object.x = e.PositionObservateur[0] - 0.001;
            object.diameter = 200.0; // km, 0.001e6 km away: 11 degrees
            object.apparentDiameter = 2.0 * std::atan(100.0 / 1000.0);
            e.ObjetsSupDef.push_back(object);
            QVERIFY(!e.IsSunVisible());
            e.ObjetsSupDef.clear();
            DefSatellites satellite;
            satellite.x = e.PositionObservateur[0] - 0.0001;
            satellite.size = 0.1;
            satellite.apparentRadius = 0.0;
            e.Satellites.push_back(satellite);
            QVERIFY(e.IsSunVisible());
            e.Satellites[0].size = 100.0;
            e.Satellites[0].apparentRadius = std::atan(50.0 / 100.0);
            QVERIFY(!e.IsSunVisible());
        }
    }

    void occultationOfObjects()
    {
        EngineUnderTest e;
        placeObserverAtOneAU(e);
        // Space view: the line through the Moon parallel to the Sun-observer direction meets the Earth.
        placeBody(e, BodyMoon, 1737.4, 0.4, 0.0);
        placeBody(e, BodyEarth, 6371.0, 0.6, 0.0);
        QVERIFY(!e.IsClearOfBodies(BodyMoon, TYPE_BODY));
        QVERIFY(!e.IsNotOcculted(BodyMoon, TYPE_BODY));
        // Stars and deep-sky objects are never tested.
        QVERIFY(e.IsNotOcculted(BodyMoon, TYPE_STAR));
        QVERIFY(e.IsNotOcculted(BodyMoon, TYPE_OPENNGC_OBJECT));
        // 10 000 km off the line clears an Earth of radius 6371 km.
        e.Planete[BodyEarth].Y = 0.01;
        QVERIFY(e.IsClearOfBodies(BodyMoon, TYPE_BODY));

        // Observer view: an object counts as hidden when a nearby body lies between it and the Sun.
        e.Planetarium = true;
        DefObjetSup object;
        object.x = 100.0;
        e.ObjetsSupDef.push_back(object);
        DefSatellites satellite;
        satellite.x = 100.0;
        e.Satellites.push_back(satellite);
        placeBody(e, BodyEarth, 6371.0, units::MillionKmPerAU - 99.5, 0.0); // 0.5e6 km sunward of it
        QVERIFY(!e.IsClearOfBodies(0, TYPE_ADDITIONAL_OBJECT));
        QVERIFY(!e.IsClearOfBodies(0, TYPE_ARTIFICIAL_SATELLITE));
        // Bodies 1.5e6 km away are not tested at all.
        e.Planete[BodyEarth].X = 98.5;
        QVERIFY(e.IsClearOfBodies(0, TYPE_ADDITIONAL_OBJECT));
        // Phobos and Deimos never hide an object.
        e.Planete[BodyEarth].Diametre = 0.0;
        placeBody(e, BodyPhobos, 6371.0, units::MillionKmPerAU - 99.5, 0.0);
        QVERIFY(e.IsClearOfBodies(0, TYPE_ADDITIONAL_OBJECT));
        // Indices outside their tables name nothing hidden (and raise nothing inside the frame).
        QVERIFY(e.IsClearOfBodies(41, TYPE_BODY));
        QVERIFY(e.IsClearOfBodies(-1, TYPE_BODY));
        QVERIFY(e.IsClearOfBodies(5, TYPE_ADDITIONAL_OBJECT));
        QVERIFY(e.IsClearOfBodies(1, TYPE_ARTIFICIAL_SATELLITE));
    }

    void occluderTable()
    {
        auto bodies = [](int receiver, int mode) {
            const OccluderList list = OccludersOf(receiver, mode);
            QList<int> out;
            for (int i = 0; i < list.count; ++i)
                out << list.bodies[std::size_t(i)];
            return out;
        };
        QCOMPARE(bodies(BodyEarth, 0), QList<int>({BodyMoon}));
        QCOMPARE(bodies(BodyMars, 0), QList<int>({BodyPhobos, BodyDeimos}));
        QCOMPARE(bodies(BodyJupiter, 1), QList<int>({BodyIo, BodyEuropa, BodyCallisto, BodyGanymede}));
        QCOMPARE(bodies(BodySaturn, 1), QList<int>({BodyTitan, BodyRhea, BodyDione, BodyTethys}));
        QCOMPARE(bodies(BodyMoon, 0), QList<int>({BodyEarth}));
        QCOMPARE(bodies(BodyCallisto, 0), QList<int>({BodyJupiter}));
        QCOMPARE(bodies(BodyIapetus, 0), QList<int>({BodySaturn}));
        QCOMPARE(bodies(BodyHyperion, 0), QList<int>());
        QCOMPARE(bodies(BodyVenus, 0), QList<int>());
        QCOMPARE(bodies(BodyEarth, 2), QList<int>({BodySaturn, BodyTitan, BodyRhea, BodyDione}));
    }

    void scenePositionAndRadius()
    {
        EngineUnderTest e;
        e.PositionObservateur[0] = 1.0;
        e.PositionObservateur[1] = 2.0;
        e.PositionObservateur[2] = 3.0;
        e.Planete[BodyEarth].X = 11.0;
        e.Planete[BodyEarth].Y = 22.0;
        e.Planete[BodyEarth].Z = 33.0;
        e.Planete[BodyEarth].Diametre = 12742.0;
        QCOMPARE(e.BodyScenePosition(BodyEarth), QVector3D(-10, 20, 30));
        QCOMPARE(e.BodyRadius(BodyEarth), 0.006371f);
        QCOMPARE(e.BodyScenePosition(41), QVector3D());
        QCOMPARE(e.BodyRadius(-1), 0.0f);
    }

    void occluderUniforms()
    {
        EngineUnderTest e;
        placeObserverAtOneAU(e);
        e.PositionObservateur[0] = 0.0; // observer at the Sun: scene and heliocentric frames alike but x
        e.Planete[BodyEarth].Diametre = 12742.0;
        e.Planete[BodyEarth].X = units::MillionKmPerAU;
        e.Planete[BodyMoon].Diametre = 3474.8;
        e.Planete[BodyMoon].X = units::MillionKmPerAU - 0.384;
        OccluderUniforms u;

        // The Sun of radius 696 000 km seen from 1 AU: the half angle of its tangent cone, asin(R / d),
        // is 959.645 arcseconds.
        e.Planete[BodySun].Diametre = 1392000.0;
        e.ComputeOccluderUniforms(BodyVenus, OccluderModeBody, u);
        e.Planete[BodyVenus].X = units::MillionKmPerAU;
        e.ComputeOccluderUniforms(BodyVenus, OccluderModeBody, u);
        QCOMPARE_NEAR(u.angularSunRadius * units::RadiansToArcseconds, 959.645, 0.002);
        QCOMPARE(u.sunPosition, QVector3D(0, 0, 0));
        for (const QVector4D &o : u.occluders)
            QCOMPARE(o, QVector4D(0, 0, 0, -1));
        QCOMPARE(u.ringShadow, QVector2D(0, 0));

        // The Moon between the Earth and the Sun: slot 0 active with its scene centre and radius.
        e.ComputeOccluderUniforms(BodyEarth, OccluderModeBody, u);
        QCOMPARE(u.receiver, QVector4D(-float(units::MillionKmPerAU), 0, 0, 0.006371f));
        QCOMPARE(u.occluders[0], QVector4D(-float(units::MillionKmPerAU - 0.384), 0, 0, 0.0017374f));
        QCOMPARE(u.occluders[1], QVector4D(0, 0, 0, -1));
        // Beyond the penumbra allowance (4 solar radii here) it is culled.
        e.Planete[BodyMoon].Y = 3.0;
        e.ComputeOccluderUniforms(BodyEarth, OccluderModeBody, u);
        QCOMPARE(u.occluders[0].w(), -1.0f);
        // On the far side of the Sun: culled; at the Sun's own place: inactive.
        e.Planete[BodyMoon].Y = 0.0;
        e.Planete[BodyMoon].X = -units::MillionKmPerAU;
        e.ComputeOccluderUniforms(BodyEarth, OccluderModeBody, u);
        QCOMPARE(u.occluders[0].w(), -1.0f);
        e.Planete[BodyMoon].X = 0.0;
        e.ComputeOccluderUniforms(BodyEarth, OccluderModeBody, u);
        QCOMPARE(u.occluders[0].w(), -1.0f);

        // Saturn with its rings: the ring-band shadow and the ring data in mode 1, the ring matrix and
        // a receiver grown to the outer ring radius in mode 2.
        e.Planete[BodySaturn].Diametre = 116460.0;
        e.Planete[BodySaturn].X = 1400.0;
        e.ringGeometry.plane = QVector4D(0, 0, 1, 0.5f);
        e.ringGeometry.radii = QVector2D(0.0725f, 0.1322f);
        e.ringGeometry.centre = e.BodyScenePosition(BodySaturn);
        e.ringGeometry.matrix.translate(1, 2, 3);
        e.ComputeOccluderUniforms(BodySaturn, OccluderModeRingedPlanet, u);
        QCOMPARE(u.ringShadow, QVector2D(1.0f, 0.65f));
        QVERIFY(u.ringDataSet && !u.ringMatrixSet);
        QCOMPARE(u.ringPlane, e.ringGeometry.plane);
        QCOMPARE(u.ringRadii, e.ringGeometry.radii);
        QCOMPARE(u.ringCenter, QVector3D(-1400, 0, 0));
        e.ComputeOccluderUniforms(BodySaturn, OccluderModeRings, u);
        QVERIFY(u.ringMatrixSet && !u.ringDataSet);
        QCOMPARE(u.ringMatrix, e.ringGeometry.matrix);
        QCOMPARE(u.receiver.w(), 0.1322f);
        QCOMPARE(u.ringShadow, QVector2D(0, 0));
        e.ComputeOccluderUniforms(BodyJupiter, OccluderModeRingedPlanet, u);
        QCOMPARE(u.ringShadow, QVector2D(0, 0));
        QVERIFY(!u.ringDataSet);

        // The observer view has no eclipse darkening at all.
        e.Planetarium = true;
        e.ComputeOccluderUniforms(BodySaturn, OccluderModeRingedPlanet, u);
        QCOMPARE(u.receiver.w(), -1.0f);
        QCOMPARE(u.angularSunRadius, 0.0f);
        QCOMPARE(u.ringShadow, QVector2D(0, 0));
        QVERIFY(!u.ringDataSet);
        e.ComputeOccluderUniforms(-1, OccluderModeRings, u);
        QVERIFY(u.ringMatrixSet);
        QCOMPARE(u.receiver.w(), -1.0f);
        // A receiver outside the body table counts as none.
        e.Planetarium = false;
        e.ComputeOccluderUniforms(41, OccluderModeBody, u);
        QCOMPARE(u.receiver.w(), -1.0f);
    }
};

QTEST_GUILESS_MAIN(EclipseTest)
#include "test_eclipse.moc"
