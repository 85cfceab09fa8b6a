// NORAD models against Spacetrack Report No. 3 (Hoots and Roehrich, 1980):
// its near-earth test set (catalogue 88888) and deep-space set (11801), whose
// SGP4 and SDP4 positions at epoch are published in the report (km):
//   SGP4 t = 0: (2328.97048951, -5995.22076416, 1719.97067261)
//   SDP4 t = 0: (7473.37066650, 428.95261765, 5828.74786377)
// SGP, SGP8 and SDP8 must agree with SGP4 / SDP4 at epoch within the few km
// by which these models differ. The rest pins the selection rules, the guards
// and the places where our models depart from the report on purpose.
#include "app/Units.h"
#include "astro/NoradModels.h"
#include "astro/NoradSatellite.h"
#include "astro/TwoLineElements.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>
#include <cstring>

namespace
{

constexpr double RevPerDay = units::TwoPi / 1440.0; // rev/day -> rad/min

// Report's near-earth card 88888 (epoch 80275.98708465).
TleElements nearEarthSet()
{
    TleElements e;
    e.epoch = 2444514.48708465;
    e.ndot2 = 0.00073094 * RevPerDay / 1440.0;
    e.nddot6 = 0.13844e-3 * RevPerDay / (1440.0 * 1440.0);
    e.bstar = 0.66816e-4;
    e.inclination = 72.8435 * units::DegreesToRadians;
    e.raan = 115.9689 * units::DegreesToRadians;
    e.eccentricity = 0.0086731;
    e.argPerigee = 52.6988 * units::DegreesToRadians;
    e.meanAnomaly = 110.5714 * units::DegreesToRadians;
    e.meanMotion = 16.05824518 * RevPerDay;
    return e;
}

// Report's deep-space card 11801 (epoch 80230.29629788).
TleElements deepSpaceSet()
{
    TleElements e;
    e.epoch = 2444468.79629788;
    e.ndot2 = 0.01431103 * RevPerDay / 1440.0;
    e.bstar = 0.14311e-1;
    e.inclination = 46.7916 * units::DegreesToRadians;
    e.raan = 230.4354 * units::DegreesToRadians;
    e.eccentricity = 0.7318036;
    e.argPerigee = 47.4722 * units::DegreesToRadians;
    e.meanAnomaly = 10.4117 * units::DegreesToRadians;
    e.meanMotion = 2.28537848 * RevPerDay;
    return e;
}

double distance(const double a[3], const double b[3])
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Near-circular set whose SGP4 perigee height is h km (bisection on the mean motion).
TleElements setWithPerigee(double h)
{
    TleElements e = nearEarthSet();
    e.eccentricity = 0.001;
    double lo = 14.0 * RevPerDay, hi = 17.5 * RevPerDay;
    for (int i = 0; i < 200; ++i) {
        e.meanMotion = 0.5 * (lo + hi);
        NoradModelParamsSGP4 p;
        NoradInitSGP4(p, e);
        const double perigee = ((1.0 - e.eccentricity) * p.aodp - 1.0) * norad::XKMPER;
        (perigee > h ? lo : hi) = e.meanMotion;
    }
    return e;
}

} // namespace

class TestNoradModels : public QObject
{
    Q_OBJECT
  private slots:
    void reportPositionsAtEpoch();
    void modelsAgreeAtEpoch_data();
    void modelsAgreeAtEpoch();
    void modelSelection_data();
    void modelSelection();
    void perigeeAtmosphere_data();
    void perigeeAtmosphere();
    void circularOrbit();
    void decayedOrbitGivesZero();
    void outOfRangeElementsEndWithErrorCode_data();
    void outOfRangeElementsEndWithErrorCode();
    void blankEphemerisTypeOfReportSet();
    void keptBlockMatchesFreshOne_data();
    void keptBlockMatchesFreshOne();
    void sgpImpossibleEccentricity();
    void resonanceClasses_data();
    void resonanceClasses();
    void resonanceEqualSteps_data();
    void resonanceEqualSteps();
    void lowInclinationNodeRate();
    void lyddaneUsesEpochInclination();
    void lyddaneNodeStaysOnItsSide();
    void periodicsReusedWithin30Minutes();
    void keplerUnclamped();
    void eccentricityNotClamped();
};

