// The system's local clock with the zone offset kept for the minute.
#include "astro/LocalClock.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdlib>
#include <cstring>
#include <limits>

int LocalClockOffsetSeconds(qint64 msSinceEpoch)
{
    thread_local qint64 minuteRead = std::numeric_limits<qint64>::min();
    thread_local QByteArray zoneRead;
    thread_local int offset = 0;
    const qint64 minute = msSinceEpoch >= 0 ? msSinceEpoch / 60000 : -((-msSinceEpoch + 59999) / 60000);
    const char *zone = std::getenv("TZ");
    const bool sameZone =
        zone ? (!zoneRead.isNull() && std::strcmp(zoneRead.constData(), zone) == 0) : zoneRead.isNull();
    if (minute != minuteRead || !sameZone) {
        offset = QDateTime::fromMSecsSinceEpoch(msSinceEpoch).offsetFromUtc();
        minuteRead = minute;
        zoneRead = zone ? QByteArray(zone) : QByteArray();
    }
    return offset;
}

LocalClockReading ReadLocalClock()
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const QDateTime local =
        QDateTime::fromMSecsSinceEpoch(ms + qint64(LocalClockOffsetSeconds(ms)) * 1000, Qt::UTC);
    const QDate date = local.date();
    const QTime time = local.time();
    LocalClockReading reading;
    reading.year = date.year();
    reading.month = date.month();
    reading.day = date.day();
    reading.hour = time.hour();
    reading.minute = time.minute();
    reading.second = time.second() + time.msec() / 1000.0;
    return reading;
}
