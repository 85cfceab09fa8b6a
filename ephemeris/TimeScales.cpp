// Time scales UT and TT, the deltaT model and the Greenwich sidereal time.
#include "ephemeris/TimeScales.h"

#include "app/Units.h"
#include "ephemeris/Precession.h"
#include "ephemeris/ReferenceTables.h"

#include <cmath>

// Converts a Julian day between UT and TT with a modelled deltaT, and computes the Greenwich
// sidereal angle, TDB and calendar values. UpdateTimeScales works on the thread's TimeScales
// record: the caller sets input, mode and override first, DeltaT supplies the seconds, and the
// results go back into the same record. JulianDayToCalendarYear leaves its result in CalendarYear,
// so a later call replaces it. The sidereal time and TDB functions take their days as arguments
// instead.
thread_local TimeScaleState TimeScales;
thread_local CalendarYearResult CalendarYear;

namespace
{

constexpr int YearlyTableFirstYear = 1620;
constexpr int YearlyTableLast = 397; // index of 2017

// Values the date prompts work on (the prompt hook reads nothing).
struct PromptedDate {
    int64_t year = 0;
    int month = 0;
    double day = 0.0;
    double hours = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
};
// One instance for the whole process, unlike the per-thread records above.
PromptedDate Prompted;

// deltaT from the yearly table, 1700 <= year <= 2017, seconds.
double DeltaTFromYearlyTable(double year)
{
    // Entries are hundredths of a second, one a year: 1900.25 gives k = 280 and p = 0.25. The
    // caller keeps year within the table, so k runs from 80 to 397.
    const double whole = std::floor(year);
    const int k = static_cast<int>(whole) - YearlyTableFirstYear;
    const double p = year - whole;
    double value = DeltaTYearly[k];
    if (k + 1 > YearlyTableLast)
        return value / 100.0;
    value += p * (DeltaTYearly[k + 1] - DeltaTYearly[k]);
    if (k < 1 || k > YearlyTableLast - 2)
        return value / 100.0;

    // First differences at k-2 .. k+2 (0 outside the table), then second differences.
    double d[5];
    for (int i = 0; i < 5; ++i) {
        const int j = k - 2 + i;
        d[i] = (j < 0 || j + 1 > YearlyTableLast) ? 0.0 : double(DeltaTYearly[j + 1] - DeltaTYearly[j]);
    }
    // Runs upwards in place, because d[i + 1] must still be a first difference when d[i] is
    // replaced.
    for (int i = 0; i < 4; ++i)
        d[i] = d[i + 1] - d[i];
    // Bessel's interpolation formula. B is 0 at p = 0 and fades out towards p = 1, so whole years
    // return the tabulated value and the curve has no steps between entries.
    const double B = 0.25 * p * (p - 1.0);
    value += B * (d[1] + d[2]) + (p - 0.5) * (2.0 * B / 3.0) * (d[2] - d[1]);
    if (k >= 2)
        value += (2.0 * B / 3.0) * 0.125 * (p + 1.0) * (p - 2.0) * ((d[3] - d[2]) - (d[1] - d[0]));
    return value / 100.0;
}

} // namespace

int UpdateTimeScales()
{
    // Taken from the input day whichever scale that is in, so mode 1 needs no iteration.
    const double year = (TimeScales.inputJulianDay - 2451545.0) / 365.25 + 2000.0;
    switch (TimeScales.mode) {
    case 1:
        TimeScales.tt = TimeScales.inputJulianDay;
        TimeScales.deltaTUsed = DeltaT(year);
        TimeScales.ut = TimeScales.tt - TimeScales.deltaTUsed / 86400.0;
        JulianDayToCalendarYear(TimeScales.ut);
        break;
    case 2:
        TimeScales.ut = TimeScales.inputJulianDay;
        TimeScales.deltaTUsed = DeltaT(year);
        TimeScales.tt = TimeScales.ut + TimeScales.deltaTUsed / 86400.0;
        JulianDayToCalendarYear(TimeScales.tt);
        break;
    // DeltaT is not called here, so an override has no effect in this mode.
    case 0:
        TimeScales.ut = TimeScales.inputJulianDay;
        TimeScales.tt = TimeScales.inputJulianDay;
        break;
    default:
        break;
    }
    // Runs last so that CalendarYear describes the input day, replacing the year set in the cases
    // above.
    JulianDayToCalendarYear(TimeScales.inputJulianDay);
    return 0;
}

double DeltaT(double year)
{
    if (TimeScales.deltaTOverride != 0.0 || std::isnan(TimeScales.deltaTOverride)) {
        TimeScales.deltaTUsed = TimeScales.deltaTOverride;
        return TimeScales.deltaTOverride;
    }
    // Long-term parabola of Morrison and Stephenson.
    if (year > 2117.0 || year <= -1000.0) {
        const double u = (year - 1820.0) / 100.0;
        return 32.0 * u * u - 20.0;
    }
    // Cubic from the last tabulated year, meeting the parabola at 2117 in value and slope.
    if (year > 2017.0) {
        const double d = DeltaTYearly[YearlyTableLast] / 100.0;
        const double e = (DeltaTYearly[YearlyTableLast] - DeltaTYearly[YearlyTableLast - 10]) / 1000.0;
        // The two long constants are the parabola at 2117, where u = 2.97: value 32 * 2.97 * 2.97
        // - 20 = 262.2688 and slope 64 * 2.97 / 100 = 1.9008 per year. They must change together
        // with it. At x = 0 the cubic gives d, the last table value.
        const double f = ((1.9008000000000003 + e) * 50.0 - 262.26880000000006 + d) * 2e-6;
        const double x = year - 2017.0;
        return (((262.26880000000006 - d - 100.0 * e - 1e6 * f) * 1e-4 + f * x) * x + e) * x + d;
    }
    if (year >= 1700.0)
        return DeltaTFromYearlyTable(year);
    // Century table, linear between the centuries.
    const int i = (static_cast<int>(std::trunc(year)) + 1000) / 100;
    // For 1650 i is 26, the entry of 1600, and the weight is 0.01 * 50 = 0.5. Just below 1700 the
    // index i + 1 reaches 27.
    const double t0 = DeltaTCentury[i];
    const double t1 = DeltaTCentury[i + 1];
    return t0 + 0.01 * (year - (100.0 * i - 1000.0)) * (t1 - t0);
}