void TestNoradModels::reportPositionsAtEpoch()
{
    // The report computed in single precision: a few metres of difference remain.
    const double sgp4[3] = {2328.97048951, -5995.22076416, 1719.97067261};
    const double sdp4[3] = {7473.37066650, 428.95261765, 5828.74786377};
    double r[3], v[3];
    NoradPropagate(NoradModel::SGP4, nearEarthSet(), r, v, 0.0);
    QVERIFY2(distance(r, sgp4) < 0.01, qPrintable(QString::number(distance(r, sgp4))));
    // Velocity published in km/s; ours is km/min.
    QCOMPARE_NEAR(v[0] / 60.0, 2.91207230, 1e-5);
    NoradPropagate(NoradModel::SDP4, deepSpaceSet(), r, nullptr, 0.0);
    QVERIFY2(distance(r, sdp4) < 0.01, qPrintable(QString::number(distance(r, sdp4))));
}

void TestNoradModels::modelsAgreeAtEpoch_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("reference");
    QTest::addColumn<bool>("deep");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("SGP vs SGP4") << int(NoradModel::SGP) << int(NoradModel::SGP4) << false << 1.0;
    QTest::newRow("SGP8 vs SGP4") << int(NoradModel::SGP8) << int(NoradModel::SGP4) << false << 1.0;
    QTest::newRow("SDP8 vs SDP4") << int(NoradModel::SDP8) << int(NoradModel::SDP4) << true << 15.0;
}

void TestNoradModels::modelsAgreeAtEpoch()
{
    QFETCH(int, model);
    QFETCH(int, reference);
    QFETCH(bool, deep);
    QFETCH(double, tolerance);
    const TleElements e = deep ? deepSpaceSet() : nearEarthSet();
    double r[3], v[3], rr[3], vr[3];
    NoradPropagate(NoradModel(model), e, r, v, 0.0);
    NoradPropagate(NoradModel(reference), e, rr, vr, 0.0);
    QVERIFY2(distance(r, rr) < tolerance, qPrintable(QString::number(distance(r, rr))));
    QVERIFY(distance(v, vr) < 0.05 * 60.0); // km/min
    // Near the Earth the drag models still agree within a few km after a day.
    if (!deep) {
        NoradPropagate(NoradModel(model), e, r, nullptr, 1440.0);
        NoradPropagate(NoradModel(reference), e, rr, nullptr, 1440.0);
        QVERIFY2(distance(r, rr) < 5.0, qPrintable(QString::number(distance(r, rr))));
    }
}

void TestNoradModels::modelSelection_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<double>("revPerDay");
    QTest::addColumn<int>("expected");
    QTest::newRow("0, 90 min") << '0' << 16.0 << int(NoradModel::SGP4);
    QTest::newRow("0, 12 h") << '0' << 2.0 << int(NoradModel::SDP4);
    // A blank type is the usual '0': chosen by the period.
    QTest::newRow("blank, GEO") << ' ' << 1.0027 << int(NoradModel::SDP4);
    QTest::newRow("blank, 90 min") << ' ' << 16.0 << int(NoradModel::SGP4);
    QTest::newRow("2, 24 h") << '2' << 1.0027 << int(NoradModel::SGP4);
    QTest::newRow("3, 90 min") << '3' << 16.0 << int(NoradModel::SDP4);
    QTest::newRow("1") << '1' << 16.0 << int(NoradModel::SGP);
    QTest::newRow("4") << '4' << 2.0 << int(NoradModel::SGP8);
    QTest::newRow("5") << '5' << 16.0 << int(NoradModel::SDP8);
    QTest::newRow("X, GEO") << 'X' << 1.0027 << int(NoradModel::SGP4);
}

void TestNoradModels::modelSelection()
{
    QFETCH(char, type);
    QFETCH(double, revPerDay);
    QFETCH(int, expected);
    TleElements e = nearEarthSet();
    e.eccentricity = 0.001;
    e.meanMotion = revPerDay * RevPerDay;
    QCOMPARE(int(NoradSelectModel(type, e)), expected);

    // 225 minutes belongs to deep space: bracket the limit closely.
    TleElements limit = e;
    double lo = 6.0 * RevPerDay, hi = 6.8 * RevPerDay;
    for (int i = 0; i < 200; ++i) {
        limit.meanMotion = 0.5 * (lo + hi);
        (NoradIsDeepSpace(limit) ? lo : hi) = limit.meanMotion;
    }
    limit.meanMotion = lo;
    QVERIFY(NoradIsDeepSpace(limit));
    limit.meanMotion = std::nextafter(hi, 1.0);
    QVERIFY(!NoradIsDeepSpace(limit));
}

