// The program-wide units header: the angle-folding helpers keep their ranges
// at the edges (where a plain fmod would give 2 pi, or a one-step wrap would
// leave the range), the single-precision constants are the literals the
// drawing code has always used, and the two astronomical units agree with the
// published ephemeris constants.
#include "app/Units.h"

#include <QRandomGenerator>
#include <QtTest>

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
