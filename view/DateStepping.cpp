// Stepping of the simulated date (see DateStepping.h).
#include "view/DateStepping.h"

#include "astro/CalculsAstronomiques.h"
#include "astro/LocalClock.h"

#include <QDateTime>

#include <cmath>

namespace
{

constexpr double MillisecondsPerDay = 86400000.0;

// Days in month (1..12) of year, Julian calendar up to 1582, Gregorian after.
int daysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && CalculsAstronomiques::EstBissextile(year))
        return 29;
    // Adding 12 before the remainder keeps the index in range for month 0, which reads December.
    return days[(month - 1 + 12) % 12];
}

} // namespace

// At rate 3600, 24 000 ms of real time give 24 000 x 3600 / 86 400 000 = 1 simulated day.
double ContinuousJulianDay(double timeBaseJd, double timeBaseMs, double nowMs, double rate, bool reversed)
{
    const double days = (nowMs - timeBaseMs) * rate / MillisecondsPerDay;
    return reversed ? timeBaseJd - days : timeBaseJd + days;
}

bool AnimationStepDue(double nowMs, double timeBaseMs, int stepCount, int fps)
{
    // Also keeps the division below away from zero. At 60 fps, step 30 falls due 500 ms after the
    // time base.
    if (fps <= 0)
        return true;
    return nowMs - timeBaseMs >= double(stepCount) * 1000.0 / double(fps);
}

double AnimationStepDays(double hours, double days, double minutes, double seconds)
{
    return hours / 24.0 + days + minutes / 1440.0 + seconds / 86400.0;
}

double JulianDayOfDateFields(const CalculsAstronomiques &calc)
{
    // The fraction may leave 0..1: 01:00 in zone +2 gives -1/24, which is 23:00 UT of the day
    // before.
    const double fraction =
        (calc.Heure + calc.Minute / 60.0 + calc.Seconde / 3600.0) / 24.0 - calc.FuseauHoraire / 24.0;
    return CalculsAstronomiques::DateVersJourJulien(calc.Jour, calc.Mois, calc.Annee, fraction);
}

void SetDateFieldsFromJulianDay(CalculsAstronomiques &calc, double jd)
{
    double year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    calc.JourJulienVersDate(year, month, day, hour, minute, jd, second);
    calc.SetDateFields(year, month, day, hour, minute, second);
    NormaliseDateFields(calc);
}

void NormaliseDateFields(CalculsAstronomiques &calc)
{
    double year = calc.Annee, month = calc.Mois, day = calc.Jour;
    double hour = calc.Heure, minute = calc.Minute, second = calc.Seconde;
    // Carries of the time of day.
    while (second >= 60.0) {
        second -= 60.0;
        minute += 1.0;
    }
    while (minute >= 60.0) {
        minute -= 60.0;
        hour += 1.0;
    }
    while (hour >= 24.0) {
        hour -= 24.0;
        day += 1.0;
    }
    // Months are carried before the day is checked, because the length of February depends on the
    // final year.
    while (month > 12.0) {
        month -= 12.0;
        year += 1.0;
    }
    // Catches days too large and also a month or day below 1. For example, 24:00 on 31 December
    // has become day 32 of month 12 here, and its Julian day reads back as 1 January of the next
    // year.
    if (!(month >= 1.0 && day >= 1.0 && day <= daysInMonth(int(year), int(month)))) {
        // A day outside its month: the calendar date is taken again from its Julian day (at noon, where no
        // carry can happen); the time of day stays.
        const double noon = CalculsAstronomiques::DateVersJourJulien(day, month, year, 0.5);
        double h = 0, m = 0, s = 0;
        // JourJulienVersDate applies the time zone itself, so it is taken off first and the result
        // stays at local noon. The time it returns goes into h, m and s and is dropped.
        calc.JourJulienVersDate(year, month, day, h, m, noon - calc.FuseauHoraire / 24.0, s);
    }
    calc.SetDateFields(year, month, day, hour, minute, second);
}

void SetDateFieldsFromClock(CalculsAstronomiques &calc, const QDateTime &now)
{
    SetDateFieldsFromClock(calc, ClockReadingOf(now));
}
