// Gaia one-degree cache tiles: the catalogue service's text answer turned
// into a binary tile of 10-byte records, and the reader of binary tiles.
#include "app/TransferBounds.h"
#include "app/Units.h"
#include "astro/TextLines.h"
#include "catalogues/BufferedQFile.h"
#include "catalogues/CachedDownloads.h"
#include "catalogues/FileManager.h"
#include "catalogues/ZoneMerge.h"
#include "catalogues/ZoneReaders.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace
{

// Half the tile side, rad, single precision.
constexpr float TileHalfSide = 0.008726646f;

// The number at the start of text (leading blanks skipped, a '+' sign allowed); 0 when there is none.
double leadingNumber(const QByteArray &text)
{
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p < end && *p == '+')
        ++p;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(p, end, value);
    if (error != std::errc() || stop == p || !std::isfinite(value))
        return 0.0;
    return value;
}

// round(1000 x magnitude) held in 16 bits, saturating at the ends of the range.
qint16 magnitudeCode(double magnitude)
{
    const double scaled = std::round(1000.0 * magnitude);
    if (!(scaled > std::numeric_limits<qint16>::min()))
        return std::numeric_limits<qint16>::min();
    if (scaled > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(scaled);
}

bool inHalfOpenBox(float value, float centre)
{
    return value >= centre - TileHalfSide && value < centre + TileHalfSide;
}

// The right-ascension test of the box, also across 0/360 degrees (a star at 359.6 degrees belongs
// to the tile centred on 0).
bool inRightAscensionBox(float ra, float centre)
{
    return inHalfOpenBox(ra, centre) || inHalfOpenBox(ra - units::TwoPiF, centre) ||
           inHalfOpenBox(ra + units::TwoPiF, centre);
}

bool writeAll(QIODevice &out, const char *data, qint64 size)
{
    return out.write(data, size) == size;
}

// The binary record of the star a line of the text answer gives ("RA Dec G", degrees), when it is one
// of the tile's (G >= 13, within the tile's box); false otherwise.
bool tileStarRecord(QByteArrayView line, float centreRa, float centreDec, char (&record)[GaiaTileRecordSize])
{
    if (line.isEmpty())
        return false;
    const qsizetype s1 = line.indexOf(' ');
    const qsizetype s2 = line.lastIndexOf(' ');
    // Three fields need two separate blanks.
    if (s1 < 0 || s2 <= s1)
        return false;
    const double magnitude = leadingNumber(line.sliced(s2 + 1).toByteArray());
    if (!(magnitude >= 13.0))
        return false;
    const float ra =
        static_cast<float>(leadingNumber(line.first(s1).toByteArray()) * units::DegreesToRadians);
    const float dec = static_cast<float>(leadingNumber(line.sliced(s1 + 1, s2 - s1).toByteArray()) *
                                         units::DegreesToRadians);
    if (!inRightAscensionBox(ra, centreRa) || !inHalfOpenBox(dec, centreDec))
        return false;
    qToLittleEndian<quint32>(std::bit_cast<quint32>(ra), record + GaiaTileLayout::Ra);
    qToLittleEndian<quint32>(std::bit_cast<quint32>(dec), record + GaiaTileLayout::Dec);
    qToLittleEndian<qint16>(magnitudeCode(magnitude), record + GaiaTileLayout::Magnitude);
    return true;
}

// Lines of the text answer looked at for its first data line.
constexpr qsizetype kHeaderLinesLooked = 100;
// Data lines after the first that the check of an answer looks at for a star of the tile.
constexpr qsizetype kDataLinesLooked = 200;

} // namespace

QString GaiaTileBinFile(const QString &dataDir, const QString &tile)
{
    return dataDir + QStringLiteral("/cache/Gaia_EDR3/%1.bin").arg(tile);
}

QString GaiaTileTextFile(const QString &dataDir, const QString &tile)
{
    return dataDir + QStringLiteral("/cache/Gaia_EDR3/%1.dat").arg(tile);
}

void ParseGaiaTileBin(QByteArrayView data, std::vector<GaiaTileStar> &out)
{
    const qsizetype count = data.size() / GaiaTileRecordSize;
    ReserveForAppend(out, static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char *r = data.data() + i * GaiaTileRecordSize;
        GaiaTileStar star;
        star.ra = qFromLittleEndian<float>(r + GaiaTileLayout::Ra);
        star.dec = qFromLittleEndian<float>(r + GaiaTileLayout::Dec);
        star.magnitude =
            static_cast<float>(qFromLittleEndian<qint16>(r + GaiaTileLayout::Magnitude)) / 1000.0f;
        out.push_back(star);
    }
}

bool ReadGaiaTileBin(const QString &path, std::vector<GaiaTileStar> &out)
{
    QByteArray data;
    QString refused; // the tile loader's thread writes no log line: a refused tile stays unavailable
    if (!ReadZoneBytes(path, data, refused))
        return false;
    ParseGaiaTileBin(data, out);
    return true;
}

