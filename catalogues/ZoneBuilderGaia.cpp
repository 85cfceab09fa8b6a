// Gaia EDR3 zone builder (parts 1 to 3) and Gaia level-file builder: two
// '|'-separated star tables merged and binned into the zone grids.
#include "app/Units.h"
#include "catalogues/ZoneBuilder.h"

#include "astro/CalculsAstronomiques.h"
#include "catalogues/ZoneBuilderOutput.h"
#include "catalogues/ZoneReaders.h"
#include "catalogues/ZoneRecordWriters.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace
{

// Part-1 grid: cells per band from the equator to the pole, and the band height.
constexpr int Part1BandCells[6] = {24, 22, 19, 15, 9, 3};
constexpr double Part1BandHeight = 15.0;
// Part-2/3 grid: 50 bands of 3.6 degrees from the south pole.
constexpr int Part23Bands = 50;
constexpr double Part23BandHeight = 3.6;

// Cells of band b (0..49) of the part-2/3 grid: 3 in band 0, else trunc(100 cos(centre)).
int part23Cells(int band)
{
    if (band == 0)
        return 3;
    const double centre = band * 0.06283185307179587 + 0.031415926535897934 - units::HalfPi;
    return static_cast<int>(100.0 * std::cos(centre));
}

// First zone number of every band of the part-2/3 grid (index 50: 3161).
const std::array<int, Part23Bands + 1> &part23FirstZones()
{
    static const std::array<int, Part23Bands + 1> first = [] {
        std::array<int, Part23Bands + 1> f{};
        f[0] = 1;
        for (int b = 0; b < Part23Bands; ++b)
            f[b + 1] = f[b] + part23Cells(b);
        return f;
    }();
    return first;
}

// Part-1 band geometry: first zone, cell count and lower declination of band index 0..11
// (0..5 north from the equator, 6..11 south from the equator).
struct Part1Band {
    int first;
    int cells;
    double low; // degrees
};
Part1Band part1Band(int index)
{
    const bool south = index >= 6;
    const int k = south ? index - 6 : index;
    int first = south ? 93 : 1;
    for (int b = 0; b < k; ++b)
        first += Part1BandCells[b];
    const double low = south ? -(k + 1) * Part1BandHeight : k * Part1BandHeight;
    return {first, Part1BandCells[k], low};
}

// A field of a '|'-separated line.
struct Fields {
    std::vector<QByteArrayView> items;
    QByteArrayView at(std::size_t i) const { return i < items.size() ? items[i] : QByteArrayView(); }
};
void split(QByteArrayView line, Fields &f)
{
    f.items.clear();
    qsizetype start = 0;
    for (;;) {
        const qsizetype bar = line.indexOf('|', start);
        if (bar < 0) {
            f.items.push_back(line.sliced(start));
            return;
        }
        f.items.push_back(line.sliced(start, bar - start));
        start = bar + 1;
    }
}

// Calls row(line) for every non-blank line after the first "---" + line feed; a last line without
// a line feed is read as well. False when the dashes line is missing.
template <class Row> bool forEachRow(QByteArrayView text, Row row)
{
    const qsizetype dashes = text.indexOf("---\n");
    if (dashes < 0)
        return false;
    zonebuilder::forEachLine(text, dashes + 4,
                             [&](QByteArrayView line) { return line.trimmed().isEmpty() || row(line); });
    return true;
}

float single(QByteArrayView field)
{
    return static_cast<float>(zonebuilder::number(field));
}

// Degrees: the differences of positions used by the matching (right ascension not scaled by
// the cosine of the declination, taken across 0/360).
double deltaRa(double a, double b)
{
    double d = std::fabs(a - b);
    if (d >= 180.0)
        d = 360.0 - d;
    return d;
}

// Spatial index of rows by cells of one arcminute in right ascension and declination, so that a
// search within one arcminute looks at nine cells instead of the whole list.
class RowGrid
{
  public:
    static constexpr double Cell = 1.0 / 60.0;
    static constexpr std::int64_t RaCells = 21600;
    void add(std::size_t row, double ra, double dec)
    {
        cells[key(raIndex(ra), decIndex(dec))].push_back(row);
    }
    // Calls visit(row) for every row within `reach` cells of the position (reach 1 covers one arcminute).
    template <class Visit> void around(double ra, double dec, Visit visit) const
    {
        const std::int64_t r = raIndex(ra), d = decIndex(dec);
        for (std::int64_t dd = d - 1; dd <= d + 1; ++dd)
            for (std::int64_t rr = r - 1; rr <= r + 1; ++rr) {
                const auto it = cells.find(key((rr + RaCells) % RaCells, dd));
                if (it != cells.end())
                    for (std::size_t row : it->second)
                        visit(row);
            }
    }

  private:
    static std::int64_t raIndex(double ra)
    {
        double a = std::fmod(ra, 360.0);
        if (!(a >= 0.0))
            a = std::isfinite(a) ? a + 360.0 : 0.0;
        return std::clamp<std::int64_t>(static_cast<std::int64_t>(a / Cell), 0, RaCells - 1);
    }
    static std::int64_t decIndex(double dec)
    {
        const double d = std::isfinite(dec) ? std::clamp(dec, -90.0, 90.0) : 0.0;
        return static_cast<std::int64_t>(std::floor((d + 90.0) / Cell));
    }
    static std::int64_t key(std::int64_t ra, std::int64_t dec) { return dec * RaCells + ra; }
    std::unordered_map<std::int64_t, std::vector<std::size_t>> cells;
};

// Row indices of the list grouped by zone (1..count), each group in list order.
std::vector<std::vector<std::size_t>> groupByZone(const std::vector<int> &zoneOfRow, int count)
{
    std::vector<std::vector<std::size_t>> groups(static_cast<std::size_t>(count) + 1);
    for (std::size_t i = 0; i < zoneOfRow.size(); ++i)
        if (zoneOfRow[i] > 0)
            groups[static_cast<std::size_t>(zoneOfRow[i])].push_back(i);
    return groups;
}

GaiaFileRecord fileRecord(const SourceStarRow &r)
{
    GaiaFileRecord f;
    f.raDegrees = static_cast<float>(r.raDegrees);
    f.decDegrees = static_cast<float>(r.decDegrees);
    f.pmRa = r.pmRa;
    f.pmDec = r.pmDec;
    f.parallax = r.parallax;
    f.magnitude = r.magnitude;
    f.sourceId = static_cast<qint64>(r.sourceId);
    f.hip = static_cast<qint32>(static_cast<std::uint32_t>(r.hip & 0xFFFFFFFFu));
    f.hd = static_cast<qint32>(static_cast<std::uint32_t>(r.hd & 0xFFFFFFFFu));
    f.spectral = QByteArray(r.spectral, 2);
    return f;
}

// Writes the zones 1..count of one family: the rows of each zone encoded in list order.
template <class PathOf, class Encode>
bool writeFamily(const std::vector<SourceStarRow> &rows, const std::vector<int> &zoneOfRow, int count,
                 PathOf pathOf, Encode encode)
{
    const auto groups = groupByZone(zoneOfRow, count);
    for (int zone = 1; zone <= count; ++zone) {
        QByteArray bytes;
        const auto &group = groups[static_cast<std::size_t>(zone)];
        for (std::size_t i : group)
            bytes += encode(rows[i]);
        if (!zonebuilder::writeZoneFile(pathOf(static_cast<quint32>(zone)), bytes))
            return false;
    }
    return true;
}

// Level-file record fields.
qint32 microDegrees(double degrees)
{
    const double v = CalculsAstronomiques::Arrondir(degrees * 1000000.0);
    return static_cast<qint32>(std::clamp(std::isfinite(v) ? v : 0.0, -2147483648.0, 2147483647.0));
}

QByteArray levelRecord(const SourceStarRow &r, bool full)
{
    QByteArray b(full ? 38 : 16, '\0');
    char *p = b.data();
    qToLittleEndian<qint32>(microDegrees(r.raDegrees), p);
    qToLittleEndian<qint32>(microDegrees(r.decDegrees), p + 4);
    qToLittleEndian<qint16>(SaturatedScaledInt16(r.pmRa, 100.0f), p + 8);
    qToLittleEndian<qint16>(SaturatedScaledInt16(r.pmDec, 100.0f), p + 10);
    if (!full) {
        qToLittleEndian<qint16>(SaturatedScaledInt16(r.magnitude, 100.0f), p + 12);
        qToLittleEndian<qint16>(SaturatedScaledInt16(r.secondMagnitude, 100.0f), p + 14);
        return b;
    }
    qToLittleEndian<quint32>(std::bit_cast<quint32>(r.parallax), p + 12);
    qToLittleEndian<quint32>(std::bit_cast<quint32>(r.column4), p + 16);
    qToLittleEndian<qint16>(SaturatedScaledInt16(r.magnitude, 100.0f), p + 20);
    qToLittleEndian<qint16>(SaturatedScaledInt16(r.secondMagnitude, 100.0f), p + 22);
    qToLittleEndian<qint32>(static_cast<qint32>(static_cast<std::uint32_t>(r.hip)), p + 24);
    qToLittleEndian<qint32>(static_cast<qint32>(static_cast<std::uint32_t>(r.hd)), p + 28);
    std::copy(r.spectral, r.spectral + 6, p + 32);
    return b;
}

// Zones (closed windows, so a star on a border belongs to both) of the level-1 grid holding a
// direction in degrees.
void levelOneZones(double ra, double dec, std::vector<int> &zones)
{
    zones.clear();
    for (int index = 0; index < 12; ++index) {
        const Part1Band band = part1Band(index);
        if (dec < band.low || dec > band.low + Part1BandHeight)
            continue;
        const double width = 360.0 / band.cells;
        for (int cell = 0; cell < band.cells; ++cell)
            if (ra >= cell * width && ra <= (cell + 1) * width)
                zones.push_back(band.first + cell);
    }
}

// Zones (closed windows) of the part-2/3 grid holding a direction in degrees.
void levelThreeZones(double ra, double dec, std::vector<int> &zones)
{
    zones.clear();
    const auto &first = part23FirstZones();
    const int centreBand =
        std::clamp(static_cast<int>(std::floor((dec + 90.0) / Part23BandHeight)), 0, Part23Bands - 1);
    for (int band = std::max(0, centreBand - 1); band <= std::min(Part23Bands - 1, centreBand + 1); ++band) {
        const double low = -90.0 + band * Part23BandHeight;
        if (dec < low || dec > low + Part23BandHeight)
            continue;
        const int cells = part23Cells(band);
        const double width = 360.0 / cells;
        const int centreCell = std::clamp(static_cast<int>(std::floor(ra / width)), 0, cells - 1);
        for (int cell = std::max(0, centreCell - 1); cell <= std::min(cells - 1, centreCell + 1); ++cell)
            if (ra >= cell * width && ra <= (cell + 1) * width)
                zones.push_back(first[static_cast<std::size_t>(band)] + cell);
    }
}

// Reads the rows of a star table into rows (at most room of them; false when there are more): the
// first two columns are the right ascension and declination (degrees), readColumns the others.
template <class ReadColumns>
bool parseStarTable(QByteArrayView text, std::vector<SourceStarRow> &rows, std::size_t room,
                    ReadColumns readColumns)
{
    Fields f;
    return forEachRow(text, [&](QByteArrayView line) {
        if (rows.size() >= room)
            return false;
        split(line, f);
        SourceStarRow r;
        r.raDegrees = zonebuilder::number(f.at(0));
        r.decDegrees = zonebuilder::number(f.at(1));
        readColumns(f, r);
        rows.push_back(r);
        return true;
    });
}

// The rows of the table file at path as parse(text, rows) reads them; false (with a log line) when the
// file cannot be read or has no "---" line before its rows.
template <class Parse> bool readStarTable(const QString &path, std::vector<SourceStarRow> &rows, Parse parse)
{
    QByteArray text;
    if (!zonebuilder::readSource(path, text))
        return false;
    if (!parse(QByteArrayView(text), rows)) {
        qWarning().noquote() << "ERROR: no \"---\" line before the rows of" << path;
        return false;
    }
    return true;
}

bool parseBrightStars(QByteArrayView text, std::vector<SourceStarRow> &rows)
{
    return ParseBrightStarTable(text, rows);
}

} // namespace

