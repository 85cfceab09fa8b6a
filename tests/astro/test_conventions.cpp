// Frame and sign conventions of the computation layer, each pinned by a case
// worked by hand: azimuth from the north through the east, hour angle positive
// west, scene axes (x toward ecliptic longitude 90 deg, y toward the equinox,
// z toward the ecliptic pole) and the horizontal reading of scene directions.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>
#include <memory>

class TestConventions : public QObject
{
    Q_OBJECT
  private slots:
    void init() { c = std::make_unique<CalculsAstronomiques>(); }

    void azimuthCountsFromNorthThroughEast_data()
    {
        QTest::addColumn<double>("latitude");  // degrees
        QTest::addColumn<double>("hourAngle"); // degrees, lst - ra
        QTest::addColumn<double>("dec");       // degrees
        QTest::addColumn<double>("azimuth");   // degrees, expected
        QTest::addColumn<double>("altitude");  // degrees, expected
        // On the meridian south of the zenith: due south, altitude 90 - lat + dec.
        QTest::newRow("meridian south") << 45.0 << 0.0 << 10.0 << 180.0 << 55.0;
        // Lower culmination of a circumpolar star: due north, altitude lat - (90 - dec).
        QTest::newRow("lower culmination") << 45.0 << 180.0 << 60.0 << 0.0 << 15.0;
        // A star on the equator six hours before transit rises due east.
        QTest::newRow("rising east") << 45.0 << -90.0 << 0.0 << 90.0 << 0.0;
        // Six hours after transit it sets due west: a positive hour angle is west.
        QTest::newRow("setting west") << 45.0 << 90.0 << 0.0 << 270.0 << 0.0;
        // Observer on the equator, star at the north celestial pole.
        QTest::newRow("pole from equator") << 0.0 << 37.0 << 90.0 << 0.0 << 0.0;
    }
    void azimuthCountsFromNorthThroughEast()
    {
        QFETCH(double, latitude);
        QFETCH(double, hourAngle);
        QFETCH(double, dec);
        QFETCH(double, azimuth);
        QFETCH(double, altitude);
        c->SinLatitude = std::sin(latitude * units::DegreesToRadians);
        c->CosLatitude = std::cos(latitude * units::DegreesToRadians);
        const double ra = 1.234; // any; only lst - ra matters
        double A = -1.0, h = -1.0;
        c->EquatorialVersHorizontal(A, h, false, ra + hourAngle * units::DegreesToRadians, ra,
                                    dec * units::DegreesToRadians);
        // Due north may come out as 0 or a hair below 2 pi.
        double dA = std::remainder(A / units::DegreesToRadians - azimuth, 360.0);
        QCOMPARE_NEAR2(dA, 0, 1e-9, qPrintable(QString::number(A / units::DegreesToRadians, 'g', 15)));
        QVERIFY(A >= 0.0 && A < 2.0 * units::Pi);
        QCOMPARE_NEAR(h / units::DegreesToRadians, altitude, 1e-9);

        // And back: the inverse transform takes the latitude as an argument.
        double ra2 = 0.0, dec2 = 0.0;
        if (std::fabs(dec) < 89.0) {
            CalculsAstronomiques::HorizontalVersEquatorial(ra2, dec2,
                                                           ra + hourAngle * units::DegreesToRadians,
                                                           latitude * units::DegreesToRadians, A, h);
            QCOMPARE_NEAR(std::remainder(ra2 - ra, 2.0 * units::Pi), 0, 1e-9);
            QCOMPARE_NEAR(dec2, dec * units::DegreesToRadians, 1e-9);
        }
    }

