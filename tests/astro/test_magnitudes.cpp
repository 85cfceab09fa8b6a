// Apparent magnitudes. The asteroid (H, G system of Bowell et al. 1989) and
// comet references come from python3-ephem 4.1.4 (Debian 12; libastro's
// hg_mag and gk_mag), which prints magnitudes to 0.01:
//   b = ephem.EllipticalBody(); b._inc=10.59; b._Om=80.33; b._om=73.5
//   b._a=2.7675; b._e=0.0758; b._M=60.0; b._epoch_M=ephem.Date('2020/1/1')
//   b._epoch=ephem.Date('2000/1/1'); b._H=3.34; b._G=0.12
//   b.compute(d); print(b.sun_distance, b.earth_distance, ephem.Sun(d).earth_distance, b.mag)
// and for the comet the same orbit with _a=3.1, _e=0.3, _M=20.0, _g=6.5, _k=4.0
// (libastro's law is g + 5 log D + 2.5 k log r, ours g + 5 log D + k log r:
// our k is 2.5 x 4.0 = 10).
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace
{

// Sun at the origin, the object at r on the x axis, the observer at distance
// sunObserver from the Sun and delta from the object (AU).
void placeTriangle(CalculsAstronomiques &c, double &x, double &y, double &z, double r, double delta,
                   double sunObserver)
{
    const double ox = (r * r + sunObserver * sunObserver - delta * delta) / (2.0 * r);
    const double oy = std::sqrt(sunObserver * sunObserver - ox * ox);
    c.PositionObservateur[0] = ox * units::MillionKmPerAU;
    c.PositionObservateur[1] = oy * units::MillionKmPerAU;
    c.PositionObservateur[2] = 0.0;
    x = r * units::MillionKmPerAU;
    y = 0.0;
    z = 0.0;
}
} // namespace

class TestMagnitudes : public QObject
{
    Q_OBJECT
  private slots:
    void init() { c = std::make_unique<CalculsAstronomiques>(); }

    void asteroidHGSystem_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("delta");
        QTest::addColumn<double>("sunEarth");
        QTest::addColumn<double>("magnitude");
        QTest::newRow("2020/3/1") << 2.720576524734497 << 2.643592596054077 << 0.9908412098884583 << 8.70;
        QTest::newRow("2020/6/15") << 2.803257942199707 << 1.796622633934021 << 1.0158092975616455 << 7.20;
        QTest::newRow("2020/9/1") << 2.859891414642334 << 2.602905035018921 << 1.0091898441314697 << 8.76;
    }
    void asteroidHGSystem()
    {
        QFETCH(double, r);
        QFETCH(double, delta);
        QFETCH(double, sunEarth);
        QFETCH(double, magnitude);
        c->Asteroides.resize(2);
        DefAsteroids &a = c->Asteroides[1];
        a.H = 3.34f;
        a.G = 0.12f;
        placeTriangle(*c, a.x, a.y, a.z, r, delta, sunEarth);
        c->CalculMagnitude(1, TYPE_ASTEROID, false);
        QCOMPARE_NEAR(a.magnitude, magnitude, 0.006);
        QVERIFY(a.illuminatedFraction > 0.9f && a.illuminatedFraction <= 1.0f);
        QCOMPARE(c->Asteroides[0].magnitude, 0.0f); // only the asked entry is written
    }

    void cometLaw_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("delta");
        QTest::addColumn<double>("sunEarth");
        QTest::addColumn<double>("magnitude");
        QTest::newRow("2020/3/1") << 2.4135618209838867 << 1.9315464496612549 << 0.9908412098884583 << 11.76;
        QTest::newRow("2020/9/1") << 2.9551007747650146 << 3.056724786758423 << 1.0091898441314697 << 13.63;
    }
    void cometLaw()
    {
        QFETCH(double, r);
        QFETCH(double, delta);
        QFETCH(double, sunEarth);
        QFETCH(double, magnitude);
        c->Cometes.resize(1);
        DefComets &comet = c->Cometes[0];
        comet.g = 6.5f;
        comet.k = 10.0f;
        placeTriangle(*c, comet.x, comet.y, comet.z, r, delta, sunEarth);
        c->CalculMagnitude(0, TYPE_COMET, false);
        QCOMPARE_NEAR(comet.magnitude, magnitude, 0.006);
        QCOMPARE(comet.illuminatedFraction, 0.0); // the comet law writes no phase
    }

    // The common law of the moons, Pluto and additional objects: H + 5 log(r D) at full
    // phase; at quadrature 2.5 log(1 / 0.505) = 0.74 mag fainter, half lit.
    void commonPhaseLaw()
    {
        DefPlanete &io = c->Planete[BodyIo];
        io.MagnitudeAbsolue = -1.19f;
        io.X = 5.2 * units::MillionKmPerAU; // opposition: Sun, observer and moon in line
        c->PositionObservateur[0] = 1.0 * units::MillionKmPerAU;
        c->CalculMagnitude(BodyIo, TYPE_BODY, false);
        QCOMPARE_NEAR(io.Magnitude, (-1.19f + 5.0f * std::log10(21.84f)), 1e-4f);
        QCOMPARE_NEAR(io.Magnitude, 5.51f, 0.01f);
        QCOMPARE(io.Phase, 1.0f);

        c->ObjetsSupDef.resize(1);
        DefObjetSup &probe = c->ObjetsSupDef[0];
        probe.m1 = 10.0f;
        probe.x = 1.0 * units::MillionKmPerAU; // at 1 AU from the Sun, seen from 1 AU at right angles
        c->PositionObservateur[0] = 1.0 * units::MillionKmPerAU;
        c->PositionObservateur[1] = -1.0 * units::MillionKmPerAU;
        c->PositionObservateur[2] = 0.0;
        c->CalculMagnitude(0, TYPE_ADDITIONAL_OBJECT, false);
        QCOMPARE_NEAR(probe.magnitude, (10.0f + 2.5f * std::log10(1.0f / 0.505f)), 1e-4f);
        QCOMPARE_NEAR(probe.illuminatedFraction, 0.5f, 1e-6f);

        // An asteroid with G = 0.15 at full phase: exactly H + 5 log(r D).
        c->Asteroides.resize(1);
        DefAsteroids &a = c->Asteroides[0];
        a.H = 7.0f;
        a.G = 0.15f;
        a.x = 3.0 * units::MillionKmPerAU;
        c->PositionObservateur[0] = 1.0 * units::MillionKmPerAU;
        c->PositionObservateur[1] = 0.0;
        c->CalculMagnitude(0, TYPE_ASTEROID, false);
        QCOMPARE_NEAR(a.magnitude, (7.0f + 5.0f * std::log10(6.0f)), 1e-4f);
    }

    // Another kind computes nothing.
    void otherKindsStoreNothing()
    {
        c->Planete[BodyMercury].MagnitudeAbsolue = 1.0f;
        c->Planete[BodyMercury].X = 50.0;
        c->CalculMagnitude(1, TYPE_STAR, false);
        QCOMPARE(c->Planete[BodyMercury].Magnitude, 0.0f);
    }

  private:
    std::unique_ptr<CalculsAstronomiques> c;
};

QTEST_GUILESS_MAIN(TestMagnitudes)
#include "test_magnitudes.moc"
