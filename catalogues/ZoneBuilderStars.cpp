// BSC5 zone builder: the Yale Bright Star Catalogue (fixed-column "catalog"
// file) into 50 zone files of compact sky cells.
#include "ZoneBuilder.h"

#include "Constellation.h"
#include "Vector3d.h"
#include "ZoneBuilderOutput.h"
#include "ZoneRecordWriters.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;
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

bool blank(const QByteArray &field) { return field.trimmed().isEmpty(); }

// The position of a star as the zone loader turns the stored int32 (0.00001 degree) into radians.
float loaderAngle(double degrees)
{
    const double scaled = std::round(degrees * 100000.0);
    const qint32 stored = static_cast<qint32>(std::clamp(scaled, -2147483648.0, 2147483647.0));
    return static_cast<float>(static_cast<double>(static_cast<float>(stored)) / 100000.0 * DegreesToRadians);
}

struct UnitVector {
    double x, y, z;
};
UnitVector unit(double ra, double dec) { return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)}; }
double dot(const UnitVector &a, const UnitVector &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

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

} // namespace

std::vector<BSC5SourceStar> ParseBSC5Catalogue(QByteArrayView text)
{
    std::vector<BSC5SourceStar> stars;
    stars.reserve(9200);
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf('\n', pos);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(pos, end - pos);
        pos = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > BSC5LineLength)
            line.truncate(BSC5LineLength);
        const QByteArray raH = columns(line, 76, 77), decD = columns(line, 85, 86), vmag = columns(line, 103, 107);
        if (blank(raH) || blank(decD) || blank(vmag))
            continue; // objects removed from the catalogue, or a line that is not a star
        BSC5SourceStar s;
        s.hr = static_cast<std::int32_t>(zonebuilder::integer(columns(line, 1, 4)));
        if (s.hr <= 0)
            continue;
        const double h = zonebuilder::number(raH), m = zonebuilder::number(columns(line, 78, 79)),
                     sec = zonebuilder::number(columns(line, 80, 83));
        s.raDegrees = (h + m / 60.0 + sec / 3600.0) * 15.0;
        const double d = zonebuilder::number(decD), dm = zonebuilder::number(columns(line, 87, 88)),
                     ds = zonebuilder::number(columns(line, 89, 90));
        s.decDegrees = (d + dm / 60.0 + ds / 3600.0) * (columns(line, 84, 84) == "-" ? -1.0 : 1.0);
        if (!(s.raDegrees >= 0.0 && s.raDegrees < 360.0 && std::fabs(s.decDegrees) <= 90.0))
            continue;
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
    }
    return stars;
}

QByteArray ConstellationAbbreviation(double raDegrees, double decDegrees)
{
    const double a = raDegrees * DegreesToRadians, d = decDegrees * DegreesToRadians;
    const std::string name =
        ConstellationOfDirection(Vector3d(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)), 2451545.0);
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
    // Start: six bands of 30 degrees from the south pole northwards with 3, 9, 13, 13, 9 and 3
    // cells of equal right-ascension width (about equal areas), cells eastward from RA 0.
    static constexpr int bandCells[6] = {3, 9, 13, 13, 9, 3};
    for (std::size_t i = 0; i < n; ++i) {
        const double decDeg = stars[i].decDegrees;
        const int band = std::clamp(static_cast<int>(std::floor((decDeg + 90.0) / 30.0)), 0, 5);
        int first = 1;
        for (int b = 0; b < band; ++b)
            first += bandCells[b];
        const double raDeg = std::fmod(std::fmod(stars[i].raDegrees, 360.0) + 360.0, 360.0);
        const int cell = std::clamp(static_cast<int>(std::floor(raDeg / (360.0 / bandCells[band]))), 0, bandCells[band] - 1);
        zones[i] = first + cell;
    }
    // Then move every star to the zone of the nearest centre, the centres being those the loader
    // derives from the stars (bound midpoints), until no star moves. A zone whose stars would
    // straddle right ascension 0 would get a centre on the far side of the sky, so such a move
    // is refused.
    std::vector<float> raC, decC;
    std::vector<bool> used;
    constexpr float halfTurn = static_cast<float>(std::numbers::pi);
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
                if (std::max(raHigh[z], ra[i]) - std::min(raLow[z], ra[i]) >= halfTurn)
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

bool BuildBSC5ZoneFilesFrom(const QString &catalogue, const QString &dataDir)
{
    QByteArray text;
    if (!zonebuilder::readSource(catalogue, text))
        return false;
    const std::vector<BSC5SourceStar> stars = ParseBSC5Catalogue(text);
    if (stars.empty()) {
        qWarning().noquote() << "ERROR: no star read from the bright-star catalogue" << catalogue;
        return false;
    }
    const std::vector<int> zones = AssignBSC5Zones(stars);
    std::vector<QByteArray> files(BSC5ZoneCount + 1);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const BSC5SourceStar &s = stars[i];
        BSC5FileRecord r;
        r.hd = s.hd;
        r.hr = s.hr;
        r.raDegrees = s.raDegrees;
        r.decDegrees = s.decDegrees;
        r.magnitude = s.vMagnitude;
        r.colourIndex = s.colourIndex;
        r.constellation = blank(s.constellation) ? ConstellationAbbreviation(s.raDegrees, s.decDegrees) : s.constellation;
        r.flamsteed = s.flamsteed;
        r.bayer = s.bayer;
        r.spectralType = s.spectralType;
        files[static_cast<std::size_t>(zones[i])] += EncodeBSC5Record(r);
    }
    for (int zone = 1; zone <= BSC5ZoneCount; ++zone) {
        const QString path = dataDir + QStringLiteral("/cat/BSC5/%1.dat").arg(zone, 2, 10, QLatin1Char('0'));
        if (!zonebuilder::writeZoneFile(path, files[static_cast<std::size_t>(zone)]))
            return false;
    }
    return true;
}
