// Deep-sky zone files: OpenNGC (379-byte records with text fields), EDSC
// (68-byte packed numeric records) and SAC (220-byte records read into the
// OpenNGC list).
#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/ZoneMerge.h"
#include "catalogues/ZoneReaders.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace
{

// The value is read as unsigned and then widened, so 40000 stays 40000 instead of turning negative
// as a signed 16-bit number would.
std::int32_t uint16At(const char *record, int offset)
{
    return static_cast<std::int32_t>(qFromLittleEndian<quint16>(record + offset));
}

// Bytes of a field up to (not including) the first NUL byte.
int untilNul(const char *field, int width)
{
    // The search stops at width, so a field that fills all its bytes and has no NUL does not run
    // on into the next field.
    const void *nul = std::memchr(field, '\0', static_cast<std::size_t>(width));
    return nul == nullptr ? width : static_cast<int>(static_cast<const char *>(nul) - field);
}

// A padded text field: trailing spaces dropped but never the first byte (a field of spaces gives
// one space), then cut before the first NUL byte; UTF-8.
QString trimmedField(const char *field, int width)
{
    int length = width;
    // Spaces go before the NUL cut, so those standing ahead of a NUL survive: the six bytes "AB",
    // space, NUL, space, space shrink to four here and to three at the cut, giving "AB" with one
    // space.
    while (length > 1 && field[length - 1] == ' ')
        --length;
    length = untilNul(field, length);
    return QString::fromUtf8(field, length);
}

// A short code field: cut before the first NUL byte, then trailing spaces dropped, never the
// first character.
QString codeField(const char *field, int width)
{
    // The cut comes first here, unlike in trimmedField, so the same six bytes give "AB" with no
    // space. A field that starts with NUL has length 0, skips the loop and gives an empty string.
    int length = untilNul(field, width);
    while (length > 1 && field[length - 1] == ' ')
        --length;
    return QString::fromUtf8(field, length);
}

// Every double space becomes one space, until none is left.
QString collapseSpaces(QString text)
{
    // One replace pass only halves a run, since it does not look again at what it has just
    // written: four spaces become two, then one on the next pass. Hence the loop.
    while (text.contains(QLatin1String("  ")))
        text.replace(QLatin1String("  "), QLatin1String(" "));
    return text;
}

// The first 25 bytes, alike in OpenNGC and SAC records: place (degrees on
// disk, radians in memory), magnitude, surface brightness, axes and position
// angle; the zone's bounds grow with the place.
void readDeepSkyHead(const char *r, DefNebula &object, ZoneParsee<DefNebula> &zone)
{
    object.ra = RadiansFromDegrees(qFromLittleEndian<float>(r + DeepSkyLayout::Ra));
    object.dec = RadiansFromDegrees(qFromLittleEndian<float>(r + DeepSkyLayout::Dec));
    // The bounds are widened with radians, so this must follow both conversions; the zone centre
    // stored in the index comes from the same zone object.
    zone.extendBounds(object.ra, object.dec);
    object.magnitude = qFromLittleEndian<float>(r + DeepSkyLayout::Magnitude);
    object.surfaceBrightness = qFromLittleEndian<float>(r + DeepSkyLayout::SurfaceBrightness);
    object.majorAxis = RadiansFromDegrees(qFromLittleEndian<float>(r + DeepSkyLayout::Major));
    object.minorAxis = RadiansFromDegrees(qFromLittleEndian<float>(r + DeepSkyLayout::Minor));
    // Going through an unsigned byte keeps angles above 127 positive on platforms where char is
    // signed: the byte 0xB4 gives 180, not -76.
    object.positionAngle = static_cast<std::uint8_t>(r[DeepSkyLayout::PositionAngle]);
}

// The type code, constellation and morphological type, alike in OpenNGC and SAC records.
void readDeepSkyCodes(const char *r, DefNebula &object)
{
    object.typeCode = codeField(r + DeepSkyLayout::Type, DeepSkyLayout::TypeWidth);
    // Only the NUL cut applies to the constellation, so trailing spaces stay in it, while the type
    // code and the morphological type lose theirs.
    object.constellation =
        QString::fromUtf8(r + DeepSkyLayout::Constellation,
                          untilNul(r + DeepSkyLayout::Constellation, DeepSkyLayout::ConstellationWidth));
    object.morphologicalType =
        trimmedField(r + DeepSkyLayout::MorphologicalType, DeepSkyLayout::MorphologicalTypeWidth);
}

// The records of a zone read one by one (recordSize bytes each; a cut last record is left out) by
// read(record bytes, zone) into zone, which is then marked read.
template <class Record, class Read>
ZoneParsee<Record> parseZoneRecords(QByteArrayView data, qsizetype recordSize, ZoneParsee<Record> zone,
                                    Read read)
{
    // Whole-number division drops a cut last record: 800 bytes at 379 per record give two records,
    // and the remaining 42 bytes are not read.
    const qsizetype count = data.size() / recordSize;
    zone.records.reserve(static_cast<std::size_t>(count));
    // The callback gets the zone as well as the bytes, because it widens the zone's bounds while
    // it builds the record it returns.
    for (qsizetype i = 0; i < count; ++i)
        zone.records.push_back(read(data.data() + i * recordSize, zone));
    // Data with no complete record still ends as a read zone, just with an empty record list; ok
    // does not mean that there are objects.
    zone.ok = true;
    return zone;
}

// Appends a read zone to the end of the OpenNGC list; its entry takes the zone's centre and the
// list's new end.
void appendZone(ZoneParsee<DefNebula> &&zone, std::vector<DefNebula> &list, ZoneIndexEntryDeepSky &entry)
{
    ReserveForAppend(list, zone.records.size());
    // The records are moved, so their strings are not copied; the zone's own records are hollow
    // afterwards and only its centre is used.
    list.insert(list.end(), std::make_move_iterator(zone.records.begin()),
                std::make_move_iterator(zone.records.end()));
    entry.centreRa = zone.centreRa();
    entry.centreDec = zone.centreDec();
    // The end is a position in the whole list, one past the zone's last record: 500 objects held
    // and 120 appended give 620. No start is stored here, so it depends on what was appended
    // before.
    entry.endIndex = static_cast<std::int32_t>(list.size());
}

} // namespace

