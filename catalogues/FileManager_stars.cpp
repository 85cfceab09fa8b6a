// Star catalogue zone files: BSC5 (52-byte records), Gaia EDR3 part 1
// (36 bytes) and parts 2 and 3 (26 bytes); the zone file names shared by all
// zone readers; the single-zone loads and the detail readers.
#include "app/Basic.h"
#include "app/DamagedDataFiles.h"
#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/StarLevelPasses.h"
#include "catalogues/ZoneBuilder.h"
#include "catalogues/ZoneMerge.h"
#include "catalogues/ZoneReaders.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{

// Reads through qFromLittleEndian rather than a cast pointer, because fields of packed 26, 36 or
// 52-byte records need not be aligned for their type. The caller must make sure that the whole
// field lies inside the record.
template <class V> V littleEndianAt(const char *record, int offset)
{
    return qFromLittleEndian<V>(record + offset);
}

// The number is padded with zeros to width: zone 7 with width 3 gives "007.dat". A number with
// more digits than width is written in full, not cut.
QString zoneFile(const QString &dataDir, const char *folder, quint32 zone, int width)
{
    return dataDir + QLatin1String(folder) + QStringLiteral("%1.dat").arg(zone, width, 10, QLatin1Char('0'));
}

// Light-years from a parallax in mas; the parallax itself when it is not above 0.
float distanceFromParallax(float parallax)
{
    // The negated test sends NaN this way too. Callers store the result as a distance, so a value
    // of 0 or less in that field is a parallax and not a number of light-years.
    if (!(parallax > 0.0f))
        return parallax;
    const double p = static_cast<double>(parallax);
    // The parallax goes from mas to degrees to radians, 1/tan gives the distance in astronomical
    // units, and 63241.077 of those make a light-year. For example 100 mas is 0.1 arcsecond, about
    // 2062648 units, hence about 32.6 light-years. Double precision is kept up to the last cast
    // because the angles are tiny.
    return static_cast<float>(1.0 / std::tan(p / 1000.0 / 3600.0 * units::DegreesToRadians) / 63241.077);
}

// The fields shared by the 36-byte and 26-byte Gaia records.
struct GaiaCommon {
    float ra;        // rad
    float dec;       // rad
    qint16 pmRa;     // mas/yr x 100
    qint16 pmDec;    // mas/yr x 100
    float parallax;  // mas
    float magnitude; // mag
    qint64 sourceId;
};

// Decodes the fields that the part 1 and parts 2 and 3 records hold at the same offsets, so r may
// point at either kind. Angles leave here in radians, while the proper motions stay raw integers
// that the detail parsers divide by 100.
GaiaCommon gaiaCommon(const char *r)
{
    GaiaCommon g;
    g.ra = RadiansFromDegrees(littleEndianAt<float>(r, GaiaLayout::Ra));
    g.dec = RadiansFromDegrees(littleEndianAt<float>(r, GaiaLayout::Dec));
    g.pmRa = littleEndianAt<qint16>(r, GaiaLayout::PmRa);
    g.pmDec = littleEndianAt<qint16>(r, GaiaLayout::PmDec);
    g.parallax = littleEndianAt<float>(r, GaiaLayout::Parallax);
    // Stored in thousandths of a magnitude: 6500 becomes 6.5.
    g.magnitude = static_cast<float>(littleEndianAt<qint16>(r, GaiaLayout::Magnitude)) / 1000.0f;
    g.sourceId = littleEndianAt<qint64>(r, GaiaLayout::SourceId);
    return g;
}

