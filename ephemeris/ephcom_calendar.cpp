// Calendar dates and two-part Julian dates of the ephemeris library, in the
// Julian, the mixed Julian/Gregorian or the Gregorian calendar.
#include "ephemeris/ephcom.h"

#include <cmath>
#include <cstdint>

namespace
{

// Quotient rounded toward minus infinity (b > 0).
int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return q;
}

bool isLeapYear(int year, bool julian)
{
    if (julian)
        return floorDiv(year, 4) * 4 == year;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Whether a (normalised) date is converted with the Julian formulas.
bool julianDate(int year, int month, int day, int mode)
{
    if (mode == -1)
        return true;
    if (mode != 0)
        return false;
    return year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 15)));
}

// Days of the month; February follows the leap rule of the date's calendar
// (1582, the year of the change, is common under both rules).
int monthLength(int year, int month, int day, int mode)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year, julianDate(year, month, day, mode)))
        return 29;
    return lengths[month - 1];
}

// Whole days kept by the conversions: about +-2.7 million years, so every
// intermediate product stays far inside 64-bit integers.
constexpr double kDayLimit = 1.0e9;

} // namespace

void ephcom_normalize_date(int *year, int *month, int *day, int mode)
{
    const int64_t k = floorDiv(static_cast<int64_t>(*month) - 1, 12);
    *month = static_cast<int>(*month - 12 * k);
    *year = static_cast<int>(*year + k);
    for (int length = monthLength(*year, *month, *day, mode); *day > length;
         length = monthLength(*year, *month, *day, mode)) {
        *day -= length;
        if (++*month > 12) {
            *month = 1;
            ++*year;
        }
    }
    while (*day <= 0) {
        if (--*month < 1) {
            *month = 12;
            --*year;
        }
        *day += monthLength(*year, *month, *day, mode);
    }
}

void ephcom_cal2jd(double jd[2], const int cal[6], int mode)
{
    int year = cal[0];
    int month = cal[1];
    // Time of day in days; its whole part moves the day, its fraction is returned.
    const double t = ((cal[5] / 60.0 + cal[4]) / 60.0 + cal[3]) / 24.0;
    double whole = std::floor(t);
    if (!(std::fabs(whole) < kDayLimit))
        whole = 0.0;
    int64_t day64 = static_cast<int64_t>(cal[2]) + static_cast<int64_t>(whole);
    if (day64 > INT32_MAX)
        day64 = INT32_MAX;
    if (day64 < INT32_MIN + 1)
        day64 = INT32_MIN + 1;
    int day = static_cast<int>(day64);
    jd[1] = std::isfinite(t) ? t - std::floor(t) : 0.0;

    ephcom_normalize_date(&year, &month, &day, mode);

    const int64_t y = year;
    const int64_t m = month;
    const int64_t d = day;
    int64_t n;
    if (julianDate(year, month, day, mode)) {
        const int64_t q = (m - 9) / 7; // truncation toward zero: -1 for January and February
        n = 367 * y - floorDiv(7 * (y + 5001 + q), 4) + floorDiv(275 * m, 9) + d + 1729777;
    } else {
        const int64_t a = (14 - m) / 12;
        const int64_t yy = y + 4800 - a;
        const int64_t mm = m + 12 * a - 3;
        n = d + (153 * mm + 2) / 5 + 365 * yy + floorDiv(yy, 4) - floorDiv(yy, 100) + floorDiv(yy, 400) -
            32045;
    }
    jd[0] = static_cast<double>(n) - 0.5;
}

void ephcom_jd2cal(int cal[6], const double jd[2], int mode)
{
    // Whole parts and fractions split separately so that day boundaries stay exact.
    const double a = jd[0] - 0.5;
    double wa = std::floor(a);
    double fa = a - wa;
    double wb = std::floor(jd[1]);
    double fb = jd[1] - wb;
    if (!std::isfinite(fa) || !(std::fabs(wa) < kDayLimit)) {
        wa = 0.0;
        fa = 0.0;
    }
    if (!std::isfinite(fb) || !(std::fabs(wb) < kDayLimit)) {
        wb = 0.0;
        fb = 0.0;
    }
    const double c = fa + fb;
    const double wc = std::floor(c);
    // Half a second added so that truncation below rounds to the nearest second.
    const double f = (c - wc) + 0.5 / 86400.0;
    const int64_t n = static_cast<int64_t>(wa) + static_cast<int64_t>(wb) + static_cast<int64_t>(wc) + 1 +
                      static_cast<int64_t>(std::floor(f));

    int64_t year;
    int64_t month;
    int64_t day;
    if (mode == -1 || (mode == 0 && n <= 2299160)) {
        const int64_t cc = floorDiv(n + 1401, 1461);
        const int64_t r = n - 1461 * cc + 1402;
        const int64_t t = floorDiv(r - 1, 365);
        const int64_t u = floorDiv(r, 1461);
        const int64_t l = r - 365 * (t - u) + 30;
        const int64_t j = floorDiv(80 * l, 2447);
        day = l - floorDiv(2447 * j, 80);
        const int64_t k = floorDiv(j, 11);
        month = j + 2 - 12 * k;
        year = (t - u) + k + 4 * cc - 4716;
    } else {
        int64_t l = n + 68569;
        const int64_t nn = floorDiv(4 * l, 146097);
        l -= floorDiv(146097 * nn + 3, 4);
        const int64_t i = floorDiv(4000 * (l + 1), 1461001);
        l = l - floorDiv(1461 * i, 4) + 31;
        const int64_t j = floorDiv(80 * l, 2447);
        day = l - floorDiv(2447 * j, 80);
        const int64_t k = floorDiv(j, 11);
        month = j + 2 - 12 * k;
        year = 100 * (nn - 49) + i + k;
    }
    int y = static_cast<int>(year);
    int mo = static_cast<int>(month);
    int d = static_cast<int>(day);
    ephcom_normalize_date(&y, &mo, &d, mode);

    // Time of day; a fraction that reached a whole day is midnight of day n.
    double frac = f - std::floor(f);
    double hours = 24.0 * frac;
    const int hour = static_cast<int>(hours);
    double minutes = (hours - hour) * 60.0;
    const int minute = static_cast<int>(minutes);
    const int second = static_cast<int>((minutes - minute) * 60.0);

    cal[0] = y;
    cal[1] = mo;
    cal[2] = d;
    cal[3] = hour;
    cal[4] = minute;
    cal[5] = second;
}

void ephcom_cal2jd2(double jd[2], const int cal[6], int mode)
{
    ephcom_cal2jd(jd, cal, mode);
}

void ephcom_jd2cal2(int cal[6], const double jd[2], int mode)
{
    ephcom_jd2cal(cal, jd, mode);
}
