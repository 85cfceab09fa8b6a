#pragma once
// The time zones of a territory and the zone of an observing place, from the system's time-zone
// database: Qt's list of each territory's zones and the principal places of its zone table
// (zone.tab).
#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// True when the identifier names a zone of the system's database (an empty one names none, though
// Qt takes it for the system's zone).
bool NamesTimeZone(const QByteArray &zoneId);

// The IANA zones of a territory, never none: its own zones; for a territory Qt names that the zone
// table gives no zone of its own, those of the territory it is part of (Ascension and Tristan da
// Cunha: Saint Helena; Diego Garcia: the British Indian Ocean Territory; the Canary Islands, Ceuta
// and Melilla: Spain; Kosovo: Serbia); for the others (AnyTerritory, the regions, the uninhabited
// islands the table leaves out) every zone of the system.
QList<QByteArray> TerritoryZones(QLocale::Territory territory);

// The territory whose QLocale::territoryToString name is the text (the last code of that name);
// AnyTerritory when none is.
QLocale::Territory TerritoryNamed(const QString &name);

// The zone of a list (IANA identifiers) for an observer at latitude and longitudeEast (degrees, north
// and east positive): the zone whose principal place, as the zone table gives it, lies nearest the
// observer. -1 when no zone of the list has a place there (no table, or zones it lacks).
int ZoneIndexForPlace(const QStringList &zones, double latitude, double longitudeEast);

// The zone of an observing place in the territory named country (degrees, north and east positive):
// of the territory's zones (TerritoryZones), the one nearest the place; the system's zone when none
// of them has a place in the zone table.
QByteArray ZoneOfPlace(const QString &country, double latitude, double longitudeEast);