// HR number, the HD 1967 / HR 90 correction and the Betelgeuse magnitude of a part-1 star (of the
// drawing list, whose HD and HR fields are narrower, or of the detail form). An HR number the HR
// field cannot hold is none (BSC5's numbers end at 9110).
template <class Hd, class Hr>
void applyPart1Rules(std::int64_t sourceId, Hd &hd, Hr &hr, float &magnitude, const HdToHrTable *table,
                     double betelgeuseMagnitude)
{
    // An HD number of 0 means none, and BuildHdToHrTable leaves such stars out of the table as
    // well. The limit is strict, so a star of exactly 6.5 is not looked up. A null table skips the
    // lookup, but the two corrections below still apply.
    if (hd != 0 && magnitude < 6.5f && table != nullptr) {
        const auto found = table->constFind(hd);
        if (found != table->constEnd() && std::in_range<Hr>(found.value()))
            hr = static_cast<Hr>(found.value());
    }
    // Tested by source id and after the lookup, so it overrides whatever HD and HR the record and
    // the table gave.
    if (sourceId == GaiaSourceIdHR90) {
        hd = 1967;
        hr = 90;
    } else if (hd == BetelgeuseHD) {
        magnitude = static_cast<float>(betelgeuseMagnitude);
    }
}

// Whole records in data (a trailing partial record is left out).
qsizetype wholeRecords(QByteArrayView data, qsizetype recordSize)
{
    // Integer division: 80 bytes of 36-byte records give 2, and the last 8 bytes are not parsed.
    // The parsers count their loops with this, so no read runs past the end of data.
    return data.size() / recordSize;
}

} // namespace

QString BSC5ZoneFile(const QString &dataDir, quint32 zone)
{
    return zoneFile(dataDir, "/cat/BSC5/", zone, 2);
}
// Part 1 names have three digits and those of parts 2 and 3 four: zone 12 is "012.dat" here and
// "0012.dat" there.
QString GaiaPart1ZoneFile(const QString &dataDir, quint32 zone)
{
    return zoneFile(dataDir, "/cat/Gaia_EDR3_part_1/", zone, 3);
}
QString GaiaPart2ZoneFile(const QString &dataDir, quint32 zone)
{
    return zoneFile(dataDir, "/cat/Gaia_EDR3_part_2/", zone, 4);
}
QString GaiaPart3ZoneFile(const QString &dataDir, quint32 zone)
{
    return zoneFile(dataDir, "/cat/Gaia_EDR3_part_3/", zone, 4);
}
QString OpenNGCZoneFile(const QString &dataDir, quint32 zone)
{
    return zoneFile(dataDir, "/cat/openngc/", zone, 2);
}
QString EDSCZoneFile(const QString &dataDir, quint32 zone)
{
    return zoneFile(dataDir, "/cat/EDSC/", zone, 2);
}
QString SACZoneFile(const QString &dataDir, quint32 zone)
{
    return zoneFile(dataDir, "/cat/SAC/", zone, 2);
}

// On failure data is left empty, never holding old or partial content. Unlike ReadZoneBytes this
// sets no bound on the size and gives no message.
bool ReadWholeFile(const QString &path, QByteArray &data)
{
    data.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    data = file.readAll();
    // The error is taken before close(), which can reset it.
    const bool complete = file.error() == QFileDevice::NoError;
    file.close();
    if (!complete)
        data.clear();
    return complete;
}