void TestNoradModels::perigeeAtmosphere_data()
{
    QTest::addColumn<double>("perigee");
    QTest::addColumn<double>("sKm");
    QTest::addColumn<bool>("simpleDrag");
    QTest::newRow("300 km") << 300.0 << 78.0 << false;
    QTest::newRow("221 km") << 221.0 << 78.0 << false;
    QTest::newRow("219 km") << 219.0 << 78.0 << true;
    QTest::newRow("160 km") << 160.0 << 78.0 << true;
    QTest::newRow("120 km") << 120.0 << 42.0 << true;
    QTest::newRow("90 km") << 90.0 << 20.0 << true;
}

void TestNoradModels::perigeeAtmosphere()
{
    QFETCH(double, perigee);
    QFETCH(double, sKm);
    QFETCH(bool, simpleDrag);
    NoradModelParamsSGP4 p;
    NoradInitSGP4(p, setWithPerigee(perigee));
    QCOMPARE(p.simpleDrag, simpleDrag);
    QCOMPARE_NEAR((p.s4 - 1.0) * norad::XKMPER, sKm, 1e-6);
    QCOMPARE_NEAR(p.qoms24, std::pow((120.0 - sKm) / norad::XKMPER, 4.0), 1e-15);
    if (perigee <= 98.0) {
        QCOMPARE(p.s4, 1.003135712869044);
        QCOMPARE_NEAR(p.qoms24, 6.042618427427581e-8, 1e-20);
    }
}

void TestNoradModels::circularOrbit()
{
    TleElements e = nearEarthSet();
    e.eccentricity = 0.0;
    double r[3], v[3];
    for (double t : {0.0, 720.0, 1440.0}) {
        NoradPropagate(NoradModel::SGP4, e, r, v, t);
        const double radius = std::hypot(r[0], r[1], r[2]);
        QVERIFY(std::isfinite(radius));
        QVERIFY(radius > 6500.0 && radius < 6800.0);
    }
}

void TestNoradModels::decayedOrbitGivesZero()
{
    // A strongly negative drag term drives the eccentricity past 1: (1 - e) a <= 0.
    TleElements e = nearEarthSet();
    e.bstar = -0.5;
    double r[3] = {1, 1, 1}, v[3] = {1, 1, 1};
    QCOMPARE(NoradPropagate(NoradModel::SGP4, e, r, v, 20000.0), int(NoradMeanElementsOutOfRange));
    QCOMPARE(r[0], 0.0);
    QCOMPARE(r[1], 0.0);
    QCOMPARE(r[2], 0.0);
    QCOMPARE(v[0], 0.0);
}

void TestNoradModels::outOfRangeElementsEndWithErrorCode_data()
{
    // Element sets of the verification file of Vallado et al. (AIAA 2006-6753) that leave the models'
    // domain: the eccentricity goes below -1, where sqrt(1 - e^2) has no value.
    QTest::addColumn<QByteArray>("line1");
    QTest::addColumn<QByteArray>("line2");
    QTest::addColumn<double>("tsince");
    // A mean motion of 1e-5 rev/day: the lunar-solar periodic terms make e = -122 at the epoch.
    QTest::newRow("33334 at epoch")
        << QByteArray("1 33334U 78066F   06174.85818871  .00000620  00000-0  10000-3 0  6809")
        << QByteArray("2 33334  68.4714 236.1303 5602877 123.7484 302.5767  0.00001000 67521") << 0.0;
    // Decayed sets propagated to 2026 January 1, far past their decay: the drag term of e.
    QTest::newRow("11801 (SDP4) in 2026")
        << QByteArray("1 11801U          80230.29629788  .01431103  00000-0  14311-1      13")
        << QByteArray("2 11801  46.7916 230.4354 7318036  47.4722  10.4117  2.28537848    13")
        << (2461041.5 - 2444468.79629788) * 1440.0;
    QTest::newRow("16925 (SDP4) in 2026")
        << QByteArray("1 16925U 86065D   06151.67415771  .02550794 -30915-6  18784-3 0  4486")
        << QByteArray("2 16925  62.0906 295.0239 5596327 245.1593  47.9690  4.88511875148616")
        << (2461041.5 - 2453886.67415771) * 1440.0;
    QTest::newRow("28872 (SGP4) in 2026")
        << QByteArray("1 28872U 05037B   05333.02012661  .25992681  00000-0  24476-3 0  1534")
        << QByteArray("2 28872  96.4736 157.9986 0303955 244.0492 110.6523 16.46015938 10708")
        << (2461041.5 - 2453707.02012661) * 1440.0;
    QTest::newRow("29238 (SGP4) in 2026")
        << QByteArray("1 29238U 06022G   06177.28732010  .00766286  10823-4  13334-2 0   101")
        << QByteArray("2 29238  51.5595 213.7903 0202579  95.2503 267.9010 15.73823839  1061")
        << (2461041.5 - 2453912.28732010) * 1440.0;
}

