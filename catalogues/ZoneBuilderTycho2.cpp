// Tycho-2 (main catalogue and supplement 1, fixed tychoColumns) with the Yale
// Bright Star Catalogue into the two '|'-separated tables of the Gaia zone
// builder: a star table with a G magnitude estimated from BT and VT, and a
// bright-star table with HD numbers, parallaxes, spectral types and
// Hipparcos numbers.
#include "app/Units.h"
#include "catalogues/ZoneBuilder.h"

#include "catalogues/ZoneBuilderOutput.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace
{

// Bytes first..last (1-based, inclusive) of a line; empty when the line is shorter.
QByteArrayView tychoColumns(QByteArrayView line, int first, int last)
{
    if (line.size() < first)
        return {};
    return line.sliced(first - 1, std::min<qsizetype>(last, line.size()) - (first - 1));
}

bool tychoBlank(QByteArrayView field)
{
    return field.trimmed().isEmpty();
}

// A number field that must be present: false when tychoBlank.
bool required(QByteArrayView field, double &value)
{
    if (tychoBlank(field))
        return false;
    value = zonebuilder::number(field);
    return true;
}

// Appends one line to a table being written; false once a write failed.
bool put(QSaveFile &file, const QByteArray &line)
{
    return file.write(line) == line.size();
}

// The proper motions (mas/yr, same columns in both files), BT, VT and the Hipparcos number, whose
// columns (first byte, 1-based) differ between the main catalogue and the supplement.
void readMotionAndMagnitudes(QByteArrayView line, int btColumn, int vtColumn, int hipColumn, Tycho2Star &star)
{
    star.pmRa = zonebuilder::number(tychoColumns(line, 42, 48));
    star.pmDec = zonebuilder::number(tychoColumns(line, 50, 56));
    star.bt = zonebuilder::number(tychoColumns(line, btColumn, btColumn + 5));
    star.vt = zonebuilder::number(tychoColumns(line, vtColumn, vtColumn + 5));
    star.hip =
        static_cast<std::int32_t>(zonebuilder::unsigned32(tychoColumns(line, hipColumn, hipColumn + 5)));
}

QByteArray fixed(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals);
}

} // namespace

bool ParseTycho2MainLine(QByteArrayView line, Tycho2Star &star)
{
    if (line.size() < 177)
        return false;
    star = Tycho2Star();
    // Mean position at J2000 when there is one ('X': none), else the observed Tycho-2 position.
    if (!required(tychoColumns(line, 16, 27), star.raDegrees) ||
        !required(tychoColumns(line, 29, 40), star.decDegrees)) {
        if (!required(tychoColumns(line, 153, 164), star.raDegrees) ||
            !required(tychoColumns(line, 166, 177), star.decDegrees))
            return false;
    }
    readMotionAndMagnitudes(line, 111, 124, 143, star);
    if (!(star.raDegrees >= 0.0 && star.raDegrees < 360.0 && std::fabs(star.decDegrees) <= 90.0))
        return false;
    return star.bt != 0.0 || star.vt != 0.0;
}

bool ParseTycho2SupplementLine(QByteArrayView line, Tycho2Star &star)
{
    if (line.size() < 102)
        return false;
    star = Tycho2Star();
    double ra = 0.0, dec = 0.0;
    if (!required(tychoColumns(line, 16, 27), ra) || !required(tychoColumns(line, 29, 40), dec))
        return false;
    readMotionAndMagnitudes(line, 84, 97, 116, star);
    // Epoch J1991.25 to J2000 with the proper motion (mas/yr; in right ascension times cos dec).
    constexpr double years = 2000.0 - 1991.25;
    dec += star.pmDec * years / 3600000.0;
    const double c = std::cos(dec * units::DegreesToRadians);
    if (std::fabs(c) > 1e-9)
        ra += star.pmRa * years / 3600000.0 / c;
    ra = std::fmod(ra, 360.0);
    if (ra < 0.0)
        ra += 360.0;
    star.raDegrees = ra;
    star.decDegrees = std::clamp(dec, -90.0, 90.0);
    if (!(star.raDegrees >= 0.0 && star.raDegrees < 360.0))
        return false;
    return star.bt != 0.0 || star.vt != 0.0;
}