// On success damage is empty; on failure data is empty and damage holds the line to log. Nothing
// is logged here, so the caller can decide whether the failure matters, as readZoneForAppend does
// for a missing file.
bool ReadZoneBytes(const QString &path, QByteArray &data, QString &damage)
{
    data.clear();
    damage.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        damage = ZoneFileUnreadable(path);
        return false;
    }
    // Checked before reading, so an oversized file costs no memory.
    if (file.size() > MaxZoneFileSize) {
        damage = ZoneFileTooLarge(path, file.size());
        return false;
    }
    // The size the file has and one byte more, which tells a file that grew since its size was taken:
    // that one is read on, up to one byte more than the bound. (A read of the bound itself reserved
    // 64 MiB for every zone file, some hundred of them at the start.)
    const qint64 size = file.size();
    // If the file kept its size, this read returns size bytes and the loop below is not entered.
    // Getting size + 1 bytes is the sign that it grew.
    data = file.read(size + 1);
    while (file.error() == QFileDevice::NoError && data.size() > size && data.size() <= MaxZoneFileSize) {
        // Reads at most 1 MiB at a time and never beyond one byte over the bound. That one byte is
        // enough to refuse the file below without reading the rest of it.
        const QByteArray more =
            file.read(std::min<qint64>(MaxZoneFileSize + 1 - data.size(), qint64(1) << 20));
        // Empty at the end of the file and on a read error alike; the error test after the loop
        // tells them apart.
        if (more.isEmpty())
            break;
        data += more;
    }
    const bool complete = file.error() == QFileDevice::NoError;
    if (!complete || data.size() > MaxZoneFileSize) {
        // For a file that grew past the bound, the size reported is what was read, the bound plus
        // one byte, and not the full size of the file.
        damage = complete ? ZoneFileTooLarge(path, data.size()) : ZoneFileUnreadable(path);
        data.clear();
        return false;
    }
    return true;
}

QString ZoneFileUnreadable(const QString &path)
{
    return QStringLiteral("ERROR: zone file %1 cannot be read").arg(path);
}

QString ZoneFileTooLarge(const QString &path, qint64 size)
{
    return QStringLiteral("ERROR: zone file %1 refused: %2 bytes, more than the %3 bytes a zone file holds")
        .arg(path)
        .arg(size)
        .arg(MaxZoneFileSize);
}

// Returns an empty string when the records fit exactly, which LogZoneDamage takes as nothing to
// report. With 80 bytes and 26-byte records, 3 records are whole and the message names the last 2
// bytes as ignored. recordSize must not be 0.
QString ZoneFileDamage(const QString &path, qsizetype size, qsizetype recordSize)
{
    const qsizetype left = size % recordSize;
    if (left == 0)
        return QString();
    return QStringLiteral("ERROR: zone file %1 is damaged: %2 bytes is not a whole number of %3-byte "
                          "records; the last %4 bytes are ignored")
        .arg(path)
        .arg(size)
        .arg(recordSize)
        .arg(left);
}

// A NaN angle fails the comparisons and so is refused. The magnitude only has to be finite; how
// faint a star may be is decided by the parsers.
bool PlausibleSkyRecord(float ra, float dec, float magnitude)
{
    // Without it a star stored at exactly 360 or 90 degrees could be refused, because its float
    // conversion may land just above the float constant. The slack is about 2 arcseconds.
    constexpr float slack = 1e-5f; // rad, rounding of the stored degrees
    return ra >= -slack && ra <= units::TwoPiF + slack && dec >= -units::HalfPiF - slack &&
           dec <= units::HalfPiF + slack && std::isfinite(magnitude);
}

// Needed beside PlausibleSkyRecord, which accepts a block of zeros: right ascension 0, declination
// 0 and magnitude 0 are all in range.
bool ZeroFilledRecord(const char *record, qsizetype size)
{
    return std::all_of(record, record + size, [](char byte) { return byte == 0; });
}

// Words the result of a parser's count: nothing for 0, a refusal when no record was usable,
// otherwise the number left out. An empty file has 0 implausible records out of 0 and gives no
// message, because the first test comes before the comparison with total.
QString ZoneFileImplausible(const QString &path, qsizetype implausible, qsizetype total)
{
    if (implausible <= 0)
        return QString();
    if (implausible >= total)
        return QStringLiteral(
                   "ERROR: zone file %1 refused: none of its %2 records holds a possible place in the sky")
            .arg(path)
            .arg(total);
    return QStringLiteral(
               "ERROR: zone file %1: %2 of its %3 records hold an impossible place in the sky and are left "
               "out")
        .arg(path)
        .arg(implausible)
        .arg(total);
}