bool ParseGaiaTable(QByteArrayView text, std::vector<SourceStarRow> &rows, std::size_t room)
{
    return parseStarTable(text, rows, room, [](const Fields &f, SourceStarRow &r) {
        r.sourceId = zonebuilder::unsigned64(f.at(2));
        r.parallax = single(f.at(3));
        r.pmRa = single(f.at(4));
        r.pmDec = single(f.at(5));
        r.magnitude = single(f.at(6));
    });
}

bool ParseBrightStarTable(QByteArrayView text, std::vector<SourceStarRow> &rows, std::size_t room)
{
    return parseStarTable(text, rows, room, [](const Fields &f, SourceStarRow &r) {
        r.parallax = single(f.at(2));
        r.column4 = single(f.at(3));
        r.pmRa = single(f.at(4));
        r.pmDec = single(f.at(5));
        r.secondMagnitude = single(f.at(6));
        r.magnitude = single(f.at(7));
        if (r.magnitude == 0.0f)
            r.magnitude = r.secondMagnitude;
        // Spectral type byte for byte; a short column is completed with blanks.
        const QByteArrayView sp = f.at(8);
        for (qsizetype i = 0; i < 6; ++i)
            r.spectral[i] = i < sp.size() ? sp[i] : ' ';
        r.hip = zonebuilder::unsigned64(f.at(9));
        r.hd = zonebuilder::unsigned64(f.at(10));
    });
}

