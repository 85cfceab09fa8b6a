// Rotation elements and the rotation turning one direction onto another.
// References: the J2000 meridians of the Sun (84.1), Jupiter (284.95), Io
// (200.39) and Charon (56.77); and the IAU WGCCRE report 2000 (Seidelmann et
// al. 2002, Celest. Mech. Dyn. Astr. 82, 83) where its expressions are the
// ones used here (Sun, Venus, Saturn, Uranus, Neptune, Pluto, Io, Charon, the
// Moon), evaluated at d = 10000 days (JD 2461545.0) with python3 from the
// report's formulas: e.g. Saturn W = (38.90 + 810.7939024 d) mod 360.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>
#include <memory>

class TestRotations : public QObject
{
    Q_OBJECT
  private slots:
    void init() { c = std::make_unique<CalculsAstronomiques>(); }

    void rotationElements_data()
    {
        QTest::addColumn<double>("jd");
        QTest::addColumn<int>("body");
        QTest::addColumn<double>("poleRa");   // degrees
        QTest::addColumn<double>("poleDec");  // degrees
        QTest::addColumn<double>("meridian"); // degrees
        QTest::newRow("Sun J2000") << 2451545.0 << 0 << 286.13 << 63.87 << 84.1;
        QTest::newRow("Jupiter J2000") << 2451545.0 << 5 << 268.05 << 64.49 << 284.95;
        QTest::newRow("Io J2000") << 2451545.0 << 11 << 0.0 << 0.0 << 200.39;
        QTest::newRow("Charon J2000") << 2451545.0 << 35 << 0.0 << 0.0 << 56.77;
        QTest::newRow("Sun") << 2461545.0 << 0 << 286.13 << 63.87 << 88.1;
        QTest::newRow("Venus, negative W") << 2461545.0 << 2 << 272.76 << 67.16 << 106.512;
        QTest::newRow("Saturn") << 2461545.0 << 6 << 40.589 - 0.036 * 10000 / 36525
                                << 83.537 - 0.004 * 10000 / 36525 << 57.924;
        QTest::newRow("Uranus") << 2461545.0 << 7 << 257.311 << -15.175 << 162.882;
        QTest::newRow("Neptune") << 2461545.0 << 8 << 299.5076089862 << 42.9614677997 << 101.5707824090;
        QTest::newRow("Pluto") << 2461545.0 << 9 << 313.02 << 9.09 << 13.575;
        QTest::newRow("Io") << 2461545.0 << 11 << 0.0 << 0.0 << 9.928;
        QTest::newRow("Charon") << 2461545.0 << 35 << 0.0 << 0.0 << 193.575;
        QTest::newRow("Moon") << 2461545.0 << 10 << 272.9170025882 << 67.6279871694 << 39.2276381681;
        QTest::newRow("Earth") << 2488070.0 << 3 << -0.641 << 90.0 - 0.557 << 0.0;
        QTest::newRow("Hyperion has no meridian") << 2461545.0 << 24 << 0.0 << 0.0 << 0.0;
        QTest::newRow("slot 40") << 2461545.0 << 40 << 0.0 << 0.0 << 0.0;
    }
    void rotationElements()
    {
        QFETCH(double, jd);
        QFETCH(int, body);
        QFETCH(double, poleRa);
        QFETCH(double, poleDec);
        QFETCH(double, meridian);
        c->JourJulien = jd;
        double ra = -1, dec = -1, w = -1;
        c->CalculRotationIAU(std::size_t(body), ra, dec, &w);
        QCOMPARE_NEAR(ra, poleRa, 1e-6);
        QCOMPARE_NEAR(dec, poleDec, 1e-6);
        QCOMPARE_NEAR(w, meridian, 1e-5);
        QVERIFY(w >= 0.0 && w < 360.0);

        // Without a meridian pointer only the pole is computed.
        double ra2 = -1, dec2 = -1;
        c->CalculRotationIAU(std::size_t(body), ra2, dec2, nullptr);
        QCOMPARE(ra2, ra);
        QCOMPARE(dec2, dec);
    }

    void rotationTurnsSecondOntoFirst_data()
    {
        QTest::addColumn<QVector3D>("first");
        QTest::addColumn<QVector3D>("second");
        QTest::newRow("x onto z") << QVector3D(0, 0, 1) << QVector3D(1, 0, 0);
        QTest::newRow("unnormalised first") << QVector3D(0, 5, 0) << QVector3D(0, 0, 1);
        QTest::newRow("oblique") << QVector3D(1, 2, 3) << QVector3D(0.6f, 0.0f, 0.8f);
        QTest::newRow("same direction") << QVector3D(0, 1, 0) << QVector3D(0, 1, 0);
        // Dot product rounding just above 1: the angle stays defined.
        QTest::newRow("nearly equal") << QVector3D(0.57735026f, 0.57735026f, 0.57735026f)
                                      << QVector3D(0.5773503f, 0.5773503f, 0.5773503f);
        // Opposite directions: no cross product, a half turn about a perpendicular axis.
        QTest::newRow("opposite") << QVector3D(0, 0, -1) << QVector3D(0, 0, 1);
        QTest::newRow("opposite along x") << QVector3D(-1, 0, 0) << QVector3D(1, 0, 0);
    }
    void rotationTurnsSecondOntoFirst()
    {
        QFETCH(QVector3D, first);
        QFETCH(QVector3D, second);
        QQuaternion q1, q2;
        const QMatrix4x4 m1 = c->MatriceRotationVers(first, second, 0.0f, &q1);
        const QMatrix4x4 m2 = c->MatriceRotationVers2(first, second, 0.0f, &q2);
        const QVector3D target = first.normalized();
        for (const QMatrix4x4 &m : {m1, m2}) {
            const QVector3D turned = m.map(second);
            QVERIFY2(!std::isnan(turned.x()) && (turned - target).length() < 1e-5f,
                     qPrintable(QString("%1 %2 %3").arg(turned.x()).arg(turned.y()).arg(turned.z())));
        }
        QCOMPARE_NEAR(q1.length(), 1.0f, 1e-6f);
        QVERIFY((q1.rotatedVector(second) - target).length() < 1e-5f);
        QVERIFY((q2.rotatedVector(second) - target).length() < 1e-5f);
    }

    // The extra angle turns further about the same axis: x onto z, then a
    // further quarter turn about -y takes it onto -x; both forms agree.
    void extraAngleTurnsFurther()
    {
        const float quarter = units::HalfPiF;
        const QVector3D a = c->MatriceRotationVers(QVector3D(0, 0, 1), QVector3D(1, 0, 0), quarter, nullptr)
                                .map(QVector3D(1, 0, 0));
        const QVector3D b = c->MatriceRotationVers2(QVector3D(0, 0, 1), QVector3D(1, 0, 0), quarter, nullptr)
                                .map(QVector3D(1, 0, 0));
        QVERIFY((a - QVector3D(-1, 0, 0)).length() < 1e-5f);
        QVERIFY((b - a).length() < 1e-5f);
    }

  private:
    std::unique_ptr<CalculsAstronomiques> c;
};

QTEST_GUILESS_MAIN(TestRotations)
#include "test_rotations.moc"
