// Reader of the exoplanet catalogue: one planet per line, 98 comma-separated
// columns, of which columns 66 and 67 may be quoted (and then hold commas)
// and column 97 runs to the end of the line. A line that cannot be read
// whole (too few columns, text in a numeric column, coordinates outside the
// sky) is refused on its own; the other planets are kept.
#include "astro/Exoplanets.h"
#include "app/Units.h"
#include "astro/TextLines.h"

#include <cmath>

namespace
{

constexpr int kColumnCount = 98;         // columns of a catalogue line, the last one running to the line end
constexpr qsizetype kMaximumField = 999; // characters kept of a field

enum class Kind { Float, Double, Int };

// Numeric columns and the field each fills.
struct NumericColumn {
    int column;
    Kind kind;
    float DefExoplanet::*floatField;
    double DefExoplanet::*doubleField;
    const char *label;
};

constexpr NumericColumn F(int column, float DefExoplanet::*field, const char *label)
{
    return {column, Kind::Float, field, nullptr, label};
}
constexpr NumericColumn D(int column, double DefExoplanet::*field, const char *label)
{
    return {column, Kind::Double, nullptr, field, label};
}

const NumericColumn kNumericColumns[] = {
    F(2, &DefExoplanet::mass, "mass"),
    F(8, &DefExoplanet::radius, "radius"),
    D(11, &DefExoplanet::orbitalPeriod, "orbital period"),
    D(14, &DefExoplanet::semiMajorAxis, "semi-major axis"),
    D(17, &DefExoplanet::eccentricity, "eccentricity"),
    D(20, &DefExoplanet::inclination, "inclination"),
    F(23, &DefExoplanet::angularDistance, "angular distance"),
    {24, Kind::Int, nullptr, nullptr, "discovery year"},
    D(26, &DefExoplanet::periastronArgument, "argument of periastron"),
    D(29, &DefExoplanet::periastronTime, "time of periastron"),
    D(32, &DefExoplanet::conjunctionTime, "time of conjunction"),
    D(35, &DefExoplanet::transitTime, "time of transit"),
    F(53, &DefExoplanet::calculatedTemperature, "calculated temperature"),
    F(56, &DefExoplanet::measuredTemperature, "measured temperature"),
    F(58, &DefExoplanet::albedo, "albedo"),
    D(69, &DefExoplanet::raJ2000, "right ascension"),
    D(70, &DefExoplanet::decJ2000, "declination"),
    F(71, &DefExoplanet::magV, "V magnitude"),
    F(72, &DefExoplanet::magI, "I magnitude"),
    F(73, &DefExoplanet::magJ, "J magnitude"),
    F(74, &DefExoplanet::magH, "H magnitude"),
    F(75, &DefExoplanet::magK, "K magnitude"),
    F(76, &DefExoplanet::starDistance, "star distance"),
    F(79, &DefExoplanet::starExtraValue, "star metallicity"),
    F(82, &DefExoplanet::starMass, "star mass"),
    F(85, &DefExoplanet::starRadius, "star radius"),
    F(89, &DefExoplanet::starAge, "star age"),
    F(92, &DefExoplanet::starTeff, "star temperature"),
};

// Splits one line (no line end) into its 98 columns; false when the line has fewer.
bool splitColumns(const QByteArray &line, QByteArray (&fields)[kColumnCount])
{
    qsizetype at = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        if (at > line.size())
            return false;
        QByteArray field;
        if (column == kColumnCount - 1) {
            field = line.mid(at);
            field.replace('"', QByteArray());
            at = line.size() + 1;
        } else {
            qsizetype searchFrom = at;
            const bool quoted = (column == 66 || column == 67) && at < line.size() && line.at(at) == '"';
            if (quoted) {
                const qsizetype close = line.indexOf('"', at + 1);
                searchFrom = close < 0 ? line.size() : close + 1;
            }
            qsizetype comma = line.indexOf(',', searchFrom);
            if (comma < 0) {
                if (column < kColumnCount - 1)
                    return false; // the line ends before the last column
                comma = line.size();
            }
            field = line.mid(at, comma - at);
            if (quoted)
                field.replace('"', QByteArray());
            at = comma + 1;
        }
        if (field.size() > kMaximumField)
            field.truncate(kMaximumField);
        fields[column] = field;
    }
    return true;
}

