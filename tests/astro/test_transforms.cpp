// Coordinate transforms and atmospheric refraction against published values:
// Meeus, Astronomical Algorithms, 2nd ed. (1998), example 13.a (Pollux,
// ecliptic <-> equatorial) and 13.b (Venus at Washington, equatorial ->
// horizontal), and the refraction formulas of chapter 16: Saemundsson (16.4,
// true -> apparent) and Bennett (16.3, apparent -> true), both at 1010 mbar, 10 C.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace
{

double dms(double d, double m, double s)
{
    return d + m / 60.0 + s / 3600.0;
}
} // namespace

class TestTransforms : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        c = std::make_unique<CalculsAstronomiques>();
        c->Pression = 1013.0;
        c->FacteurRefraction = 1.0;
    }

    // Meeus example 13.b: Venus, 1987 April 10, 19h21m00s UT, at the US Naval
    // Observatory (lat +38d55'17", long 77d03'56" W). alpha = 23h09m16.641s,
    // delta = -6d43'11.61", apparent Greenwich sidereal time 8h34m56.853s.
    // Published: A = 68.0337 deg counted from the south, h = 15.1249 deg.
    // Counted from the north through the east: 68.0337 + 180 = 248.0337 deg.
    void venusAtWashington()
    {
        const double latitude = dms(38, 55, 17) * units::DegreesToRadians;
        const double westLongitude = dms(77, 3, 56) * units::DegreesToRadians; // stored west positive
        c->SinLatitude = std::sin(latitude);
        c->CosLatitude = std::cos(latitude);
        const double gast = dms(8, 34, 56.853) * 15.0 * units::DegreesToRadians;
        const double lst = gast - westLongitude;
        const double ra = dms(23, 9, 16.641) * 15.0 * units::DegreesToRadians;
        const double dec = -dms(6, 43, 11.61) * units::DegreesToRadians;
        double A = 0, h = 0;
        c->EquatorialVersHorizontal(A, h, false, lst, ra, dec);
        QCOMPARE_NEAR(A / units::DegreesToRadians, 248.0337, 2e-4);
        QCOMPARE_NEAR(h / units::DegreesToRadians, 15.1249, 2e-4);

        // The float-storage variants give the same place to single precision.
        float Af = 0, hf = 0;
        c->EquatorialVersHorizontalF(Af, hf, false, lst, float(ra), float(dec));
        QCOMPARE_NEAR(Af / units::DegreesToRadians, 248.0337, 1e-3);
        QCOMPARE_NEAR(hf / units::DegreesToRadians, 15.1249, 1e-3);
        c->EquatorialVersHorizontalSortieF(Af, hf, false, lst, ra, dec);
        QCOMPARE_NEAR(Af, A, 1e-6);
        QCOMPARE_NEAR(hf, h, 1e-6);

        // And back to the equatorial place.
        double ra2 = 0, dec2 = 0;
        CalculsAstronomiques::HorizontalVersEquatorial(ra2, dec2, lst, latitude, A, h);
        QCOMPARE_NEAR(ra2, ra, 1e-10);
        QCOMPARE_NEAR(dec2, dec, 1e-10);
    }

    // Meeus example 13.a: Pollux, alpha = 116.328942 deg, delta = +28.026183 deg,
    // epsilon = 23.4392911 deg; lambda = 113.215630 deg, beta = +6.684170 deg.
    void polluxEclipticToEquatorial()
    {
        const double eps = 23.4392911 * units::DegreesToRadians;
        c->CosObliquite = std::cos(eps);
        c->SinObliquite = std::sin(eps);
        double ra = 0, dec = 0;
        c->EcliptiqueVersEquatorial(ra, dec, 113.215630 * units::DegreesToRadians,
                                    6.684170 * units::DegreesToRadians);
        QCOMPARE_NEAR(ra / units::DegreesToRadians, 116.328942, 2e-6);
        QCOMPARE_NEAR(dec / units::DegreesToRadians, 28.026183, 2e-6);
        // A longitude in the second quadrant lands in the right quadrant of RA,
        // and the result is reduced into [0, 2pi).
        c->EcliptiqueVersEquatorial(ra, dec, 200.0 * units::DegreesToRadians, 0.0);
        QVERIFY(ra > units::Pi && ra < 1.5 * units::Pi);
        c->EcliptiqueVersEquatorial(ra, dec, 350.0 * units::DegreesToRadians, 0.0);
        QVERIFY(ra > 1.5 * units::Pi && ra < units::TwoPi);
    }

    // Forward refraction (true -> apparent) against Saemundsson's formula,
    // R = 1.02' / tan(h + 10.3 / (h + 5.11)), and the inverse (apparent -> true)
    // against Bennett's, R = 1' / tan(h0 + 7.31 / (h0 + 4.4)), both published
    // by Meeus (ch. 16) for 1010 mbar and 10 C, the conditions of the unscaled
    // refraction (58.276" tan z at high altitude, as Meeus' 58.294" form).
    void refractionAgainstPublishedFormulas_data()
    {
        QTest::addColumn<double>("altitude"); // degrees
        for (double h : {1.0, 2.0, 5.0, 10.0, 20.0, 30.0, 45.0, 60.0, 80.0})
            QTest::newRow(qPrintable(QString::number(h))) << h;
    }
    void refractionAgainstPublishedFormulas()
    {
        QFETCH(double, altitude);
        c->FacteurRefraction = 1.0; // the unscaled refraction is the 1010 mbar, 10 C form
        const double saemundsson =
            1.02 / std::tan((altitude + 10.3 / (altitude + 5.11)) * units::DegreesToRadians); // arcmin
        const double apparent = c->CalculRefraction(false, altitude * units::DegreesToRadians);
        const double forwardArcmin = (apparent / units::DegreesToRadians - altitude) * 60.0;
        QCOMPARE_NEAR2(forwardArcmin, saemundsson, 0.25,
                       qPrintable(QString("%1 vs %2").arg(forwardArcmin).arg(saemundsson)));

        const double bennett =
            1.0 / std::tan((altitude + 7.31 / (altitude + 4.4)) * units::DegreesToRadians); // arcmin
        const double trueAltitude = c->CalculRefraction(true, altitude * units::DegreesToRadians);
        const double inverseArcmin = (altitude - trueAltitude / units::DegreesToRadians) * 60.0;
        QCOMPARE_NEAR2(inverseArcmin, bennett, 0.25,
                       qPrintable(QString("%1 vs %2").arg(inverseArcmin).arg(bennett)));
    }

    void refractionEdges()
    {
        // At 10 deg about 5.3' (scaled by the factor).
        const double r10 =
            (c->CalculRefraction(false, 10.0 * units::DegreesToRadians) / units::DegreesToRadians - 10.0) *
            60.0;
        QCOMPARE_NEAR(r10, 5.298, 0.01);
        c->FacteurRefraction = 0.5;
        QCOMPARE_NEAR(
            (c->CalculRefraction(false, 10.0 * units::DegreesToRadians) / units::DegreesToRadians - 10.0) *
                60.0,
            r10 / 2, 1e-9);
        c->FacteurRefraction = 1.0;
        // Below 0.1 deg, and negative altitudes, are left alone.
        QCOMPARE(c->CalculRefraction(false, 0.05 * units::DegreesToRadians), 0.05 * units::DegreesToRadians);
        QCOMPARE(c->CalculRefraction(false, -0.2), -0.2);
        QCOMPARE(c->CalculRefraction(true, -0.2), -0.2);
        // The inverse undoes the forward: 1 deg within 0.2".
        for (double h : {1.0, 3.0, 14.0, 16.0, 40.0}) {
            const double back =
                c->CalculRefraction(true, c->CalculRefraction(false, h * units::DegreesToRadians));
            QCOMPARE_NEAR2(back / units::DegreesToRadians * 3600.0, h * 3600.0, 0.2,
                           qPrintable(QString::number(h))); // arcseconds
        }
        // No atmosphere: unchanged in both directions.
        c->Pression = 0.0;
        QCOMPARE(c->CalculRefraction(false, 0.3), 0.3);
        QCOMPARE(c->CalculRefraction(true, 0.3), 0.3);
        // Refraction on in the transform lifts the altitude.
        c->Pression = 1013.0;
        c->SinLatitude = 0.0;
        c->CosLatitude = 1.0;
        double A = 0, h0 = 0, h1 = 0;
        c->EquatorialVersHorizontal(A, h0, false, 0.0, -80.0 * units::DegreesToRadians,
                                    0.0); // altitude 10 deg
        c->EquatorialVersHorizontal(A, h1, true, 0.0, -80.0 * units::DegreesToRadians, 0.0);
        QCOMPARE_NEAR((h1 - h0) / units::DegreesToRadians * 60.0, r10, 1e-6);
    }

  private:
    std::unique_ptr<CalculsAstronomiques> c;
};

QTEST_GUILESS_MAIN(TestTransforms)
#include "test_transforms.moc"
