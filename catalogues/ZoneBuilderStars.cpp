// BSC5 zone builder: the Yale Bright Star Catalogue (fixed-column "catalog"
// file) into 50 zone files of compact sky cells.
#include "app/Units.h"
#include "catalogues/ZoneBuilder.h"

#include "catalogues/ZoneBuilderOutput.h"
#include "catalogues/ZoneReaders.h"
#include "catalogues/ZoneRecordWriters.h"
#include "ephemeris/Constellation.h"
#include "ephemeris/Vector3d.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <utility>

namespace
{

constexpr int BSC5LineLength = 197;

// Bytes first..last (1-based, inclusive) of a line, blanks past its end.
QByteArray columns(QByteArrayView line, int first, int last)
{
    QByteArray out(last - first + 1, ' ');
    for (int i = first; i <= last; ++i)
        if (i - 1 < line.size())
            out[i - first] = line[i - 1];
    return out;
}

bool blank(const QByteArray &field)
{
    return field.trimmed().isEmpty();
}

// The position of a star as the zone loader turns the stored int32 (0.00001 degree) into radians.
float loaderAngle(double degrees)
{
    const double scaled = std::round(degrees * 100000.0);
    const qint32 stored = static_cast<qint32>(std::clamp(scaled, -2147483648.0, 2147483647.0));
    return static_cast<float>(static_cast<double>(static_cast<float>(stored)) / 100000.0 *
                              units::DegreesToRadians);
}

struct UnitVector {
    double x, y, z;
};
UnitVector unit(double ra, double dec)
{
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}
double dot(const UnitVector &a, const UnitVector &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Loader centres (rad) of the zones; false for a zone without a star.
void loaderCentres(const std::vector<float> &ra, const std::vector<float> &dec, const std::vector<int> &zones,
                   std::vector<float> &raCentre, std::vector<float> &decCentre, std::vector<bool> &used)
{
    std::vector<float> raMin(BSC5ZoneCount + 1, 1e38f), raMax(BSC5ZoneCount + 1, -1e-38f);
    std::vector<float> decMin(BSC5ZoneCount + 1, 1e38f), decMax(BSC5ZoneCount + 1, -1e38f);
    used.assign(BSC5ZoneCount + 1, false);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const int z = zones[i];
        used[z] = true;
        decMin[z] = std::min(decMin[z], dec[i]);
        raMin[z] = std::min(raMin[z], ra[i]);
        decMax[z] = std::max(decMax[z], dec[i]);
        raMax[z] = std::max(raMax[z], ra[i]);
    }
    raCentre.assign(BSC5ZoneCount + 1, 0.0f);
    decCentre.assign(BSC5ZoneCount + 1, 0.0f);
    for (int z = 1; z <= BSC5ZoneCount; ++z) {
        raCentre[z] = (raMin[z] + raMax[z]) * 0.5f;
        decCentre[z] = (decMin[z] + decMax[z]) * 0.5f;
    }
}

// Moves every star to the zone of the nearest centre, the centres being those the loader derives
// from the stars (bound midpoints), until no star moves. A zone whose stars would straddle right
// ascension 0 would get a centre on the far side of the sky, so such a move is refused.
void settleZones(const std::vector<float> &ra, const std::vector<float> &dec,
                 const std::vector<UnitVector> &v, std::vector<int> &zones)
{
    const std::size_t n = zones.size();
    std::vector<float> raC, decC;
    std::vector<bool> used;
    for (int round = 0; round < 500; ++round) {
        loaderCentres(ra, dec, zones, raC, decC, used);
        std::vector<UnitVector> c(BSC5ZoneCount + 1);
        for (int z = 1; z <= BSC5ZoneCount; ++z)
            c[z] = unit(raC[z], decC[z]);
        std::vector<float> raLow(BSC5ZoneCount + 1, 1e38f), raHigh(BSC5ZoneCount + 1, -1e38f);
        for (std::size_t i = 0; i < n; ++i) {
            raLow[zones[i]] = std::min(raLow[zones[i]], ra[i]);
            raHigh[zones[i]] = std::max(raHigh[zones[i]], ra[i]);
        }
        int moved = 0;
        for (std::size_t i = 0; i < n; ++i) {
            int best = zones[i];
            double bestDot = dot(v[i], c[best]);
            for (int z = 1; z <= BSC5ZoneCount; ++z) {
                if (!used[z] || z == zones[i])
                    continue;
                if (std::max(raHigh[z], ra[i]) - std::min(raLow[z], ra[i]) >= units::PiF)
                    continue;
                const double d = dot(v[i], c[z]);
                if (d > bestDot + 1e-12) {
                    best = z;
                    bestDot = d;
                }
            }
            if (best != zones[i]) {
                zones[i] = best;
                ++moved;
            }
        }
        if (moved == 0)
            break;
    }
}

// Settling leaves a few stars along right ascension 0 nearer to the centre of the zone facing
// theirs across that line: the two zones' centres would have to mirror each other to a small
// fraction of a degree, and settling has no reason to make them. This search moves stars between
// zones (never across RA 0) and keeps a move by the number of misplaced stars it leaves, with a
// falling tolerance for moves that make it worse (simulated annealing), until no star is
// misplaced. Distances are scalar products with the unit vectors of the centres; a star is
// misplaced when another centre is nearer, or within Tie of it.
class ZoneRepair
{
  public:
    ZoneRepair(const std::vector<float> &ra, const std::vector<float> &dec, const std::vector<UnitVector> &v,
               const std::vector<int> &zones)
        : n(ra.size()), ra(ra), dec(dec), v(v), zone(zones), members(BSC5ZoneCount + 1), position(n),
          raLow(BSC5ZoneCount + 1), raHigh(BSC5ZoneCount + 1), decLow(BSC5ZoneCount + 1),
          decHigh(BSC5ZoneCount + 1), centre(BSC5ZoneCount + 1), dots(n * Columns, -2.0), bestOther(n, 0),
          bestOtherDot(n, -3.0)
    {
        for (std::size_t i = 0; i < n; ++i) {
            position[i] = static_cast<int>(members[zone[i]].size());
            members[zone[i]].push_back(static_cast<int>(i));
        }
        for (int z = 1; z <= BSC5ZoneCount; ++z)
            updateBounds(z);
        for (std::size_t i = 0; i < n; ++i)
            for (int z = 1; z <= BSC5ZoneCount; ++z)
                dots[i * Columns + z] = centreDot(i, z);
        for (std::size_t i = 0; i < n; ++i)
            rescan(i);
        count();
    }