// Accepts the empty string that the message builders return for "no damage", so callers pass their
// result on without testing it. A real message goes both to the log and to the record of damaged
// files.
void LogZoneDamage(const QString &damage)
{
    if (damage.isEmpty())
        return;
    Basic log;
    log.Trace(damage);
    damageddata::Record(damage);
}

// The table reflects the stars given at the time of the call. It is not updated when more BSC5
// stars are loaded, so it has to be built after them.
HdToHrTable BuildHdToHrTable(const std::vector<DefEtoile> &stars)
{
    HdToHrTable table;
    table.reserve(static_cast<qsizetype>(stars.size()));
    for (const DefEtoile &star : stars)
        if (star.hd != 0)
            table.insert(star.hd, static_cast<int>(star.hr));
    return table;
}

// Keeps the stars in file order and applies no magnitude limit. Only accepted records extend the
// bounds, from which LoadBSC5Zone takes the zone centre.
ZoneParsee<DefEtoile> ParseBSC5Zone(QByteArrayView data)
{
    ZoneParsee<DefEtoile> zone;
    const qsizetype count = wholeRecords(data, BSC5RecordSize);
    zone.total = count;
    zone.records.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char *r = data.data() + i * BSC5RecordSize;
        DefEtoile star;
        star.hd = littleEndianAt<qint32>(r, BSC5Layout::Hd);
        star.hr = littleEndianAt<qint32>(r, BSC5Layout::Hr);
        const float ra = static_cast<float>(littleEndianAt<qint32>(r, BSC5Layout::Ra));
        const float dec = static_cast<float>(littleEndianAt<qint32>(r, BSC5Layout::Dec));
        // The file holds hundred-thousandths of a degree: 9000000 is 90 degrees, stored as about
        // 1.5708 rad.
        star.ra = static_cast<float>(static_cast<double>(ra) / 100000.0 * units::DegreesToRadians);
        star.dec = static_cast<float>(static_cast<double>(dec) / 100000.0 * units::DegreesToRadians);
        // Hundredths of a magnitude here, against thousandths in the Gaia files: 145 becomes 1.45.
        star.magnitude = static_cast<float>(littleEndianAt<qint16>(r, BSC5Layout::Magnitude)) / 100.0f;
        star.pmRa = static_cast<float>(littleEndianAt<qint16>(r, BSC5Layout::PmRa));
        star.pmDec = static_cast<float>(littleEndianAt<qint16>(r, BSC5Layout::PmDec));
        star.colourIndex = littleEndianAt<qint16>(r, BSC5Layout::ColourIndex);
        // The text fields are copied as fixed-width bytes and no terminator is added, so the width
        // has to be respected when they are read.
        std::memcpy(star.constellation, r + BSC5Layout::Constellation, BSC5Layout::ConstellationWidth);
        star.flamsteed = static_cast<std::uint8_t>(r[BSC5Layout::Flamsteed]);
        std::memcpy(star.bayer, r + BSC5Layout::Bayer, BSC5Layout::BayerWidth);
        std::memcpy(star.spectralType, r + BSC5Layout::SpectralType, BSC5Layout::SpectralTypeWidth);
        // This comes before extendBounds, as a single impossible position would otherwise shift
        // the centre of the whole zone.
        if (ZeroFilledRecord(r, BSC5RecordSize) || !PlausibleSkyRecord(star.ra, star.dec, star.magnitude)) {
            ++zone.implausible;
            continue;
        }
        zone.extendBounds(star.ra, star.dec);
        zone.records.push_back(star);
    }
    // Means that the bytes were parsed, not that stars were found: a zone whose records were all
    // left out is ok too. The total and implausible counts tell that case.
    zone.ok = true;
    return zone;
}

