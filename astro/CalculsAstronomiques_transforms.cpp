// Rounding, angle folding, Julian-day calendar, atmospheric refraction and the
// equatorial / horizontal / ecliptic transforms of the observer.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/LocalClock.h"

#include <cmath>

namespace
{

// Keeps the argument of asin / sqrt(1 - x^2) inside its domain when rounding
// pushes a cosine or sine a hair beyond 1.
double clampUnit(double x)
{
    return x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x);
}

} // namespace

double CalculsAstronomiques::Arrondir(double x)
{
    // Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
    if (x >= 0.0) {
        const double f = std::floor(x);
        return (x - f >= 0.5) ? std::ceil(x) : f;
    }
    const double c = std::ceil(x);
    return (c - x >= 0.5) ? std::floor(x) : c;
}

double CalculsAstronomiques::ArrondirSurPlace(double &x)
{
    x = (x < 0.0) ? -std::round(-x) : std::round(x);
    return x;
}

float CalculsAstronomiques::ArrondirF(double x)
{
    // The value is narrowed to float before rounding, so 2.4999999999 becomes 2.5 and gives 3,
    // where Arrondir gives 2.
    return static_cast<float>(Arrondir(static_cast<double>(static_cast<float>(x))));
}

double CalculsAstronomiques::ReplierAngle(double a)
{
    return units::FoldHalfTurn(a);
}

float CalculsAstronomiques::ReplierAngleF(float a)
{
    return units::FoldHalfTurnF(a);
}

double CalculsAstronomiques::ModuloPositif(double a, double b)
{
    // fmod keeps the sign of a, so one turn is added to a negative remainder: -1 with b = 360
    // gives 359. b must be positive.
    double r = std::fmod(a, b);
    if (r < 0.0)
        r += b;
    return r;
}

double CalculsAstronomiques::DateVersJourJulien(double day, double month, double year, double dayFraction)
{
    const long long m = static_cast<long long>(month);
    const long long y = static_cast<long long>(year);
    const double d = day + dayFraction;

    long long Y = 0;
    long long F = 0;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. The offset of 4800 keeps Y positive for years after -4800,
    // so that integer division rounds down.
    if (m > 2) {
        Y = y + 4800;
        F = 306 * (m + 1) / 10;
    } else {
        Y = y + 4799;
        F = 306 * (m + 13) / 10;
    }
    // The Gregorian calendar applies from 15 October 1582; earlier dates use the Julian one
    // through the constant -38. For 1 January 2000 at noon, Y = 6799, F = 428 and B = 16 - 67 =
    // -51, and the sum is 2451545.0.
    const bool gregorian = y > 1582 || (y == 1582 && (m > 10 || (m == 10 && d >= 15.0)));
    const long long B = gregorian ? (Y / 400 - Y / 100) : -38;
    return d + static_cast<double>((36525 * Y) / 100 + B + F) - 32167.5;
}

double CalculsAstronomiques::JourJulienMaintenant()
{
    // One reading of the clock gives the date and the time, so that a call at midnight never pairs
    // the new date with the old time.
    const LocalClockReading now = ReadLocalClock();
    // Seconds are left out and no zone offset is removed, so the result is on local time and moves
    // in steps of one minute.
    return DateVersJourJulien(now.day, now.month, now.year, (now.hour + now.minute / 60.0) / 24.0);
}

void CalculsAstronomiques::JourJulienVersDate(double &year, double &month, double &day, double &hour,
                                              double &minute, double jd, double &second) const
{
    // The zone offset makes the returned fields local clock time, the reverse of ClockJulianDay.
    const double J = jd + FuseauHoraire / 24.0;
    // Julian days begin at noon; the half day moves the boundary to midnight, so Z numbers the
    // civil day and F is the time elapsed in it.
    const long long Z = static_cast<long long>(J + 0.5);
    const double F = J + 0.5 - static_cast<double>(Z);

    long long A = Z;
    // Day 2299161 is 15 October 1582. From there on, the century leap days that the Gregorian
    // calendar drops are put back, so that the steps below can work in the Julian calendar.
    if (Z >= 2299161) {
        const long long alpha =
            static_cast<long long>(std::floor((static_cast<double>(Z) - 1867216.25) / 36524.25));
        A = Z + 1 + alpha - static_cast<long long>(std::floor(static_cast<double>(alpha) / 4.0));
    }
    // For 2451545.0 with no zone offset: A = 2451558, B = 2453082, C = 6715, D = 2452653 and E =
    // 14, which gives day 1.5 of month 1 of 2000.
    const long long B = A + 1524;
    const long long C = (100 * B - 12210) / 36525;
    const long long D = (36525 * C) / 100;
    const long long E = (100 * (B - D)) / 3061;

    const double dayWithFraction = static_cast<double>(B - D - (306 * E) / 10) + F;
    // E values of 14 and 15 are January and February, which belong to the counted year before; the
    // year line adds 1 for them, so the month must be set first.
    month = static_cast<double>(E <= 13 ? E - 1 : E - 13);
    year = static_cast<double>(C - 4716 + (month < 3.0 ? 1 : 0));

    day = std::trunc(dayWithFraction);
    const double hours = (dayWithFraction - day) * 24.0;
    hour = std::floor(hours);
    const double minutes = (hours - hour) * 60.0;
    minute = std::floor(minutes);
    second = (minutes - minute) * 60.0;

    // Carries a count of seconds that rounding has brought up to 60 into the minute, hour and day.
    if (second >= 60.0) {
        second -= 60.0;
        minute += 1.0;
        if (minute == 60.0) {
            minute = 0.0;
            hour += 1.0;
            if (hour == 24.0) {
                hour = 0.0;
                day += 1.0;
            }
        }
    }
}