// Number of a field: true with value set, or true and value untouched for an empty field;
// false when the field holds something else than a finite number.
bool readNumber(const QByteArray &field, Kind kind, double &value, bool &present)
{
    const QByteArray text = field.trimmed();
    present = !text.isEmpty();
    if (!present)
        return true;
    bool ok = false;
    switch (kind) {
    case Kind::Float:
        value = text.toFloat(&ok);
        break;
    case Kind::Double:
        value = text.toDouble(&ok);
        break;
    case Kind::Int:
        value = text.toInt(&ok, 10);
        break;
    }
    return ok && std::isfinite(value);
}

} // namespace

void ReadExoplanetCatalogue(const QByteArray &text, std::vector<DefExoplanet> &out, QStringList *refused)
{
    const qsizetype zero = text.indexOf('\0');
    const QByteArray data = zero < 0 ? text : text.left(zero);

    TextLines lines(data);
    lines.next(); // the header line is skipped
    int lineNumber = 1;
    QByteArray fields[kColumnCount];
    while (!lines.atEnd()) {
        const QByteArray line = lines.next();
        ++lineNumber;
        if (line.trimmed().isEmpty())
            continue;

        auto refuse = [&](const QString &why) {
            if (refused)
                refused->append(QStringLiteral("exoplanet catalogue line %1: %2, planet skipped")
                                    .arg(lineNumber)
                                    .arg(why));
        };
        if (!splitColumns(line, fields)) {
            refuse(QStringLiteral("fewer than %1 columns").arg(kColumnCount));
            continue;
        }

        DefExoplanet planet;
        planet.status = QString::fromUtf8(fields[1]);
        if (planet.status != QLatin1String("Confirmed"))
            continue;
        planet.name = QString::fromUtf8(fields[0]);

        bool valid = true;
        for (const NumericColumn &c : kNumericColumns) {
            double value = 0.0;
            bool present = false;
            if (!readNumber(fields[c.column], c.kind, value, present)) {
                refuse(QStringLiteral("%1 \"%2\" is not a number")
                           .arg(QLatin1String(c.label), QString::fromUtf8(fields[c.column].left(40))));
                valid = false;
                break;
            }
            if (!present)
                continue;
            if (c.column == 69 || c.column == 70)
                value *= units::DegreesToRadians;
            if (c.kind == Kind::Int)
                planet.discoveryYear = static_cast<std::int32_t>(value);
            else if (c.kind == Kind::Float)
                planet.*c.floatField = static_cast<float>(value);
            else
                planet.*c.doubleField = value;
        }
        if (!valid)
            continue;
        if (!(planet.raJ2000 >= 0.0 && planet.raJ2000 <= units::TwoPi && planet.decJ2000 >= -units::HalfPi &&
              planet.decJ2000 <= units::HalfPi)) {
            refuse(QStringLiteral("coordinates out of range (%1, %2 degrees)")
                       .arg(QString::fromUtf8(fields[69]), QString::fromUtf8(fields[70])));
            continue;
        }

        planet.detectionMethod = QString::fromUtf8(fields[63]);
        planet.alternateNames = QString::fromUtf8(fields[66]);
        planet.molecules = QString::fromUtf8(fields[67]);
        planet.starName = QString::fromUtf8(fields[68]);
        planet.spectralType = QString::fromUtf8(fields[88]);
        planet.starAlternateNames = QString::fromUtf8(fields[97]);
        out.push_back(std::move(planet));
    }
}
