#pragma once
// Shared steps of the zone builders: reading a source whole, walking its
// lines, number fields, directions, and writing zone files through a
// BufferedQFile.
#include "astro/TextLines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

namespace zonebuilder
{

// Whole file into data; false (with a log line) when it cannot be read.
bool readSource(const QString &path, QByteArray &data);
// Calls visit(line) for every line of text from byte position start (a last line without a line
// feed included), a CR before the line feed dropped; stops when visit returns false.
template <class Visit> void forEachLine(QByteArrayView text, qsizetype start, Visit visit)
{
    TextLines lines(text, start);
    while (!lines.atEnd())
        if (!visit(lines.nextView()))
            return;
}
// Calls take(line) for the first room lines of text from byte position start (as forEachLine walks
// them) that isRow(line) accepts; the accepted lines beyond room are not taken. Returns how many
// were left out that way.
template <class IsRow, class Take>
int takeRows(QByteArrayView text, qsizetype start, int room, IsRow isRow, Take take)
{
    int taken = 0, refused = 0;
    forEachLine(text, start, [&](QByteArrayView line) {
        if (!isRow(line))
            return true;
        if (taken >= room) {
            ++refused;
            return true;
        }
        ++taken;
        take(line);
        return true;
    });
    return refused;
}
// Replaces the file at path by bytes, written through a BufferedQFile and flushed before the
// close; false (with a log line) when it cannot be created or written completely.
bool writeZoneFile(const QString &path, const QByteArray &bytes);
// Writes zones 1..zones.size(), zone z from zones[z - 1], to pathOf(z) (a QString of a zone number
// from 1) with writeZoneFile; stops at the first file that fails (false).
template <class PathOf> bool writeZoneFiles(const std::vector<QByteArray> &zones, PathOf pathOf)
{
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (!writeZoneFile(pathOf(static_cast<quint32>(i + 1)), zones[i]))
            return false;
    return true;
}
// Degrees: right ascension wrapped into [0, 360), declination clamped to [-90, 90]; a non-finite
// value reads as 0.
void normaliseDirection(double &raDegrees, double &decDegrees);
// Decimal number of a field with blanks removed; 0 when empty, not a number or not finite.
double number(QByteArrayView field);
// Base-10 integer of a field with blanks removed; 0 when empty, not a number or out of range.
std::int64_t integer(QByteArrayView field);
// Unsigned 64-bit integer of a field with blanks removed; 0 when empty, not a number or larger.
std::uint64_t unsigned64(QByteArrayView field);
// Unsigned 32-bit integer of a field with blanks removed; 0 when empty, not a number or larger.
std::uint32_t unsigned32(QByteArrayView field);

} // namespace zonebuilder