    // The scene's heliocentric axes: y toward the equinox, x toward ecliptic
    // longitude 90 deg, z toward the north ecliptic pole. SpheriqueVersVecteur
    // (not relative) turns an equatorial place into those axes.
    void sceneAxesAreEclipticWithYTowardEquinox()
    {
        const double eps = 23.4392911 * units::DegreesToRadians;
        c->Obliquite = eps;
        QVector3D v;
        c->SpheriqueVersVecteur(false, v, 0.0, 0.0, 1.0f); // the equinox
        QVERIFY(qFuzzyCompare(v + QVector3D(1, 1, 1), QVector3D(0, 1, 0) + QVector3D(1, 1, 1)));
        c->SpheriqueVersVecteur(false, v, units::Pi / 2.0, 0.0, 1.0f); // north celestial pole
        QCOMPARE_NEAR(v.x(), std::sin(eps), 1e-6);
        QCOMPARE_NEAR(v.y(), 0, 1e-6);
        QCOMPARE_NEAR(v.z(), std::cos(eps), 1e-6);
        // The north ecliptic pole (dec 90 - eps, ra 18h) is the z axis.
        c->SpheriqueVersVecteur(false, v, units::Pi / 2.0 - eps, 1.5 * units::Pi, 1.0f);
        QCOMPARE_NEAR(v.x(), 0, 1e-6);
        QCOMPARE_NEAR(v.y(), 0, 1e-6);
        QCOMPARE_NEAR(v.z(), 1.0f, 1e-6);
        // The summer solstice point (ra 6h, dec +eps) lies at ecliptic longitude 90 deg: the x axis.
        c->SpheriqueVersVecteur(false, v, eps, 0.5 * units::Pi, 2.0f);
        QCOMPARE_NEAR(v.x(), 2.0f, 1e-5);
        QCOMPARE_NEAR(v.y(), 0, 1e-5);
        QCOMPARE_NEAR(v.z(), 0, 1e-5);
    }

    // Scene directions read horizontally: x = -cos h sin A, y = -sin h, z = cos h cos A.
    void horizontalReadingOfScreenDirections_data()
    {
        QTest::addColumn<QVector3D>("direction");
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<double>("altitude");
        QTest::newRow("minus x is east") << QVector3D(-1, 0, 0) << 90.0 << 0.0;
        QTest::newRow("plus z is north") << QVector3D(0, 0, 1) << 0.0 << 0.0;
        QTest::newRow("minus z is south") << QVector3D(0, 0, -1) << 180.0 << 0.0;
        QTest::newRow("plus x is west") << QVector3D(1, 0, 0) << 270.0 << 0.0;
        QTest::newRow("minus y is the zenith side") << QVector3D(0, -1, 1) << 0.0 << 45.0;
    }
    void horizontalReadingOfScreenDirections()
    {
        QFETCH(QVector3D, direction);
        QFETCH(double, azimuth);
        QFETCH(double, altitude);
        // A view-projection whose inverse sends the pixel at the right edge,
        // mid-height, (ndc (1, 0, 0)) to the wanted direction.
        c->LargeurVue = 800;
        c->HauteurVue = 600;
        const QVector3D target = direction.normalized();
        QMatrix4x4 inverse; // columns: ndc x -> target, ndc y -> any perpendicular, ndc z -> their cross
        QVector3D other = QVector3D::crossProduct(target, QVector3D(0.3f, 0.5f, 0.8f)).normalized();
        QVector3D third = QVector3D::crossProduct(target, other);
        inverse.setColumn(0, QVector4D(target, 0));
        inverse.setColumn(1, QVector4D(other, 0));
        inverse.setColumn(2, QVector4D(third, 0));
        c->MatriceVueProjection = inverse.inverted();
        float A = 0, h = 0;
        QVector3D seen;
        c->EcranVersCiel(A, h, true, &seen, false, 800.0, 300.0);
        QVERIFY((seen - target).length() < 1e-5f);
        // Single precision: acos near 1 loses about 0.03 degree.
        QCOMPARE_NEAR2(std::remainder(A / units::DegreesToRadians - azimuth, 360.0), 0, 0.05,
                       qPrintable(QString::number(A / units::DegreesToRadians)));
        QCOMPARE_NEAR(h / units::DegreesToRadians, altitude, 1e-3);
    }

  private:
    std::unique_ptr<CalculsAstronomiques> c;
};

QTEST_GUILESS_MAIN(TestConventions)
#include "test_conventions.moc"
