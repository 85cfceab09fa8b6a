/*
 * Finds the time zone of an observing place by taking the zones of its territory and keeping the
 * one whose principal place is nearest on the sphere. ZoneOfPlace runs the whole path: country
 * name to territory, territory to candidate zones, candidates to the nearest index, index back to
 * an identifier. Qt supplies the names and the lists of zones, while the coordinates come from
 * zone.tab, parsed at the first search and shared by later ones. Each stage has a fallback, so an
 * unknown country or an unreadable table still gives an answer.
 */
#include "astro/PlaceZones.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace
{

// The territories Qt names that have no zone of their own in the zone table, and the territory each
// is part of (ISO 3166's exceptionally reserved codes and Kosovo, which keeps Serbia's clock).
struct PartOf {
    QLocale::Territory territory;
    QLocale::Territory of;
};
constexpr PartOf kPartOf[] = {
    {QLocale::AscensionIsland, QLocale::SaintHelena},
    {QLocale::TristanDaCunha, QLocale::SaintHelena},
    {QLocale::DiegoGarcia, QLocale::BritishIndianOceanTerritory},
    {QLocale::CanaryIslands, QLocale::Spain},
    {QLocale::CeutaAndMelilla, QLocale::Spain},
    {QLocale::Kosovo, QLocale::Serbia},
};

// An angle of zone.tab, "+DDMM" / "+DDDMM" or with seconds "+DDMMSS" / "+DDDMMSS", in degrees; NaN
// when the text is not one.
double tableAngle(QStringView text, int degreeDigits)
{
    // The sign is not counted. For an empty text this is -1, which fails the length tests before
    // text[0] is read.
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
    // The sign is applied last because whole degrees may be zero: "-0000731" gives 0 + 7/60 +
    // 31/3600 = 0.1253, then -0.1253, where a sign read with the degrees would be lost.
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    return text[0] == u'-' ? -value : value;
}

struct ZonePlace {
    double latitude = 0.0, longitude = 0.0; // degrees, north and east positive
};

// The principal places of the zone table, read once (the file the system's zone list comes from).
const QHash<QString, ZonePlace> &zonePlaces()
{
    // The lambda runs once, at the first call. If the file cannot be opened, the empty table is
    // kept for the rest of the run and the warning is not repeated.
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
            // The coordinates are the second column and the zone identifier the third; a comment
            // column after them is optional.
            if (fields.size() < 3)
                continue;
            const QString &place = fields.at(1);
            // Latitude and longitude are joined without a separator, so the later sign marks where
            // the longitude begins: "+513030-0000731" splits at 7.
            const qsizetype split =
                std::max(place.lastIndexOf(QLatin1Char('+')), place.lastIndexOf(QLatin1Char('-')));
            // 0 means that the only sign is the leading one, -1 that there is none; either way
            // there is no longitude to read.
            if (split <= 0)
                continue;
            ZonePlace where;
            where.latitude = tableAngle(QStringView(place).left(split), 2);
            where.longitude = tableAngle(QStringView(place).mid(split), 3);
            // A row with a malformed angle is left out, as its NaN would make every distance to it
            // meaningless.
            if (std::isfinite(where.latitude) && std::isfinite(where.longitude))
                read.insert(fields.at(2), where);
        }
        return read;
    }();
    return places;
}

} // namespace

bool NamesTimeZone(const QByteArray &zoneId)
{
    return !zoneId.isEmpty() && QTimeZone(zoneId).isValid();
}

QList<QByteArray> TerritoryZones(QLocale::Territory territory)
{
    // Handled apart because Qt takes AnyTerritory here as the zones tied to no territory, not as
    // all zones.
    if (territory == QLocale::AnyTerritory)
        return QTimeZone::availableTimeZoneIds();
    QList<QByteArray> zones = QTimeZone::availableTimeZoneIds(territory);
    if (!zones.isEmpty())
        return zones;
    // Reached only when Qt lists no zone for the territory itself, so a territory's own zones take
    // precedence over this table.
    for (const PartOf &part : kPartOf)
        if (part.territory == territory)
            zones = QTimeZone::availableTimeZoneIds(part.of);
    return zones.isEmpty() ? QTimeZone::availableTimeZoneIds() : zones;
}

QLocale::Territory TerritoryNamed(const QString &name)
{
    QLocale::Territory found = QLocale::AnyTerritory;
    // The comparison is exact, case included, and the loop runs on after a match, which is why the
    // last code wins.
    for (int code = 0; code <= int(QLocale::LastTerritory); ++code)
        if (QLocale::territoryToString(QLocale::Territory(code)) == name)
            found = QLocale::Territory(code);
    return found;
}

// The cosine needs no care at the date line: for an observer on the equator at 179, a place at
// -179 differs by 358 degrees and gives 0.9994, ahead of 0.9877 for one at 170.
int ZoneIndexForPlace(const QStringList &zones, double latitude, double longitudeEast)
{
    const QHash<QString, ZonePlace> &places = zonePlaces();
    const double toRadians = std::acos(-1.0) / 180.0;
    int best = -1;
    // Below any cosine, so the first zone with a known place is accepted even if it lies on the
    // far side of the Earth.
    double bestCosine = -2.0;
    for (int i = 0; i < zones.size(); ++i) {
        const auto found = places.constFind(zones.at(i));
        if (found == places.constEnd())
            continue;
        // The cosine of the angle between the two places: the largest is the nearest.
        const double cosine = std::sin(latitude * toRadians) * std::sin(found->latitude * toRadians) +
                              std::cos(latitude * toRadians) * std::cos(found->latitude * toRadians) *
                                  std::cos((longitudeEast - found->longitude) * toRadians);
        // Strictly greater, so of two zones equally near the earlier in the list is kept.
        if (cosine > bestCosine) {
            best = i;
            bestCosine = cosine;
        }
    }
    return best;
}

QByteArray ZoneOfPlace(const QString &country, double latitude, double longitudeEast)
{
    QStringList zones;
    // An unknown country becomes AnyTerritory, so every zone of the system competes and the
    // nearest may belong to a neighbouring country.
    for (const QByteArray &id : TerritoryZones(TerritoryNamed(country)))
        zones << QString::fromUtf8(id);
    const int nearest = ZoneIndexForPlace(zones, latitude, longitudeEast);
    return nearest >= 0 ? zones.at(nearest).toUtf8() : QTimeZone::systemTimeZoneId();
}
