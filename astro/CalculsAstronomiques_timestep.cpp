// Time step of the computation layer: civil date -> UT and TT Julian days,
// deltaT (Espenak & Meeus polynomial pieces), mean obliquity and nutation of
// the date (1900-epoch series), sidereal time, and the small corrections that
// catalogue places receive (nutation, annual aberration, proper motion).
#include "astro/CalculsAstronomiques.h"

#include "app/Units.h"
#include "ephemeris/Precession.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/TimeScales.h"

#include <cmath>

namespace
{

// Espenak & Meeus pieces for the decimal year y; newerPieces selects the
// 2005-2032 and 2032-2050 pieces, otherwise one piece covers 2005-2050.
double espenakMeeus(double y, bool newerPieces)
{
    // Centuries from 1820. The parabola stands alone before -500 and from 2150 on; between 2050
    // and 2150 a linear term is taken off it.
    const double u = (y - 1820.0) / 100.0;
    const double parabola = -20.0 + 32.0 * u * u;
    // The tests run in ascending order and each one returns, so a piece states only its upper
    // bound and a year on a boundary belongs to the later piece.
    if (y < -500.0)
        return parabola;
    if (y < 500.0) {
        const double t = y / 100.0;
        return 10583.6 +
               t * (-1014.41 + t * (33.78311 + t * (-5.952053 + t * (-0.1798452 +
                                                                     t * (0.022174192 + t * 0.0090316521)))));
    }
    if (y < 1600.0) {
        const double t = (y - 1000.0) / 100.0;
        return 1574.2 + t * (-556.01 +
                             t * (71.23472 +
                                  t * (0.319781 + t * (-0.8503463 + t * (-0.005050998 + t * 0.0083572073)))));
    }
    if (y < 1700.0) {
        const double t = y - 1600.0;
        return 120.0 - 0.9808 * t - 0.01532 * t * t + t * t * t / 7129.0;
    }
    if (y < 1800.0) {
        const double t = y - 1700.0;
        return 8.83 + 0.1603 * t - 0.0059285 * t * t + 0.00013336 * t * t * t - std::pow(t, 4) / 1174000.0;
    }
    if (y < 1860.0) {
        const double t = y - 1800.0;
        return 13.72 +
               t * (-0.332447 +
                    t * (0.0068612 + t * (0.0041116 + t * (-0.00037436 +
                                                           t * (0.0000121272 +
                                                                t * (-0.0000001699 + t * 0.000000000875))))));
    }
    if (y < 1900.0) {
        const double t = y - 1860.0;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * std::pow(t, 3) -
               0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174.0;
    }
    if (y < 1920.0) {
        const double t = y - 1900.0;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * std::pow(t, 3) -
               0.000197 * std::pow(t, 4);
    }
    if (y < 1941.0) {
        const double t = y - 1920.0;
        return 21.20 + 0.84493 * t - 0.0761 * t * t + 0.0020936 * std::pow(t, 3);
    }
    if (y < 1961.0) {
        // The origin is inside the piece, not at its start: t runs from -9 to 11 here.
        const double t = y - 1950.0;
        return 29.07 + 0.407 * t - t * t / 233.0 + std::pow(t, 3) / 2547.0;
    }
    if (y < 1986.0) {
        const double t = y - 1975.0;
        return 45.45 + 1.067 * t - t * t / 260.0 - std::pow(t, 3) / 718.0;
    }
    if (y < 2005.0) {
        const double t = y - 2000.0;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * std::pow(t, 3) +
               0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    // This test must come before the 2032 one, or the older single piece would never be reached.
    // For 2020 it gives 71.60 s, while the newer piece gives 69.24 s.
    if (!newerPieces && y < 2050.0) {
        const double t = y - 2000.0;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    if (y < 2032.0) {
        const double t = y - 2000.0;
        return 62.48 + 0.404229283 * t - 0.00331233402 * t * t;
    }
    if (y < 2050.0) {
        const double t = y - 2032.0;
        // At the end of the piece t is 18 and t * t is 324, so the value reaches 72.07 + 20.93 =
        // 93.0 s, which is where the next piece starts.
        return 72.07 + 20.93 * t * t / 324.0;
    }
    if (y < 2150.0)
        return parabola - 0.5628 * (2150.0 - y);
    return parabola;
}

} // namespace

void CalculsAstronomiques::SetDateFields(double year, double month, double day, double hour, double minute,
                                         double second)
{
    // Local clock fields, stored as given. No Julian day or sidereal time changes until
    // CalculTemps runs.
    Annee = year;
    Mois = month;
    Jour = day;
    Heure = hour;
    Minute = minute;
    Seconde = second;
}

void CalculsAstronomiques::SetTimeZoneOffset(double hours)
{
    // Hours by which the local clock is ahead of UT: ClockJulianDay subtracts them and
    // JourJulienVersDate adds them back.
    FuseauHoraire = hours;
}

void CalculsAstronomiques::SetDeltaTModel(const QString &model)
{
    // CalculTemps compares this text exactly; a name other than "Espenak & Meeus" gives a deltaT
    // of zero.
    ModeleDeltaT = model;
}

double CalculsAstronomiques::ClockJulianDay(double *dayFractionUT) const
{
    // The zone shift can push the fraction below 0 or above 1: 01:00 with an offset of +2 gives
    // -1/24. The day needs no adjusting, because DateVersJourJulien adds the fraction to the day
    // number.
    const double fraction = (Heure + Minute / 60.0 + Seconde / 3600.0) / 24.0 - FuseauHoraire / 24.0;
    if (dayFractionUT)
        *dayFractionUT = fraction;
    return DateVersJourJulien(Jour, Mois, Annee, fraction);
}

double CalculsAstronomiques::CalculTemps()
{
    // Must come first: deltaT, obliquity, nutation and sidereal time below are all derived from
    // this day.
    JourJulien = ClockJulianDay(&FractionJourTU);

    if (ModeleDeltaT == QLatin1String("Espenak & Meeus")) {
        // The second term adapts the polynomial to a lunar tidal acceleration of -25.858. At the
        // start of 2020 it amounts to about -0.74 s.
        const double seconds =
            DeltaTEspenakMeeus(JourJulien) + CorrectionDeltaTLune(false, JourJulien, -25.858);
        DeltaTJours = seconds / 86400.0;
        TimeScales.mode = 2;
        // DeltaTJours is in days but the override is in seconds, hence the factor back.
        TimeScales.deltaTOverride = 86400.0 * DeltaTJours;
    } else {
        // Both the member and the override are cleared, so nothing remains from an earlier step
        // that used the polynomial model. TT then equals UT.
        DeltaTJours = 0.0;
        TimeScales.mode = 0;
        TimeScales.deltaTOverride = 0.0;
    }

    // Both read JourJulien, so they follow its update. Neither uses the other's result, so their
    // relative order is free.
    CalculObliquite();
    CalculNutation();

    // The input day joins the mode and override set above, so all three are in place before
    // UpdateTimeScales runs.
    TimeScales.inputJulianDay = JourJulien;
    JourJulienTT = JourJulien + DeltaTJours;
    UpdateTimeScales();

    // Longitude counts positive to the west, hence the subtraction. The difference is not folded
    // into one turn here; EquatorialVersHorizontal only takes the sine and cosine of the hour
    // angle built from it.
    TempsSideralLocal = GreenwichApparentSiderealTime(JourJulien, JourJulienTT) - LongitudeObservateur;
    return TempsSideralLocal;
}

void CalculsAstronomiques::SetJulianDays(double julianDayUT, double julianDayTT)
{
    // Obliquity, nutation and sidereal time keep their earlier values, and the next CalculTemps
    // overwrites both days.
    JourJulien = julianDayUT;
    JourJulienTT = julianDayTT;
}

void CalculsAstronomiques::CalculObliquite()
{
    // Julian centuries from the 1900 epoch. At T = 1 the series gives 23.43928 degrees.
    const double T = (JourJulien - 2415020.0) / 36525.0;
    const double degrees = 23.452294 - 0.0130125 * T - 0.00000164 * T * T + 0.000000503 * T * T * T;
    Obliquite = degrees * units::DegreesToRadians;
    // These are the cosine and sine of the mean obliquity, without nutation. Code that needs the
    // true obliquity adds NutationObliquite itself, as EquatorialVersEcliptique does.
    CosObliquite = std::cos(Obliquite);
    SinObliquite = std::sin(Obliquite);
}

void CalculsAstronomiques::CalculNutation()
{
    const double T = (JourJulien - 2415020.0) / 36525.0;
    const double T2 = T * T;
    // Longitude of the Moon's node, then twice the mean longitudes of Sun and Moon, then their
    // mean anomalies. The doubling is built in, so the terms below must not double L2 or Lp2
    // again.
    const double omega = (259.1833 - 1934.142 * T + 0.002078 * T2) * units::DegreesToRadians;
    const double L2 = 2.0 * (279.6967 + 36000.7689 * T + 0.000303 * T2) * units::DegreesToRadians;
    const double Lp2 = 2.0 * (270.4342 + 481267.8831 * T - 0.001133 * T2) * units::DegreesToRadians;
    const double M = (358.4758 + 35999.0498 * T - 0.00015 * T2) * units::DegreesToRadians;
    const double Mp = (296.1046 + 477198.8491 * T + 0.009192 * T2) * units::DegreesToRadians;

    // Sums in arcseconds. The leading term follows the node, which goes round in about 18.6 years
    // (1934.142 degrees per century).
    const double dpsi =
        -(17.2327 + 0.01737 * T) * std::sin(omega) - (1.2729 + 0.00013 * T) * std::sin(L2) +
        0.2088 * std::sin(2.0 * omega) - 0.2037 * std::sin(Lp2) + (0.1261 - 0.00031 * T) * std::sin(M) +
        0.0675 * std::sin(Mp) - (0.0497 - 0.00012 * T) * std::sin(L2 + M) - 0.0342 * std::sin(Lp2 - omega) -
        0.0261 * std::sin(Lp2 + Mp) + 0.0214 * std::sin(L2 - M) - 0.0149 * std::sin(L2 - Lp2 + Mp) +
        0.0124 * std::sin(L2 - omega) + 0.0114 * std::sin(Lp2 - Mp);
    const double deps = (9.21 + 0.00091 * T) * std::cos(omega) + (0.5522 - 0.00029 * T) * std::cos(L2) -
                        0.0904 * std::cos(2.0 * omega) + 0.0884 * std::cos(Lp2) + 0.0216 * std::cos(L2 + M) +
                        0.0183 * std::cos(Lp2 - omega) + 0.0113 * std::cos(Lp2 + Mp) -
                        0.0093 * std::cos(L2 - M) - 0.0066 * std::cos(L2 - omega);

    // Stored in radians, the unit in which the corrections and the sidereal time use them.
    NutationLongitude = dpsi * units::ArcsecondsToRadians;
    NutationObliquite = deps * units::ArcsecondsToRadians;
}

double CalculsAstronomiques::DeltaTEspenakMeeus(double jd) const
{
    double year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    JourJulienVersDate(year, month, day, hour, minute, jd, second);
    // The time of day is dropped, so deltaT holds one value through a calendar day;
    // DeltaTEspenakMeeusAncien keeps the fraction.
    const double y = AnneeDecimale(static_cast<int>(year), static_cast<int>(month), std::trunc(day));
    return espenakMeeus(y, true);
}

double CalculsAstronomiques::DeltaTEspenakMeeusAncien(double jd) const
{
    double year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    JourJulienVersDate(year, month, day, hour, minute, jd, second);
    const double dayWithFraction = day + (hour + minute / 60.0 + second / 3600.0) / 24.0;
    const double y = AnneeDecimale(static_cast<int>(year), static_cast<int>(month), dayWithFraction);
    return espenakMeeus(y, false);
}

double CalculsAstronomiques::CorrectionDeltaTLune(bool de4xx, double jd, double ndot) const
{
    double year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    JourJulienVersDate(year, month, day, hour, minute, jd, second);
    const double y = AnneeDecimale(static_cast<int>(year), static_cast<int>(month), std::trunc(day));
    // Centuries from 1955.5, where the correction is zero; it grows with the square of the
    // distance on either side.
    const double t = (y - 1955.5) / 100.0;
    const double K = de4xx ? -25.8 : -23.8946;
    // Only the size of ndot counts, not its sign. With de4xx false and -25.858, the bracket is
    // 25.858 - 23.8946 = 1.9634; the correction vanishes when ndot matches K.
    return -0.91072 * (K + std::fabs(ndot)) * t * t;
}

double CalculsAstronomiques::CalculTempsSideralLocal(double jd, double dayPart, double longitude) const
{
    // jd should include the time of day: the linear term then supplies the 0.0027379 turn per day
    // that sidereal time gains, and dayPart supplies the rotation itself.
    const double T = (jd - 2415020.0) / 36525.0;
    // The nutation product turns mean into apparent sidereal time, so CalculObliquite and
    // CalculNutation must have run for the date. Longitude is in radians, positive west.
    const double theta = units::TwoPi * (0.276919398 + 100.0021359 * T + 0.000001075 * T * T + dayPart) +
                         NutationLongitude * CosObliquite - longitude;
    return units::FoldTwoPi(theta);
}

void CalculsAstronomiques::CorrectionNutation(double &ra, double &dec, bool inverse) const
{
    // First-order formulas for places away from the poles, since tan(dec) grows without limit
    // there.
    const double tanDec = std::tan(dec);
    const double dra = (CosObliquite + SinObliquite * std::sin(ra) * tanDec) * NutationLongitude -
                       std::cos(ra) * tanDec * NutationObliquite;
    const double ddec = SinObliquite * std::cos(ra) * NutationLongitude + std::sin(ra) * NutationObliquite;
    // The inverse subtracts the shift computed at the given place instead of solving for it, so a
    // round trip agrees to first order only.
    const double sign = inverse ? -1.0 : 1.0;
    ra = ModuloPositif(ra + sign * dra, units::TwoPi);
    dec += sign * ddec;
}

void CalculsAstronomiques::CorrectionAberration(double &ra, double &dec, bool inverse) const
{
    constexpr double kappa = 9.933832325934391e-5; // 20.49 arcsec
    // LongitudeSoleil must already hold the Sun's longitude for the date, in radians. The formula
    // treats the Earth's orbit as circular.
    const double cosL = std::cos(LongitudeSoleil);
    const double sinL = std::sin(LongitudeSoleil);
    const double cosE = std::cos(Obliquite);
    const double tanE = std::tan(Obliquite);
    // Dividing by cos(dec) turns a shift on the sky into one in right ascension: at 60 degrees of
    // declination it doubles.
    const double dra = -kappa * (std::cos(ra) * cosL * cosE + std::sin(ra) * sinL) / std::cos(dec);
    const double ddec = -kappa * (cosL * cosE * (tanE * std::cos(dec) - std::sin(ra) * std::sin(dec)) +
                                  std::cos(ra) * std::sin(dec) * sinL);
    const double sign = inverse ? -1.0 : 1.0;
    ra = ModuloPositif(ra + sign * dra, units::TwoPi);
    dec += sign * ddec;
}

void CalculsAstronomiques::AppliquerMouvementPropre(double &ra, double &dec, double pmRa, double pmDec) const
{
    // Julian years from 1 January 2000 at 0 h, half a day before J2000.0.
    const double years = (JourJulien - 2451544.5) / 365.25;
    // pmRa is added straight to the right ascension, so it must be a coordinate rate with cos(dec)
    // already divided out. The result is not folded.
    ra += pmRa * years;
    dec += pmDec * years;
}

double CalculsAstronomiques::EquationDuTemps(double jd) const
{
    const double T = (jd - 2451545.0) / 36525.0;
    // L0 takes millennia from J2000, whereas M and e take centuries.
    const double tau = T / 10.0;
    const double L0 = ModuloPositif(280.4664567 + 360007.6982779 * tau + 0.03032028 * tau * tau +
                                        std::pow(tau, 3) / 49931.0 - std::pow(tau, 4) / 15300.0 -
                                        std::pow(tau, 5) / (2.0 * units::KmPerMillionKm),
                                    360.0) *
                      units::DegreesToRadians;
    const double M = (357.52911 + 35999.05029 * T - 0.0001537 * T * T) * units::DegreesToRadians;
    const double e = 0.016708634 - 0.000042037 * T - 0.0000001267 * T * T;
    // The obliquity is computed for jd and not read from Obliquite, so the result does not depend
    // on the date of the current step.
    const double tanHalf = std::tan(LongTermMeanObliquity(jd) / 2.0);
    const double y = tanHalf * tanHalf;
    const double E = y * std::sin(2.0 * L0) - 2.0 * e * std::sin(M) +
                     4.0 * e * y * std::sin(M) * std::cos(2.0 * L0) - 0.5 * y * y * std::sin(4.0 * L0) -
                     1.25 * e * e * std::sin(2.0 * M);
    // E is in radians, and the sky turns one degree in 4 minutes of time: 0.07 rad is 4.01
    // degrees, or about 16 minutes.
    return 4.0 * units::RadiansToDegrees * E;
}
