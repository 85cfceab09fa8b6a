#pragma once
// The system's local clock read cheaply: the offset of the system's time zone is
// asked of the zone database once per minute of the clock (zone offsets and their
// changes fall on whole minutes) and again whenever the TZ variable changes.
#include <QtGlobal>

// Seconds that the system's time zone adds to UT at msSinceEpoch (ms since 1970-01-01 00:00 UT).
int LocalClockOffsetSeconds(qint64 msSinceEpoch);

// Local civil date and time of the system clock now: year, month (1-12), day, hour, minute (whole),
// second (with its milliseconds).
struct LocalClockReading {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
};
LocalClockReading ReadLocalClock();