int MergeBrightStars(std::vector<SourceStarRow> &gaia, const std::vector<SourceStarRow> &bright)
{
    // Missing bright stars: those below magnitude 4 without a Gaia star brighter than 5 within
    // 10 arcseconds and 2 magnitudes (added stars count for the later ones).
    qDebug() << "Correction catalogues";
    qDebug() << "Ajout objects manquants";
    constexpr double tenArcseconds = 0.002777777777777778;
    std::vector<std::size_t> brightGaia;
    for (std::size_t i = 0; i < gaia.size(); ++i)
        if (gaia[i].magnitude < 5.0f)
            brightGaia.push_back(i);
    for (const SourceStarRow &b : bright) {
        const float m = b.magnitude;
        if (!(m < 4.0f))
            continue;
        bool found = false;
        for (std::size_t i : brightGaia) {
            const SourceStarRow &g = gaia[i];
            if (std::fabs(g.magnitude - m) < 2.0f && std::fabs(g.decDegrees - b.decDegrees) < tenArcseconds &&
                deltaRa(g.raDegrees, b.raDegrees) < tenArcseconds) {
                found = true;
                break;
            }
        }
        if (found)
            continue;
        SourceStarRow added = b;
        added.sourceId = 0;
        gaia.push_back(added);
        brightGaia.push_back(gaia.size() - 1);
        qDebug() << "hd: " << b.hd << "     mag:" << m << "  delta_ar:" << b.raDegrees
                 << "  delta_dec:" << b.decDegrees;
    }

    // Identification: every identified bright star below 11.5 takes the nearest Gaia star
    // brighter than 10 within its tolerance and 1.5 magnitudes (the earlier row on a tie).
    RowGrid grid;
    for (std::size_t i = 0; i < gaia.size(); ++i)
        if (gaia[i].magnitude < 10.0f)
            grid.add(i, gaia[i].raDegrees, gaia[i].decDegrees);
    int modified = 0, problems = 0;
    const std::size_t n = bright.size();
    for (std::size_t z = 0; z < n; ++z) {
        const SourceStarRow &b = bright[z];
        const float m = b.magnitude;
        if (!(m < 11.5f))
            continue;
        const bool identified = b.hd != 0 || b.hip != 0;
        if (!identified && b.spectral[0] == ' ' && b.spectral[1] == ' ')
            continue;
        const double t = m < 7.0f ? 0.016666666666666666 : 0.008333333333333333;
        std::size_t best = std::numeric_limits<std::size_t>::max();
        double bestDistance = 0.0;
        grid.around(b.raDegrees, b.decDegrees, [&](std::size_t i) {
            const SourceStarRow &g = gaia[i];
            const double dDec = g.decDegrees - b.decDegrees, dRa = deltaRa(g.raDegrees, b.raDegrees);
            if (!(std::fabs(g.magnitude - m) < 1.5f && std::fabs(dDec) < t && dRa < t))
                return;
            const double d = dRa * dRa + dDec * dDec;
            if (best == std::numeric_limits<std::size_t>::max() || d < bestDistance ||
                (d == bestDistance && i < best)) {
                best = i;
                bestDistance = d;
            }
        });
        if (best != std::numeric_limits<std::size_t>::max()) {
            SourceStarRow &g = gaia[best];
            g.hd = b.hd;
            g.hip = b.hip;
            g.spectral[0] = b.spectral[0];
            g.spectral[1] = b.spectral[1];
            if (g.parallax == 0.0f)
                g.parallax = b.parallax;
            if (g.pmRa == 0.0f && g.pmDec == 0.0f) {
                g.pmRa = b.pmRa;
                g.pmDec = b.pmDec;
            }
            if (identified)
                ++modified;
        } else if (identified && m < 10.0f) {
            ++problems;
            qDebug() << CalculsAstronomiques::Arrondir(100.0 * static_cast<double>(z) /
                                                       static_cast<double>(n))
                     << "% modifs:" << modified << " probs:" << problems << "   "
                     << CalculsAstronomiques::Arrondir(1000.0 * problems / (modified + problems)) / 10.0
                     << "% m:" << m << " hd:" << b.hd << " hip:" << b.hip
                     << " sp:" << QByteArray(b.spectral, 2) << " " << b.raDegrees << " " << b.decDegrees
                     << " d: max";
        }
    }
    qDebug() << "Modifications : " << modified;
    return modified;
}

