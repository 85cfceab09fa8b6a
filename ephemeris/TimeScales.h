#pragma once
// Time scales of the ephemeris engine: UT and TT as Julian days in one
// state per thread, deltaT = TT - UT, and the Greenwich sidereal time.
#include <cstdint>

// UT/TT state of one thread, written by UpdateTimeScales.
struct TimeScaleState {
    double inputJulianDay = 0.0; // Julian day as given by the caller (scale set by mode)
    int32_t mode = 0; // 0 no deltaT (UT = TT = input), 1 input is TT, 2 input is UT, other: unchanged
    double deltaTOverride = 0.0; // seconds; when not 0 DeltaT returns it instead of its model
    double deltaTUsed = 0.0;     // seconds; deltaT of the last conversion
    double ut = 0.0;             // Julian day, UT
    double tt = 0.0;             // Julian day, TT
};

// The calling thread's instance (all zero when the thread starts).
extern thread_local TimeScaleState TimeScales;

// Result of the last JulianDayToCalendarYear call.
struct CalendarYearResult {
    int64_t year = 0; // calendar year, historical numbering (no year 0)
    int16_t flag = 0; // 1 on 1 January and on 31 December, else 0
};
extern thread_local CalendarYearResult CalendarYear;

// Updates TimeScales.ut, .tt and .deltaTUsed from its input, mode and override; returns 0
int UpdateTimeScales();
// deltaT in seconds for a decimal year (the override when not 0, else the model)
double DeltaT(double year);
// Greenwich mean sidereal time, radians in [0, 2 pi); Julian days UT and TT
double GreenwichMeanSiderealTime(double jdUT, double jdTT);
// Greenwich apparent sidereal time, radians (mean + equation of the equinoxes, not reduced)
double GreenwichApparentSiderealTime(double jdUT, double jdTT);
// Calendar year and year-end flag of a Julian day into CalendarYear; returns 0
int JulianDayToCalendarYear(double jd);
// Julian day of a calendar date (Julian calendar before 1582 October 15); day may carry a fraction
double CalendarToJulianDay(int64_t year, int month, double day);
// Julian day of the date held by the prompt hook's stored values; 0 for an invalid year
double PromptCalendarDate();
// Fraction of a day of the time of day held by the prompt hook's stored values
double PromptTimeOfDay();
// Julian day TDB of a Julian day TT (periodic terms of 1.7 ms)
double TtToTdb(double jdTT);