    int misplaced() const { return bad; }
    const std::vector<int> &zones() const { return zone; }

    // One annealing run of at most `steps` steps from temperature t0; stops at no misplaced star.
    // Returns the best zones met and their count of misplaced stars.
    std::pair<std::vector<int>, int> anneal(std::uint32_t seed, int steps, double t0)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        int best = bad;
        std::vector<int> bestZones = zone;
        std::vector<int> wrong;
        int idle = 0; // steps in a row that found no move
        for (int step = 0; step < steps && bad > 0; ++step) {
            const double t = t0 * (1.0 - double(step) / steps) + 0.05;
            wrong.clear();
            for (std::size_t i = 0; i < n; ++i)
                if (badness(i) > 0)
                    wrong.push_back(static_cast<int>(i));
            const int s = wrong[rng() % wrong.size()];
            int star = -1, to = -1;
            // Either the misplaced star goes to its nearest zone on its own side of RA 0...
            if (uniform(rng) < 0.4) {
                const int z = nearestAllowed(s);
                if (z != zone[s]) {
                    star = s;
                    to = z;
                }
            }
            // ...or a star near the border of its zone or of the nearer one changes zone, moving
            // that zone's bounds and centre.
            if (star < 0) {
                const int z = (rng() & 1) ? zone[s] : bestOther[s];
                const std::vector<int> &m = members[z];
                for (int tries = 0; tries < 30 && !m.empty(); ++tries) {
                    const int e = m[rng() % m.size()];
                    int other = 0;
                    double otherDot = -3.0;
                    for (int k = 1; k <= BSC5ZoneCount; ++k)
                        if (k != z && allowed(e, k) && dots[e * Columns + k] > otherDot) {
                            otherDot = dots[e * Columns + k];
                            other = k;
                        }
                    if (other && dots[e * Columns + z] - otherDot < 0.01) {
                        star = e;
                        to = other;
                        break;
                    }
                }
            }
            if (star < 0) {
                // Nothing can move (a catalogue of a few stars): stop the run.
                if (++idle == 20000)
                    break;
                continue;
            }
            idle = 0;
            const int from = zone[star];
            const int before = bad;
            move(star, to);
            const int worse = bad - before;
            if (worse > 0 && uniform(rng) >= std::exp(-worse / t))
                move(star, from);
            if (bad < best) {
                best = bad;
                bestZones = zone;
            }
        }
        return {bestZones, best};
    }

