#pragma once
// Readers of the binary catalogue zone files and of the Gaia cache tiles.
// Every zone file is one file per zone of fixed-size little-endian records,
// no header; angles in degrees on disk and radians in memory. Each reader
// reads its file whole in one call and parses it from memory with the
// Parse... function of the same format, which never reads past the data.
#include "app/Units.h"
#include "astro/DefEtoile.h"
#include "astro/DefNebula.h"
#include "astro/DefNebulaBig.h"
#include "astro/DefStarsLevel1.h"
#include "astro/GaiaTileStar.h"
#include "catalogues/ZoneParsee.h"
#include "catalogues/ZoneRecordLayouts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

class QIODevice;

// Record sizes on disk, bytes (layouts in ZoneRecordLayouts.h).
inline constexpr qsizetype BSC5RecordSize = BSC5Layout::Size;
inline constexpr qsizetype GaiaPart1RecordSize = GaiaLayout::Part1Size;
inline constexpr qsizetype GaiaPart23RecordSize = GaiaLayout::Part23Size;
inline constexpr qsizetype OpenNGCRecordSize = DeepSkyLayout::OpenNGCSize;
inline constexpr qsizetype EDSCRecordSize = EDSCLayout::Size;
inline constexpr qsizetype SACRecordSize = DeepSkyLayout::SACSize;
inline constexpr qsizetype GaiaTileRecordSize = GaiaTileLayout::Size;

// Degrees to radians, applied in double precision.
// rad: a position or size stored in degrees as a float, the product taken in double precision.
inline float RadiansFromDegrees(float degrees)
{
    return static_cast<float>(static_cast<double>(degrees) * units::DegreesToRadians);
}
// Source identifier of the Gaia star that is HD 1967, HR 90.
inline constexpr std::int64_t GaiaSourceIdHR90 = 379224622734044800LL;
// HD number of the star whose magnitude is the online Betelgeuse magnitude.
inline constexpr std::int64_t BetelgeuseHD = 39801;
// A Gaia record keeps each proper motion as mas/yr x 100 in 16 bits: a faster star's motion is
// clipped to the end of that range (327.67 or -327.68 mas/yr as read).
inline bool GaiaMotionClipped(float masPerYear)
{
    return std::fabs(masPerYear) >= 327.67f;
}
// mag: Gaia stars of this magnitude or fainter are dropped.
inline constexpr float GaiaMagnitudeLimit = 25.0f;

// HD number -> HR number of the BSC5 stars.
using HdToHrTable = QHash<qint64, int>;
// Every BSC5 star with an HD number other than 0 maps it to its HR number; a later star wins.
HdToHrTable BuildHdToHrTable(const std::vector<DefEtoile> &stars);

// --- Zone file names (data directory without trailing separator; zone numbers from 1)
QString BSC5ZoneFile(const QString &dataDir, quint32 zone);            // "/cat/BSC5/NN.dat"
QString GaiaPart1ZoneFile(const QString &dataDir, quint32 zone);       // "/cat/Gaia_EDR3_part_1/NNN.dat"
QString GaiaPart2ZoneFile(const QString &dataDir, quint32 zone);       // "/cat/Gaia_EDR3_part_2/NNNN.dat"
QString GaiaPart3ZoneFile(const QString &dataDir, quint32 zone);       // "/cat/Gaia_EDR3_part_3/NNNN.dat"
QString OpenNGCZoneFile(const QString &dataDir, quint32 zone);         // "/cat/openngc/NN.dat"
QString EDSCZoneFile(const QString &dataDir, quint32 zone);            // "/cat/EDSC/NN.dat"
QString SACZoneFile(const QString &dataDir, quint32 zone);             // "/cat/SAC/NN.dat"
QString GaiaTileBinFile(const QString &dataDir, const QString &tile);  // "/cache/Gaia_EDR3/<tile>.bin"
QString GaiaTileTextFile(const QString &dataDir, const QString &tile); // "/cache/Gaia_EDR3/<tile>.dat"

