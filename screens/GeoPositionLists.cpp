#include "screens/GeoPositionLists.h"

#include "astro/PlaceZones.h"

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
    for (const QByteArray &id : TerritoryZones(lists.codes.at(lists.countryIndex))) {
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
