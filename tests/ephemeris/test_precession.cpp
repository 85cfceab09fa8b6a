// Long-term precession, the 78-term nutation series, the equinoctial Kepler
// solver and the cached-series interpolation.
#include "TestSupport.h"

#include <QtTest>

#include "app/Units.h"
#include "ephemeris/Precession.h"
#include "ephemeris/SeriesCache.h"

#include <cmath>
#include <vector>

class TestPrecession : public QObject
{
    Q_OBJECT
  private slots:
    void meanObliquityAtJ2000();
    void longTermAgainstErfa_data();
    void longTermAgainstErfa();
    void oneDayCache();
    void nutationSeries();
    void nutationTaper();
    void equinoctialKepler();
    void equinoctialWrappersAgree();
    void seriesCacheLattice();
    void seriesCacheBackwards();
};

void TestPrecession::meanObliquityAtJ2000()
{
    // 84028.206305" plus the ten cosine coefficients = 84381.405999"; IAU 2006 (erfa.obl06) 84381.406".
    QCOMPARE_NEAR(LongTermMeanObliquity(2451545.0) / units::ArcsecondsToRadians, 84381.405999, 1e-5);
}

void TestPrecession::longTermAgainstErfa_data()
{
    QTest::addColumn<double>("jd");
    QTest::addColumn<double>("pA");
    QTest::addColumn<double>("xA");
    QTest::addColumn<double>("yA");
    QTest::addColumn<double>("epsA");
    QTest::addColumn<double>("epsTolerance");
    // erfa.ltpecl / erfa.ltpequ (Debian python3-erfa 2.0.0.1), tools/reference/reduction_references.py:
    // P_A = first component of the ecliptic pole, X_A, Y_A of the equator pole, eps_A the angle between them.
    QTest::newRow("-2000") << 990545.0 << 0.0007443878658365737 << -0.3331248386206627 << -0.1610969085511166
                           << 0.4175441318189495 << 3.5;
    QTest::newRow("1000") << 2086295.0 << -0.00010852651311543596 << -0.09641404550236667
                          << -0.010817532946655774 << 0.41135354739178664 << 0.01;
    QTest::newRow("2500") << 2634170.0 << 0.0001251675767987614 << 0.04841064755133255
                          << -0.002711901520797677 << 0.40795847355828124 << 0.02;
    QTest::newRow("6000") << 3912545.0 << 0.0022400769210225114 << 0.32670865991702663 << -0.15980354229109592
                          << 0.40061263372508044 << 2.0;
}

void TestPrecession::longTermAgainstErfa()
{
    QFETCH(double, jd);
    QFETCH(double, pA);
    QFETCH(double, xA);
    QFETCH(double, yA);
    QFETCH(double, epsA);
    QFETCH(double, epsTolerance);
    double p, q, x, y, eps;
    LongTermPoleQuantities(jd, p, q, x, y, eps);
    // Same series as erfa for the poles: equal to rounding.
    QCOMPARE_NEAR2(p, pA, 1e-14, qPrintable(QString::number(p - pA, 'g', 17)));
    QCOMPARE_NEAR2(x, xA, 1e-14, qPrintable(QString::number(x - xA, 'g', 17)));
    QCOMPARE_NEAR2(y, yA, 1e-14, qPrintable(QString::number(y - yA, 'g', 17)));
    // The separately fitted obliquity series follows the angle between the two poles to a few
    // mas over the historical range and to a few arc seconds at the ends of the model's span.
    QCOMPARE_NEAR2(eps, epsA, epsTolerance * units::ArcsecondsToRadians,
                   qPrintable(QString::number((eps - epsA) / units::ArcsecondsToRadians)));
    QCOMPARE_NEAR(LongTermMeanObliquity(jd), epsA, epsTolerance * units::ArcsecondsToRadians);
}

void TestPrecession::oneDayCache()
{
    const double first = LongTermMeanObliquity(2600000.0);
    QCOMPARE(LongTermMeanObliquity(2600000.9), first);
    QCOMPARE(CachedMeanObliquity(), first);
    QVERIFY(LongTermMeanObliquity(2600001.1) != first);
}

void TestPrecession::nutationSeries()
{
    // Meeus, Astronomical Algorithms 2nd ed., ex. 22.a, 1987 Apr 10 0h TD: dpsi = -3.788", deps = +9.443"
    // (IAU 1980 series). This series (IAU 2000A luni-solar terms with frame-bias and rate
    // corrections) agrees to a few hundredths of an arc second.
    double dpsi, deps;
    NutationSeries(2446895.5, dpsi, deps);
    QCOMPARE_NEAR(dpsi / units::ArcsecondsToRadians, -3.788, 0.06);
    QCOMPARE_NEAR(deps / units::ArcsecondsToRadians, 9.443, 0.03);
}

void TestPrecession::nutationTaper()
{
    double dpsi = 1, deps = 1;
    NutationSeries(259957.5, dpsi, deps);
    QCOMPARE(dpsi, 0.0);
    QCOMPARE(deps, 0.0);
    NutationSeries(4643099.5, dpsi, deps);
    QCOMPARE(dpsi, 0.0);
    // Half way through the first 100 days the series is at half strength.
    double full, fullEps, half, halfEps;
    NutationSeries(260007.5, half, halfEps);        // evaluates and caches this date
    NutationSeries(260007.5 + 0.01, full, fullEps); // within the hour: the cached values, factor 0.4999
    QCOMPARE_NEAR(full / half, (1.0 - 49.99 / 100.0) / 0.5, 1e-9);
    QVERIFY(half != 0.0);
}

