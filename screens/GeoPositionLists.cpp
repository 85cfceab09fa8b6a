#include "screens/GeoPositionLists.h"

#include <QTimeZone>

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
    return lists;
}