ZoneParsee<DefNebula> ParseOpenNGCZone(QByteArrayView data)
{
    ZoneParsee<DefNebula> zone = parseZoneRecords(
        data, OpenNGCRecordSize, ZoneParsee<DefNebula>(), [](const char *r, ZoneParsee<DefNebula> &parsed) {
            DefNebula object;
            readDeepSkyHead(r, object, parsed);
            object.name = collapseSpaces(trimmedField(r + DeepSkyLayout::Name, DeepSkyLayout::NameWidth));
            // The comparison is exact, so it has to come after the padding is trimmed and the
            // double spaces are collapsed.
            if (object.name == QLatin1String("B033"))
                object.name = QStringLiteral("IC 434");
            object.commonName =
                collapseSpaces(trimmedField(r + DeepSkyLayout::CommonName, DeepSkyLayout::CommonNameWidth));
            // trimmedField leaves one space for a blank field; clearing it lets a missing common
            // name be tested as empty.
            if (object.commonName == QLatin1String(" "))
                object.commonName.clear();
            readDeepSkyCodes(r, object);
            object.nedNotes =
                trimmedField(r + DeepSkyLayout::OpenNGCNedNotes, DeepSkyLayout::OpenNGCNoteWidth);
            object.catalogueNotes =
                trimmedField(r + DeepSkyLayout::OpenNGCCatalogueNotes, DeepSkyLayout::OpenNGCNoteWidth);
            object.identifiers =
                trimmedField(r + DeepSkyLayout::OpenNGCIdentifiers, DeepSkyLayout::OpenNGCNoteWidth);
            return object;
        });
    // Sorting happens inside the zone before it is appended, so the index entry, which covers the
    // zone as a whole, is not affected. std::sort is not stable: records of equal magnitude may
    // come out in any order.
    std::sort(zone.records.begin(), zone.records.end(),
              [](const DefNebula &a, const DefNebula &b) { return BrighterThan(a.magnitude, b.magnitude); });
    return zone;
}