void TestPrecession::equinoctialKepler()
{
    // Meeus, Astronomical Algorithms 2nd ed., ex. 30.a: e = 0.1, M = 5 deg -> E = 5.554589 deg.
    // With the perihelion at longitude 0: k = e, h = 0, lambda = M, and F = E.
    const double e = 0.1;
    const double E = 5.554589 * units::DegreesToRadians;
    const double elements[6] = {0.0, 5.0 * units::DegreesToRadians, e, 0.0, 0.0, 0.0};
    double position[3];
    EquinoctialPosition(elements, position, 2.0, 0.0, 0.0);
    QCOMPARE_NEAR(position[0], 2.0 * (std::cos(E) - e), 2e-8);
    QCOMPARE_NEAR(position[1], 2.0 * std::sqrt(1 - e * e) * std::sin(E), 2e-8);
    QCOMPARE(position[2], 0.0);

    // Circular, in the reference plane: (a cos lambda, a sin lambda, 0) with lambda = lambda0 + n t.
    const double circular[6] = {0.0, 0.3, 0.0, 0.0, 0.0, 0.0};
    EquinoctialPosition(circular, position, 3.0, 0.01, 20.0);
    QCOMPARE_NEAR(position[0], 3.0 * std::cos(0.5), 1e-14);
    QCOMPARE_NEAR(position[1], 3.0 * std::sin(0.5), 1e-14);

    // Inclined circular orbit: q = sin(i/2) cos(node); node 0, i = 90 deg turns y into z.
    const double polar[6] = {0.0, units::HalfPi, 0.0, 0.0, std::sin(units::QuarterPi), 0.0};
    EquinoctialPosition(polar, position, 1.0, 0.0, 0.0);
    QCOMPARE_NEAR(position[0], 0, 1e-15);
    QCOMPARE_NEAR(position[1], 0, 1e-15);
    QCOMPARE_NEAR(position[2], 1.0, 1e-15);

    // Non-finite input ends (the Newton loop is bounded).
    const double broken[6] = {0.0, NAN, 0.1, 0.1, 0.0, 0.0};
    EquinoctialPosition(broken, position, 1.0, 0.0, 0.0);
    QVERIFY(std::isnan(position[0]));
}

void TestPrecession::equinoctialWrappersAgree()
{
    const double mu = 2.9591220828559093e-4; // k^2, AU^3 / day^2
    const double a = 1.5;
    const double n = std::sqrt(mu / (a * a * a));
    const double byMotion[6] = {n, 1.0, 0.05, -0.03, 0.01, 0.02};
    const double byAxis[6] = {a, 1.0, 0.05, -0.03, 0.01, 0.02};
    double p1[3], p2[3];
    EquinoctialPositionFromMeanMotion(byMotion, p1, mu, 123.0);
    EquinoctialPositionFromSemiMajorAxis(byAxis, p2, mu, 123.0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE_NEAR(p1[i], p2[i], 1e-13);
}

namespace
{

// A series whose value is known at any time, counting its evaluations.
struct CountingSeries {
    std::vector<double> times;
    void operator()(double t, double *values)
    {
        times.push_back(t);
        values[0] = t * t;
        values[1] = -t;
    }
};

struct Slots {
    double previousTime = EmptySlotTime, centreTime = EmptySlotTime, nextTime = EmptySlotTime;
    double previous[2] = {}, centre[2] = {}, next[2] = {};
    double out[2] = {};
    void call(CountingSeries &series, double t)
    {
        InterpolateCachedSeries(
            out, 2, [&series](double time, double *v) { series(time, v); }, previousTime, previous,
            centreTime, t, 1.0, centre, nextTime, next);
    }
};

} // namespace

void TestPrecession::seriesCacheLattice()
{
    CountingSeries series;
    Slots s;
    s.call(series, 100.0);
    QCOMPARE(series.times, std::vector<double>({100.0}));
    QCOMPARE(s.out[0], 10000.0);
    // Same time again: the previous slot is filled, the centre value returned.
    s.call(series, 100.0);
    QCOMPARE(series.times, std::vector<double>({100.0, 99.0}));
    QCOMPARE(s.out[0], 10000.0);
    // 0.75 M + 0.25 N after filling the next slot.
    s.call(series, 100.25);
    QCOMPARE(series.times.back(), 101.0);
    QCOMPARE(s.out[0], 0.75 * 10000.0 + 0.25 * 10201.0);
    // Shift forward by one step (one evaluation at 102), mean of 101 and 102.
    s.call(series, 101.5);
    QCOMPARE(series.times.size(), std::size_t(4));
    QCOMPARE(series.times.back(), 102.0);
    QCOMPARE(s.centreTime, 101.0);
    QCOMPARE(s.out[0], (10201.0 + 10404.0) / 2.0);
    QCOMPARE(s.out[1], -101.5);
    // A jump of more than two steps restarts at the new time, anchoring the lattice there.
    s.call(series, 104.3);
    QCOMPARE(series.times.back(), 104.3);
    QCOMPARE(s.centreTime, 104.3);
    QVERIFY(s.previousTime < EmptySlotThreshold && s.nextTime < EmptySlotThreshold);
    s.call(series, 104.8);
    QCOMPARE(series.times.back(), 105.3);
}

void TestPrecession::seriesCacheBackwards()
{
    CountingSeries series;
    Slots s;
    s.call(series, 100.0);
    s.call(series, 98.5);
    // Previous slot filled at 99, shifted back: centre 99, previous 98.
    QCOMPARE(series.times, std::vector<double>({100.0, 99.0, 98.0}));
    QCOMPARE(s.centreTime, 99.0);
    QCOMPARE(s.nextTime, 100.0);
    QCOMPARE(s.out[0], (9801.0 + 9604.0) / 2.0);
}

QTEST_GUILESS_MAIN(TestPrecession)
#include "test_precession.moc"
