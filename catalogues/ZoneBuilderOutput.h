#pragma once
// Shared steps of the zone builders: reading a source whole, number fields,
// and writing one zone file through a BufferedQFile.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace zonebuilder {

// Whole file into data; false (with a log line) when it cannot be read.
bool readSource(const QString &path, QByteArray &data);
// Replaces the file at path by bytes, written through a BufferedQFile and flushed before the
// close; false (with a log line) when it cannot be created or written completely.
bool writeZoneFile(const QString &path, const QByteArray &bytes);
// Decimal number of a field with blanks removed; 0 when empty, not a number or not finite.
double number(QByteArrayView field);
// Base-10 integer of a field with blanks removed; 0 when empty, not a number or out of range.
std::int64_t integer(QByteArrayView field);
// Unsigned 32-bit integer of a field with blanks removed; 0 when empty, not a number or larger.
std::uint32_t unsigned32(QByteArrayView field);

} // namespace zonebuilder
