#include "screens/GeoPositionLists.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

GeoPositionLists BuildGeoPositionLists(const QString &country, const QString &timeZone)
{
    GeoPositionLists lists;
    for (int code = 0; code <= int(QLocale::LastTerritory); ++code) {
        const auto territory = QLocale::Territory(code);
        if (territory == QLocale::World)
            continue;
        const QString name = QLocale::territoryToString(territory);
        if (name == country)
            lists.countryIndex = int(lists.countries.size());
        lists.countries << name;
        lists.codes << territory;
    }
    const QList<QByteArray> ids = lists.countryIndex != 0
                                      ? QTimeZone::availableTimeZoneIds(lists.codes.at(lists.countryIndex))
                                      : QTimeZone::availableTimeZoneIds();
    for (const QByteArray &id : ids) {
        const QString zone = QString::fromUtf8(id);
        if (zone == timeZone)
            lists.zoneIndex = int(lists.zones.size());
        lists.zones << zone;
    }
    // A stored zone the list lacks (the system's "Etc/UTC" is in no country's list) is still the
    // zone in force: it is shown and chosen, never replaced by the list's first entry.
    if (lists.zoneIndex == 0 && !timeZone.isEmpty() && lists.zones.value(0) != timeZone &&
        QTimeZone(timeZone.toUtf8()).isValid()) {
        lists.zoneIndex = int(lists.zones.size());
        lists.zones << timeZone;
    }
    return lists;
}

namespace
{

// An angle of zone.tab, "+DDMM" / "+DDDMM" or with seconds "+DDMMSS" / "+DDDMMSS", in degrees; NaN
// when the text is not one.
double tableAngle(QStringView text, int degreeDigits)
{
    const qsizetype digits = text.size() - 1;
    if ((digits != degreeDigits + 2 && digits != degreeDigits + 4) || (text[0] != u'+' && text[0] != u'-'))
        return std::nan("");
    bool ok = true, part = false;
    const double degrees = text.mid(1, degreeDigits).toInt(&part);
    ok = ok && part;
    const double minutes = text.mid(1 + degreeDigits, 2).toInt(&part);
    ok = ok && part;
    double seconds = 0.0;
    if (digits == degreeDigits + 4) {
        seconds = text.mid(3 + degreeDigits, 2).toInt(&part);
        ok = ok && part;
    }
    if (!ok)
        return std::nan("");
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    return text[0] == u'-' ? -value : value;
}

struct ZonePlace {
    double latitude = 0.0, longitude = 0.0; // degrees, north and east positive
};

// The principal places of the zone table, read once (the file the system's zone list comes from).
const QHash<QString, ZonePlace> &zonePlaces()
{
    static const QHash<QString, ZonePlace> places = [] {
        QHash<QString, ZonePlace> read;
        const QString folder = qEnvironmentVariable("TZDIR", QStringLiteral("/usr/share/zoneinfo"));
        QFile file(folder + QStringLiteral("/zone.tab"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qWarning().noquote() << "ERROR: the zone table" << file.fileName() << "cannot be read";
            return read;
        }
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() < 3)
                continue;
            const QString &place = fields.at(1);
            const qsizetype split =
                std::max(place.lastIndexOf(QLatin1Char('+')), place.lastIndexOf(QLatin1Char('-')));
            if (split <= 0)
                continue;
            ZonePlace where;
            where.latitude = tableAngle(QStringView(place).left(split), 2);
            where.longitude = tableAngle(QStringView(place).mid(split), 3);
            if (std::isfinite(where.latitude) && std::isfinite(where.longitude))
                read.insert(fields.at(2), where);
        }
        return read;
    }();
    return places;
}

} // namespace

int ZoneIndexForPlace(const QStringList &zones, double latitude, double longitudeEast)
{
    const QHash<QString, ZonePlace> &places = zonePlaces();
    const double toRadians = std::acos(-1.0) / 180.0;
    int best = -1;
    double bestCosine = -2.0;
    for (int i = 0; i < zones.size(); ++i) {
        const auto found = places.constFind(zones.at(i));
        if (found == places.constEnd())
            continue;
        // The cosine of the angle between the two places: the largest is the nearest.
        const double cosine = std::sin(latitude * toRadians) * std::sin(found->latitude * toRadians) +
                              std::cos(latitude * toRadians) * std::cos(found->latitude * toRadians) *
                                  std::cos((longitudeEast - found->longitude) * toRadians);
        if (cosine > bestCosine) {
            best = i;
            bestCosine = cosine;
        }
    }
    return best;
}