ZoneParsee<DefNebulaBig> ParseEDSCZone(QByteArrayView data)
{
    ZoneParsee<DefNebulaBig> zone = parseZoneRecords(
        data, EDSCRecordSize, ZoneParsee<DefNebulaBig>(),
        [](const char *r, ZoneParsee<DefNebulaBig> &parsed) {
            DefNebulaBig object;
            object.ra = RadiansFromDegrees(qFromLittleEndian<float>(r + EDSCLayout::Ra));
            object.dec = RadiansFromDegrees(qFromLittleEndian<float>(r + EDSCLayout::Dec));
            parsed.extendBounds(object.ra, object.dec);
            object.blueMagnitude = qFromLittleEndian<float>(r + EDSCLayout::BlueMagnitude);
            object.visualMagnitude = qFromLittleEndian<float>(r + EDSCLayout::VisualMagnitude);
            object.typeCode = static_cast<std::uint8_t>(r[EDSCLayout::TypeCode]);
            // The axes are in arcminutes on disk, whereas the OpenNGC records hold degrees, hence
            // the extra division: 30 arcminutes become 0.5 degree, about 0.0087 radian.
            object.majorAxis =
                qFromLittleEndian<float>(r + EDSCLayout::MajorArcmin) / 60.0f * units::DegreesToRadiansF;
            object.minorAxis =
                qFromLittleEndian<float>(r + EDSCLayout::MinorArcmin) / 60.0f * units::DegreesToRadiansF;
            object.positionAngle = uint16At(r, EDSCLayout::PositionAngle);
            object.redshift = qFromLittleEndian<float>(r + EDSCLayout::Redshift);
            object.redshiftError = qFromLittleEndian<float>(r + EDSCLayout::RedshiftError);
            object.parallax = qFromLittleEndian<float>(r + EDSCLayout::Parallax);
            object.parallaxError = qFromLittleEndian<float>(r + EDSCLayout::ParallaxError);
            object.distance = qFromLittleEndian<float>(r + EDSCLayout::Distance);
            object.distanceError = qFromLittleEndian<float>(r + EDSCLayout::DistanceError);
            object.ngc = uint16At(r, EDSCLayout::Ngc);
            object.ic = uint16At(r, EDSCLayout::Ic);
            object.messier = static_cast<std::uint8_t>(r[EDSCLayout::Messier]);
            object.caldwell = uint16At(r, EDSCLayout::Caldwell);
            object.barnard = uint16At(r, EDSCLayout::Barnard);
            object.ldn = uint16At(r, EDSCLayout::Ldn);
            object.lbn = uint16At(r, EDSCLayout::Lbn);
            // Widening from unsigned 32 bits to signed 64 bits keeps numbers of 2147483648 and
            // above positive.
            object.pgc = static_cast<std::int64_t>(qFromLittleEndian<quint32>(r + EDSCLayout::Pgc));
            return object;
        });
    // The order follows the visual magnitude alone; the blue magnitude plays no part in it.
    std::sort(zone.records.begin(), zone.records.end(), [](const DefNebulaBig &a, const DefNebulaBig &b) {
        return BrighterThan(a.visualMagnitude, b.visualMagnitude);
    });
    return zone;
}

ZoneParsee<DefNebula> ParseSACZone(QByteArrayView data)
{
    ZoneParsee<DefNebula> first;
    // This bound has to be set before parsing starts, because each record read widens the bounds
    // of the zone handed in.
    first.raMax = 1e-38f;
    return parseZoneRecords(
        data, SACRecordSize, std::move(first), [](const char *r, ZoneParsee<DefNebula> &parsed) {
            DefNebula object;
            readDeepSkyHead(r, object, parsed);
            // The two name fields change places compared with OpenNGC: the bytes at Name give the
            // common name and those at CommonName give the name. A blank field stays a single
            // space here. The records also keep their file order, as no sort follows.
            object.commonName =
                collapseSpaces(trimmedField(r + DeepSkyLayout::Name, DeepSkyLayout::NameWidth));
            object.name =
                collapseSpaces(trimmedField(r + DeepSkyLayout::CommonName, DeepSkyLayout::CommonNameWidth));
            readDeepSkyCodes(r, object);
            object.nedNotes =
                trimmedField(r + DeepSkyLayout::SACDescription, DeepSkyLayout::SACDescriptionWidth);
            object.catalogueNotes = trimmedField(r + DeepSkyLayout::SACNotes, DeepSkyLayout::SACNotesWidth);
            return object;
        });
}

