// Two-line element sets: checksum, fields, parsing, and the observer geometry.
#include "astro/TwoLineElements.h"
#include "app/Units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace
{

constexpr double MinutesPerDay = 1440.0;

// Number of bytes of line before its NUL, at most limit.
std::size_t boundedLength(const char *line, std::size_t limit)
{
    std::size_t n = 0;
    while (n < limit && line[n] != '\0')
        ++n;
    return n;
}

// Decimal conversion of the whole of [begin, end) in double precision (C locale whatever the process
// locale); an optional leading '+' is accepted; anything else that is not a finite number gives 0.
double toDouble(const char *begin, const char *end)
{
    // std::from_chars does not accept a leading plus, so it is stepped over first.
    if (begin < end && *begin == '+')
        ++begin;
    if (begin >= end)
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // The whole text must be consumed: "1.5x" stops at the x and gives 0, as do an out-of-range
    // number, "inf" and "nan".
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return 0.0;
    return value;
}

} // namespace

int TleChecksum(const char *line)
{
    if (line[0] != '1' && line[0] != '2')
        return -1;
    if (line[1] != ' ')
        return -1;
    int sum = 0;
    for (int i = 0; i < 68; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // A NUL is below ' ', so a short line returns here before a byte past its end is read.
        if (c < ' ' || c > 'z')
            return -2;
        if (c >= '0' && c <= '9')
            sum += c - '0';
        else if (c == '-')
            sum += 1;
    }
    // Columns 1-68 are present, so column 69 is readable; column 70 only when 69 is not the end.
    const unsigned char check = static_cast<unsigned char>(line[68]);
    if (check != '\0') {
        const unsigned char end = static_cast<unsigned char>(line[69]);
        if (end >= '!' && end <= 127)
            return -3;
    }
    // The remainder keeps the sign of the difference: sum 23 with check digit 7 gives 6, but sum 3
    // with 7 gives -4, raised to 6.
    int r = (sum - (static_cast<int>(check) - '0')) % 10;
    if (r < 0)
        r += 10;
    return r;
}

double TleFieldToFloat(const char *text)
{
    const char *p = text;
    while (*p == ' ')
        ++p;
    const char *end = p;
    while (*end != '\0' && *end != ' ')
        ++end;
    return toDouble(p, end);
}

double TleExponentField(const char *p)
{
    const std::size_t n = boundedLength(p, 8);
    if (n < 2 || p[1] == ' ')
        return 0.0;
    char text[16];
    int k = 0;
    if (p[0] == '-')
        text[k++] = '-';
    text[k++] = '.';
    for (std::size_t i = 1; i <= 5 && i < n; ++i)
        text[k++] = p[i];
    text[k++] = 'E';
    if (n > 6 && p[6] == '-')
        text[k++] = '-';
    if (n > 7)
        text[k++] = p[7];
    text[k] = '\0';
    return TleFieldToFloat(text);
}

char TleEphemerisType(const char *line1)
{
    // Column 63 is read only once 63 characters before the NUL are confirmed.
    return boundedLength(line1, 63) == 63 ? line1[62] : ' ';
}

int ParseTle(const char *line1, const char *line2, TleElements &elements)
{
    if (line1[0] != '1' || line2[0] != '2')
        return -104;
    int result = 0;
    const int check1 = TleChecksum(line1);
    if (check1 < 0)
        return check1 - 100;
    if (check1 > 0)
        result = 1;
    const int check2 = TleChecksum(line2);
    if (check2 < 0)
        return check2;
    if (check2 > 0)
        result += 2;

    // Both lines hold at least 68 printable characters from here on.
    char field[16];

    // Epoch: two-digit year (a blank tens digit counts as none) and day of year with fraction.
    const int tens = line1[18] < '0' ? 0 : line1[18] - '0';
    int year = tens * 10 + (line1[19] - '0');
    // Years 57 to 99 stay in the 1900s and 00 to 56 become 100 to 156. For year 24 and day 1.0,
    // year is 124 and the epoch is 2415019.5 + 1 + 45260 + 30 leap days = 2460310.5.
    if (year < 57)
        year += 100;
    const double day = TleFieldToFloat(line1 + 20);
    elements.epoch = day + 2415019.5 + 365.0 * year + std::trunc((year - 1) / 4.0);

    elements.ndot2 = TleFieldToFloat(line1 + 33) * units::TwoPi / (MinutesPerDay * MinutesPerDay);
    std::memcpy(field, line1 + 44, 8);
    field[8] = '\0';
    elements.nddot6 =
        TleExponentField(field) * units::TwoPi / (MinutesPerDay * MinutesPerDay * MinutesPerDay);
    std::memcpy(field, line1 + 53, 8);
    field[8] = '\0';
    elements.bstar = TleExponentField(field);

    elements.inclination = TleFieldToFloat(line2 + 8) * units::DegreesToRadians;
    elements.raan = TleFieldToFloat(line2 + 17) * units::DegreesToRadians;
    // Eccentricity: implied leading decimal point over columns 27-36, cut at the first blank.
    field[0] = '.';
    // The blank after the seven digits ends the number: "0006703 13" is read as .0006703.
    std::memcpy(field + 1, line2 + 26, 10);
    field[11] = '\0';
    elements.eccentricity = TleFieldToFloat(field);
    elements.argPerigee = TleFieldToFloat(line2 + 34) * units::DegreesToRadians;
    elements.meanAnomaly = TleFieldToFloat(line2 + 43) * units::DegreesToRadians;
    // The revolution number may follow without a blank, so exactly 11 characters are cut out:
    // "15.7212539156353" must yield 15.72125391.
    std::memcpy(field, line2 + 52, 11);
    field[11] = '\0';
    elements.meanMotion = TleFieldToFloat(field) * units::TwoPi / MinutesPerDay;
    return result;
}