void TestNoradModels::outOfRangeElementsEndWithErrorCode()
{
    // Before the guard the position came out as NaN; now the propagation stops with an error code and
    // the zero vector, through the fresh call and through a kept satellite alike.
    QFETCH(QByteArray, line1);
    QFETCH(QByteArray, line2);
    QFETCH(double, tsince);
    NoradSatellite satellite;
    QVERIFY(NoradSatelliteInit(satellite, line1.constData(), line2.constData()) >= 0);
    TleElements e;
    QVERIFY(ParseTle(line1.constData(), line2.constData(), e) >= 0);
    const NoradModel model = NoradSelectModel(TleEphemerisType(line1.constData()), e);
    double r[3] = {1.0, 1.0, 1.0}, v[3] = {1.0, 1.0, 1.0};
    const int result = NoradPropagate(model, e, r, v, tsince);
    QVERIFY2(result != NoradSuccess, qPrintable(QString("%1 %2 %3").arg(r[0]).arg(r[1]).arg(r[2])));
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(r[k], 0.0);
        QCOMPARE(v[k], 0.0);
    }
    // The same set one day after its epoch is inside the domain (except the one refused at its epoch).
    if (tsince > 0.0)
        QCOMPARE(NoradPropagate(model, e, r, v, 1440.0), int(NoradSuccess));
}

void TestNoradModels::blankEphemerisTypeOfReportSet()
{
    // The report's deep-space card 11801 has a blank ephemeris type: chosen by its period (12.6 h) it
    // runs SDP4 and gives the report's SDP4 position at epoch; SGP4 would be 41 km off a day later.
    const char *line1 = "1 11801U          80230.29629788  .01431103  00000-0  14311-1      13";
    const char *line2 = "2 11801  46.7916 230.4354 7318036  47.4722  10.4117  2.28537848    13";
    QCOMPARE(TleEphemerisType(line1), ' ');
    NoradSatellite satellite;
    QVERIFY(NoradSatelliteInit(satellite, line1, line2) >= 0);
    QCOMPARE(int(satellite.model), int(NoradModel::SDP4));
    satellite.parseResult = 0; // the card's checksum column holds no checksum
    const double sdp4[3] = {7473.37066650, 428.95261765, 5828.74786377};
    double r[3];
    QCOMPARE(NoradSatellitePropagate(satellite, 0.0, r, nullptr), int(NoradSuccess));
    QVERIFY2(distance(r, sdp4) < 0.01, qPrintable(QString::number(distance(r, sdp4))));
}

void TestNoradModels::keptBlockMatchesFreshOne_data()
{
    QTest::addColumn<QByteArray>("line1");
    QTest::addColumn<QByteArray>("line2");
    // From the verification file of Vallado et al.: 24 h resonance, 12 h resonance, deep space without
    // resonance, near earth.
    QTest::newRow("14128 synchronous")
        << QByteArray("1 14128U 83058A   06176.02844893 -.00000158  00000-0  10000-3 0  9627")
        << QByteArray("2 14128  11.4384  35.2134 0011562  26.4582 333.5652  0.98870114 46093");
    QTest::newRow("21897 half-day")
        << QByteArray("1 21897U 92011A   06176.02341244 -.00001273  00000-0 -13525-3 0  3044")
        << QByteArray("2 21897  62.1749 198.0096 7421690 253.0462  20.1561  2.01269994104880");
    QTest::newRow("23599 no resonance")
        << QByteArray("1 23599U 95029B   06171.76535463  .00085586  12891-6  12956-2 0  2905")
        << QByteArray("2 23599   6.9327   0.2849 5782022 274.4436  25.2425  4.47796565123555");
    QTest::newRow("88888 near earth")
        << QByteArray("1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87")
        << QByteArray("2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058");
}