bool CalculsAstronomiques::EstBissextile(int year)
{
    // Julian rule up to 1582, so 1500 is a leap year while 1900 is not. The bit test also holds
    // for negative years.
    if (year <= 1582)
        return (year & 3) == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CalculsAstronomiques::JourDeLAnnee(int year, int month, int day)
{
    // The middle term is 0 in January and February and K afterwards, which takes off the 1 or 2
    // days February lacks. 1 March is day 91 - 1 + 1 - 30 = 61 in 2000 and day 60 in 2001.
    const int K = EstBissextile(year) ? 1 : 2;
    return 275 * month / 9 - K * ((month + 9) / 12) + day - 30;
}

double CalculsAstronomiques::AnneeDecimale(int year, int month, double day)
{
    // Elapsed days since 1 January 0 h: the day of the month counts from 1.
    const double length = EstBissextile(year) ? 366.0 : 365.0;
    // Day 0 is passed so that a fractional day can be added outside the integer formula. 2 July
    // 2001 at noon gives (181 + 2.5 - 1) / 365, hence 2001.5.
    return year + (JourDeLAnnee(year, month, 0) + day - 1.0) / length;
}

double CalculsAstronomiques::AnneeDecimaleApprochee(int year, int month, int day)
{
    // Uses twelve equal months of 30.5 days without regard to leap years, so 31 December gives
    // exactly year + 1.
    return year + ((month - 1) * 30.5 + day / 31.0 * 30.5) / 366.0;
}

double CalculsAstronomiques::CalculRefraction(bool inverse, double altitude) const
{
    // With no air there is no refraction in either direction.
    if (Pression == 0.0)
        return altitude;

    // True altitude (rad) -> apparent altitude (rad).
    const auto forward = [this](double h) {
        // Below 0.1 degree the altitude is returned unrefracted.
        if (h < 0.0017453292519943296)
            return h;
        const double hDeg = h / units::DegreesToRadians;
        double R = 0.0; // degrees
        if (hDeg > 15.0) {
            // Tangent of the zenith distance. At 45 degrees it is 1 and R is 0.01616 degree, about
            // 58 arcseconds.
            const double t = std::fabs(std::tan(units::HalfPi - h));
            R = (0.016187777777777777 - 0.000022888888888888888 * t * t) * t;
        } else if (hDeg >= 4.0) {
            // The squared fit is in arcminutes, hence the division by 60; at 10 degrees it gives
            // about 5.3.
            const double v = 4.401 - 0.9603 * std::log(hDeg - 1.1);
            R = v * v / 60.0;
        } else {
            const double v = 7.5262 - 2.2204 * std::log(hDeg + 2.6);
            R = v * v / 60.0;
        }
        // FacteurRefraction scales for pressure and temperature, and CalculPositions sets it to
        // about 1 at 0 degrees Celsius and 1013.25 hPa.
        return h + R * units::DegreesToRadians * FacteurRefraction;
    };

    if (!inverse)
        return forward(altitude);

    if (altitude <= 0.0)
        return altitude;
    // The inverse searches for the true altitude that forward maps to the given one. It starts
    // below the answer, with a wider margin and a smaller step near the horizon, where refraction
    // is larger and changes faster.
    double x = 0.0;
    double s = 0.0;
    if (altitude > 0.3) {
        x = altitude - 0.01;
        s = 0.008726646259971648; // 0.5 degree
    } else {
        x = altitude - 0.02;
        s = 0.002908882086657216; // 10 arcminutes
    }
    for (int evaluations = 0; evaluations < 50; ++evaluations) {
        x += s;
        const double y = forward(x);
        // Keep stepping until the target is reached or crossed; then turn back with half the step.
        // The cap of 50 evaluations bounds the loop.
        if ((s > 0.0 && y < altitude) || (s < 0.0 && y > altitude))
            continue;
        s = -s / 2.0;
        if (std::fabs(s) <= 4.84813681109536e-7) // 0.1 arcsecond
            break;
    }
    return x;
}

void CalculsAstronomiques::EquatorialVersHorizontal(double &azimuth, double &altitude, bool refract,
                                                    double lst, double ra, double dec) const
{
    // Hour angle, positive to the west.
    const double H = lst - ra;
    const double sinH = std::sin(H), cosH = std::cos(H);
    const double sinD = std::sin(dec), cosD = std::cos(dec);

    const double s = clampUnit(sinD * SinLatitude + CosLatitude * cosD * cosH);
    // This is asin(s) written with atan. At s = 1 the quotient is infinite and atan still gives a
    // quarter turn.
    double h = std::atan(s / std::sqrt(1.0 - s * s));
    // Cosine of the altitude, not the hyperbolic function. It is taken before refraction, because
    // X and Y need the geometric altitude.
    const double cosh = std::cos(h);
    const double Y = clampUnit(cosD * sinH / cosh);
    const double X = (SinLatitude * cosD * cosH - CosLatitude * sinD) / cosh;

    // A0 counts from the south; adding pi counts from the north through the east.
    double A0 = std::atan(Y / std::sqrt(1.0 - Y * Y));
    // Y alone cannot tell north from south; a negative X marks the northern half. On the meridian
    // north of the zenith A0 becomes pi, and the azimuth folds to 0.
    if (X < 0.0)
        A0 = units::Pi - A0;
    azimuth = units::FoldTwoPi(A0 + units::Pi);
    if (refract)
        h = CalculRefraction(false, h);
    altitude = h;
}

void CalculsAstronomiques::EquatorialVersHorizontalF(float &azimuth, float &altitude, bool refract,
                                                     double lst, float ra, float dec) const
{
    double a = 0.0, h = 0.0;
    EquatorialVersHorizontal(a, h, refract, lst, static_cast<double>(ra), static_cast<double>(dec));
    azimuth = static_cast<float>(a);
    altitude = static_cast<float>(h);
}

void CalculsAstronomiques::EquatorialVersHorizontalSortieF(float &azimuth, float &altitude, bool refract,
                                                           double lst, double ra, double dec) const
{
    double a = 0.0, h = 0.0;
    EquatorialVersHorizontal(a, h, refract, lst, ra, dec);
    azimuth = static_cast<float>(a);
    altitude = static_cast<float>(h);
}

void CalculsAstronomiques::HorizontalVersEquatorial(double &ra, double &dec, double lst, double latitude,
                                                    double azimuth, double altitude)
{
    // Works from the latitude passed in, not from the observer's stored terms, and removes no
    // refraction: an apparent altitude should first go through CalculRefraction with inverse set.
    const double sinPhi = std::sin(latitude), cosPhi = std::cos(latitude);
    const double sinH = std::sin(altitude), cosH = std::cos(altitude);
    const double d = std::asin(clampUnit(sinPhi * sinH + cosPhi * cosH * std::cos(azimuth)));
    const double cosD = std::cos(d);
    // Azimuth counts from north through east, so the minus sign gives eastern places a negative
    // hour angle, before their transit.
    const double hourAngle =
        std::atan2(-std::sin(azimuth) * cosH / cosD, (sinH - sinPhi * std::sin(d)) / (cosPhi * cosD));
    ra = units::FoldTwoPi(lst - hourAngle);
    dec = d;
}

void CalculsAstronomiques::HorizontalVersEquatorialF(float &ra, float &dec, double lst, double latitude,
                                                     float azimuth, float altitude)
{
    double a = 0.0, d = 0.0;
    HorizontalVersEquatorial(a, d, lst, latitude, static_cast<double>(azimuth),
                             static_cast<double>(altitude));
    ra = static_cast<float>(a);
    dec = static_cast<float>(d);
}

void CalculsAstronomiques::EcliptiqueVersEquatorial(double &ra, double &dec, double longitude,
                                                    double latitude) const
{
    const double sinL = std::sin(longitude), cosL = std::cos(longitude);
    const double sinB = std::sin(latitude), cosB = std::cos(latitude);
    // Uses the mean obliquity stored by CalculObliquite.
    const double s = clampUnit(CosObliquite * sinB + SinObliquite * cosB * sinL);
    dec = std::atan(s / std::sqrt(1.0 - s * s));
    const double denominator = cosL * cosB;
    double a = std::atan((sinL * cosB * CosObliquite - sinB * SinObliquite) / denominator);
    // atan covers only half a turn; a negative denominator means the other half.
    if (denominator < 0.0)
        a += units::Pi;
    ra = units::FoldTwoPi(a);
}

void CalculsAstronomiques::EquatorialVersEcliptique(double ra, double dec, double &longitude,
                                                    double &latitude) const
{
    // Nutation is included here but not in EcliptiqueVersEquatorial, so a round trip through both
    // differs slightly. CalculNutation must have run for the date.
    const double obliquity = Obliquite + NutationObliquite;
    const double ce = std::cos(obliquity), se = std::sin(obliquity);
    longitude = units::FoldTwoPi(std::atan2(std::sin(ra) * ce + std::tan(dec) * se, std::cos(ra)));
    latitude = std::asin(clampUnit(std::sin(dec) * ce - std::cos(dec) * se * std::sin(ra)));
}
