// SAC zone builder: the Saguaro Astronomy Club deep-sky database 8.1, in its
// '|'-separated ("fence") text form, turned into the 60 SAC zone files of the
// deep-sky zone grid (220-byte records read into the OpenNGC list).
#include "catalogues/FileManager.h"
#include "catalogues/TextUtilities.h"
#include "catalogues/ZoneBuilder.h"
#include "catalogues/ZoneBuilderOutput.h"
#include "catalogues/ZoneReaders.h"
#include "catalogues/ZoneRecordWriters.h"

#include <QDebug>

#include <array>
#include <cmath>
#include <limits>

namespace
{

// Fields used, counted from 1; later fields of a line are ignored.
constexpr int SACFieldCount = 19;

// The value when it is finite and fits a single float, else 0 (the zone files hold floats).
double fitsFloat(double value)
{
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max() ? value : 0.0;
}

// A source text: UTF-8 when the bytes read as UTF-8, else Latin-1 (the database's older copies).
QString sourceText(QByteArrayView field)
{
    return field.isValidUtf8() ? QString::fromUtf8(field) : QString::fromLatin1(field);
}

// "hh mm.m" or "+dd mm" as units of the first part; 0 when the field is blank.
double degreesMinutes(QByteArrayView field)
{
    const QString text = QString::fromLatin1(field).trimmed();
    return text.isEmpty() ? 0.0 : DegreesMinutesToDouble(text);
}

// Fields 1..SACFieldCount of a line: field 1 starts at the line's second byte, each ends at the
// next '|'; missing fields are empty.
std::array<QByteArrayView, SACFieldCount> splitSACLine(QByteArrayView line)
{
    std::array<QByteArrayView, SACFieldCount> fields;
    qsizetype pos = 1;
    for (int i = 0; i < SACFieldCount && pos <= line.size(); ++i) {
        const qsizetype end = pos < line.size() ? line.indexOf('|', pos) : -1;
        const qsizetype stop = end < 0 ? line.size() : end;
        fields[static_cast<std::size_t>(i)] = line.sliced(pos, stop - pos);
        if (end < 0)
            break;
        pos = end + 1;
    }
    return fields;
}

SACSourceRow parseSACLine(QByteArrayView line)
{
    const auto f = splitSACLine(line);
    SACSourceRow row;
    row.object = sourceText(f[0]);
    row.other = sourceText(f[1]);
    row.type = sourceText(f[2]);
    row.constellation = sourceText(f[3]);
    row.raDegrees = fitsFloat(degreesMinutes(f[4]) * 15.0);
    row.decDegrees = fitsFloat(degreesMinutes(f[5]));
    row.magnitude = static_cast<float>(fitsFloat(zonebuilder::number(f[6])));
    row.surfaceBrightness = static_cast<float>(fitsFloat(zonebuilder::number(f[7])));
    row.majorDegrees = SACSizeToDegrees(f[10]);
    row.minorDegrees = SACSizeToDegrees(f[11]);
    row.positionAngle = static_cast<std::uint8_t>(zonebuilder::unsigned32(f[12]) & 0xFF);
    row.sacClass = sourceText(f[13]);
    row.ngcDescription = sourceText(f[17]);
    row.notes = sourceText(f[18]);
    return row;
}

} // namespace

double SACSizeToDegrees(QByteArrayView field)
{
    QByteArray text = field.toByteArray();
    text.replace('d', QByteArrayView());
    double divisor = 1.0;
    if (text.contains('m')) {
        text.replace('m', QByteArrayView());
        divisor = 60.0;
    }
    if (text.contains('s')) {
        text.replace('s', QByteArrayView());
        divisor = 3600.0;
    }
    return fitsFloat(zonebuilder::number(text) / divisor);
}

std::vector<SACSourceRow> ParseSACSource(QByteArrayView text)
{
    std::vector<SACSourceRow> rows;
    // The first line is the header.
    const qsizetype header = text.indexOf('\n');
    if (header < 0)
        return rows;
    // Blank lines and an end-of-file mark hold no field separator: they are not objects. The header
    // counts among the lines.
    const auto isRow = [](QByteArrayView line) { return line.contains('|'); };
    const int refused =
        zonebuilder::takeRows(text, header + 1, SACMaximumLines - 1, isRow,
                              [&](QByteArrayView line) { rows.push_back(parseSACLine(line)); });
    if (refused > 0)
        qWarning().noquote() << "ERROR: SAC source beyond" << SACMaximumLines << "lines:" << refused
                             << "objects left out";
    return rows;
}

bool BuildSACZoneFilesFrom(const QString &source, const QString &dataDir)
{
    QByteArray text;
    if (!zonebuilder::readSource(source, text))
        return false;
    qDebug() << "Reading catalogue SAC";
    const std::vector<SACSourceRow> rows = ParseSACSource(text);
    text.clear();
    qDebug() << "Correction catalogues";
    qDebug() << "Writing catalogue";
    qDebug() << "Catalogue SAC";

    return WriteDeepSkyZones(
        rows,
        [](const SACSourceRow &row) {
            return EncodeSACRecord(DeepSkyFileRecordOf(row, &SACSourceRow::object, &SACSourceRow::other,
                                                       &SACSourceRow::sacClass, &SACSourceRow::ngcDescription,
                                                       &SACSourceRow::notes));
        },
        [&](quint32 zone) { return SACZoneFile(dataDir, zone); });
}

bool FileManager::BuildSACZoneFiles(const QString &dataDir)
{
    return BuildSACZoneFilesFrom(dataDir + QStringLiteral("/cache/SAC_DeepSky_Ver81_Fence.TXT"), dataDir);
}