// Whole file into data in one read; false (data empty) when it cannot be opened or read.
bool ReadWholeFile(const QString &path, QByteArray &data);
// bytes: the largest zone file or Gaia tile a reader takes. The largest catalogue's zones together
// stay well below it; a larger file is damage (a sparse or runaway file), refused before it is read.
inline constexpr qint64 MaxZoneFileSize = 64 * 1024 * 1024;
// The zone file at path into data in one read of at most MaxZoneFileSize bytes; false (data empty,
// damage saying why) when it cannot be opened or read, or holds more than MaxZoneFileSize bytes.
bool ReadZoneBytes(const QString &path, QByteArray &data, QString &damage);

// --- What was wrong with a zone file (log lines naming the file; the loaders log them)
// The file could not be opened or read.
QString ZoneFileUnreadable(const QString &path);
// The file holds size bytes, more than MaxZoneFileSize: refused unread.
QString ZoneFileTooLarge(const QString &path, qint64 size);
// A file of size bytes that is not a whole number of recordSize-byte records: the trailing
// partial record is ignored. Empty when the size is a whole number of records.
QString ZoneFileDamage(const QString &path, qsizetype size, qsizetype recordSize);
// True when a star record's values can be a star's: right ascension 0..2 pi and declination
// -pi/2..pi/2 (rad; NaN fails), magnitude finite.
bool PlausibleSkyRecord(float ra, float dec, float magnitude);
// True when every byte of the size-byte record is 0: no star is stored so (a zone file zero-filled by
// a failed write or a disk fault).
bool ZeroFilledRecord(const char *record, qsizetype size);
// The line about implausible records of a zone file: some left out, or (all of them) the file
// refused. Empty when implausible is 0.
QString ZoneFileImplausible(const QString &path, qsizetype implausible, qsizetype total);
// Writes a damage line (when not empty) to the log; GUI thread.
void LogZoneDamage(const QString &damage);
// Reads the zone file at path whole and parses it with parse(data); the result's damage names the
// file when it could not be read or is too large (ok false, no records), ends with a partial record or holds
// records of impossible values (left out; when every record is, the zone is refused: ok false, no records).
template <class T, class Parse>
ZoneParsee<T> ReadZoneFile(const QString &path, qsizetype recordSize, Parse parse)
{
    QByteArray data;
    QString refused;
    if (!ReadZoneBytes(path, data, refused)) {
        ZoneParsee<T> failed;
        failed.damage = refused;
        return failed;
    }
    ZoneParsee<T> zone = parse(QByteArrayView(data));
    zone.damage = ZoneFileDamage(path, data.size(), recordSize);
    if (zone.implausible > 0) {
        if (!zone.damage.isEmpty())
            zone.damage += QStringLiteral("; ");
        zone.damage += ZoneFileImplausible(path, zone.implausible, zone.total);
        if (zone.implausible >= zone.total) {
            zone.ok = false;
            zone.records.clear();
        }
    }
    return zone;
}
// Zone zone of an index of zoneCount entries (entry 0 unused) as read(), its damage logged (GUI
// thread); not ok, and nothing read or logged, when zone is outside the index.
template <class Read> auto ReadIndexedZone(std::size_t zoneCount, quint32 zone, Read read) -> decltype(read())
{
    if (zone < 1 || zone >= zoneCount)
        return {};
    auto result = read();
    LogZoneDamage(result.damage);
    return result;
}

// Takes the appended zones into list (after its records) up to the first one that could not be read;
// entry z of the table gets the end index and, when withCentre, the centre of zone z. True when every
// zone was merged.
template <class T, class Entry>
bool MergeZonesUntilFailure(AppendedZones<T> &&appended, std::vector<T> &list, Entry *table, bool withCentre)
{
    using Index = decltype(Entry::endIndex);
    const std::size_t base = list.size();
    if (list.empty())
        list = std::move(appended.list);
    else
        list.insert(list.end(), std::make_move_iterator(appended.list.begin()),
                    std::make_move_iterator(appended.list.end()));
    for (std::size_t i = 0; i < appended.zones.size(); ++i) {
        const ZoneParsee<T> &zone = appended.zones[i];
        LogZoneDamage(zone.damage);
        if (!zone.ok)
            return false;
        Entry &entry = table[i + 1];
        if (withCentre) {
            entry.centreRa = zone.centreRa();
            entry.centreDec = zone.centreDec();
        }
        entry.endIndex = static_cast<Index>(base + appended.ends[i]);
    }
    return true;
}

