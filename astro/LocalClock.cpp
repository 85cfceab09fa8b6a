// The system's local clock with the zone offset kept for the minute.
#include "astro/LocalClock.h"

#include "astro/CalculsAstronomiques.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{

// The minute that holds msSinceEpoch, counted from 1970-01-01 00:00 UT and rounded down before 1970
// too. Zone offsets change only on whole minutes, so the caches below read the zone again only when the
// minute changes.
qint64 minuteOf(qint64 msSinceEpoch)
{
    // Division truncates towards zero, so negative times are rounded up in size first: -1 ms gives
    // -(60000 / 60000) = -1 and -60001 ms gives -2. Plain division would put -1 ms and +1 ms in
    // the same minute 0.
    return msSinceEpoch >= 0 ? msSinceEpoch / 60000 : -((-msSinceEpoch + 59999) / 60000);
}

} // namespace

int LocalClockOffsetSeconds(qint64 msSinceEpoch)
{
    // No time in milliseconds divides down to this value, so the first call on each thread reads
    // the zone.
    thread_local qint64 minuteRead = std::numeric_limits<qint64>::min();
    thread_local QByteArray zoneRead;
    thread_local int offset = 0;
    const qint64 minute = minuteOf(msSinceEpoch);
    const char *zone = std::getenv("TZ");
    // A null zoneRead stands for an unset TZ, while a TZ set to an empty text is kept as empty but
    // not null. The text is compared because the environment's own buffer may change.
    const bool sameZone =
        zone ? (!zoneRead.isNull() && std::strcmp(zoneRead.constData(), zone) == 0) : zoneRead.isNull();
    if (minute != minuteRead || !sameZone) {
        // Without a time specification Qt takes the system's zone, daylight saving included.
        offset = QDateTime::fromMSecsSinceEpoch(msSinceEpoch).offsetFromUtc();
        minuteRead = minute;
        zoneRead = zone ? QByteArray(zone) : QByteArray();
    }
    return offset;
}

// With daylight true the addition is still zero outside the daylight-saving period. A zone one
// hour ahead gives 3600 s, or 7200 s in summer with daylight true.
int ZoneOffsetSeconds(const QTimeZone &zone, const QDateTime &when, bool daylight)
{
    return zone.standardTimeOffset(when) + (daylight ? zone.daylightTimeOffset(when) : 0);
}

// Each thread keeps a single entry, so alternating between two zones looks the zone up at every
// call.
int ZoneClockOffsetSeconds(const QByteArray &zoneId, bool daylight, qint64 msSinceEpoch, bool *valid)
{
    thread_local qint64 minuteRead = std::numeric_limits<qint64>::min();
    thread_local QByteArray zoneRead;
    thread_local bool daylightRead = false, validRead = false;
    thread_local int offset = 0;
    const qint64 minute = minuteOf(msSinceEpoch);
    if (minute != minuteRead || zoneId != zoneRead || daylight != daylightRead) {
        const QTimeZone zone(zoneId);
        // A failed lookup is kept as well, so an unknown zone is not searched for again within the
        // minute.
        validRead = zone.isValid();
        offset = validRead ? ZoneOffsetSeconds(zone, QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC),
                                               daylight)
                           : 0;
        minuteRead = minute;
        zoneRead = zoneId;
        daylightRead = daylight;
    }
    // Written on cached calls too, from the kept result.
    if (valid)
        *valid = validRead;
    return offset;
}

LocalClockReading ReadLocalClock()
{
    // One reading of the clock serves both the offset and the fields, so they agree across a zone
    // change.
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    return ClockReadingAt(ms, LocalClockOffsetSeconds(ms));
}

LocalClockReading ClockReadingAt(qint64 msSinceEpoch, int offsetSeconds)
{
    // The offset is added to the instant and the sum read as UTC, so Qt applies no zone a second
    // time: 0 ms with 3600 s reads 01:00 on 1970-01-01.
    return ClockReadingOf(
        QDateTime::fromMSecsSinceEpoch(msSinceEpoch + qint64(offsetSeconds) * 1000, Qt::UTC));
}

LocalClockReading ClockReadingOf(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    LocalClockReading reading;
    reading.year = date.year();
    reading.month = date.month();
    reading.day = date.day();
    reading.hour = time.hour();
    reading.minute = time.minute();
    reading.second = time.second() + time.msec() / 1000.0;
    return reading;
}

void SetDateFieldsFromClock(CalculsAstronomiques &calc, const LocalClockReading &now)
{
    calc.SetDateFields(now.year, now.month, now.day, now.hour, now.minute, now.second);
}