  private:
    static constexpr int Columns = BSC5ZoneCount + 1;
    static constexpr double Tie = 1e-10;

    void updateBounds(int z)
    {
        float a = 1e38f, b = -1e-38f, c = 1e38f, d = -1e38f;
        for (int i : members[z]) {
            a = std::min(a, ra[i]);
            b = std::max(b, ra[i]);
            c = std::min(c, dec[i]);
            d = std::max(d, dec[i]);
        }
        raLow[z] = a;
        raHigh[z] = b;
        decLow[z] = c;
        decHigh[z] = d;
        centre[z] = unit((a + b) * 0.5f, (c + d) * 0.5f);
    }
    // Scalar product of star i with the centre of zone z; an empty zone is farther than any.
    double centreDot(std::size_t i, int z) const { return members[z].empty() ? -2.0 : dot(v[i], centre[z]); }
    void rescan(std::size_t i)
    {
        int b = 0;
        double bv = -3.0;
        const double *row = &dots[i * Columns];
        for (int k = 1; k <= BSC5ZoneCount; ++k)
            if (k != zone[i] && row[k] > bv) {
                bv = row[k];
                b = k;
            }
        bestOther[i] = b;
        bestOtherDot[i] = bv;
    }
    double badness(std::size_t i) const { return bestOtherDot[i] - dots[i * Columns + zone[i]] + Tie; }
    void count()
    {
        bad = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (badness(i) > 0)
                ++bad;
    }
    bool allowed(std::size_t i, int z) const
    {
        return members[z].empty() || std::max(raHigh[z], ra[i]) - std::min(raLow[z], ra[i]) < units::PiF;
    }
    int nearestAllowed(std::size_t i) const
    {
        int b = zone[i];
        double bv = dots[i * Columns + b] + Tie;
        for (int k = 1; k <= BSC5ZoneCount; ++k)
            if (k != zone[i] && dots[i * Columns + k] > bv && allowed(i, k)) {
                bv = dots[i * Columns + k];
                b = k;
            }
        return b;
    }
    // New centre of zone z: refresh its column of scalar products and the nearest other zones.
    void refreshColumn(int z)
    {
        for (std::size_t i = 0; i < n; ++i) {
            double &cell = dots[i * Columns + z];
            const double old = cell;
            cell = centreDot(i, z);
            if (zone[i] == z)
                continue;
            if (bestOther[i] == z) {
                if (cell >= old)
                    bestOtherDot[i] = cell;
                else
                    rescan(i);
            } else if (cell > bestOtherDot[i]) {
                bestOtherDot[i] = cell;
                bestOther[i] = z;
            }
        }
    }
    void move(std::size_t i, int to)
    {
        const int from = zone[i];
        const int p = position[i];
        const int last = members[from].back();
        members[from][p] = last;
        position[last] = p;
        members[from].pop_back();
        position[i] = static_cast<int>(members[to].size());
        members[to].push_back(static_cast<int>(i));
        zone[i] = to;
        const UnitVector oldFrom = centre[from], oldTo = centre[to];
        updateBounds(from);
        updateBounds(to);
        rescan(i);
        if (members[from].empty() || oldFrom.x != centre[from].x || oldFrom.y != centre[from].y ||
            oldFrom.z != centre[from].z)
            refreshColumn(from);
        if (members[to].size() == 1 || oldTo.x != centre[to].x || oldTo.y != centre[to].y ||
            oldTo.z != centre[to].z)
            refreshColumn(to);
        count();
    }

