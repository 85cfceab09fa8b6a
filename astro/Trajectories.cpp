// Reader of tabulated trajectories. The header runs to the first line that
// starts with a Julian day; the data are then read token by token through a
// four-state reader (time, x, y, z), so that a vector table whose Julian-day
// line is followed by a line of coordinates and a plain table of one sample
// per line are read by the same code.
#include "astro/Trajectories.h"
#include "app/Units.h"
#include "astro/TextLines.h"

#include <cmath>

namespace
{

constexpr double kFirstJulianDay = 2000000.0; // earliest time of a sample (exclusive when appended)
constexpr double kLastJulianDay = 3000000.0;  // latest time of a sample (exclusive when appended)
constexpr int kMaximumHeaderLines = 1000;
constexpr double kLightKilometresPerSecond = 299792.458;

// The number of a token, and whether the token is one.
double toNumber(const QByteArray &token, bool &ok)
{
    const double value = token.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        ok = false;
        return 0.0;
    }
    return value;
}

} // namespace

void ReadTrajectoryText(const QByteArray &text, std::vector<TrajectorySample> &samples, QStringList *refused)
{
    TextLines lines(text);

    // Header: up to the first line starting with a Julian day.
    bool vectorTable = false;
    QByteArray line;
    for (int read = 0; read < kMaximumHeaderLines; ++read) {
        line = lines.next();
        if (line.contains("$$SOE"))
            vectorTable = true;
        const double first = line.left(10).trimmed().toDouble();
        if (first >= kFirstJulianDay && first <= kLastJulianDay)
            break;
    }

    samples.clear();
    int state = 0;
    TrajectorySample sample;
    bool recordValid = true;
    int lineNumber = 0;
    for (;;) {
        if (line.isEmpty() || line.contains("$$EOE"))
            break;
        ++lineNumber;
        line.replace("LAGRANGE1", "-1");
        line.replace("LAGRANGE2", "-2");

        qsizetype at = 0;
        while (at < line.size()) {
            if (line.at(at) == ' ') {
                ++at;
                continue;
            }
            qsizetype end = line.indexOf(' ', at);
            if (end < 0)
                end = line.size();
            bool ok = false;
            const double value = toNumber(line.mid(at, end - at), ok);
            at = end;
            switch (state) {
            case 0:
                if (value < kFirstJulianDay || value > kLastJulianDay) {
                    at = line.size(); // not a data line: the rest is dropped
                    break;
                }
                sample = TrajectorySample{};
                sample.t = value;
                recordValid = true;
                state = 1;
                if (vectorTable)
                    at = line.size(); // the calendar date that follows the Julian day
                break;
            case 1:
                sample.x = value;
                recordValid = recordValid && ok;
                state = 2;
                break;
            case 2:
                sample.y = value;
                recordValid = recordValid && ok;
                state = 3;
                break;
            default:
                sample.z = value;
                recordValid = recordValid && ok;
                state = 0;
                if (!recordValid) {
                    if (refused)
                        refused->append(
                            QStringLiteral("trajectory data line %1: a coordinate of the sample at JD %2 "
                                           "is not a number, sample skipped")
                                .arg(lineNumber)
                                .arg(sample.t, 0, 'f', 6));
                    break;
                }
                if (sample.x >= 0.0 && sample.x <= 360.0) {
                    // Right ascension and declination (degrees) and distance (AU), seen at the time of
                    // emission.
                    const double ra = sample.x * units::DegreesToRadians;
                    const double dec = sample.y * units::DegreesToRadians;
                    const double distance = sample.z;
                    sample.t -= distance * units::KmPerAU / kLightKilometresPerSecond / 86400.0;
                    sample.x = distance * std::cos(dec) * std::cos(ra) * units::KmPerAU;
                    sample.y = distance * std::cos(dec) * std::sin(ra) * units::KmPerAU;
                    sample.z = distance * std::sin(dec) * units::KmPerAU;
                }
                if (sample.t > kFirstJulianDay && sample.t < kLastJulianDay)
                    samples.push_back(sample);
                break;
            }
        }
        line = lines.next();
    }
}
