// The program-wide units header: the angle-folding helpers keep their ranges
// at the edges (where a plain fmod would give 2 pi, or a one-step wrap would
// leave the range), the single-precision constants are the literals the
// drawing code has always used, and the two astronomical units agree with the
// published ephemeris constants.
#include "app/Units.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// The one-step wrap the reductions used for a right-ascension change.
double oneStepWrap(double a)
{
    if (a > units::Pi)
        a -= units::TwoPi;
    else if (a < -units::Pi)
        a += units::TwoPi;
    return a;
}

} // namespace

class TestUnits : public QObject
{
    Q_OBJECT

  private slots:
    void foldTwoPi_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("folded");
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("one turn") << units::TwoPi << 0.0;
        QTest::newRow("minus half a turn") << -units::Pi << units::Pi;
        QTest::newRow("three and a half turns") << 7.0 * units::Pi << units::Pi;
        QTest::newRow("-1 rad") << -1.0 << units::TwoPi - 1.0;
        // fmod gives -1e-17, and -1e-17 + 2 pi rounds to 2 pi: the result must stay below one turn.
        QTest::newRow("tiny negative") << -1e-17 << 0.0;
    }
    void foldTwoPi()
    {
        QFETCH(double, angle);
        QFETCH(double, folded);
        const double r = units::FoldTwoPi(angle);
        QVERIFY2(r >= 0.0 && r < units::TwoPi, qPrintable(QString::number(r, 'g', 17)));
        QVERIFY2(std::fabs(r - folded) < 1e-15, qPrintable(QString::number(r, 'g', 17)));
        const float f = units::FoldTwoPiF(float(angle));
        QVERIFY2(f >= 0.0f && f < units::TwoPiF, qPrintable(QString::number(f, 'g', 9)));
    }

    void foldTwoPiFloatEdge()
    {
        // In single precision a remainder of -1e-8 plus 2 pi rounds to exactly 2 pi.
        QVERIFY(-1e-8f + units::TwoPiF == units::TwoPiF);
        QVERIFY(units::FoldTwoPiF(-1e-8f) == 0.0f);
    }

    void foldPi_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("folded");
        QTest::newRow("small") << 0.25 << 0.25;
        QTest::newRow("just above pi") << units::Pi + 0.5 << 0.5 - units::Pi;
        QTest::newRow("just below -pi") << -units::Pi - 0.5 << units::Pi - 0.5;
        QTest::newRow("five turns and a bit") << 10.0 * units::Pi + 0.1 << 0.1;
    }
    void foldPi()
    {
        QFETCH(double, angle);
        QFETCH(double, folded);
        const double r = units::FoldPi(angle);
        QVERIFY(r >= -units::Pi && r <= units::Pi);
        QVERIFY2(std::fabs(r - folded) < 1e-12, qPrintable(QString::number(r, 'g', 17)));
    }

    // Both former right-ascension wraps receive the difference of two angles in [0, 2 pi]:
    // there the one-step wrap and the IEEE remainder give the same bits.
    void foldPiMatchesOneStepWrapOnAngleDifferences()
    {
        QRandomGenerator random(20261212);
        const double edges[] = {0.0,
                                units::Pi,
                                units::TwoPi,
                                std::nextafter(units::TwoPi, 0.0),
                                std::nextafter(units::Pi, 0.0),
                                std::nextafter(units::Pi, 4.0)};
        for (double a : edges)
            for (double b : edges)
                QCOMPARE(units::FoldPi(a - b), oneStepWrap(a - b));
        for (int i = 0; i < 100000; ++i) {
            const double a = random.bounded(units::TwoPi), b = random.bounded(units::TwoPi);
            if (units::FoldPi(a - b) != oneStepWrap(a - b))
                QFAIL(qPrintable(QStringLiteral("%1 - %2").arg(a, 0, 'g', 17).arg(b, 0, 'g', 17)));
        }
    }

    void foldHalfTurnAndDegrees()
    {
        QCOMPARE(units::FoldHalfTurn(1.5 * units::Pi), 0.5 * units::Pi);
        QCOMPARE(units::FoldHalfTurn(-0.5 * units::Pi), 0.5 * units::Pi);
        QCOMPARE(units::FoldHalfTurn(units::TwoPi), 0.0);
        QCOMPARE(units::FoldHalfTurnF(4.712389f), 1.5707964f);
        QCOMPARE(units::Fold360(-360.0), 0.0);
        QCOMPARE(units::Fold360(-0.5), 359.5);
        QCOMPARE(units::Fold360(725.0), 5.0);
        // -1e-14 + 360 rounds to 360: the result must stay below a full circle.
        QVERIFY(-1e-14 + 360.0 == 360.0);
        QCOMPARE(units::Fold360(-1e-14), 0.0);
    }

    // Places as {longitude-like, latitude-like} pairs, radians; the expected angle in radians
    // with its tolerance. The published case: Meeus, Astronomical Algorithms (2nd ed.), example
    // 17.a, Arcturus (14h15m39.7s, +19 10'57") and Spica (13h25m11.6s, -11 09'41"): 32.7930
    // degrees, given to four decimals.
    void angularSeparation_data()
    {
        QTest::addColumn<double>("lon1");
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon2");
        QTest::addColumn<double>("lat2");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        const double d = units::DegreesToRadians;
        const double h = units::HoursToRadians;
        QTest::newRow("Arcturus-Spica")
            << (14.0 + 15.0 / 60.0 + 39.7 / 3600.0) * h << (19.0 + 10.0 / 60.0 + 57.0 / 3600.0) * d
            << (13.0 + 25.0 / 60.0 + 11.6 / 3600.0) * h << -(11.0 + 9.0 / 60.0 + 41.0 / 3600.0) * d
            << 32.7930 * d << 0.00005 * d;
        QTest::newRow("identical") << 1.2 << 0.3 << 1.2 << 0.3 << 0.0 << 0.0;
        QTest::newRow("identical near the pole") << 0.0 << 0.0185850002 << 0.0 << 0.0185850002 << 0.0 << 0.0;
        QTest::newRow("one turn apart") << 0.5 << -0.7 << 0.5 + units::TwoPi << -0.7 << 0.0 << 1e-15;
        QTest::newRow("antipodes") << 0.4 << 0.6 << 0.4 + units::Pi << -0.6 << units::Pi << 1e-15;
        QTest::newRow("antipodes on the equator") << 0.0 << 0.0 << units::Pi << 0.0 << units::Pi << 1e-15;
        QTest::newRow("pole to pole") << 0.3 << units::HalfPi << 2.0 << -units::HalfPi << units::Pi << 1e-15;
        QTest::newRow("pole, any longitude") << 0.0 << units::HalfPi << 4.0 << units::HalfPi << 0.0 << 1e-15;
        QTest::newRow("pole to equator") << 1.0 << units::HalfPi << 5.0 << 0.0 << units::HalfPi << 1e-15;
        QTest::newRow("quarter on the equator")
            << 0.0 << 0.0 << units::HalfPi << 0.0 << units::HalfPi << 1e-15;
        QTest::newRow("across 0h") << 359.5 * d << 0.0 << 0.5 * d << 0.0 << 1.0 * d << 1e-15;
        QTest::newRow("over the pole") << 0.0 << 89.0 * d << units::Pi << 89.0 * d << 2.0 * d << 1e-14;
        // A cosine of 1 - 2e-18 rounds to 1, where an acos gives 0: the angle is kept, within the
        // rounding of the latitudes themselves (one step of a double near pi/2 is 2.2e-16).
        QTest::newRow("1e-9 rad on the equator") << 0.0 << 0.0 << 1e-9 << 0.0 << 1e-9 << 1e-22;
        QTest::newRow("2e-9 rad over the pole")
            << 0.0 << units::HalfPi - 1e-9 << units::Pi << units::HalfPi - 1e-9 << 2e-9 << 1e-15;
        QTest::newRow("1 mas in declination") << 3.0 << 0.2 << 3.0 << 0.2 + 1e-3 * units::ArcsecondsToRadians
                                              << 1e-3 * units::ArcsecondsToRadians << 1e-16;
    }
    void angularSeparation()
    {
        QFETCH(double, lon1);
        QFETCH(double, lat1);
        QFETCH(double, lon2);
        QFETCH(double, lat2);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        const double ab = units::AngularSeparation({lon1, lat1}, {lon2, lat2});
        const double ba = units::AngularSeparation({lon2, lat2}, {lon1, lat1});
        QVERIFY2(std::fabs(ab - expected) <= tolerance,
                 qPrintable(QStringLiteral("%1, expected %2").arg(ab, 0, 'g', 17).arg(expected, 0, 'g', 17)));
        QCOMPARE(ba, ab);
        // Single precision: the same angle within a few float steps of a right angle.
        const float f = units::AngularSeparationF({float(lon1), float(lat1)}, {float(lon2), float(lat2)});
        QVERIFY2(std::fabs(double(f) - expected) <= std::max(tolerance, 1e-6),
                 qPrintable(
                     QStringLiteral("%1, expected %2").arg(double(f), 0, 'g', 9).arg(expected, 0, 'g', 17)));
    }

    // Over the whole sphere: a place and itself give 0 (never NaN), a place and its antipode pi.
    void angularSeparationCoincidentAndOpposite()
    {
        for (double dec = -1.5; dec <= 1.5; dec += 0.01) {
            for (double ra = 0.0; ra < 6.28; ra += 0.37) {
                const double same = units::AngularSeparation({ra, dec}, {ra, dec});
                QVERIFY2(same == 0.0, qPrintable(QString::number(same)));
                const double opposite = units::AngularSeparation({ra, dec}, {ra + units::Pi, -dec});
                QVERIFY2(std::fabs(opposite - units::Pi) < 1e-15,
                         qPrintable(QString::number(opposite, 'g', 17)));
                QCOMPARE(units::AngularSeparationF({float(ra), float(dec)}, {float(ra), float(dec)}), 0.0f);
            }
        }
    }

    // The acos of a cosine that rounding pushed past +-1 (a dot product of two unit vectors) is the
    // angle of the nearest cosine, never NaN.
    void clampedAcos_data()
    {
        QTest::addColumn<double>("cosine");
        QTest::addColumn<double>("angle");
        QTest::newRow("just above 1") << std::nextafter(1.0, 2.0) << 0.0;
        QTest::newRow("far above 1") << 1.5 << 0.0;
        QTest::newRow("just below -1") << std::nextafter(-1.0, -2.0) << units::Pi;
        QTest::newRow("zero") << 0.0 << units::HalfPi;
        QTest::newRow("one half") << 0.5 << units::Pi / 3.0;
    }
    void clampedAcos()
    {
        QFETCH(double, cosine);
        QFETCH(double, angle);
        const double got = units::ClampedAcos(cosine);
        QVERIFY2(std::fabs(got - angle) < 1e-15, qPrintable(QString::number(got, 'g', 17)));
    }

    // The float constants are the literals of the single-precision drawing code.
    void singlePrecisionLiterals()
    {
        QCOMPARE(units::PiF, 3.1415927f);
        QCOMPARE(units::TwoPiF, 6.2831855f);
        QCOMPARE(units::HalfPiF, 1.5707964f);
        QCOMPARE(units::QuarterPiF, 0.78539816f);
        QCOMPARE(units::DegreesToRadiansF, 0.017453292f);
        QCOMPARE(units::RadiansToDegreesF, 57.29578f);
        QCOMPARE(units::SkyRadiusF, 2.01f);
        QCOMPARE(units::RadiansToArcseconds, 206264.80624709636);
        QCOMPARE(units::ArcsecondsToRadians, 4.84813681109536e-6);
    }

    // IAU 2012 (B2): 1 au = 149 597 870 700 m, the DE430/DE438 constant "AU"; DE405's constant
    // "AU" is 149597870.691 km, which with c = 299792.458 km/s gives the reductions' light-time
    // constant 173.1446327 AU per day.
    void astronomicalUnits()
    {
        QCOMPARE(units::KmPerAU * 1000.0, 149597870700.0);
        QCOMPARE(units::MillionKmPerAU * units::KmPerMillionKm, units::KmPerAU);
        QVERIFY(std::fabs(299792.458 * 86400.0 / units::KmPerAUReductions - 173.1446327) < 1e-7);
    }
};

QTEST_APPLESS_MAIN(TestUnits)
#include "test_units.moc"