void GaiaTileCentre(const QString &tileName, float &ra, float &dec)
{
    const QByteArray latin = tileName.toLatin1();
    ra = static_cast<float>(leadingNumber(latin.left(5))) / 100.0f * units::DegreesToRadiansF;
    dec = static_cast<float>(leadingNumber(latin.right(5))) / 100.0f * units::DegreesToRadiansF;
}

bool ConvertGaiaTileText(const QByteArray &text, const QString &tileName, QIODevice &out)
{
    float centreRa = 0.0f, centreDec = 0.0f;
    GaiaTileCentre(tileName, centreRa, centreDec);

    const QList<QByteArray> lines = text.split('\n');
    // The first data line: the first whose first 10 characters read as a number other than 0,
    // looking at 100 lines at most.
    qsizetype first = 0;
    while (first < lines.size() && first < kHeaderLinesLooked && leadingNumber(lines[first].left(10)) == 0.0)
        ++first;

    for (qsizetype i = first; i < lines.size(); ++i) {
        char record[GaiaTileRecordSize];
        if (tileStarRecord(lines[i], centreRa, centreDec, record) &&
            !writeAll(out, record, GaiaTileRecordSize))
            return false;
    }
    return true;
}

bool GaiaTileTextHoldsTile(QByteArrayView text, const QString &tileName)
{
    float centreRa = 0.0f, centreDec = 0.0f;
    GaiaTileCentre(tileName, centreRa, centreDec);
    TextLines lines(text);
    qsizetype looked = 0;
    QByteArrayView line;
    while (!lines.atEnd() && looked < kHeaderLinesLooked) {
        line = lines.nextView();
        ++looked;
        if (leadingNumber(line.first(std::min<qsizetype>(10, line.size())).toByteArray()) != 0.0)
            break;
    }
    for (qsizetype data = 0; data < kDataLinesLooked; ++data) {
        char record[GaiaTileRecordSize];
        if (tileStarRecord(line, centreRa, centreDec, record))
            return true;
        if (lines.atEnd())
            return false;
        line = lines.nextView();
    }
    return false;
}

bool GaiaTileBinHoldsTile(QByteArrayView data, const QString &tileName)
{
    if (data.size() < GaiaTileRecordSize)
        return false;
    float centreRa = 0.0f, centreDec = 0.0f;
    GaiaTileCentre(tileName, centreRa, centreDec);
    std::vector<GaiaTileStar> first;
    ParseGaiaTileBin(data.first(GaiaTileRecordSize), first);
    return !first.empty() && std::isfinite(first[0].magnitude) &&
           inRightAscensionBox(first[0].ra, centreRa) && inHalfOpenBox(first[0].dec, centreDec);
}

bool FileManager::LoadGaiaCacheTile(const QString &dataDir, std::vector<GaiaTileStar> &out,
                                    const QString &tileName)
{
    const QString binPath = GaiaTileBinFile(dataDir, tileName);
    const QString textPath = GaiaTileTextFile(dataDir, tileName);
    BufferedQFile bin(binPath);

    if (!bin.exists()) {
        QFile textFile(textPath);
        if (textFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
            const QByteArray text = textFile.readAll();
            textFile.close();
            if (text.isEmpty())
                return false;
            if (!bin.open(QIODevice::ReadWrite | QIODevice::Truncate))
                return false;
            bool written = ConvertGaiaTileText(text, tileName, bin);
            written = bin.flush() && written;
            bin.close();
            written = written && bin.error() == QFileDevice::NoError;
            if (!written) {
                // A short tile would be read as complete: drop it and keep the answer for a later try.
                bin.remove();
                return false;
            }
            if (bin.size() == 0) {
                // An answer without one star of the tile is no answer for it: it goes, and the tile is
                // asked for again after its back-off.
                bin.remove();
                cacheddownloads::RemoveUndecodable(textPath, BoundsOf(Carried::GaiaTile).refusedRetryMs,
                                                   QStringLiteral("no star of the tile"));
                return false;
            }
            QFile::remove(textPath);
        }
    }

    if (bin.exists()) {
        if (QFile::exists(textPath))
            QFile::remove(textPath);
        QByteArray data;
        QString refused;
        if (!ReadZoneBytes(binPath, data, refused))
            return false;
        if (!GaiaTileBinHoldsTile(data, tileName)) {
            // A file of the cache that is no tile of its place goes, and is asked for again later.
            cacheddownloads::RemoveUndecodable(binPath, BoundsOf(Carried::GaiaTile).refusedRetryMs,
                                               QStringLiteral("not a Gaia tile of %1").arg(tileName));
            return false;
        }
        ParseGaiaTileBin(data, out);
        return true;
    }
    // Neither a binary tile nor a text answer: the tile is not available yet.
    return false;
}
