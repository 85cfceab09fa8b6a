// Time step: Julian days, deltaT pieces, obliquity, nutation, sidereal time and
// the equation of time.
// References:
//  - Espenak & Meeus, Five Millennium Canon of Solar Eclipses (NASA TP-2006-214141),
//    polynomial expressions for deltaT: each piece's constant term is its value
//    at the piece's epoch, and adjacent pieces join within a fraction of a second;
//  - Meeus, Astronomical Algorithms, 2nd ed. (1998): example 12.b (sidereal
//    time), example 22.a (nutation and obliquity), examples 28.a and 28.b
//    (equation of time).
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include "ephemeris/TimeScales.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>

namespace
{

constexpr double kSecondsOfTimePerRad = 86400.0 / units::TwoPi;

// Julian day of 0h UT on a Gregorian date.
double jd0h(int year, int month, int day)
{
    return CalculsAstronomiques::DateVersJourJulien(day, month, year, 0.0);
}

} // namespace

class TestTimeStep : public QObject
{
    Q_OBJECT
  private slots:
    void julianDaysOfTheStep_data()
    {
        QTest::addColumn<double>("hour");
        QTest::addColumn<double>("zone");
        QTest::newRow("noon UT") << 12.0 << 0.0;
        QTest::newRow("14h at UTC+2") << 14.0 << 2.0;
        QTest::newRow("7h at UTC-5") << 7.0 << -5.0;
    }
    void julianDaysOfTheStep()
    {
        QFETCH(double, hour);
        QFETCH(double, zone);
        CalculsAstronomiques c;
        c.Annee = 2000;
        c.Mois = 1;
        c.Jour = 1;
        c.Heure = hour;
        c.FuseauHoraire = zone;
        c.CalculTemps();
        QCOMPARE_NEAR(c.JourJulien, 2451545.0, 1e-9);
        QCOMPARE_NEAR(c.FractionJourTU, 0.5, 1e-12);
        // Espenak & Meeus at 2000.0 (63.86 s) plus the lunar correction for ndot = -25.858.
        const double lunar = -0.91072 * (-23.8946 + 25.858) * std::pow((2000.0 - 1955.5) / 100.0, 2);
        QCOMPARE_NEAR(c.DeltaTJours * 86400.0, (63.86 + lunar), 1e-6);
        QCOMPARE_NEAR(c.JourJulienTT - c.JourJulien, c.DeltaTJours, 1e-9);
        // The ephemeris engine receives the same time scales.
        QCOMPARE(TimeScales.mode, 2);
        QCOMPARE_NEAR(TimeScales.tt, c.JourJulienTT, 1e-9);
        QCOMPARE_NEAR(TimeScales.ut, c.JourJulien, 1e-9);
    }