int GaiaPart1ZoneOf(double raDegrees, double decDegrees)
{
    zonebuilder::normaliseDirection(raDegrees, decDegrees);
    const bool south = decDegrees < 0.0;
    const int k = std::min(5, static_cast<int>(std::floor(std::fabs(decDegrees) / Part1BandHeight)));
    const Part1Band band = part1Band(south ? 6 + k : k);
    const int cell = std::min(band.cells - 1, static_cast<int>(std::floor(raDegrees / (360.0 / band.cells))));
    return band.first + cell;
}

void FillGaiaPart1ZoneCentres(std::array<ZoneIndexEntry, 186> &table)
{
    // Zones per band from the equator to the pole; the northern hemisphere is numbered first.
    static constexpr int bandZones[6] = {24, 22, 19, 15, 9, 3};
    int zone = 1;
    for (int hemisphere = 0; hemisphere < 2; ++hemisphere) {
        const double sign = hemisphere == 0 ? 1.0 : -1.0;
        for (int band = 0; band < 6; ++band) {
            const int n = bandZones[band];
            const double dec = sign * (7.5 + 15.0 * band) * units::DegreesToRadians;
            for (int k = 0; k < n; ++k, ++zone) {
                ZoneIndexEntry &entry = table[size_t(zone)];
                entry.centreRa = (double(k) / n + 1.0 / (2.0 * n)) * units::TwoPi;
                entry.centreDec = dec;
            }
        }
    }
}