QString TleRefusal(const char *line1, const char *line2)
{
    TleElements elements;
    const int parsed = ParseTle(line1, line2, elements);
    if (parsed < 0)
        return QStringLiteral("its lines are not two element lines (code %1)").arg(parsed);
    if (parsed > 0)
        return QStringLiteral("the checksum of line %1 does not match")
            .arg(parsed == 3 ? QStringLiteral("1 and 2") : QString::number(parsed));
    if (!(elements.eccentricity >= 0.0 && elements.eccentricity < 1.0))
        return QStringLiteral("eccentricity %1 is not that of an orbit").arg(elements.eccentricity);
    if (!(elements.inclination >= 0.0 && elements.inclination <= units::Pi))
        return QStringLiteral("inclination %1 degrees is outside 0 to 180")
            .arg(elements.inclination * units::RadiansToDegrees);
    const double revolutionsPerDay = elements.meanMotion * 1440.0 / units::TwoPi;
    // A mean motion that could not be read was parsed as 0, so it is refused here too.
    if (!(revolutionsPerDay > 0.0 && revolutionsPerDay <= TleMostRevolutionsPerDay))
        return QStringLiteral("mean motion %1 revolutions per day is outside 0 to %2")
            .arg(revolutionsPerDay)
            .arg(TleMostRevolutionsPerDay);
    return QString();
}

bool CopyTleLine(char (&buffer)[TleLineBufferSize], const QByteArray &line)
{
    const qsizetype n = std::min<qsizetype>(line.size(), TleLineBufferSize - 1);
    std::memcpy(buffer, line.constData(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return line.size() <= TleLineBufferSize - 1;
}

bool CopyTleLine(char (&buffer)[TleLineBufferSize], const QString &line)
{
    // The length limit applies to UTF-8 bytes, so a line with non-ASCII characters can be cut
    // although it has fewer than 70 characters.
    return CopyTleLine(buffer, line.toUtf8());
}

void ObserverGeocentricPosition(double julianDay, double eastLongitude, double rhoCosPhi, double rhoSinPhi,
                                double observer[3])
{
    // Local sidereal angle; 6378.14 km is the equatorial radius that scales both rho products.
    const double theta = NoradGreenwichSiderealAngle(julianDay) + eastLongitude;
    observer[0] = rhoCosPhi * std::cos(theta) * 6378.14;
    observer[1] = rhoCosPhi * std::sin(theta) * 6378.14;
    observer[2] = rhoSinPhi * 6378.14;
}

void TopocentricRaDecRange(const double observer[3], const double satellite[3], double &rightAscension,
                           double &declination, double &range)
{
    const double vx = satellite[0] - observer[0];
    const double vy = satellite[1] - observer[1];
    const double vz = satellite[2] - observer[2];
    range = std::sqrt(vx * vx + vy * vy + vz * vz);
    rightAscension = std::atan2(vy, vx);
    if (rightAscension < 0.0)
        rightAscension += units::TwoPi;
    // Coinciding positions have no direction; the test avoids dividing by zero and gives
    // declination 0.
    declination = range > 0.0 ? std::asin(vz / range) : 0.0;
}

void PrecessToJ2000Approx(double &rightAscension, double &declination, double julianDay)
{
    const double t = (julianDay - 2451545.0) / 36525.0;
    // The rates are in seconds of time per year, 240 to a degree, hence also the factor 100 t for
    // years.
    const double secondToRad = units::DegreesToRadians / 240.0;
    const double n = (1.33621 - 0.00057 * t / 2.0) * secondToRad;
    const double m = (3.07496 + 0.00186 * t / 2.0) * secondToRad;
    // Both corrections need the right ascension of date, so it is saved before being overwritten.
    // The result is not brought back into 0 to 2 pi.
    const double ra = rightAscension;
    rightAscension -= (m + n * std::sin(ra) * std::tan(declination)) * 100.0 * t;
    declination -= n * std::cos(ra) * 100.0 * t;
}