// --- Parsers of zone data in memory (any thread; touch nothing but their result)
// BSC5 records in file order, bounds updated; ok true. A trailing partial record is ignored.
ZoneParsee<DefEtoile> ParseBSC5Zone(QByteArrayView data);
// Gaia part-1 records (magnitude < 25), HR numbers from table (may be null) for stars brighter than 6.5,
// HD 1967 / HR 90 for its source id, betelgeuseMagnitude (mag) for HD 39801; sorted by magnitude,
// bounds untouched; ok true. A trailing partial record is ignored.
ZoneParsee<DefStarsLevel1> ParseGaiaPart1Zone(QByteArrayView data, int zone, const HdToHrTable *table,
                                              double betelgeuseMagnitude);
// Appends the part-2/3 stars (magnitude < 25) in file order; a trailing partial record is ignored.
// Returns the number of records left out for impossible values (PlausibleSkyRecord).
qsizetype ParseGaiaPart23Zone(QByteArrayView data, quint32 zone, std::vector<DefStarsLevel2> &out);
// Appends every part-1 star (magnitude < 25, after the HR / HD 1967 / Betelgeuse rules) in file order.
void ParseGaiaPart1Details(QByteArrayView data, quint32 zone, const HdToHrTable &table,
                           double betelgeuseMagnitude, std::vector<DefStarsLevel1Detail> &out);
// Appends every part-2/3 star (magnitude < 25) in file order.
void ParseGaiaPart23Details(QByteArrayView data, quint32 zone, std::vector<DefStarsLevel2Detail> &out);
// OpenNGC records sorted by magnitude, bounds updated; ok true. A trailing partial record is ignored.
ZoneParsee<DefNebula> ParseOpenNGCZone(QByteArrayView data);
// EDSC records sorted by visual magnitude, bounds updated; ok true. A trailing partial record is
// ignored.
ZoneParsee<DefNebulaBig> ParseEDSCZone(QByteArrayView data);
// SAC records in file order as DefNebula, bounds updated (right-ascension maximum starting at
// +1e-38); ok true. A trailing partial record is ignored.
ZoneParsee<DefNebula> ParseSACZone(QByteArrayView data);
// Appends every 10-byte tile record in file order; a trailing partial record is ignored.
void ParseGaiaTileBin(QByteArrayView data, std::vector<GaiaTileStar> &out);

// --- Zone readers (any thread): file name from the data directory, read whole, parse
// ok false with no records when the file cannot be opened; damage says what was wrong.
ZoneParsee<DefEtoile> ReadBSC5Zone(const QString &dataDir, quint32 zone);
ZoneParsee<DefStarsLevel1> ReadGaiaPart1Zone(const QString &dataDir, int zone, const HdToHrTable *table,
                                             double betelgeuseMagnitude);
ZoneParsee<DefNebula> ReadOpenNGCZone(const QString &dataDir, quint32 zone);
ZoneParsee<DefNebulaBig> ReadEDSCZone(const QString &dataDir, quint32 zone);
// Appends the stars of a binary tile (after reserving for them); false when it cannot be read or is
// larger than MaxZoneFileSize.
bool ReadGaiaTileBin(const QString &path, std::vector<GaiaTileStar> &out);

// --- Gaia tile text answer -> binary tile
// rad, single precision: tile centre from the tile name ("12300+4500": RA from the first five
// characters / 100 degrees, declination from the last five).
void GaiaTileCentre(const QString &tileName, float &ra, float &dec);
// Writes the binary records of the text answer's stars (G >= 13, within half a degree of the tile
// centre, right ascension compared across 0/360) to out. False as soon as a write fails.
bool ConvertGaiaTileText(const QByteArray &text, const QString &tileName, QIODevice &out);
// True when the text answer holds a star of the tile among its first lines (a data line within the 200
// that follow its first, itself within its first 100 lines): the catalogue service's answer for the
// tile, not an error page.
bool GaiaTileTextHoldsTile(QByteArrayView text, const QString &tileName);
// True when data is a binary tile of the tile: a whole record at least, the first a star of the tile's
// box (a partial record at the end is left out by the reader).
bool GaiaTileBinHoldsTile(QByteArrayView data, const QString &tileName);