int GaiaPart23ZoneOf(double raDegrees, double decDegrees)
{
    zonebuilder::normaliseDirection(raDegrees, decDegrees);
    const int band =
        std::min(Part23Bands - 1, static_cast<int>(std::floor((decDegrees + 90.0) / Part23BandHeight)));
    const int cells = part23Cells(band);
    const int cell = std::min(cells - 1, static_cast<int>(std::floor(raDegrees / (360.0 / cells))));
    return part23FirstZones()[static_cast<std::size_t>(band)] + cell;
}

bool BuildGaiaEDR3ZoneFilesFrom(const QString &gaiaTable, const QString &brightTable, const QString &dataDir)
{
    qDebug() << "Reading catalogue 280b";
    std::vector<SourceStarRow> bright;
    if (!readStarTable(brightTable, bright, parseBrightStars))
        return false;
    qDebug() << "Reading catalogue GaiaNiveau2 EDR3";
    std::vector<SourceStarRow> gaia;
    const auto parseGaia = [](QByteArrayView text, std::vector<SourceStarRow> &rows) {
        rows.reserve(static_cast<std::size_t>(text.size() / 60));
        return ParseGaiaTable(text, rows);
    };
    if (!readStarTable(gaiaTable, gaia, parseGaia))
        return false;
    MergeBrightStars(gaia, bright);

    qDebug() << "Writing catalogue";
    qDebug() << "Catalogue mag < 10.0";
    std::vector<int> zone(gaia.size(), 0);
    for (std::size_t i = 0; i < gaia.size(); ++i)
        if (gaia[i].magnitude <= 10.0f)
            zone[i] = GaiaPart1ZoneOf(gaia[i].raDegrees, gaia[i].decDegrees);
    if (!writeFamily(
            gaia, zone, 184, [&](quint32 z) { return GaiaPart1ZoneFile(dataDir, z); },
            [](const SourceStarRow &r) { return EncodeGaiaPart1Record(fileRecord(r)); }))
        return false;
    const auto part = [&](float above, float upTo, QString (*pathOf)(const QString &, quint32)) {
        for (std::size_t i = 0; i < gaia.size(); ++i)
            zone[i] = gaia[i].magnitude > above && gaia[i].magnitude <= upTo
                          ? GaiaPart23ZoneOf(gaia[i].raDegrees, gaia[i].decDegrees)
                          : 0;
        return writeFamily(
            gaia, zone, 3160, [&](quint32 z) { return pathOf(dataDir, z); },
            [](const SourceStarRow &r) { return EncodeGaiaPart23Record(fileRecord(r)); });
    };
    qDebug() << "Catalogue 10.0 < mag < 12.0";
    if (!part(10.0f, 12.0f, &GaiaPart2ZoneFile))
        return false;
    qDebug() << "Catalogue 12.0 < mag < 13.0";
    return part(12.0f, 13.0f, &GaiaPart3ZoneFile);
}