    void unknownModelMeansNoDeltaT_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("empty") << QString();
        QTest::newRow("other case") << QString("espenak & meeus");
    }
    void unknownModelMeansNoDeltaT()
    {
        QFETCH(QString, model);
        CalculsAstronomiques c;
        c.Annee = 2010;
        c.ModeleDeltaT = model;
        c.CalculTemps();
        QCOMPARE(c.DeltaTJours, 0.0);
        QCOMPARE(c.JourJulienTT, c.JourJulien);
        QCOMPARE(TimeScales.mode, 0);
    }

    void deltaTAtPieceEpochs_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<double>("seconds");
        // Constant terms of the published pieces (1 January 0h, where t = 0).
        QTest::newRow("0") << 0 << 10583.6;
        QTest::newRow("1000") << 1000 << 1574.2;
        QTest::newRow("1600") << 1600 << 120.0;
        QTest::newRow("1700") << 1700 << 8.83;
        QTest::newRow("1800") << 1800 << 13.72;
        QTest::newRow("1860") << 1860 << 7.62;
        QTest::newRow("1900") << 1900 << -2.79;
        QTest::newRow("1920") << 1920 << 21.20;
        QTest::newRow("1950") << 1950 << 29.07;
        QTest::newRow("1975") << 1975 << 45.45;
        QTest::newRow("2000") << 2000 << 63.86;
        QTest::newRow("2032") << 2032 << 72.07;
        // Long-term parabola -20 + 32u^2, u = (y - 1820)/100 (Morrison & Stephenson 2004).
        QTest::newRow("2150") << 2150 << (-20.0 + 32.0 * 3.3 * 3.3);
        QTest::newRow("-1000") << -1000 << 25427.68;
    }
    void deltaTAtPieceEpochs()
    {
        QFETCH(int, year);
        QFETCH(double, seconds);
        CalculsAstronomiques c;
        QCOMPARE_NEAR(c.DeltaTEspenakMeeus(jd0h(year, 1, 1)), seconds, 1e-6);
    }

    void deltaTPiecesJoin_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<double>("tolerance"); // s: published join plus one day of drift
        // Each boundary: the value just before 1 January (end of the older piece)
        // and at 1 January (start of the newer) agree as the published pieces do.
        QTest::newRow("-500") << -500 << 15.0;
        QTest::newRow("500") << 500 << 5.0;
        QTest::newRow("1600") << 1600 << 5.0;
        QTest::newRow("1700") << 1700 << 0.5;
        QTest::newRow("1800") << 1800 << 0.5;
        QTest::newRow("1860") << 1860 << 0.5;
        QTest::newRow("1900") << 1900 << 0.5;
        QTest::newRow("1920") << 1920 << 0.5;
        QTest::newRow("1941") << 1941 << 0.5;
        QTest::newRow("1961") << 1961 << 0.5;
        QTest::newRow("1986") << 1986 << 0.5;
        QTest::newRow("2150") << 2150 << 0.5;
    }
    void deltaTPiecesJoin()
    {
        QFETCH(int, year);
        QFETCH(double, tolerance);
        CalculsAstronomiques c;
        const double before = c.DeltaTEspenakMeeus(jd0h(year, 1, 1) - 1.0);
        const double after = c.DeltaTEspenakMeeus(jd0h(year, 1, 1));
        QCOMPARE_NEAR2(before, after, tolerance, qPrintable(QString("%1 %2").arg(before).arg(after)));
    }

    void decimalYearOfTheLastDay()
    {
        // 31 December 2031 still belongs to 2031: the 2005-2032 piece, not 72.07 s.
        CalculsAstronomiques c;
        const double y = 2031.0 + 364.0 / 365.0;
        const double piece = 62.48 + 0.404229283 * (y - 2000.0) - 0.00331233402 * std::pow(y - 2000.0, 2);
        QCOMPARE_NEAR(c.DeltaTEspenakMeeus(jd0h(2031, 12, 31) + 0.9), piece, 1e-6);
        // The zone decides the civil date: 1 January 2032 0h30 at UTC+1 is 31 December UT.
        c.FuseauHoraire = 1.0;
        QCOMPARE_NEAR(c.DeltaTEspenakMeeus(jd0h(2031, 12, 31) + 23.5 / 24.0), 72.07, 1e-6);
        // The older variant: the published 2005-2050 piece with the day fraction kept.
        c.FuseauHoraire = 0.0;
        QCOMPARE_NEAR(c.DeltaTEspenakMeeusAncien(jd0h(2010, 1, 1)), (62.92 + 3.2217 + 0.5589), 1e-6);
    }

    void nutationAndObliquityMeeus22a()
    {
        // 1987 April 10, 0h TD: delta psi = -3.788", delta epsilon = +9.443",
        // mean obliquity 23 26' 27.407". The 1900-epoch truncated series agrees within 0.5".
        CalculsAstronomiques c;
        c.JourJulien = 2446895.5;
        c.CalculObliquite();
        c.CalculNutation();
        QCOMPARE_NEAR(c.NutationLongitude / units::ArcsecondsToRadians, (-3.788), 0.5);
        QCOMPARE_NEAR(c.NutationObliquite / units::ArcsecondsToRadians, 9.443, 0.5);
        QCOMPARE_NEAR(c.Obliquite / units::ArcsecondsToRadians, (23.0 * 3600 + 26 * 60 + 27.407), 0.5);
        QCOMPARE_NEAR(c.CosObliquite, std::cos(c.Obliquite), 1e-15);
    }

    void siderealTimeMeeus12b()
    {
        // 1987 April 10, 19h21m00s UT: mean sidereal time at Greenwich 8h34m57.0896s;
        // apparent = mean + delta psi cos epsilon = 8h34m56.858s (example 12.a's nutation).
        CalculsAstronomiques c;
        c.Annee = 1987;
        c.Mois = 4;
        c.Jour = 10;
        c.Heure = 19;
        c.Minute = 21;
        const double lst = c.CalculTemps();
        const double apparent = (8 * 3600 + 34 * 60 + 56.858);
        QCOMPARE_NEAR2(c.ModuloPositif(lst, 2.0 * units::Pi) * kSecondsOfTimePerRad, apparent, 0.01,
                       qPrintable(QString::number(lst * kSecondsOfTimePerRad, 'f', 4)));

        // West longitude 5 degrees: LST is 20 minutes of time less.
        c.LongitudeObservateur = 5.0 * units::Pi / 180.0;
        QCOMPARE_NEAR(c.ModuloPositif(c.CalculTemps(), 2.0 * units::Pi) * kSecondsOfTimePerRad,
                      (apparent - 1200.0), 0.01);

        // The classical series (Newcomb, equinox of FK4) differs from the IAU 1982 value
        // by the FK4-FK5 equinox offset and rate, 0.07 s in 1987.
        c.NutationLongitude = 0.0;
        const double newcomb = c.CalculTempsSideralLocal(2446895.5 + 19.35 / 24.0, 19.35 / 24.0, 0.0);
        QCOMPARE_NEAR(newcomb * kSecondsOfTimePerRad, (8 * 3600 + 34 * 60 + 57.0896), 0.1);
        // Always reduced into [0, 2 pi), also for a large west longitude.
        const double west = c.CalculTempsSideralLocal(2446895.5, 0.0, 3.0);
        QVERIFY(west >= 0.0 && west < units::TwoPi);
    }

    void equationOfTimeMeeus28()
    {
        // 1992 October 13.0 TD: E = +13m42.6s (example 28.a, from the Sun's apparent
        // right ascension) and +13m42.7s (example 28.b, Smart's series used here).
        CalculsAstronomiques c;
        const double minutes = c.EquationDuTemps(2448908.5);
        QCOMPARE_NEAR(minutes * 60.0, (13 * 60 + 42.7), 0.15);
    }

    void correctionsRoundTrip()
    {
        // A catalogue place taken through nutation and aberration and back returns to
        // first order (the inverse recomputes its terms at the corrected place).
        CalculsAstronomiques c;
        c.Annee = 2024;
        c.Mois = 6;
        c.Jour = 1;
        c.CalculTemps();
        c.LongitudeSoleil = 70.0 * units::DegreesToRadians;
        const double ra0 = 1.2, dec0 = 0.4;
        double ra = ra0, dec = dec0;
        c.CorrectionNutation(ra, dec, false);
        QVERIFY(std::fabs(ra - ra0) > 1e-6); // about 15" here
        c.CorrectionAberration(ra, dec, false);
        c.CorrectionAberration(ra, dec, true);
        c.CorrectionNutation(ra, dec, true);
        QCOMPARE_NEAR(ra, ra0, 1e-8);
        QCOMPARE_NEAR(dec, dec0, 1e-8);
        // Proper motion over the years since 2000 January 1.0.
        c.JourJulien = 2451544.5 + 2 * 365.25;
        ra = 0.0;
        dec = 0.0;
        c.AppliquerMouvementPropre(ra, dec, 1e-6, -2e-6);
        QCOMPARE_NEAR(ra, 2e-6, 1e-15);
        QCOMPARE_NEAR(dec, -(4e-6), 1e-15);
    }
};

QTEST_GUILESS_MAIN(TestTimeStep)
#include "test_timestep.moc"
