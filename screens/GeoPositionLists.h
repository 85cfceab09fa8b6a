#pragma once
// The lists of the position page: every territory Qt knows (the "World"
// region left out: it is no country) with the index of the stored country,
// and the time zones of that country with the index of the stored zone.
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

struct GeoPositionLists {
    QStringList countries;
    QList<QLocale::Territory> codes; // the territory of each entry of countries
    int countryIndex = 0;            // last entry whose name equals the stored country; 0 when none
    QStringList zones;
    int zoneIndex = 0; // last zone equal to the stored one; 0 when none
};

// Builds both lists. The zone list holds the zones of the matched country (TerritoryZones: never
// none); with no country matched (index 0) every time zone of the system. A stored zone that the
// list lacks but the system knows is added at its end and chosen.
GeoPositionLists BuildGeoPositionLists(const QString &country, const QString &timeZone);