QByteArray SpectralTypeFromClass(QByteArrayView type)
{
    qsizetype i = 0;
    while (i < type.size() && (type[i] == ' ' || (type[i] >= 'a' && type[i] <= 'z')))
        ++i;
    return i < type.size() ? type.sliced(i).toByteArray() : QByteArray();
}

char SpectralLetterFromTycho(double bt, double vt)
{
    if (bt == 0.0 || vt == 0.0)
        return ' ';
    // Johnson B - V from the Tycho colour (ESA 1997, vol. 1, section 1.3, appendix 4), then the
    // class of a main-sequence or giant star of that colour.
    const double bv = 0.85 * (bt - vt);
    if (bv < -0.25)
        return 'O';
    if (bv < -0.02)
        return 'B';
    if (bv < 0.30)
        return 'A';
    if (bv < 0.58)
        return 'F';
    if (bv < 0.81)
        return 'G';
    if (bv < 1.40)
        return 'K';
    return 'M';
}

double GaiaGFromTycho(double bt, double vt)
{
    if (vt == 0.0)
        return bt;
    if (bt == 0.0)
        return vt;
    const double x = std::clamp(bt - vt, -0.2, 2.0);
    return vt - 0.01077 - 0.0682 * x - 0.2387 * x * x + 0.02342 * x * x * x;
}

namespace
{

// Hipparcos stars of Tycho-2: position, G estimate, indexed by one-degree cells for the
// identification of the BSC5 stars.
struct HipparcosStars {
    struct Star {
        double ra, dec; // J2000 degrees
        float g;        // estimated G magnitude
        std::int32_t hip;
        char spectral; // class letter from the Tycho colour, ' ' when unknown
    };
    std::vector<Star> stars;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> cells;