ZoneParsee<DefNebula> ReadOpenNGCZone(const QString &dataDir, quint32 zone)
{
    return ReadZoneFile<DefNebula>(OpenNGCZoneFile(dataDir, zone), OpenNGCRecordSize, ParseOpenNGCZone);
}

ZoneParsee<DefNebulaBig> ReadEDSCZone(const QString &dataDir, quint32 zone)
{
    return ReadZoneFile<DefNebulaBig>(EDSCZoneFile(dataDir, zone), EDSCRecordSize, ParseEDSCZone);
}

bool FileManager::LoadOpenNGCCatalogue(const QString &dataDir)
{
    return LoadWholeZoneTable(OpenNGCZones, [&] { return LoadNebulaeNGC_Parallel(dataDir); });
}

void FileManager::EmptyEDSCZones()
{
    EmptyZoneRanges(EDSCZones);
}

bool FileManager::LoadOpenNGCZone(const QString &dataDir, quint32 zone)
{
    ZoneParsee<DefNebula> result =
        ReadIndexedZone(OpenNGCZones.size(), zone, [&] { return ReadOpenNGCZone(dataDir, zone); });
    // A failed read returns before the list or the index is touched, so earlier zones stay intact.
    if (!result.ok)
        return false;
    // The zone is added at the end whatever the list already holds, so loading the same zone twice
    // would hold its objects twice.
    appendZone(std::move(result), OpenNGCObjects, OpenNGCZones[zone]);
    return true;
}

bool FileManager::LoadEDSCZone(const QString &dataDir, quint32 zone)
{
    ZoneParsee<DefNebulaBig> result =
        ReadIndexedZone(EDSCZones.size(), zone, [&] { return ReadEDSCZone(dataDir, zone); });
    if (!result.ok)
        return false;
    StoreEDSCZone(zone, std::move(result));
    return true;
}

void FileManager::StoreEDSCZone(std::size_t zone, ZoneParsee<DefNebulaBig> &&read)
{
    // Only the records are moved out; read itself lives on, so its centre can still be taken
    // below. Unlike the OpenNGC path, the zone's records are handed over for replacement and not
    // appended here.
    ReplaceZoneRecords(EDSCObjects, EDSCZones.data(), EDSCZones.size(), zone, std::move(read.records));
    EDSCZones[zone].centreRa = read.centreRa();
    EDSCZones[zone].centreDec = read.centreDec();
}

bool FileManager::MergeOpenNGCZones(AppendedZones<DefNebula> &&zones)
{
    return MergeZonesUntilFailure(std::move(zones), OpenNGCObjects, OpenNGCZones.data(), true);
}

void FileManager::ReserveEDSCRecords(std::size_t extra)
{
    // reserve takes a total capacity, not an increase, so the current size is added: 1000 records
    // held and 200 extra ask for 1200.
    EDSCObjects.reserve(EDSCObjects.size() + extra);
}

bool FileManager::LoadSACZone(const QString &dataDir, quint32 zone)
{
    // SAC zones share the index table and object list with OpenNGC, so this writes over the entry
    // that the same zone number had there.
    ZoneParsee<DefNebula> result = ReadIndexedZone(OpenNGCZones.size(), zone, [&] {
        return ReadZoneFile<DefNebula>(SACZoneFile(dataDir, zone), SACRecordSize, ParseSACZone);
    });
    if (!result.ok)
        return false;
    appendZone(std::move(result), OpenNGCObjects, OpenNGCZones[zone]);
    return true;
}
