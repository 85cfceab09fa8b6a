// Planetary-satellite theories against published positions.
//
// References:
// - 2017-08-14 04:22 UT: heliocentric ecliptic J2000 positions (km) of the
//   planets and satellites listed in the program's accuracy report; the test
//   takes satellite minus planet. The theories receive TT = UT + deltaT of the
//   program's model. Agreement is a few hundred km (the report's values come
//   from a numerical ephemeris); Hyperion and Calypso differ more (see below).
// - L1: IMCCE's own output of the L1.2 theory (TestL1.2.res of the L1.2
//   distribution, J2000 equator, AU), which includes corrections this
//   program leaves out (a few tens of km, up to 250 km for Callisto).
// - Phobos and Deimos: the example table of the IMCCE README of the series
//   (MarsSatV1_0, Mars-centred J2000 equator, AU, TDB).
#include "app/Units.h"
#include "astro/SatelliteTheories.h"

#include "ephemeris/Precession.h"
#include "ephemeris/TimeScales.h"

#include "TestSupport.h"

#include <QtTest>

#include <array>
#include <cmath>

namespace
{

using Vec = std::array<double, 3>;

// J2000 equator -> ecliptic (the transposed matrix turns back)
constexpr double EquatorToEcliptic[3][3] = {
    {1.0, 0.0, 0.0},
    {0.0, 0.9174821370868568, 0.3977769829016507},
    {0.0, -0.3977769829016049, 0.9174821370869625},
};

Vec eclipticToEquator(const double v[3])
{
    Vec out{};
    for (int c = 0; c < 3; ++c)
        out[c] =
            EquatorToEcliptic[0][c] * v[0] + EquatorToEcliptic[1][c] * v[1] + EquatorToEcliptic[2][c] * v[2];
    return out;
}

double distanceKm(const double a[3], const Vec &b)
{
    return std::sqrt(std::pow(a[0] - b[0], 2) + std::pow(a[1] - b[1], 2) + std::pow(a[2] - b[2], 2)) *
           units::KmPerAU;
}

double norm(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

enum Theory { Mars, Galilean, Saturn, Coorbital, Uranus };

void position(int theory, int index, double p[3], double jd)
{
    switch (theory) {
    case Mars:
        MarsSatellitePosition(index, p, jd);
        break;
    case Galilean:
        GalileanSatellitePosition(index, p, jd);
        break;
    case Saturn:
        SaturnSatellitePosition(index, p, jd);
        break;
    case Coorbital:
        SaturnCoorbitalPosition(index, p, jd);
        break;
    default:
        UranusSatellitePosition(index, p, jd);
        break;
    }
}

// A date more than two days away from every other date used, so that a cached theory re-centres.
double farDay(double base)
{
    return base + 1000.0;
}

} // namespace

class TestSatTheory : public QObject
{
    Q_OBJECT
  private slots:
    void accuracyReportPositions_data()
    {
        QTest::addColumn<int>("theory");
        QTest::addColumn<int>("index");
        QTest::addColumn<Vec>("planet");    // km, heliocentric ecliptic J2000
        QTest::addColumn<Vec>("satellite"); // km
        QTest::addColumn<double>("toleranceKm");

        const Vec mars{-165509739.8651889, 183221380.6876236, 7901400.997762069};
        const Vec jupiter{-721502405.3097063, -378896414.9386586, 17717909.83217455};
        const Vec saturn{-103411544.1501738, -1501215995.21312, 30208947.09281212};
        const Vec uranus{2688065995.914255, 1285103317.341518, -30032932.87382519};
        QTest::newRow("Mimas") << int(Saturn) << 0 << saturn
                               << Vec{-103591657.6346463, -1501235492.948236, 30234971.31789714} << 2000.0;
        QTest::newRow("Enceladus") << int(Saturn) << 1 << saturn
                                   << Vec{-103179216.1455611, -1501263181.783534, 30211196.5520286} << 700.0;
        QTest::newRow("Tethys") << int(Saturn) << 2 << saturn
                                << Vec{-103689966.563879, -1501122943.568339, 30183414.78251928} << 300.0;
        QTest::newRow("Dione") << int(Saturn) << 3 << saturn
                               << Vec{-103074917.4970523, -1501379801.835078, 30262338.9299264} << 300.0;
        QTest::newRow("Rhea") << int(Saturn) << 4 << saturn
                              << Vec{-102992022.8967596, -1501512589.702531, 30324526.39673823} << 400.0;
        QTest::newRow("Titan") << int(Saturn) << 5 << saturn
                               << Vec{-102353925.2868744, -1501731383.909728, 30369596.82369173} << 200.0;
        QTest::newRow("Iapetus") << int(Saturn) << 6 << saturn
                                 << Vec{-104267872.4393643, -1504582824.625322, 31161108.64626527} << 1500.0;
        QTest::newRow("Hyperion") << int(Saturn) << 7 << saturn
                                  << Vec{-104704458.8945988, -1502093315.301715, 30772820.24956501} << 1500.0;
        QTest::newRow("Calypso") << int(Coorbital) << 2 << saturn
                                 << Vec{-103486767.2685947, -1500962427.744283, 30078665.82673365} << 1500.0;
        QTest::newRow("Phobos") << int(Mars) << 0 << mars
                                << Vec{-165506446.0614683, 183212963.9221055, 7899255.526946619} << 30.0;
        QTest::newRow("Deimos") << int(Mars) << 1 << mars
                                << Vec{-165497378.8413869, 183202903.0604097, 7893911.017615035} << 60.0;
        QTest::newRow("Io") << int(Galilean) << 0 << jupiter
                            << Vec{-721469255.8552905, -378475449.0606363, 17733379.36701632} << 300.0;
        QTest::newRow("Europa") << int(Galilean) << 1 << jupiter
                                << Vec{-722093086.0471125, -379207334.07312, 17693732.76480804} << 300.0;
        QTest::newRow("Ganymede") << int(Galilean) << 2 << jupiter
                                  << Vec{-720434685.3972672, -378933300.9032729, 17730647.1889538} << 300.0;
        QTest::newRow("Callisto") << int(Galilean) << 3 << jupiter
                                  << Vec{-721130795.7812151, -380739684.6378282, 17664475.64089751} << 600.0;
        QTest::newRow("Miranda") << int(Uranus) << 0 << uranus
                                 << Vec{2688088349.211882, 1285115975.064504, -29905519.78499454} << 800.0;
        QTest::newRow("Ariel") << int(Uranus) << 1 << uranus
                               << Vec{2688205036.370804, 1285055915.043298, -30154795.92349052} << 400.0;
        QTest::newRow("Umbriel") << int(Uranus) << 2 << uranus
                                 << Vec{2688270849.303537, 1285081940.394314, -29864462.89799011} << 1300.0;
        QTest::newRow("Titania") << int(Uranus) << 3 << uranus
                                 << Vec{2687732226.593758, 1285137607.007603, -30311115.81971776} << 1600.0;
        QTest::newRow("Oberon") << int(Uranus) << 4 << uranus
                                << Vec{2687574011.751379, 1285166379.340215, -30342366.02550024} << 1600.0;
    }
    void accuracyReportPositions()
    {
        QFETCH(int, theory);
        QFETCH(int, index);
        QFETCH(Vec, planet);
        QFETCH(Vec, satellite);
        QFETCH(double, toleranceKm);

        const double jdUT = 2457979.5 + (4.0 + 22.0 / 60.0) / 24.0;
        const double jdTT = jdUT + DeltaT(2017.0 + (8.0 - 0.5) / 12.0) / 86400.0;
        double p[3];
        position(theory, index, p, farDay(jdTT)); // the cached theories re-centre on the date below
        position(theory, index, p, jdTT);
        const Vec expected{(satellite[0] - planet[0]) / units::KmPerAU,
                           (satellite[1] - planet[1]) / units::KmPerAU,
                           (satellite[2] - planet[2]) / units::KmPerAU};
        const double error = distanceKm(p, expected);
        if (QByteArray(QTest::currentDataTag()) == "Hyperion")
            QEXPECT_FAIL("",
                         "Hyperion lies about 6000 km from this reference (and 5000 km from python3-ephem)",
                         Continue);
        // The series' Calypso never comes closer to Tethys than 58.1 degrees (scanned over 4000 days,
        // six librations), the reference puts it at 56.6: no argument phase or epoch brings it there.
        if (QByteArray(QTest::currentDataTag()) == "Calypso")
            QEXPECT_FAIL("",
                         "Calypso's series puts it about 3.5 degrees further from Tethys than this reference",
                         Continue);
        QVERIFY2(error < toleranceKm, qPrintable(QStringLiteral("%1 km").arg(error)));
    }