    std::size_t n;
    const std::vector<float> &ra, &dec;
    const std::vector<UnitVector> &v;
    std::vector<int> zone;                 // zone of every star
    std::vector<std::vector<int>> members; // stars of every zone
    std::vector<int> position;             // index of every star in its zone's member list
    std::vector<float> raLow, raHigh, decLow, decHigh;
    std::vector<UnitVector> centre;   // loader centre of every zone
    std::vector<double> dots;         // star x zone scalar products with the centres
    std::vector<int> bestOther;       // nearest zone other than the star's own
    std::vector<double> bestOtherDot; // its scalar product
    int bad = 0;                      // misplaced stars
};

// Runs the search after settling when stars are misplaced: fixed seeds tried in turn (the first
// one settles the Yale catalogue in a few seconds), the best result kept, and the stars still
// misplaced logged.
void repairZones(const std::vector<float> &ra, const std::vector<float> &dec,
                 const std::vector<UnitVector> &v, std::vector<int> &zones)
{
    ZoneRepair start(ra, dec, v, zones);
    int best = start.misplaced();
    for (std::uint32_t seed = 13; seed < 29 && best > 0; ++seed) {
        ZoneRepair search(ra, dec, v, zones);
        auto [found, misplaced] = search.anneal(seed, 600000, 3.0);
        if (misplaced < best) {
            best = misplaced;
            zones = std::move(found);
        }
    }
    if (best > 0)
        qWarning().noquote() << "ERROR: bright-star zones:" << best
                             << "stars lie nearer to the centre of another zone than to their own";
}

} // namespace

std::vector<BSC5SourceStar> ParseBSC5Catalogue(QByteArrayView text)
{
    std::vector<BSC5SourceStar> stars;
    stars.reserve(9200);
    zonebuilder::forEachLine(text, 0, [&](QByteArrayView line) {
        if (line.size() > BSC5LineLength)
            line.truncate(BSC5LineLength);
        const QByteArray raH = columns(line, 76, 77), decD = columns(line, 85, 86),
                         vmag = columns(line, 103, 107);
        if (blank(raH) || blank(decD) || blank(vmag))
            return true; // objects removed from the catalogue, or a line that is not a star
        BSC5SourceStar s;
        s.hr = static_cast<std::int32_t>(zonebuilder::integer(columns(line, 1, 4)));
        if (s.hr <= 0)
            return true;
        const double h = zonebuilder::number(raH), m = zonebuilder::number(columns(line, 78, 79)),
                     sec = zonebuilder::number(columns(line, 80, 83));
        s.raDegrees = (h + m / 60.0 + sec / 3600.0) * 15.0;
        const double d = zonebuilder::number(decD), dm = zonebuilder::number(columns(line, 87, 88)),
                     ds = zonebuilder::number(columns(line, 89, 90));
        s.decDegrees = (d + dm / 60.0 + ds / 3600.0) * (columns(line, 84, 84) == "-" ? -1.0 : 1.0);
        if (!(s.raDegrees >= 0.0 && s.raDegrees < 360.0 && std::fabs(s.decDegrees) <= 90.0))
            return true;
        s.vMagnitude = zonebuilder::number(vmag);
        s.colourIndex = zonebuilder::number(columns(line, 110, 114));
        const std::int64_t hd = zonebuilder::integer(columns(line, 26, 31));
        s.hd = hd > 0 && hd <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(hd) : 0;
        const std::int64_t fl = zonebuilder::integer(columns(line, 5, 7));
        s.flamsteed = fl > 0 && fl <= 255 ? static_cast<std::uint8_t>(fl) : 0;
        s.bayer = columns(line, 8, 11);
        if (blank(s.bayer.left(3)))
            s.bayer = "    ";
        s.constellation = columns(line, 12, 14);
        s.spectralType = columns(line, 128, 147);
        while (s.spectralType.endsWith(' '))
            s.spectralType.chop(1);
        s.pmRa = zonebuilder::number(columns(line, 149, 154)) * 1000.0;
        s.pmDec = zonebuilder::number(columns(line, 155, 160)) * 1000.0;
        s.parallax = zonebuilder::number(columns(line, 162, 166)) * 1000.0;
        stars.push_back(std::move(s));
        return true;
    });
    return stars;
}

QByteArray ConstellationAbbreviation(double raDegrees, double decDegrees)
{
    const double a = raDegrees * units::DegreesToRadians, d = decDegrees * units::DegreesToRadians;
    const std::string name = ConstellationOfDirection(
        Vector3d(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)), 2451545.0);
    const qsizetype space = QByteArrayView(name.data(), static_cast<qsizetype>(name.size())).indexOf(' ');
    if (space != 3)
        return "   ";
    return QByteArray(name.data(), 3);
}