double GreenwichMeanSiderealTime(double jdUT, double jdTT)
{
    const double tu = (jdUT - 2451545.0) / 36525.0;
    const double tt = (jdTT - 2451545.0) / 36525.0;
    // Julian days start at noon: at 0h UT the fraction is 0.5 and the first term a full day, which
    // the reduction to 360 degrees removes.
    const double seconds = (jdUT - std::floor(jdUT) + 0.5) * 86400.0 + 24110.5493771 + 8640184.79447825 * tu +
                           307.4771013 * (tt - tu) +
                           tt * tt * (0.09277211 + tt * (-2.926e-7 + tt * (-1.99708e-6 - 2.454e-9 * tt)));
    // 240 seconds of time make one degree; fmod keeps the sign, hence the added turn below.
    double degrees = std::fmod(seconds / 240.0, 360.0);
    if (degrees < 0.0)
        degrees += 360.0;
    return degrees * units::DegreesToRadians;
}

double GreenwichApparentSiderealTime(double jdUT, double jdTT)
{
    double dpsi = 0.0;
    double deps = 0.0;
    NutationSeries(jdTT, dpsi, deps);
    const double eps = LongTermMeanObliquity(jdTT);
    return GreenwichMeanSiderealTime(jdUT, jdTT) + dpsi * std::cos(eps + deps);
}

int JulianDayToCalendarYear(double jd)
{
    const double Z = std::trunc(jd + 0.5);
    double B;
    if (jd >= 2299160.5) {
        const double alpha = std::floor((Z - 1867216.25) / 36524.25);
        B = Z + 1.0 + alpha - std::floor(alpha / 4.0) + 1524.0;
    } else {
        B = Z + 1524.0;
    }
    const double C = std::floor((B - 122.1) / 365.25);
    const double D = std::floor(365.25 * C);
    const double E = std::floor((B - D) / 30.61);
    const int day = static_cast<int>(std::trunc(B - D - std::floor(30.6 * E) + jd + 0.5 - Z));
    // January and February are months 14 and 15 of the year before, so their year gets one more.
    // JD 2451544.5 gives C = 6715, E = 14 and day 1: 1 January 2000, flag 1.
    const int month = E < 14.0 ? static_cast<int>(E) - 1 : static_cast<int>(E) - 13;
    int64_t year = static_cast<int64_t>(month > 2 ? C - 4716.0 : C - 4715.0);
    if (jd < 1721423.5)
        year -= 1; // historical numbering: no year 0
    CalendarYear.year = year;
    CalendarYear.flag = ((month == 1 && day == 1) || (month == 12 && day == 31)) ? 1 : 0;
    return 0;
}

double CalendarToJulianDay(int64_t year, int month, double day)
{
    int64_t y = year + 4800;
    if (year < 0)
        y += 1; // no year 0
    int64_t m = month;
    if (m <= 2) {
        m += 12;
        y -= 1;
    }
    const int64_t e = (306 * (m + 1)) / 10;
    const bool julian = year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 15)));
    int64_t b;
    // The -38 makes the calendars join: 1582 October 4 gives 2299159.5, and October 15, with b =
    // 15 - 63 = -48, gives 2299160.5.
    if (julian) {
        b = -38;
    } else {
        b = y / 400 - y / 100;
    }
    const int64_t c = (36525 * y) / 100;
    return double(b + c + e) + day - 32167.5;
}

double PromptCalendarDate()
{
    // The prompt hook leaves the stored values as they are.
    if (Prompted.year < -4713 || Prompted.year > 53994 || Prompted.year == 0)
        return 0.0;
    return CalendarToJulianDay(Prompted.year, Prompted.month, Prompted.day);
}

double PromptTimeOfDay()
{
    return (Prompted.hours * 3600.0 + Prompted.minutes * 60.0 + Prompted.seconds) / 86400.0;
}

double TtToTdb(double jdTT)
{
    const double T = (jdTT - 2451545.0) / 36525.0;
    // Mean anomaly of the Sun (Laskar), arcseconds.
    double g = std::fmod(1287104.76154 + 129596581.038354 * T, 1296000.0);
    g += T * T *
         (-0.552891801772 +
          T * (1.4732069041e-4 +
               T * (-1.1297037031e-5 +
                    T * (-4.77258489e-8 +
                         T * (8.8555011e-11 +
                              T * (4.237343e-13 + T * (-3.83508e-15 + T * (-1.039e-17 + 1.62e-20 * T))))))));
    g *= 4.84813681109536e-6;
    return jdTT + (0.001658 * std::sin(g) + 0.000014 * std::sin(2.0 * g)) / 86400.0;
}
