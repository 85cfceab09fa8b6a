// Minor Planet Center one-line element formats. Fields are read by column
// (columns counted from 1 in the comments, as in the MPC's format tables);
// each line is checked before use: a line too short for its columns, a
// numeric column holding text, or a missing designation is refused with a
// reason, and the reading goes on with the next line.
#include "catalogues/MinorPlanetFiles.h"

#include "astro/CalculsAstronomiques.h"
#include "astro/TextLines.h"
#include "catalogues/NameBounds.h"

#include <cmath>
#include <limits>

namespace
{

// Value of a digit or letter code of the packed forms: '2'..'9' -> 2..9, 'A'.. -> 10.., up to last.
int packedValue(char c, char lastLetter)
{
    if (c >= '2' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= lastLetter)
        return 10 + (c - 'A');
    return 1;
}

// A fixed-column number of a line: true with value (0 for a blank field), false when the field holds
// anything else than one finite decimal number.
template <class Text> bool columnNumber(const Text &line, int firstColumn, int lastColumn, double &value)
{
    const Text field = line.mid(firstColumn - 1, lastColumn - firstColumn + 1).trimmed();
    if (field.isEmpty()) {
        value = 0.0;
        return true;
    }
    bool ok = false;
    value = field.toDouble(&ok);
    return ok && std::isfinite(value);
}

// True when text is a packed date: century letter, two digits, month 1-9/A-C, day 1-9/A-V.
bool isPackedDate(const QByteArray &text)
{
    if (text.size() != 5)
        return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const char month = text.at(3);
    const char day = text.at(4);
    return text.at(0) >= 'A' && text.at(0) <= 'Z' && digit(text.at(1)) && digit(text.at(2)) &&
           ((month >= '1' && month <= '9') || (month >= 'A' && month <= 'C')) &&
           ((day >= '1' && day <= '9') || (day >= 'A' && day <= 'V'));
}

constexpr int kAsteroidLastElementColumn = 103; // semi-major axis ends there
constexpr int kAsteroidNameColumn = 166;

} // namespace

double CalendarDateToJD(double date)
{
    const double year = std::nearbyint(date / 10000.0);
    // The calendar arithmetic works on whole years: a year it cannot hold gives no day.
    if (!(std::fabs(year) < 1e9))
        return std::numeric_limits<double>::quiet_NaN();
    const double monthDay = date - 10000.0 * year;
    const double month = std::nearbyint(monthDay / 100.0);
    const double day = monthDay - 100.0 * month;
    return CalculsAstronomiques::DateVersJourJulien(day, month, year, 0.0);
}

double MpcPackedDateToJD(const QString &packed)
{
    if (packed.size() < 5)
        return 0.0;
    const auto code = [&packed](int i) {
        const char16_t u = packed.at(i).unicode();
        return u > 0xff ? char(0) : char(u);
    };
    const char centuryLetter = code(0);
    const double century = centuryLetter == 'J' ? 1900.0 : centuryLetter == 'K' ? 2000.0 : 1800.0;
    const double year = century + 10.0 * (code(1) - '0') + (code(2) - '0');
    const double month = packedValue(code(3), 'C');
    const double day = packedValue(code(4), 'V');
    return CalculsAstronomiques::DateVersJourJulien(day, month, year, 0.0);
}