    void galileanAgainstTheoryOutput_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("jd");
        QTest::addColumn<Vec>("equatorial"); // AU, J2000 equator
        QTest::addColumn<double>("toleranceKm");
        struct Row {
            int index;
            double jd;
            Vec v;
        };
        const Row rows[] = {
            {0, 2426855.0, {0.2271527767E-02, 0.1491984142E-02, 0.7501112163E-03}},
            {0, 2451545.0, {0.2671998720E-02, 0.7644016540E-03, 0.4087343813E-03}},
            {0, 2476235.0, {0.2828846240E-02, -0.4757698706E-05, 0.4397441080E-04}},
            {1, 2426855.0, {0.4446764182E-02, -0.7426573305E-03, -0.2415755074E-03}},
            {1, 2451545.0, {-0.3751376363E-02, -0.2136181405E-02, -0.1056765926E-02}},
            {1, 2476235.0, {0.1109735691E-02, 0.3931669823E-02, 0.1875585648E-02}},
            {2, 2426855.0, {-0.3776654636E-02, -0.5473158070E-02, -0.2659709046E-02}},
            {2, 2451545.0, {-0.5490036250E-02, -0.4112229248E-02, -0.2033821278E-02}},
            {2, 2476235.0, {-0.6642067401E-02, -0.2374459282E-02, -0.1250108202E-02}},
            {3, 2426855.0, {0.4101924152E-02, -0.1067516239E-01, -0.5034929933E-02}},
            {3, 2451545.0, {0.2172082907E-02, 0.1118792302E-01, 0.5322275059E-02}},
            {3, 2476235.0, {-0.8338443776E-02, -0.8592422281E-02, -0.4158666703E-02}},
        };
        // The left-out corrections grow outwards: Io 12, Europa 36, Ganymede 91, Callisto 250 km at most.
        const double tolerance[4] = {20.0, 50.0, 120.0, 300.0};
        const char *names[4] = {"Io", "Europa", "Ganymede", "Callisto"};
        for (const Row &r : rows)
            QTest::addRow("%s %.1f", names[r.index], r.jd) << r.index << r.jd << r.v << tolerance[r.index];
    }
    void galileanAgainstTheoryOutput()
    {
        QFETCH(int, index);
        QFETCH(double, jd);
        QFETCH(Vec, equatorial);
        QFETCH(double, toleranceKm);
        double p[3];
        GalileanSatellitePosition(index, p, jd);
        const Vec eq = eclipticToEquator(p);
        const double error = distanceKm(eq.data(), equatorial);
        QVERIFY2(error < toleranceKm, qPrintable(QStringLiteral("%1 km").arg(error)));

        // No cache: the same day again gives the same position, bit for bit.
        double again[3];
        GalileanSatellitePosition(index, again, jd);
        QCOMPARE(again[0], p[0]);
        QCOMPARE(again[1], p[1]);
        QCOMPARE(again[2], p[2]);
    }