    static std::int64_t cellKey(double ra, double dec)
    {
        return static_cast<std::int64_t>(std::floor(dec + 90.0)) * 360 +
               (static_cast<std::int64_t>(std::floor(ra)) + 360) % 360;
    }
    void add(const Star &star)
    {
        stars.push_back(star);
        cells[cellKey(star.ra, star.dec)].push_back(stars.size() - 1);
    }
    // Index of the star nearest to (ra, dec) (degrees) within one arcminute; stars.size() when none.
    std::size_t nearest(double ra, double dec) const
    {
        const double cd = std::cos(dec * units::DegreesToRadians);
        std::size_t best = stars.size();
        double bestDistance = 1.0 / 60.0;
        for (int dd = -1; dd <= 1; ++dd)
            for (int dr = -1; dr <= 1; ++dr) {
                const auto it = cells.find(cellKey(ra + dr, dec + dd));
                if (it == cells.end())
                    continue;
                for (std::size_t i : it->second) {
                    double dRa = std::fabs(stars[i].ra - ra);
                    if (dRa > 180.0)
                        dRa = 360.0 - dRa;
                    const double d = std::hypot(dRa * cd, stars[i].dec - dec);
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
            }
        return best;
    }
};

// The star table: every Tycho-2 star of G <= 13 of the main files and the supplement, counted in
// written; its Hipparcos stars are kept in hipparcos. False (logged) when a file cannot be read or
// the table cannot be written.
bool WriteStarTable(const QStringList &tycho2MainFiles, const QString &supplementFile, const QString &gaiaOut,
                    HipparcosStars &hipparcos, std::size_t &written)
{
    QSaveFile gaia(gaiaOut);
    if (!gaia.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "ERROR: cannot create" << gaiaOut << ":" << gaia.errorString();
        return false;
    }
    bool ok = put(gaia, "RA_ICRS|DE_ICRS|Source|Plx|pmRA|pmDE|Gmag\n---|---|---|---|---|---|---\n");
    const auto convert = [&](const QString &path, bool supplement) {
        QByteArray data;
        if (!zonebuilder::readSource(path, data))
            return false;
        Tycho2Star s;
        QByteArray out;
        out.reserve(data.size() / 3);
        zonebuilder::forEachLine(data, 0, [&](QByteArrayView line) {
            if (!(supplement ? ParseTycho2SupplementLine(line, s) : ParseTycho2MainLine(line, s)))
                return true;
            const double g = GaiaGFromTycho(s.bt, s.vt);
            if (g > 13.0)
                return true;
            out += fixed(s.raDegrees, 8) + '|' + fixed(s.decDegrees, 8) + "|0|0|" + fixed(s.pmRa, 1) + '|' +
                   fixed(s.pmDec, 1) + '|' + fixed(g, 3) + '\n';
            ++written;
            if (s.hip > 0)
                hipparcos.add({s.raDegrees, s.decDegrees, static_cast<float>(g), s.hip,
                               SpectralLetterFromTycho(s.bt, s.vt)});
            return true;
        });
        return put(gaia, out);
    };
    for (const QString &path : tycho2MainFiles)
        ok = ok && convert(path, false);
    ok = ok && convert(supplementFile, true);
    if (!ok || !gaia.commit()) {
        qWarning().noquote() << "ERROR: the star table" << gaiaOut << "could not be written";
        return false;
    }
    return true;
}

// The bright-star table: the BSC5 stars with the Hipparcos number of the nearest Tycho-2
// Hipparcos star within one arcminute, then the Hipparcos stars left over. False (logged) when it
// cannot be written.
bool WriteBrightStarTable(const std::vector<BSC5SourceStar> &bsc5, const HipparcosStars &hipparcos,
                          const QString &brightOut)
{
    QSaveFile brightFile(brightOut);
    if (!brightFile.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "ERROR: cannot create" << brightOut << ":" << brightFile.errorString();
        return false;
    }
    QByteArray out = "RAJ2000|DEJ2000|Plx|Col4|pmRA|pmDE|Vmag2|Vmag|SpType|HIP|HD\n---|---|---|---|---|---|--"
                     "-|---|---|---|---\n";
    const std::vector<HipparcosStars::Star> &hipStars = hipparcos.stars;
    std::vector<bool> taken(hipStars.size(), false);
    for (const BSC5SourceStar &b : bsc5) {
        const std::size_t best = hipparcos.nearest(b.raDegrees, b.decDegrees);
        std::int32_t hip = 0;
        if (best < hipStars.size()) {
            hip = hipStars[best].hip;
            taken[best] = true;
        }
        // The catalogue's type column starts with blanks or a lower-case prefix (g giant, d dwarf, sd,
        // c, k of the Am stars) before the class letter; the Gaia table takes its first two bytes as
        // the star's class, so the type is written from its class letter on.
        QByteArray sp = SpectralTypeFromClass(b.spectralType);
        sp.replace('|', ' ');
        while (sp.size() < 6)
            sp.append(' ');
        out += fixed(b.raDegrees, 6) + '|' + fixed(b.decDegrees, 6) + '|' + fixed(b.parallax, 1) + "||" +
               fixed(b.pmRa, 1) + '|' + fixed(b.pmDec, 1) + '|' + fixed(b.vMagnitude, 2) + '|' +
               fixed(b.vMagnitude, 2) + '|' + sp + '|' + QByteArray::number(hip) + '|' +
               QByteArray::number(b.hd) + '\n';
    }
    for (std::size_t i = 0; i < hipStars.size(); ++i)
        if (!taken[i]) {
            const HipparcosStars::Star &h = hipStars[i];
            // The class letter of the Tycho colour, so that the star is drawn in its colour.
            out += fixed(h.ra, 8) + '|' + fixed(h.dec, 8) + "|||||" + fixed(h.g, 3) + '|' + fixed(h.g, 3) +
                   '|' + h.spectral + "     |" + QByteArray::number(h.hip) + "|0\n";
        }
    if (!put(brightFile, out) || !brightFile.commit()) {
        qWarning().noquote() << "ERROR: the bright-star table" << brightOut << "could not be written";
        return false;
    }
    return true;
}

} // namespace

bool ConvertTycho2ToTables(const QStringList &tycho2MainFiles, const QString &supplementFile,
                           const QString &bsc5Catalogue, const QString &gaiaOut, const QString &brightOut)
{
    // Bright-star catalogue first: a missing file stops the conversion before the long part.
    const std::vector<BSC5SourceStar> bsc5 = ReadBSC5Catalogue(bsc5Catalogue);
    if (bsc5.empty())
        return false;
    HipparcosStars hipparcos;
    std::size_t written = 0;
    if (!WriteStarTable(tycho2MainFiles, supplementFile, gaiaOut, hipparcos, written) ||
        !WriteBrightStarTable(bsc5, hipparcos, brightOut))
        return false;
    qDebug().noquote() << "Tycho-2:" << written << "stars of G <= 13," << hipparcos.stars.size()
                       << "Hipparcos stars";
    return true;
}