void TestNoradModels::keptBlockMatchesFreshOne()
{
    // A kept block carries only the resonance integrator from call to call. Bit for bit:
    // - its first call, and every call after time went back past its state, gives what a fresh block
    //   gives (the integrator restarts from the epoch);
    // - going forward it gives what a fresh block gives when stepped through the same times, the lunar-
    //   solar periodic terms being computed at each time (never the ones of up to 30 minutes before).
    QFETCH(QByteArray, line1);
    QFETCH(QByteArray, line2);
    NoradSatellite kept;
    QVERIFY(NoradSatelliteInit(kept, line1.constData(), line2.constData()) >= 0);
    kept.parseResult = 0; // the report's card 88888 has no checksum
    const auto fresh = [&](std::initializer_list<double> times, double r[3]) {
        NoradModelParams params;
        NoradInitModel(params, kept.model, kept.elements);
        int result = NoradSuccess;
        for (double t : times)
            result = NoradPropagateModel(params, kept.elements, r, nullptr, t);
        return result;
    };
    const auto same = [](const double a[3], const double b[3]) {
        return std::memcmp(a, b, 3 * sizeof(double)) == 0;
    };
    const double twentyYears = 20.0 * 365.25 * 1440.0;
    const double t1 = twentyYears, t2 = twentyYears + 1.0 / 60.0, t3 = twentyYears + 10.0,
                 back = twentyYears - 5.0;
    double r[3], f[3];
    QCOMPARE(NoradSatellitePropagate(kept, t1, r, nullptr), fresh({t1}, f));
    QVERIFY(same(r, f));
    QCOMPARE(NoradSatellitePropagate(kept, t2, r, nullptr), fresh({t1, t2}, f));
    QVERIFY(same(r, f));
    QCOMPARE(NoradSatellitePropagate(kept, t3, r, nullptr), fresh({t1, t2, t3}, f));
    QVERIFY(same(r, f));
    // Time goes back past the integrator's state: restart from the epoch.
    QCOMPARE(NoradSatellitePropagate(kept, back, r, nullptr), fresh({back}, f));
    QVERIFY(same(r, f));
    // Back to the other side of the epoch, then forward again.
    QCOMPARE(NoradSatellitePropagate(kept, -3000.0, r, nullptr), fresh({-3000.0}, f));
    QVERIFY(same(r, f));
    QCOMPARE(NoradSatellitePropagate(kept, 100.0, r, nullptr), fresh({100.0}, f));
    QVERIFY(same(r, f));
    // Without resonance nothing is carried: every call is a fresh one, whatever came before (10 minutes
    // after the last call the deep-space stage would reuse that call's periodic terms).
    const DeepSpaceState *deep = std::get_if<NoradModelParamsSDP4>(&kept.params)
                                     ? &std::get<NoradModelParamsSDP4>(kept.params).deep
                                     : nullptr;
    if (!deep || !deep->iresfl) {
        QCOMPARE(NoradSatellitePropagate(kept, 110.0, r, nullptr), fresh({110.0}, f));
        QVERIFY(same(r, f));
    } else {
        // With resonance the integrator's path shows: a fresh block stepped straight to t3 differs.
        NoradSatellitePropagate(kept, t1, r, nullptr);
        NoradSatellitePropagate(kept, t3, r, nullptr);
        fresh({t3}, f);
        QVERIFY(!same(r, f));
        QVERIFY2(distance(r, f) < 1.0, qPrintable(QString::number(distance(r, f))));
    }
}

void TestNoradModels::sgpImpossibleEccentricity()
{
    // A mean-motion rate so strong that a falls below the epoch perigee radius: e becomes 1e-6.
    TleElements e = nearEarthSet();
    e.ndot2 = 0.5 * RevPerDay / 1440.0;
    double r[3];
    NoradPropagate(NoradModel::SGP, e, r, nullptr, 1440.0);
    const double radius = std::hypot(r[0], r[1], r[2]);
    QVERIFY(std::isfinite(radius));
    QVERIFY(radius > 1000.0 && radius < 6600.0);
}