bool BuildGaiaLevelFilesFrom(const QString &table, const QString &dataDir)
{
    std::vector<SourceStarRow> rows;
    if (!readStarTable(table, rows, parseBrightStars))
        return false;
    // Zone lists of every family (a row on a border is in every zone whose closed window holds it).
    std::vector<QByteArray> level1(184), level31(3160), level32(3160);
    std::vector<int> zones;
    for (const SourceStarRow &r : rows) {
        double ra = r.raDegrees, dec = r.decDegrees;
        if (!std::isfinite(ra) || !std::isfinite(dec))
            continue;
        const float m = r.magnitude;
        if (m <= 10.0f) {
            levelOneZones(ra, dec, zones);
            for (int z : zones)
                level1[static_cast<std::size_t>(z - 1)] += levelRecord(r, true);
        } else if (m <= 12.5f) {
            levelThreeZones(ra, dec, zones);
            std::vector<QByteArray> &family = m <= 11.0f ? level31 : level32;
            for (int z : zones)
                family[static_cast<std::size_t>(z - 1)] += levelRecord(r, false);
        }
    }
    const auto levelFile = [&](const char *folder, quint32 zone) {
        return dataDir + QLatin1String(folder) + QStringLiteral("%1.dat").arg(zone, 3, 10, QLatin1Char('0'));
    };
    return zonebuilder::writeZoneFiles(level1, [&](quint32 z) { return levelFile("/GaiaNiveau1/", z); }) &&
           zonebuilder::writeZoneFiles(level31, [&](quint32 z) { return levelFile("/GaiaNiveau3-1/", z); }) &&
           zonebuilder::writeZoneFiles(level32, [&](quint32 z) { return levelFile("/GaiaNiveau3-2/", z); });
}