    void marsMoonsAgainstReference_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("jd");
        QTest::addColumn<Vec>("equatorial"); // AU, Mars-centred J2000 equator
        QTest::newRow("Phobos +0") << 0 << 2451545.0
                                   << Vec{-0.000013308157, -0.000058444725, -0.000021266023};
        QTest::newRow("Phobos +30") << 0 << 2451575.0
                                    << Vec{0.000011455883, -0.000053566072, -0.000032215644};
        QTest::newRow("Phobos +60") << 0 << 2451605.0
                                    << Vec{0.000033910062, -0.000038516526, -0.000037325256};
        QTest::newRow("Deimos +0") << 1 << 2451545.0 << Vec{0.000069313218, -0.000105248430, -0.000093221981};
        QTest::newRow("Deimos +30") << 1 << 2451575.0
                                    << Vec{-0.000114484040, -0.000106353638, 0.000012773591};
        QTest::newRow("Deimos +60") << 1 << 2451605.0 << Vec{-0.000088636495, 0.000087252940, 0.000095540292};
    }
    void marsMoonsAgainstReference()
    {
        QFETCH(int, index);
        QFETCH(double, jd);
        QFETCH(Vec, equatorial);
        double p[3];
        MarsSatellitePosition(index, p, farDay(jd));
        MarsSatellitePosition(index, p, jd);
        const double error = distanceKm(eclipticToEquator(p).data(), equatorial);
        // Only the leading term of each list is public: within 5 km (Phobos) and 20 km (Deimos).
        QVERIFY2(error < 25.0, qPrintable(QStringLiteral("%1 km").arg(error)));
    }

    // The cached theories: elements interpolated linearly between one-day samples.
    // A rotation keeps lengths, so the planet-centred distance of a position equals
    // that of the Keplerian position of the elements in the theory's own frame.
    void cachedEvaluation_data()
    {
        QTest::addColumn<int>("theory");
        QTest::newRow("GUST86") << int(Uranus);
        QTest::newRow("TASS 1.7") << int(Saturn);
        QTest::newRow("Mars") << int(Mars);
    }
    void cachedEvaluation()
    {
        QFETCH(int, theory);
        const int count = theory == Uranus ? 30 : theory == Saturn ? 48 : 12;
        const double origin = theory == Uranus   ? 2444239.5
                              : theory == Saturn ? 2444240.0
                                                 : 2451545.0 - 6491.5;
        const int index = 1;
        const double mu = theory == Uranus   ? 1.291910570526396e-08
                          : theory == Saturn ? 8.4575596898477e-08
                                             : 9.54954762276812e-11;
        auto series = [&](double *e, double day) {
            if (theory == Uranus)
                Gust86Elements(e, day - origin);
            else if (theory == Saturn)
                Tass17Elements(e, day - origin);
            else
                MarsSatelliteElements(e, day - origin);
        };
        auto positionAt = [&](double p[3], double seriesDay, double positionDay) {
            if (theory == Uranus)
                UranusSatellitePositionAt(index, p, seriesDay, positionDay);
            else if (theory == Saturn)
                SaturnSatellitePositionAt(index, p, seriesDay, positionDay);
            else
                MarsSatellitePositionAt(index, p, seriesDay, positionDay);
        };
        auto kepler = [&](const double *e, double dt) {
            double local[3];
            if (theory == Mars)
                EquinoctialPositionFromSemiMajorAxis(e + 6 * index, local, mu, dt);
            else
                EquinoctialPositionFromMeanMotion(e + 6 * index, local, mu, dt);
            return norm(local);
        };
        const double relative = 1e-13;
        std::vector<double> c(count), r(count), mix(count), l(count);

        // A jump of more than two days re-centres: the exact series at that date.
        const double centre = 2460000.25;
        double p[3];
        positionAt(p, centre - 500.0, centre - 500.0);
        positionAt(p, centre, centre);
        series(c.data(), centre);
        QCOMPARE_NEAR(norm(p), kepler(c.data(), 0.0), relative * norm(p));

        // A quarter of a day later: 75 % centre, 25 % right sample (centre + 1 day).
        series(r.data(), centre + 1.0);
        for (int i = 0; i < count; ++i)
            mix[i] = (c[i] * 0.75 + r[i] * 0.25);
        positionAt(p, centre + 0.25, centre + 0.25);
        QCOMPARE_NEAR(norm(p), kepler(mix.data(), 0.0), relative * norm(p));
        // ... and the exact series there is not the same (the interpolation is real).
        std::vector<double> exact(count);
        series(exact.data(), centre + 0.25);
        QVERIFY(std::fabs(kepler(exact.data(), 0.0) - kepler(mix.data(), 0.0)) > 1e-15);

        // Elements of the series day moved by Keplerian motion to the position day.
        positionAt(p, centre + 0.25, centre + 0.75);
        QCOMPARE_NEAR(norm(p), kepler(mix.data(), 0.5), relative * norm(p));

        // 1.5 days after the centre the window shifts (centre + 1 becomes the centre): the
        // elements are the mix of the samples at centre + 1 and centre + 2.
        std::vector<double> r2(count);
        series(r2.data(), centre + 2.0);
        for (int i = 0; i < count; ++i)
            mix[i] = (r[i] * 0.5 + r2[i] * 0.5);
        positionAt(p, centre + 1.5, centre + 1.5);
        QCOMPARE_NEAR(norm(p), kepler(mix.data(), 0.0), relative * norm(p));

        // Back to the centre + 1 sample: exact there, from the shifted window.
        positionAt(p, centre + 1.0, centre + 1.0);
        QCOMPARE_NEAR(norm(p), kepler(r.data(), 0.0), relative * norm(p));

        // A date that is not a number returns without hanging.
        positionAt(p, std::nan(""), std::nan(""));
    }

    void tass17LongPeriodParts()
    {
        double e[48];
        Tass17Elements(e, 10.0);
        // Mean motions near the theory's constants (relative variations below 1 %)
        const double n0[8] = {6.667061728781588, 4.585536751533733,  3.328306445054557,  2.295717646432711,
                              1.390853715957114, 0.3940425676910059, 0.0792019776319279, 0.2953088138695055};
        for (int s = 0; s < 8; ++s)
            QCOMPARE_NEAR2(e[6 * s] / n0[s], 1.0, 0.01, qPrintable(QString::number(s)));
    }

    void coorbitals_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("host");    // TASS index of the satellite whose orbit it shares
        QTest::addColumn<double>("lead"); // +60: leads its host (L4), -60: trails (L5), degrees
        QTest::newRow("Helene, L4 of Dione") << 0 << 3 << 60.0;
        QTest::newRow("Telesto, L4 of Tethys") << 1 << 2 << 60.0;
        QTest::newRow("Calypso, L5 of Tethys") << 2 << 2 << -60.0;
    }
    void coorbitals()
    {
        QFETCH(int, index);
        QFETCH(int, host);
        QFETCH(double, lead);
        for (double jd : {2451545.0, 2457979.7, 2462000.3}) {
            double c[3], h[3];
            QCOMPARE(SaturnCoorbitalPosition(index, c, jd), 0);
            SaturnSatellitePosition(host, h, farDay(jd));
            SaturnSatellitePosition(host, h, jd);
            // Same orbit: distances within 2 %
            QCOMPARE_NEAR(norm(c) / norm(h), 1.0, 0.02);
            // Signed angle from host to companion about the host's orbit normal (h x v ~ direction
            // of motion taken from the host one hour later)
            double h2[3];
            SaturnSatellitePosition(host, h2, jd + 1.0 / 24.0);
            const double nrm[3] = {h[1] * h2[2] - h[2] * h2[1], h[2] * h2[0] - h[0] * h2[2],
                                   h[0] * h2[1] - h[1] * h2[0]};
            const double cross[3] = {h[1] * c[2] - h[2] * c[1], h[2] * c[0] - h[0] * c[2],
                                     h[0] * c[1] - h[1] * c[0]};
            const double sinA =
                (cross[0] * nrm[0] + cross[1] * nrm[1] + cross[2] * nrm[2]) / (norm(h) * norm(c) * norm(nrm));
            const double cosA = (h[0] * c[0] + h[1] * c[1] + h[2] * c[2]) / (norm(h) * norm(c));
            const double angle = std::atan2(sinA, cosA) * units::RadiansToDegrees;
            // Helene librates by about 15 degrees about its point, Telesto and Calypso by less
            QCOMPARE_NEAR(angle, lead, 20.0);
        }
    }

    void coorbitalRejectsOtherIndices()
    {
        for (int index : {-1, 3, 100}) {
            double p[3] = {1.0, 2.0, 3.0};
            QCOMPARE(SaturnCoorbitalPosition(index, p, 2451545.0), -1);
            QCOMPARE(p[0], 1.0);
            QCOMPARE(p[1], 2.0);
            QCOMPARE(p[2], 3.0);
        }
    }
};

QTEST_GUILESS_MAIN(TestSatTheory)
#include "test_sattheory.moc"