// Builds the drawing form of a part 1 zone. It computes no bounds, unlike the BSC5 parser, and the
// table may be null, in which case no HR numbers are looked up.
ZoneParsee<DefStarsLevel1> ParseGaiaPart1Zone(QByteArrayView data, int zoneNumber, const HdToHrTable *table,
                                              double betelgeuseMagnitude)
{
    ZoneParsee<DefStarsLevel1> zone;
    const qsizetype count = wholeRecords(data, GaiaPart1RecordSize);
    zone.total = count;
    zone.records.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char *r = data.data() + i * GaiaPart1RecordSize;
        const GaiaCommon g = gaiaCommon(r);
        if (ZeroFilledRecord(r, GaiaPart1RecordSize) || !PlausibleSkyRecord(g.ra, g.dec, g.magnitude)) {
            ++zone.implausible;
            continue;
        }
        DefStarsLevel1 star;
        star.sourceId = g.sourceId;
        star.hip = littleEndianAt<qint32>(r, GaiaLayout::Hip);
        star.hd = littleEndianAt<qint32>(r, GaiaLayout::Hd);
        // The drawing list keeps the first character only; the detail form takes the full width.
        star.spectral = r[GaiaLayout::Spectral];
        star.ra = g.ra;
        star.dec = g.dec;
        star.magnitude = g.magnitude;
        star.distance = distanceFromParallax(g.parallax);
        // The field is one byte, so only zone numbers from 0 to 255 come through the cast
        // unchanged.
        star.zone = static_cast<std::uint8_t>(zoneNumber);
        // Has to run before the limit test, since it can replace the magnitude: the star is kept
        // or dropped by its corrected value.
        applyPart1Rules(star.sourceId, star.hd, star.hr, star.magnitude, table, betelgeuseMagnitude);
        if (star.magnitude < GaiaMagnitudeLimit)
            zone.records.push_back(star);
    }
    // Brightest first within the zone. The comparison needs magnitudes that are not NaN, which the
    // tests above ensure. Stars of equal magnitude may come out in any order, so file positions
    // cannot be used to find a star in this list.
    std::sort(zone.records.begin(), zone.records.end(),
              [](const DefStarsLevel1 &a, const DefStarsLevel1 &b) { return a.magnitude < b.magnitude; });
    zone.ok = true;
    return zone;
}

// Appends to out, whose earlier stars stay, and returns the number of implausible records for
// ZoneFileImplausible. Stars at or beyond the magnitude limit are dropped without being counted,
// as they are no damage. The order is that of the file.
qsizetype ParseGaiaPart23Zone(QByteArrayView data, quint32 zone, std::vector<DefStarsLevel2> &out)
{
    const qsizetype count = wholeRecords(data, GaiaPart23RecordSize);
    ReserveForAppend(out, static_cast<std::size_t>(count));
    qsizetype implausible = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const char *r = data.data() + i * GaiaPart23RecordSize;
        const GaiaCommon g = gaiaCommon(r);
        if (ZeroFilledRecord(r, GaiaPart23RecordSize) || !PlausibleSkyRecord(g.ra, g.dec, g.magnitude)) {
            ++implausible;
            continue;
        }
        if (!(g.magnitude < GaiaMagnitudeLimit))
            continue;
        DefStarsLevel2 star;
        star.ra = g.ra;
        star.dec = g.dec;
        star.magnitude = g.magnitude;
        // The zone number is kept in each star because the lists of parts 2 and 3 get no zone
        // index from their loaders.
        star.zone = static_cast<std::int32_t>(zone);
        out.push_back(star);
    }
    return implausible;
}

