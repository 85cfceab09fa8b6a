// Deep-sky zone builders: the zone grid, the OpenNGC zone files from the
// NGC.csv layout and the EDSC zone files from the tab-separated catalogue.
#include "app/Units.h"
#include "catalogues/ZoneBuilder.h"

#include "catalogues/TextUtilities.h"
#include "catalogues/ZoneBuilderOutput.h"
#include "catalogues/ZoneReaders.h"
#include "catalogues/ZoneRecordWriters.h"

#include <QDebug>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace
{

constexpr double RadiansToDegrees =
    double(units::RadiansToDegreesF); // single-precision 180/pi, as the grid uses

// Fields of one source line split at `separator`; a field that starts with '"' runs to the
// matching quote ("" inside stands for one quote) and loses its quotes. After `count` - 1 fields
// the last one is the rest of the line, unquoted when it is one quoted field.
std::vector<QByteArray> splitFields(QByteArrayView line, char separator, int count, bool quotes)
{
    // The result has exactly `count` entries: at most `count` - 1 from the loop, then the rest,
    // then empty padding for short lines. The parsers below rely on this when they read fixed
    // indices without a size check.
    std::vector<QByteArray> fields;
    fields.reserve(static_cast<std::size_t>(count));
    qsizetype pos = 0;
    const qsizetype n = line.size();
    // `pos` may equal `n`, so a separator at the end of the line still yields an empty field after
    // it. The value n + 1 means that no separator was left and ends the loop: "a;b" sets `pos` to
    // 2 and then to 4, with n = 3.
    while (static_cast<int>(fields.size()) < count - 1 && pos <= n) {
        QByteArray field;
        if (quotes && pos < n && line[pos] == '"') {
            qsizetype i = pos + 1;
            bool closed = false;
            while (i < n) {
                if (line[i] == '"') {
                    // A doubled quote adds one quote and stays inside the field, so "a""b" in
                    // quotes reads as a"b. Separators met in here are plain text.
                    if (i + 1 < n && line[i + 1] == '"') {
                        field.append('"');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                field.append(line[i]);
                ++i;
            }
            // The text gathered so far is dropped, and the field is cut again at the first
            // separator from `pos`, opening quote included: `"ab;c` gives `"ab` and then `c`.
            // Moving `i` to the same end keeps the code below from appending that text twice.
            if (!closed) { // an unmatched quote: take the field as it stands
                const qsizetype end = line.indexOf(separator, pos);
                field = line.sliced(pos, (end < 0 ? n : end) - pos).toByteArray();
                i = end < 0 ? n : end;
            }
            // anything up to the separator after the closing quote is kept
            const qsizetype end = i < n ? line.indexOf(separator, i) : -1;
            if (end >= 0 && end > i)
                field.append(line.sliced(i, end - i).data(), end - i);
            else if (end < 0 && i < n)
                field.append(line.sliced(i).data(), n - i);
            pos = end < 0 ? n + 1 : end + 1;
        } else {
            const qsizetype end = pos < n ? line.indexOf(separator, pos) : -1;
            field = line.sliced(std::min(pos, n), (end < 0 ? n : end) - std::min(pos, n)).toByteArray();
            pos = end < 0 ? n + 1 : end + 1;
        }
        fields.push_back(field);
    }
    QByteArray rest = pos <= n ? line.sliced(pos).toByteArray() : QByteArray();
    // The count of two restricts this to a single plain quoted field. A rest with inner quotes,
    // such as several quoted fields or a doubled quote, stays exactly as written.
    if (quotes && rest.size() >= 2 && rest.startsWith('"') && rest.endsWith('"') && rest.count('"') == 2)
        rest = rest.sliced(1, rest.size() - 2);
    fields.push_back(rest);
    while (static_cast<int>(fields.size()) < count)
        fields.emplace_back();
    return fields;
}

// Replaces `from` by `to` again and again until `from` no longer occurs (to is shorter).
void replaceUntilGone(QString &text, const QString &from, const QString &to)
{
    // One pass is not enough for runs of zeros, since a replacement can form a new match with the
    // text behind it: replacing " 0" by " " turns "NGC 0012" into "NGC 012" and only then into
    // "NGC 12".
    while (text.contains(from))
        text.replace(from, to);
}

QString utf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

} // namespace

// --- Grid

DeepSkyZoneGrid::DeepSkyZoneGrid()
{
    // The cells are stored band by band from south to north, each band from right ascension 0
    // upwards. cellOf depends on this order and on `bandCells` to step from one band to the next.
    std::size_t index = 0;
    for (int band = 0; band < 7; ++band) {
        // Bands are pi/7 high (about 25.71 degrees), so the centres run from about -77.14 degrees
        // for band 0 through 0 for band 3 to +77.14 for band 6.
        const float dec = static_cast<float>(band) * 0.44879895f + 0.22439948f - units::HalfPiF;
        // The whole part, not the nearest integer: 3, 8, 12, 14, 12, 8, 3 cells, 60 in all.
        const int count = band == 0 ? 3 : static_cast<int>(std::floor(std::cos(dec) * 14.0f + 1e-4f));
        // The small 1e-4 in the count above keeps a cosine rounded just below 1 from giving 13
        // cells at the equator. The test on `index` keeps the writes inside the array whatever the
        // counts add up to.
        for (int j = 0; j < count && index < cells.size(); ++j, ++index) {
            // Centres lie half a cell from the edges: the three cells of band 0 are centred on 60,
            // 180 and 300 degrees, stored in radians.
            cells[index].centreRa = (j + 0.5) * units::TwoPi / count;
            cells[index].centreDec = dec;
            cells[index].bandCells = count;
        }
    }
}

int DeepSkyZoneGrid::cellOf(double raDegrees, double decDegrees) const
{
    zonebuilder::normaliseDirection(raDegrees, decDegrees);
    // The band whose half-open declination window holds it (+90 in the northern cap), then the
    // cell of the band's equal right-ascension widths from 0, so that the cells leave no gap.
    std::size_t first = 0;
    // The array size stands for "not found"; the return statement clamps it to the last cell.
    std::size_t found = cells.size();
    while (first < cells.size()) {
        const DeepSkyZoneCell &c = cells[first];
        const int count = static_cast<int>(c.bandCells);
        // Centres are stored in radians while the argument is in degrees. The product is rounded
        // to single precision before the band edges are formed, so changing this rounding could
        // move objects close to an edge into another zone file.
        const double dc = static_cast<float>(c.centreDec * RadiansToDegrees);
        const bool last = first + static_cast<std::size_t>(count) >= cells.size();
        // The walk goes north, so a band needs only its upper edge tested: anything below the
        // lower edge was taken earlier. The first band also takes what lies south of it, and the
        // last band takes whatever remains.
        if ((first == 0 && decDegrees < dc - HalfBandHeight) || decDegrees < dc + HalfBandHeight || last) {
            // Right ascension 200 in the 14-cell equatorial band gives floor(7.78) = 7. With 3 + 8
            // + 12 = 23 cells before that band the index is 30, returned as zone 31. The clamp
            // keeps a value rounded up to the band's end in its last cell.
            const int cell =
                std::clamp(static_cast<int>(std::floor(raDegrees * count / 360.0)), 0, count - 1);
            found = first + static_cast<std::size_t>(cell);
            break;
        }
        first += static_cast<std::size_t>(count);
    }
    // Zones are numbered from 1, so the array index is raised by one.
    return static_cast<int>(std::min(found, cells.size() - 1)) + 1;
}

// --- OpenNGC

QString NormaliseOpenNGCName(const QString &name)
{
    // Expects the number directly behind the prefix: "NGC0224" becomes "NGC 224" and "IC0010"
    // becomes "IC 10". Applying it to its own result would insert a second blank.
    // CrossIdentifyEDSC looks for the prefix with its blank.
    QString n = name;
    if (n.contains(QLatin1String("IC"))) {
        n.replace(QLatin1String("IC"), QLatin1String("IC "));
        replaceUntilGone(n, QStringLiteral(" 0"), QStringLiteral(" "));
    }
    if (n.contains(QLatin1String("NGC"))) {
        n.replace(QLatin1String("NGC"), QLatin1String("NGC "));
        replaceUntilGone(n, QStringLiteral(" 0"), QStringLiteral(" "));
    }
    return n;
}

QString NormaliseOpenNGCIdentifiers(const QString &identifiers, int messier)
{
    // Leading zeros must go because the PGC lookups below compare whole identifiers without
    // padding: "PGC 002557" has to become "PGC 2557" to be found.
    QString ids = identifiers;
    replaceUntilGone(ids, QStringLiteral("PGC 0"), QStringLiteral("PGC "));
    replaceUntilGone(ids, QStringLiteral("UGC 0"), QStringLiteral("UGC "));
    // Messier number 0 means none. The comma belongs to the prefix, so the list can still be split
    // at commas.
    if (messier != 0)
        ids.prepend(QStringLiteral("M %1,").arg(messier));
    return ids;
}

void ParseOpenNGCSource(QByteArrayView text, std::vector<OpenNGCSourceRow> &rows, int room)
{
    // The first line holds the column titles and is skipped; a text without any line feed
    // therefore has no rows.
    const qsizetype header = text.indexOf('\n');
    if (header < 0)
        return;
    const auto isRow = [](QByteArrayView line) { return !line.trimmed().isEmpty(); };
    const int refused = zonebuilder::takeRows(text, header + 1, room, isRow, [&](QByteArrayView line) {
        // The 31 columns are f[0] to f[30]. The last one takes the rest of the line, so separators
        // inside the final notes are kept.
        const std::vector<QByteArray> f = splitFields(line, ';', 31, true);
        OpenNGCSourceRow row;
        row.name = NormaliseOpenNGCName(utf8(f[0]));
        row.type = utf8(f[1]);
        // Right ascension is given in hours, at 15 degrees each: 00:42:44 is 0.71222 hours, or
        // about 10.683 degrees.
        row.raDegrees = ColonSexagesimalToDouble(utf8(f[2])) * 15.0;
        row.decDegrees = ColonSexagesimalToDouble(utf8(f[3]));
        // A position that is not finite is set to 0 and the row is kept, so no NaN reaches the
        // zone calculation, where it would be converted to an integer.
        if (!std::isfinite(row.raDegrees))
            row.raDegrees = 0.0;
        if (!std::isfinite(row.decDegrees))
            row.decDegrees = 0.0;
        row.constellation = utf8(f[4]);
        // The source gives arcminutes and the row holds degrees, hence the factor 1/60: 30 becomes
        // 0.5.
        row.majorDegrees = zonebuilder::number(f[5]) * 0.016666666666666666;
        row.minorDegrees = zonebuilder::number(f[6]) * 0.016666666666666666;
        row.positionAngle = static_cast<std::uint8_t>(zonebuilder::unsigned32(f[7]) & 0xFF);
        const float b = static_cast<float>(zonebuilder::number(f[8]));
        const float v = static_cast<float>(zonebuilder::number(f[9]));
        // Zero counts as "no value": the visual magnitude comes first, then the blue one, and 20
        // is used when both are absent.
        row.magnitude = v != 0.0f ? v : (b != 0.0f ? b : 20.0f);
        row.surfaceBrightness = zonebuilder::number(f[13]);
        row.hubbleType = utf8(f[14]);
        // The range is tested before narrowing to int, so an oversized number becomes 0, meaning
        // no Messier number, instead of a wrapped one.
        const std::int64_t m = zonebuilder::integer(f[23]);
        row.messier = m >= std::numeric_limits<int>::min() && m <= std::numeric_limits<int>::max()
                          ? static_cast<int>(m)
                          : 0;
        // `row.messier` has to be set by now, because it is put in front of the identifier list.
        row.identifiers = NormaliseOpenNGCIdentifiers(utf8(f[27]), row.messier);
        const QString common = utf8(f[28]);
        // Only the first of several comma-separated common names is kept.
        const qsizetype comma = common.indexOf(QLatin1Char(','));
        row.commonName = comma < 0 ? common : common.left(comma);
        row.nedNotes = utf8(f[29]);
        row.openNGCNotes = utf8(f[30]);
        rows.push_back(std::move(row));
    });
    if (refused > 0)
        qWarning().noquote() << "ERROR: deep-sky source beyond" << room << "rows:" << refused
                             << "rows left out";
}

bool BuildOpenNGCZoneFilesFrom(const QStringList &sources, const QString &dataDir)
{
    qDebug() << "Reading catalogue NGC";
    std::vector<OpenNGCSourceRow> rows;
    bool anyRead = false;
    for (const QString &source : sources) {
        QByteArray text;
        // A source that cannot be read is skipped. The build gives up only when none could be
        // read.
        if (!zonebuilder::readSource(source, text))
            continue;
        anyRead = true;
        // The room shrinks by the rows already held, so the maximum applies to all sources
        // together and not to each one.
        ParseOpenNGCSource(text, rows, OpenNGCMaximumRows - static_cast<int>(rows.size()));
    }
    if (!anyRead)
        return false;
    qDebug() << "Writing catalogue";
    qDebug() << "Catalogue NGC";

    return WriteDeepSkyZones(
        rows,
        [](const OpenNGCSourceRow &row) {
            DeepSkyFileRecord r = DeepSkyFileRecordOf(
                row, &OpenNGCSourceRow::name, &OpenNGCSourceRow::commonName, &OpenNGCSourceRow::hubbleType,
                &OpenNGCSourceRow::nedNotes, &OpenNGCSourceRow::openNGCNotes);
            // The identifier list is not among the members passed above and is copied separately.
            r.identifiers = row.identifiers;
            return EncodeOpenNGCRecord(r);
        },
        [&](quint32 zone) { return OpenNGCZoneFile(dataDir, zone); });
}

// --- EDSC

namespace
{

// One data line of the EDSC source (tab-separated); typeCodes gives the type code of the type text.
EDSCSourceRow parseEDSCLine(QByteArrayView line, const QStringList &typeCodes)
{
    // Quotes are not interpreted here, so a '"' stays in its field. A line with fewer columns
    // gives empty fields at the end.
    const std::vector<QByteArray> f = splitFields(line, '\t', 30, false);
    EDSCSourceRow row;
    row.raDegrees = zonebuilder::number(f[1]);
    row.decDegrees = zonebuilder::number(f[2]);
    row.blueMagnitude = static_cast<float>(zonebuilder::number(f[3]));
    row.visualMagnitude = static_cast<float>(zonebuilder::number(f[4]));
    QString type = QString::fromUtf8(f[5]);
    while (type.endsWith(QLatin1Char(' ')))
        type.chop(1);
    // The code is the position of the type text in `typeCodes`, compared without regard to case;
    // the first match wins. The limit of 256 keeps it within one byte. An unknown type leaves the
    // row's initial code unchanged.
    for (qsizetype i = 0; i < typeCodes.size() && i < 256; ++i)
        if (QString::compare(typeCodes[i], type, Qt::CaseInsensitive) == 0) {
            row.typeCode = static_cast<std::uint8_t>(i);
            break;
        }
    // Sizes stay in arcminutes here, unlike the OpenNGC rows, which hold degrees.
    row.majorArcmin = static_cast<float>(zonebuilder::number(f[7]));
    row.minorArcmin = static_cast<float>(zonebuilder::number(f[8]));
    const std::int64_t pa = zonebuilder::integer(f[9]);
    // An angle outside the 32-bit range becomes 0 rather than wrapping; the dark and bright nebula
    // numbers `ldn` and `lbn` below are treated the same way.
    row.positionAngle = pa >= INT32_MIN && pa <= INT32_MAX ? static_cast<std::int32_t>(pa) : 0;
    row.redshift = static_cast<float>(zonebuilder::number(f[10]));
    row.redshiftError = static_cast<float>(zonebuilder::number(f[11]));
    row.parallax = static_cast<float>(zonebuilder::number(f[12]));
    row.parallaxError = static_cast<float>(zonebuilder::number(f[13]));
    row.distance = static_cast<float>(zonebuilder::number(f[14]));
    row.distanceError = static_cast<float>(zonebuilder::number(f[15]));
    row.ngc = zonebuilder::unsigned32(f[16]);
    row.ic = zonebuilder::unsigned32(f[17]);
    row.messier = zonebuilder::unsigned32(f[18]);
    row.caldwell = zonebuilder::unsigned32(f[19]);
    row.barnard = zonebuilder::unsigned32(f[20]);
    const std::int64_t ldn = zonebuilder::integer(f[24]), lbn = zonebuilder::integer(f[25]);
    row.ldn = ldn >= INT32_MIN && ldn <= INT32_MAX ? static_cast<std::int32_t>(ldn) : 0;
    row.lbn = lbn >= INT32_MIN && lbn <= INT32_MAX ? static_cast<std::int32_t>(lbn) : 0;
    // column 29 ends at the next tab (the rest of the line is ignored)
    QByteArray pgc = f[28];
    const qsizetype tab = pgc.indexOf('\t');
    if (tab >= 0)
        pgc.truncate(tab);
    row.pgc = zonebuilder::integer(pgc);
    return row;
}

} // namespace

bool ParseEDSCSource(QByteArrayView text, const QStringList &typeCodes, std::vector<EDSCSourceRow> &rows)
{
    // Everything up to the end of the marker's line is ignored. A source without the marker is
    // refused, since nothing else tells where the rows begin.
    const qsizetype marker = text.indexOf(QByteArrayView("# --- DATA ---"));
    if (marker < 0) {
        qWarning() << "ERROR: EDSC source without its \"# --- DATA ---\" line";
        return false;
    }
    const qsizetype lineEnd = text.indexOf('\n', marker);
    // A marker on an unfinished last line is a valid source with no rows, hence true.
    if (lineEnd < 0)
        return true;
    // Comment lines may also stand between the data rows; they are skipped like blank ones.
    const auto isRow = [](QByteArrayView line) { return !line.startsWith('#') && !line.trimmed().isEmpty(); };
    const int refused =
        zonebuilder::takeRows(text, lineEnd + 1, EDSCMaximumRows, isRow,
                              [&](QByteArrayView line) { rows.push_back(parseEDSCLine(line, typeCodes)); });
    if (refused > 0)
        qWarning().noquote() << "ERROR: EDSC source beyond" << EDSCMaximumRows << "rows:" << refused
                             << "rows left out";
    return true;
}

int FindPGCIdentifier(const std::vector<QString> &identifiers, std::int64_t pgc)
{
    // Whole identifiers are compared after splitting at commas, so 25 does not match "PGC 2557".
    // The result is the index of the first object listing the number, or -1.
    const QString wanted = QStringLiteral("PGC %1").arg(pgc);
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
        const QStringList tokens = identifiers[i].split(QLatin1Char(','));
        for (const QString &token : tokens)
            if (token.trimmed() == wanted)
                return static_cast<int>(i);
    }
    return -1;
}

void CrossIdentifyEDSC(std::vector<EDSCSourceRow> &rows, const std::vector<QString> &names,
                       const std::vector<QString> &identifiers)
{
    // PGC number -> first object listing it as a whole identifier.
    QHash<std::int64_t, int> byPgc;
    // The lists are split once into a table, so each row needs one hash lookup instead of a scan
    // through every object as in FindPGCIdentifier.
    for (std::size_t i = 0; i < identifiers.size(); ++i)
        for (const QString &token : identifiers[i].split(QLatin1Char(','))) {
            const QString t = token.trimmed();
            if (!t.startsWith(QLatin1String("PGC ")))
                continue;
            bool ok = false;
            const qlonglong n = t.mid(4).toLongLong(&ok);
            // The digits must read back unchanged, which refuses forms such as "PGC 012" or "PGC
            // +12" and so agrees with the exact comparison in FindPGCIdentifier. A number listed
            // twice keeps its first object.
            if (ok && t.mid(4) == QString::number(n) && !byPgc.contains(n))
                byPgc.insert(n, static_cast<int>(i));
        }
    // Gives 0 unless the remaining text is one whole number that fits 32 bits: "NGC 224" gives
    // 224, while "NGC 17 NED01" leaves "17 NED01" and gives 0.
    auto numberAfterRemoving = [](QString text, const QString &prefix) -> std::uint32_t {
        text.remove(prefix);
        bool ok = false;
        const qulonglong v = text.toULongLong(&ok, 10);
        return ok && v <= 0xFFFFFFFFull ? static_cast<std::uint32_t>(v) : 0;
    };
    for (EDSCSourceRow &row : rows) {
        // PGC 0 means the row has no number to look up, so its own catalogue numbers stay as read.
        if (row.pgc == 0)
            continue;
        const auto it = byPgc.constFind(row.pgc);
        // `names` and `identifiers` are parallel lists, one entry per object at the same index.
        // The size test covers a shorter list of names.
        if (it == byPgc.constEnd() || static_cast<std::size_t>(*it) >= names.size())
            continue;
        // The name's number goes to the catalogue it names; each test looks at the text left by
        // the one before.
        QString name = names[static_cast<std::size_t>(*it)];
        if (name.contains(QLatin1String("NGC "))) {
            row.ngc = numberAfterRemoving(name, QStringLiteral("NGC "));
            name.remove(QStringLiteral("NGC "));
        }
        if (name.contains(QLatin1String("IC "))) {
            row.ic = numberAfterRemoving(name, QStringLiteral("IC "));
            name.remove(QStringLiteral("IC "));
        }
        if (name.contains(QLatin1String("M ")))
            row.messier = numberAfterRemoving(name, QStringLiteral("M "));
    }
}

bool BuildEDSCZoneFilesFrom(const QString &source, const QString &dataDir, const QStringList &typeCodes,
                            const std::vector<QString> &openNGCNames,
                            const std::vector<QString> &openNGCIdentifiers)
{
    QByteArray text;
    if (!zonebuilder::readSource(source, text))
        return false;
    qDebug() << "Reading catalogue NGC";
    std::vector<EDSCSourceRow> rows;
    if (!ParseEDSCSource(text, typeCodes, rows))
        return false;
    qDebug() << "Writing catalogue";
    // Must run before the zones are written, since it changes the NGC, IC and Messier numbers that
    // go into the records.
    CrossIdentifyEDSC(rows, openNGCNames, openNGCIdentifiers);
    qDebug() << "Catalogue NGC";

    return WriteDeepSkyZones(
        rows,
        [](const EDSCSourceRow &row) {
            EDSCFileRecord r;
            r.raDegrees = static_cast<float>(row.raDegrees);
            r.decDegrees = static_cast<float>(row.decDegrees);
            r.blueMagnitude = row.blueMagnitude;
            r.visualMagnitude = row.visualMagnitude;
            r.typeCode = row.typeCode;
            r.majorArcmin = row.majorArcmin;
            r.minorArcmin = row.minorArcmin;
            // The file fields are narrower than the row's, so only the low bits are kept: an angle
            // of -10 is stored as 65526. The masks below work alike, with 8 bits for `messier` and
            // 32 for `pgc`.
            r.positionAngle = static_cast<quint16>(row.positionAngle & 0xFFFF);
            r.redshift = row.redshift;
            r.redshiftError = row.redshiftError;
            r.parallax = row.parallax;
            r.parallaxError = row.parallaxError;
            r.distance = row.distance;
            r.distanceError = row.distanceError;
            r.ngc = static_cast<quint16>(row.ngc & 0xFFFF);
            r.ic = static_cast<quint16>(row.ic & 0xFFFF);
            r.messier = static_cast<quint8>(row.messier & 0xFF);
            r.caldwell = static_cast<quint16>(row.caldwell & 0xFFFF);
            r.barnard = static_cast<quint16>(row.barnard & 0xFFFF);
            r.ldn = static_cast<quint16>(row.ldn & 0xFFFF);
            r.lbn = static_cast<quint16>(row.lbn & 0xFFFF);
            r.pgc = static_cast<quint32>(row.pgc & 0xFFFFFFFF);
            return EncodeEDSCRecord(r);
        },
        [&](quint32 zone) { return EDSCZoneFile(dataDir, zone); });
}