void TestNoradModels::resonanceClasses_data()
{
    QTest::addColumn<double>("xnodp");
    QTest::addColumn<double>("e0");
    QTest::addColumn<int>("resonance");
    QTest::addColumn<int>("synchronous");
    QTest::newRow("geostationary") << 0.004375 << 0.0002 << 1 << 1;
    QTest::newRow("12 h, e 0.74") << 0.00875 << 0.74 << 1 << 0;
    QTest::newRow("12 h, e 0.3") << 0.00875 << 0.3 << 0 << 0;
    QTest::newRow("n 0.00826, e 0.5") << 0.00826 << 0.5 << 1 << 0;
    QTest::newRow("n 0.0052359877") << 0.0052359877 << 0.001 << 0 << 0;
}

void TestNoradModels::resonanceClasses()
{
    QFETCH(double, xnodp);
    QFETCH(double, e0);
    QFETCH(int, resonance);
    QFETCH(int, synchronous);
    TleElements e = deepSpaceSet();
    e.eccentricity = e0;
    DeepSpaceState s;
    DeepSpaceInit(e, s, xnodp, std::pow(norad::XKE / xnodp, 2.0 / 3.0), xnodp, 0.0, 0.0);
    QCOMPARE(s.iresfl, resonance);
    QCOMPARE(s.isynfl, synchronous);
}

void TestNoradModels::resonanceEqualSteps_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<int>("steps");
    QTest::newRow("t 0") << 0.0 << 0;
    QTest::newRow("t -2000") << -2000.0 << 3;
    QTest::newRow("t 1440") << 1440.0 << 2;
    QTest::newRow("t 1441") << 1441.0 << 3;
}

void TestNoradModels::resonanceEqualSteps()
{
    // Steps of equal length, at most 720 minutes, landing exactly on t (no Taylor finish).
    QFETCH(double, t);
    QFETCH(int, steps);
    TleElements e = deepSpaceSet();
    e.eccentricity = 0.0002;
    e.inclination = 0.5;
    e.meanMotion = 1.0027 * RevPerDay;
    NoradModelParamsSDP4 p;
    NoradInitSDP4(p, e);
    QCOMPARE(p.deep.isynfl, 1);
    double r[3];
    NoradPropagateSDP4(e, p, r, nullptr, t);
    QCOMPARE(p.deep.lastSteps, steps);
    QCOMPARE(p.deep.atime, t);
    // Splitting -2000 into 720 + 720 + 560 would differ from three equal steps.
    if (steps == 3 && t < 0) {
        DeepSpaceState s = p.deep;
        s.atime = 0.0;
        s.xli = s.xlamo;
        s.xni = s.xnq;
        DeepSpaceAngles g;
        DeepSpaceSecular(e, s, g, -720.0);
        DeepSpaceSecular(e, s, g, -1440.0);
        DeepSpaceSecular(e, s, g, -2000.0);
        QVERIFY(s.xli != p.deep.xli);
    }
}

void TestNoradModels::lowInclinationNodeRate()
{
    TleElements e = deepSpaceSet();
    e.inclination = 0.04; // below 3 degrees
    NoradModelParamsSDP4 p;
    NoradInitSDP4(p, e);
    QCOMPARE(p.deep.ssh, 0.0);
    // Exactly equatorial: no division by the zero sine of the inclination.
    e.inclination = 0.0;
    NoradInitSDP4(p, e);
    QVERIFY(std::isfinite(p.deep.ssg));
    double r[3];
    NoradPropagateSDP4(e, p, r, nullptr, 600.0);
    QVERIFY(std::isfinite(r[0]) && std::isfinite(r[1]) && std::isfinite(r[2]));
}