// Appends the detail form of the part 1 stars in file order, while ParseGaiaPart1Zone sorts by
// magnitude. A star in both forms is therefore matched by its sourceId, not by its position.
void ParseGaiaPart1Details(QByteArrayView data, quint32 zone, const HdToHrTable &table,
                           double betelgeuseMagnitude, std::vector<DefStarsLevel1Detail> &out)
{
    const qsizetype count = wholeRecords(data, GaiaPart1RecordSize);
    ReserveForAppend(out, static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char *r = data.data() + i * GaiaPart1RecordSize;
        const GaiaCommon g = gaiaCommon(r);
        DefStarsLevel1Detail star;
        star.sourceId = g.sourceId;
        star.hip = littleEndianAt<qint32>(r, GaiaLayout::Hip);
        star.hd = littleEndianAt<qint32>(r, GaiaLayout::Hd);
        // The length is given explicitly because the field has a fixed width and need not end in a
        // null byte.
        star.spectralType = QString::fromLatin1(r + GaiaLayout::Spectral, GaiaLayout::SpectralWidth);
        star.ra = g.ra;
        star.dec = g.dec;
        star.magnitude = g.magnitude;
        // Hundredths of a mas per year: 1234 becomes 12.34.
        star.pmRa = static_cast<float>(g.pmRa) / 100.0f;
        star.pmDec = static_cast<float>(g.pmDec) / 100.0f;
        // Without a positive parallax the field keeps the parallax, as in the drawing list.
        star.distance = distanceFromParallax(g.parallax);
        star.zone = static_cast<std::int32_t>(zone);
        // The same rules as for the drawing list, run before the same limit, so that a star has
        // the same HD number and magnitude in both forms. The HR field is wider here and can hold
        // numbers the other one cannot.
        applyPart1Rules(star.sourceId, star.hd, star.hr, star.magnitude, &table, betelgeuseMagnitude);
        if (star.magnitude < GaiaMagnitudeLimit)
            out.push_back(star);
    }
}

void ParseGaiaPart23Details(QByteArrayView data, quint32 zone, std::vector<DefStarsLevel2Detail> &out)
{
    const qsizetype count = wholeRecords(data, GaiaPart23RecordSize);
    ReserveForAppend(out, static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char *r = data.data() + i * GaiaPart23RecordSize;
        const GaiaCommon g = gaiaCommon(r);
        if (!(g.magnitude < GaiaMagnitudeLimit))
            continue;
        DefStarsLevel2Detail star;
        star.sourceId = g.sourceId;
        star.ra = g.ra;
        star.dec = g.dec;
        star.pmRa = static_cast<float>(g.pmRa) / 100.0f;
        star.pmDec = static_cast<float>(g.pmDec) / 100.0f;
        star.magnitude = g.magnitude;
        // Kept in mas as stored, whereas the part 1 details hold a distance computed from it.
        star.parallax = g.parallax;
        star.zone = static_cast<std::int32_t>(zone);
        out.push_back(star);
    }
}

ZoneParsee<DefEtoile> ReadBSC5Zone(const QString &dataDir, quint32 zone)
{
    return ReadZoneFile<DefEtoile>(BSC5ZoneFile(dataDir, zone), BSC5RecordSize, ParseBSC5Zone);
}

ZoneParsee<DefStarsLevel1> ReadGaiaPart1Zone(const QString &dataDir, int zone, const HdToHrTable *table,
                                             double betelgeuseMagnitude)
{
    // Caught before the cast to unsigned, which would turn -1 into zone 4294967295.
    if (zone < 0)
        return {};
    // The lambda adds the zone number, the table and the Betelgeuse magnitude to the bytes, since
    // the file reader hands its parser the data alone.
    return ReadZoneFile<DefStarsLevel1>(
        GaiaPart1ZoneFile(dataDir, static_cast<quint32>(zone)), GaiaPart1RecordSize,
        [&](QByteArrayView data) { return ParseGaiaPart1Zone(data, zone, table, betelgeuseMagnitude); });
}

namespace
{

// Reads a zone file for one of the appending parsers; false when it is missing, cannot be read or is
// too large (logged, but for a missing file), and a log line when it ends with a partial record.
bool readZoneForAppend(const QString &path, qsizetype recordSize, QByteArray &data)
{
    QString refused;
    if (!ReadZoneBytes(path, data, refused)) {
        // A zone of a part that is not installed is not damage.
        if (QFile::exists(path))
            LogZoneDamage(refused);
        return false;
    }
    // A partial last record is logged but does not fail the read: the whole records before it are
    // still used. For a file of exact length the message is empty and nothing is logged.
    LogZoneDamage(ZoneFileDamage(path, data.size(), recordSize));
    return true;
}

} // namespace

