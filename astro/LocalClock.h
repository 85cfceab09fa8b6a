#pragma once
// The system's local clock read cheaply: the offset of the system's time zone is
// asked of the zone database once per minute of the clock (zone offsets and their
// changes fall on whole minutes) and again whenever the TZ variable changes. The
// same for the clock of a chosen zone (the observer's), kept per minute and zone.
#include <QByteArray>
#include <QtGlobal>

class CalculsAstronomiques;
class QDateTime;
class QTimeZone;

// Seconds that the system's time zone adds to UT at msSinceEpoch (ms since 1970-01-01 00:00 UT).
int LocalClockOffsetSeconds(qint64 msSinceEpoch);

// Seconds that the zone adds to UT at the instant when: its standard offset, plus its daylight-saving
// offset when daylight is true.
int ZoneOffsetSeconds(const QTimeZone &zone, const QDateTime &when, bool daylight);

// The same for the zone named zoneId (IANA identifier) at msSinceEpoch (ms since 1970-01-01 00:00 UT),
// asked of the zone database once per minute and zone. valid false (offset 0) for an unknown zone.
int ZoneClockOffsetSeconds(const QByteArray &zoneId, bool daylight, qint64 msSinceEpoch,
                           bool *valid = nullptr);

// Local civil date and time of the system clock now: year, month (1-12), day, hour, minute (whole),
// second (with its milliseconds).
struct LocalClockReading {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
};
LocalClockReading ReadLocalClock();
// The civil date and time at msSinceEpoch (ms since 1970-01-01 00:00 UT) on a clock offsetSeconds
// ahead of UT.
LocalClockReading ClockReadingAt(qint64 msSinceEpoch, int offsetSeconds);
// The date and time fields of a date and time as it reads (its own zone).
LocalClockReading ClockReadingOf(const QDateTime &dateTime);
// Writes a reading into the observing date fields of calc (Annee ... Seconde, civil local time).
void SetDateFieldsFromClock(CalculsAstronomiques &calc, const LocalClockReading &now);