AsteroidReadEnd ReadAsteroidLines(const QByteArray &text, qsizetype start, float minH, float maxH,
                                  std::size_t limit, std::vector<DefAsteroids> &out, QStringList *refused)
{
    TextLines lines(text, start);
    while (!lines.atEnd()) {
        if (out.size() >= limit)
            return AsteroidReadEnd::LimitReached;
        const QByteArray line = lines.next();
        if (line.trimmed().isEmpty())
            continue;

        auto refuse = [&](const QString &why) {
            if (refused)
                refused->append(QStringLiteral("asteroid line \"%1\": %2, line skipped")
                                    .arg(QString::fromUtf8(line.left(24)).trimmed(), why));
        };
        if (line.size() < kAsteroidLastElementColumn) {
            refuse(QStringLiteral("only %1 characters, the elements need %2")
                       .arg(line.size())
                       .arg(kAsteroidLastElementColumn));
            continue;
        }
        double H, G, M, peri, node, incl, e, n, a;
        const struct {
            int first, last;
            double *value;
            const char *label;
        } columns[] = {{9, 13, &H, "H"},
                       {15, 19, &G, "G"},
                       {27, 35, &M, "mean anomaly"},
                       {38, 46, &peri, "argument of perihelion"},
                       {49, 57, &node, "ascending node"},
                       {60, 68, &incl, "inclination"},
                       {71, 79, &e, "eccentricity"},
                       {81, 91, &n, "mean daily motion"},
                       {93, 103, &a, "semi-major axis"}};
        bool valid = true;
        for (const auto &c : columns)
            if (!columnNumber(line, c.first, c.last, *c.value)) {
                refuse(QStringLiteral("%1 is not a number").arg(QLatin1String(c.label)));
                valid = false;
                break;
            }
        if (!valid)
            continue;
        if (H < minH || H > maxH)
            return AsteroidReadEnd::BadMagnitude;
        const QByteArray epoch = line.mid(20, 5);
        if (!isPackedDate(epoch)) {
            refuse(QStringLiteral("epoch \"%1\" is not a packed date").arg(QString::fromLatin1(epoch)));
            continue;
        }

        // Readable designation: from column 166, blanks skipped, at most the kind's bound in bytes (not
        // splitting a character), cut before the first two consecutive blanks.
        qsizetype nameStart = kAsteroidNameColumn - 1;
        while (nameStart < line.size() && line.at(nameStart) == ' ')
            ++nameStart;
        qsizetype nameEnd = std::min(line.size(), nameStart + nameKindRow(NameKind::Asteroid).longest);
        while (nameEnd > nameStart && nameEnd < line.size() && (uchar(line.at(nameEnd)) & 0xC0) == 0x80)
            --nameEnd;
        QString name =
            nameStart < line.size() ? QString::fromUtf8(line.mid(nameStart, nameEnd - nameStart)) : QString();
        const qsizetype doubleBlank = name.indexOf(QLatin1String("  "));
        if (doubleBlank >= 0)
            name.truncate(doubleBlank);
        name = name.trimmed();
        if (name.isEmpty()) {
            refuse(QStringLiteral("no designation from column %1").arg(kAsteroidNameColumn));
            continue;
        }

        DefAsteroids asteroid;
        asteroid.name = name;
        asteroid.epoch = MpcPackedDateToJD(QString::fromLatin1(epoch));
        asteroid.semiMajorAxis = a;
        asteroid.inclination = incl;
        asteroid.perihelionArgument = peri;
        asteroid.ascendingNode = node;
        asteroid.meanAnomaly = M;
        asteroid.dailyMotion = n;
        asteroid.eccentricity = e;
        asteroid.H = static_cast<float>(H);
        asteroid.G = static_cast<float>(G);
        out.push_back(std::move(asteroid));
    }
    return out.size() >= limit ? AsteroidReadEnd::LimitReached : AsteroidReadEnd::EndOfText;
}

CometLineResult ReadCometLine(const QString &text, DefComets &comet, QString *why)
{
    constexpr int kLastElementColumn = 100; // slope parameter k ends there
    constexpr int kNameColumn = 103;
    constexpr int kReferenceWidth = 15; // the name ends before the 15th character from the line end
    const QString &line = text;
    auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return CometLineResult::Refused;
    };
    if (line.size() < kLastElementColumn)
        return refuse(QStringLiteral("only %1 characters, the elements need %2")
                          .arg(line.size())
                          .arg(kLastElementColumn));

    double year, month, day, q, e, peri, node, incl, g, k;
    const struct {
        int first, last;
        double *value;
        const char *label;
    } columns[] = {{15, 18, &year, "perihelion year"},
                   {20, 21, &month, "perihelion month"},
                   {23, 29, &day, "perihelion day"},
                   {31, 39, &q, "perihelion distance"},
                   {42, 49, &e, "eccentricity"},
                   {52, 59, &peri, "argument of perihelion"},
                   {62, 69, &node, "ascending node"},
                   {72, 79, &incl, "inclination"},
                   {92, 95, &g, "g"},
                   {97, 100, &k, "k"}};
    for (const auto &c : columns)
        if (!columnNumber(line, c.first, c.last, *c.value))
            return refuse(QStringLiteral("%1 is not a number").arg(QLatin1String(c.label)));
    if (line.mid(14, 4).trimmed().isEmpty())
        return refuse(QStringLiteral("no perihelion year"));
    if (year < 1500.0 || year > 3000.0) {
        if (why)
            *why = QStringLiteral("perihelion year %1 outside 1500..3000").arg(year);
        return CometLineResult::BadYear;
    }

    // Name: from column 103, blanks skipped, up to the 15th character from the end, trailing blanks cut.
    qsizetype nameStart = kNameColumn - 1;
    while (nameStart < text.size() && text.at(nameStart) == QLatin1Char(' '))
        ++nameStart;
    const qsizetype nameEnd = text.size() - kReferenceWidth;
    QString name = nameEnd > nameStart ? text.mid(nameStart, nameEnd - nameStart) : QString();
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    if (name.isEmpty())
        return refuse(QStringLiteral("no designation from column %1").arg(kNameColumn));

    comet.name = name;
    comet.perihelionTime = CalculsAstronomiques::DateVersJourJulien(day, month, year, 0.0);
    comet.perihelionDistance = q;
    comet.inclination = incl;
    comet.perihelionArgument = peri;
    comet.ascendingNode = node;
    comet.eccentricity = e;
    comet.g = static_cast<float>(g);
    // The file's slope parameter is the n of the comet law m = g + 5 log10(delta) + 2.5 n log10(r) (4 for
    // an active comet, 2 for a bare nucleus); the record keeps the coefficient of log10(r).
    comet.k = static_cast<float>(2.5 * k);
    return CometLineResult::Accepted;
}