// Adds the zone to the end of the list without checking whether it is already there, so loading a
// zone twice doubles its stars. When it returns false the list is unchanged.
bool FileManager::LoadGaiaPart2Zone(const QString &dataDir, quint32 zone)
{
    QByteArray data;
    const QString path = GaiaPart2ZoneFile(dataDir, zone);
    if (!readZoneForAppend(path, GaiaPart23RecordSize, data))
        return false;
    const qsizetype implausible = ParseGaiaPart23Zone(data, zone, GaiaStarsLevel2);
    // The total is the same integer division the parser uses, so a trailing partial record is not
    // counted among the records.
    LogZoneDamage(ZoneFileImplausible(path, implausible, data.size() / GaiaPart23RecordSize));
    return true;
}

bool FileManager::LoadGaiaPart3Zone(const QString &dataDir, quint32 zone)
{
    QByteArray data;
    const QString path = GaiaPart3ZoneFile(dataDir, zone);
    if (!readZoneForAppend(path, GaiaPart23RecordSize, data))
        return false;
    const qsizetype implausible = ParseGaiaPart23Zone(data, zone, GaiaStarsLevel3);
    LogZoneDamage(ZoneFileImplausible(path, implausible, data.size() / GaiaPart23RecordSize));
    return true;
}

// clear() removes the stars but keeps the memory of the vector for the next load. Pointers and
// indexes into an emptied list are no longer valid.
void FileManager::EmptyGaiaDeepStars(bool part2, bool part3)
{
    if (part2)
        GaiaStarsLevel2.clear();
    if (part3)
        GaiaStarsLevel3.clear();
}

void FileManager::SetGaiaLevelBrightness(int level, const std::array<float, 60> &table, float limit,
                                         int threads)
{
    // Any level other than 1 or 2 is taken as 3.
    if (level == 1)
        StarBrightnessPass(GaiaStarsLevel1, table, limit, threads);
    else
        StarBrightnessPass(level == 2 ? GaiaStarsLevel2 : GaiaStarsLevel3, table, limit, threads);
}

// Covers begin up to but not including end. The range is not checked against the list, so the
// caller must keep it within 0 and the number of stars.
void FileManager::SetGaiaPart1RangeBrightness(std::int64_t begin, std::int64_t end,
                                              const std::array<float, 60> &table, float limit)
{
    for (std::int64_t i = begin; i < end; ++i) {
        DefStarsLevel1 &star = GaiaStarsLevel1[size_t(i)];
        // Each star is tested, as the magnitude order holds within one zone and a range may span
        // several. Stars fainter than the limit keep the work value they had.
        if (star.magnitude <= limit)
            star.work = StarBrightnessFromTable(table, star.magnitude);
    }
}

bool FileManager::ReadGaiaPart1ZoneDetails(const QString &dataDir, std::vector<DefStarsLevel1Detail> &out,
                                           quint32 zone)
{
    QByteArray data;
    if (!readZoneForAppend(GaiaPart1ZoneFile(dataDir, zone), GaiaPart1RecordSize, data))
        return false;
    // The HR table is rebuilt from the loaded BSC5 stars at each call. With none loaded, the
    // details carry no HR numbers except that of HR 90.
    ParseGaiaPart1Details(data, zone, BuildHdToHrTable(BSC5Stars), BetelgeuseMagnitude, out);
    return true;
}

bool FileManager::ReadGaiaPart2ZoneDetails(const QString &dataDir, std::vector<DefStarsLevel2Detail> &out,
                                           quint32 zone)
{
    QByteArray data;
    if (!readZoneForAppend(GaiaPart2ZoneFile(dataDir, zone), GaiaPart23RecordSize, data))
        return false;
    ParseGaiaPart23Details(data, zone, out);
    return true;
}