std::vector<int> AssignBSC5Zones(const std::vector<BSC5SourceStar> &stars)
{
    const std::size_t n = stars.size();
    std::vector<int> zones(n, 1);
    std::vector<float> ra(n), dec(n);
    std::vector<UnitVector> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        ra[i] = loaderAngle(stars[i].raDegrees);
        dec[i] = loaderAngle(stars[i].decDegrees);
        v[i] = unit(ra[i], dec[i]);
    }
    // Start: seven bands of 180/7 degrees from the south pole northwards with 3, 7, 11, 11, 9, 6
    // and 3 cells of equal right-ascension width (about equal areas), cells eastward from RA 0.
    static constexpr int bandCells[7] = {3, 7, 11, 11, 9, 6, 3};
    constexpr int bandCount = 7;
    constexpr double bandHeight = 180.0 / bandCount;
    for (std::size_t i = 0; i < n; ++i) {
        const int band = std::clamp(static_cast<int>(std::floor((stars[i].decDegrees + 90.0) / bandHeight)),
                                    0, bandCount - 1);
        int first = 1;
        for (int b = 0; b < band; ++b)
            first += bandCells[b];
        const double raDeg = std::fmod(std::fmod(stars[i].raDegrees, 360.0) + 360.0, 360.0);
        const int cell = std::clamp(static_cast<int>(std::floor(raDeg / (360.0 / bandCells[band]))), 0,
                                    bandCells[band] - 1);
        zones[i] = first + cell;
    }
    settleZones(ra, dec, v, zones);
    repairZones(ra, dec, v, zones);
    return zones;
}

void BSC5ZoneCentre(const std::vector<BSC5SourceStar> &stars, const std::vector<int> &zones, int zone,
                    float &raCentre, float &decCentre)
{
    std::vector<float> ra(stars.size()), dec(stars.size());
    for (std::size_t i = 0; i < stars.size(); ++i) {
        ra[i] = loaderAngle(stars[i].raDegrees);
        dec[i] = loaderAngle(stars[i].decDegrees);
    }
    std::vector<float> raC, decC;
    std::vector<bool> used;
    loaderCentres(ra, dec, zones, raC, decC, used);
    raCentre = raC[std::clamp(zone, 1, BSC5ZoneCount)];
    decCentre = decC[std::clamp(zone, 1, BSC5ZoneCount)];
}

std::vector<BSC5SourceStar> ReadBSC5Catalogue(const QString &path)
{
    QByteArray text;
    if (!zonebuilder::readSource(path, text))
        return {};
    std::vector<BSC5SourceStar> stars = ParseBSC5Catalogue(text);
    if (stars.empty())
        qWarning().noquote() << "ERROR: no star read from the bright-star catalogue" << path;
    return stars;
}

bool BuildBSC5ZoneFilesFrom(const QString &catalogue, const QString &dataDir)
{
    const std::vector<BSC5SourceStar> stars = ReadBSC5Catalogue(catalogue);
    if (stars.empty())
        return false;
    const std::vector<int> zones = AssignBSC5Zones(stars);
    std::vector<QByteArray> files(BSC5ZoneCount);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const BSC5SourceStar &s = stars[i];
        BSC5FileRecord r;
        r.hd = s.hd;
        r.hr = s.hr;
        r.raDegrees = s.raDegrees;
        r.decDegrees = s.decDegrees;
        r.pmRa = s.pmRa;
        r.pmDec = s.pmDec;
        r.magnitude = s.vMagnitude;
        r.colourIndex = s.colourIndex;
        r.constellation =
            blank(s.constellation) ? ConstellationAbbreviation(s.raDegrees, s.decDegrees) : s.constellation;
        r.flamsteed = s.flamsteed;
        r.bayer = s.bayer;
        r.spectralType = s.spectralType;
        files[static_cast<std::size_t>(zones[i] - 1)] += EncodeBSC5Record(r);
    }
    return zonebuilder::writeZoneFiles(files, [&](quint32 zone) { return BSC5ZoneFile(dataDir, zone); });
}