void TestNoradModels::lyddaneUsesEpochInclination()
{
    // With no periodic node or inclination term the direct form leaves the node as it is, while the
    // Lyddane form returns it from an arctangent, reduced to [0, 2pi): the form shows in the node.
    DeepSpaceState s;
    s.siniq = std::sin(0.19);
    s.cosiq = std::cos(0.19);
    s.savtsn = 0.0; // saved terms in use
    s.pl = 1e-4;
    s.pgh = 2e-4;
    DeepSpaceAngles g;
    g.xnodes = 7.0;
    g.xinc = 0.25; // perturbed inclination above 0.2
    s.xqncl = 0.19;
    DeepSpacePeriodic(s, g, 10.0);
    QCOMPARE_NEAR(g.xnodes, (7.0 - norad::TwoPi), 1e-12);

    DeepSpaceAngles direct;
    direct.xnodes = 7.0;
    direct.xinc = 0.15; // perturbed inclination below 0.2
    s.xqncl = 0.21;
    s.siniq = std::sin(0.21);
    DeepSpacePeriodic(s, direct, 10.0);
    QCOMPARE(direct.xnodes, 7.0);
}

void TestNoradModels::lyddaneNodeStaysOnItsSide()
{
    // Old node just below 2pi; a small periodic push makes the arctangent return a small negative
    // angle, which is moved by +2pi to stay next to the old node.
    DeepSpaceState s;
    s.xqncl = 0.1;
    s.siniq = std::sin(0.1);
    s.cosiq = std::cos(0.1);
    s.savtsn = 0.0;
    s.ph = 0.01;
    DeepSpaceAngles g;
    g.xnodes = norad::TwoPi - 0.001;
    g.xinc = 0.1;
    DeepSpacePeriodic(s, g, 10.0);
    QVERIFY2(g.xnodes > norad::TwoPi - 0.5 && g.xnodes < norad::TwoPi + 0.5,
             qPrintable(QString::number(g.xnodes)));
}

void TestNoradModels::periodicsReusedWithin30Minutes()
{
    const TleElements e = deepSpaceSet();
    NoradModelParamsSDP4 p;
    NoradInitSDP4(p, e);
    QCOMPARE(p.deep.savtsn, 1e20);
    double r[3];
    NoradPropagateSDP4(e, p, r, nullptr, 100.0);
    QCOMPARE(p.deep.savtsn, 100.0);
    NoradPropagateSDP4(e, p, r, nullptr, 129.0);
    QCOMPARE(p.deep.savtsn, 100.0);
    NoradPropagateSDP4(e, p, r, nullptr, 130.0);
    QCOMPARE(p.deep.savtsn, 130.0);
}

void TestNoradModels::keplerUnclamped()
{
    // e = 0.9 at M = 0.3 rad: the first Newton correction is about 1.9 rad and is taken whole (the
    // verification reference clamps it to 0.95). Far from the Earth the periodic terms are small, so
    // the radius follows the two-body solution of Kepler's equation, solved here by bisection. Where
    // 11 unclamped corrections do not converge (the WIND set between about 200 and 1000 min, e = 0.97)
    // the result stays the report's.
    NoradModelParamsSGP4 p;
    NoradInitSGP4(p, nearEarthSet());
    const double a = 30.0, e = 0.9, m = 0.3;
    double r[3];
    NoradFinalPosition(p, r, nullptr, 0.0, a, e, 0.5, 0.0, m);
    double lo = 0.0, hi = norad::TwoPi;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (mid - e * std::sin(mid) < m ? lo : hi) = mid;
    }
    const double twoBody = a * (1.0 - e * std::cos(lo)) * norad::XKMPER;
    const double radius = std::hypot(r[0], r[1], r[2]);
    QCOMPARE_NEAR2(radius, twoBody, 0.005 * twoBody,
                   qPrintable(QString("%1 vs %2").arg(radius).arg(twoBody)));
}

void TestNoradModels::eccentricityNotClamped()
{
    // A negative propagated eccentricity is the orbit with its perigee turned by pi, not 1e-6.
    NoradModelParamsSGP4 p;
    NoradInitSGP4(p, nearEarthSet());
    const double a = p.aodp, xnode = 1.0, incl = 1.2, omega = 0.7, xl = 2.0;
    double neg[3], pos[3], clamped[3];
    NoradFinalPosition(p, neg, nullptr, xnode, a, -1e-4, incl, omega, xl);
    NoradFinalPosition(p, pos, nullptr, xnode, a, 1e-4, incl, omega + units::Pi, xl);
    NoradFinalPosition(p, clamped, nullptr, xnode, a, 1e-6, incl, omega, xl);
    QVERIFY(distance(neg, pos) < 1e-6);
    QVERIFY(distance(neg, clamped) > 0.5);
}

QTEST_GUILESS_MAIN(TestNoradModels)
#include "test_norad_models.moc"
