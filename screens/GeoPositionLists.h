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

// Builds both lists. With no country matched (index 0) the zone list holds
// every time zone of the system. A stored zone that the list lacks but the system knows
// is added at its end and chosen.
GeoPositionLists BuildGeoPositionLists(const QString &country, const QString &timeZone);

// The zone of a newly chosen country's list (IANA identifiers) for an observer at latitude and
// longitudeEast (degrees, north and east positive): the zone whose principal place, as the system's
// zone table (zone.tab of the time-zone database) gives it, lies nearest the observer. -1 when no
// zone of the list has a place there (no table, or zones it lacks).
int ZoneIndexForPlace(const QStringList &zones, double latitude, double longitudeEast);