bool FileManager::ReadGaiaPart3ZoneDetails(const QString &dataDir, std::vector<DefStarsLevel2Detail> &out,
                                           quint32 zone)
{
    QByteArray data;
    if (!readZoneForAppend(GaiaPart3ZoneFile(dataDir, zone), GaiaPart23RecordSize, data))
        return false;
    ParseGaiaPart23Details(data, zone, out);
    return true;
}

// Appends one zone and records its centre and end index. The list grows in the order of the calls,
// so the end indexes rise with the zone number only if zones are loaded in ascending order.
bool FileManager::LoadBSC5Zone(const QString &dataDir, quint32 zone)
{
    // The size of the index table is passed along with the zone, and the unchecked BSC5Zones[zone]
    // below relies on ok being false for a zone beyond it.
    ZoneParsee<DefEtoile> result =
        ReadIndexedZone(BSC5Zones.size(), zone, [&] { return ReadBSC5Zone(dataDir, zone); });
    if (!result.ok)
        return false;
    ReserveForAppend(BSC5Stars, result.records.size());
    BSC5Stars.insert(BSC5Stars.end(), result.records.begin(), result.records.end());
    ZoneIndexEntry &entry = BSC5Zones[zone];
    entry.centreRa = result.centreRa();
    entry.centreDec = result.centreDec();
    // Taken after the insert, so it is one past the zone's last star: 100 stars in zone 0 and then
    // 50 in zone 1 give 100 and 150.
    entry.endIndex = static_cast<std::int64_t>(BSC5Stars.size());
    return true;
}

bool FileManager::MergeBSC5Zones(AppendedZones<DefEtoile> &&zones)
{
    // The index table goes in as a bare pointer without its length, so there must be no more zones
    // than it has entries.
    return MergeZonesUntilFailure(std::move(zones), BSC5Stars, BSC5Zones.data(), true);
}

bool FileManager::MergeGaiaPart1Zones(AppendedZones<DefStarsLevel1> &&zones)
{
    return MergeZonesUntilFailure(std::move(zones), GaiaStarsLevel1, GaiaZonesLevel1.data(), false);
}

bool FileManager::LoadBSC5Catalogue(const QString &dataDir)
{
    return LoadWholeZoneTable(BSC5Zones, [&] { return LoadBSC5_Parallel(dataDir); });
}

bool FileManager::LoadGaiaPart1Catalogue(const QString &dataDir)
{
    return LoadWholeZoneTable(GaiaZonesLevel1, [&] { return LoadGaiaDRX_1_Parallel(dataDir); });
}

// Part 1 centres are filled in separately because neither ParseGaiaPart1Zone nor LoadGaiaPart1Zone
// works them out from the stars.
void FileManager::PlaceGaiaPart1ZoneCentres()
{
    FillGaiaPart1ZoneCentres(GaiaZonesLevel1);
}

// The BSC5 stars have to be loaded first, as the HR numbers are looked up while the zone is parsed
// and are not added later. On failure neither the star list nor the index changes.
bool FileManager::LoadGaiaPart1Zone(const QString &dataDir, quint32 zone)
{
    ZoneParsee<DefStarsLevel1> result = ReadIndexedZone(GaiaZonesLevel1.size(), zone, [&] {
        const HdToHrTable table = BuildHdToHrTable(BSC5Stars);
        return ReadGaiaPart1Zone(dataDir, static_cast<int>(zone), &table, BetelgeuseMagnitude);
    });
    if (!result.ok)
        return false;
    ReserveForAppend(GaiaStarsLevel1, result.records.size());
    GaiaStarsLevel1.insert(GaiaStarsLevel1.end(), result.records.begin(), result.records.end());
    // Only the end index is written; the centre of the entry is left as it is.
    GaiaZonesLevel1[zone].endIndex = static_cast<std::int64_t>(GaiaStarsLevel1.size());
    return true;
}
