// The galaxy catalogue of the cosmic-flows view (cat/EDD/edd.cat), and the
// two preparation steps that make it from a distance list and a galaxy
// database extract.
#include "app/Basic.h"
#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/GalaxyTypes.h"
#include "catalogues/NameBounds.h"
#include "catalogues/ZoneBuilder.h"
#include "catalogues/ZoneReaders.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <charconv>
#include <cmath>

namespace
{

// Longest field of an edd.cat line that is read; longer fields are cut.
constexpr qsizetype MaximumFieldBytes = 519;
// LoadGalaxiesCatalogue counts on this number to find where one record ends and the next begins,
// and BuildGalaxiesCatalogue writes the same 13 fields in the same order. A change in one place
// has to be made in all three.
constexpr int GalaxyFieldCount = 13;
constexpr int MaximumHyperLedaLines = 400000;

// Compares plain character codes, so the result does not depend on the locale, and bytes of
// accented characters fall outside the range.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Position of the first line that begins with a decimal digit (size when none).
qsizetype afterHeader(const QByteArray &data)
{
    qsizetype at = 0;
    // Only the first character of each line is tested, so a line starting with a blank or a sign
    // counts as header. Data that begins with a digit gives 0.
    while (at < data.size() && !isDigit(data.at(at))) {
        const qsizetype lineFeed = data.indexOf('\n', at);
        if (lineFeed < 0)
            return data.size();
        at = lineFeed + 1;
    }
    return at;
}

// The cut counts bytes and comes before the decoding, so a multi-byte character lying across the
// limit is not decoded whole.
QString fieldText(const QByteArray &field)
{
    return QString::fromUtf8(field.left(MaximumFieldBytes));
}

// A field that is empty or no number gives 0.0, so callers cannot tell a missing value from a real
// zero. The decimal separator is the point, whatever the locale.
double fieldDouble(const QByteArray &field)
{
    return fieldText(field).toDouble();
}

float fieldFloat(const QByteArray &field)
{
    return fieldText(field).toFloat();
}

// Shortest decimal text that reads back to the same value.
template <class V> QString shortestText(V value)
{
    // The shortest form of a double takes far fewer than 64 characters, so the conversion cannot
    // run out of room. to_chars writes no terminating zero, hence the explicit length below.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// For a std::int64_t argument this overload is preferred to the template, so galaxy numbers take
// this path.
QString shortestText(std::int64_t value)
{
    return QString::number(value);
}

// Calls visit(field) for every non-empty line of text (a CR before the line feed dropped), field(n)
// being the line's n-th field from 1 between '|' separators (empty past the last); stops when visit
// returns false.
template <class Visit> void forEachFieldLine(const QByteArray &text, Visit visit)
{
    const QList<QByteArray> lines = text.split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('|');
        // Numbering starts at 1, so a visitor must not ask for field(0). For "5||x", field(2) and
        // field(4) are both empty, the first because it holds nothing and the second because it is
        // past the end.
        const auto field = [&fields](int n) { return n <= fields.size() ? fields[n - 1] : QByteArray(); };
        if (!visit(field))
            return;
    }
}

// Fills the galaxy list with fill(data), data the file at path read whole, unless the list holds
// galaxies already; false when the file cannot be read.
template <class Fill> bool loadGalaxiesOnce(std::vector<DefGalaxy> &galaxies, const QString &path, Fill fill)
{
    // LoadGalaxiesCatalogue and LoadEDDCatalogue fill the same list, so whichever runs first
    // decides its contents and the other then returns true without reading its file.
    if (!galaxies.empty())
        return true;
    QByteArray data;
    if (!ReadWholeFile(path, data))
        return false;
    fill(data);
    return true;
}

} // namespace

// Reads the finished catalogue as one stream: the position moves from separator to separator, and
// each pass of the outer loop takes 13 fields and appends one galaxy. Angles are taken as stored,
// already in radians when BuildGalaxiesCatalogue wrote them from LoadEDDCatalogue's list.
bool FileManager::LoadGalaxiesCatalogue(const QString &dataDir)
{
    const QString path = dataDir + QStringLiteral("/cat/EDD/edd.cat");
    const auto fill = [this, &path](const QByteArray &data) {
        NameCuts names(NameKind::Galaxy, path);
        DefGalaxy galaxy;
        qsizetype at = afterHeader(data);
        while (at < data.size()) {
            QByteArray fields[GalaxyFieldCount];
            for (int f = 0; f < GalaxyFieldCount; ++f) {
                // Fields 1 to 12 end at the next '|' wherever it is; field 13 at the line feed.
                const char separator = f + 1 < GalaxyFieldCount ? '|' : '\n';
                qsizetype end = data.indexOf(separator, at);
                if (end < 0) {
                    // Cut by the end of the data: empty, except the last field, which ends there.
                    if (f + 1 < GalaxyFieldCount) {
                        // From here the later searches fail too, so the remaining fields stay
                        // empty and the record is still appended. Data ending in "7|NGC 1|3.2"
                        // gives number 7 and its name, but distance 0, since no '|' closes the
                        // third field.
                        at = data.size();
                        continue;
                    }
                    end = data.size();
                }
                fields[f] = data.mid(at, end - at);
                at = end + 1;
            }
            bool fits = false;
            const uint number = fieldText(fields[0]).toUInt(&fits);
            // Text that is negative, not a number or too large for 32 unsigned bits gives number
            // 0.
            galaxy.number = fits ? static_cast<std::int64_t>(number) : 0;
            galaxy.name = names(NormaliseOpenNGCName(fieldText(fields[1])));
            galaxy.distance = fieldDouble(fields[2]);
            galaxy.distanceError = fieldDouble(fields[3]);
            galaxy.galacticLongitude = fieldDouble(fields[4]);
            galaxy.galacticLatitude = fieldDouble(fields[5]);
            galaxy.velocity = fieldDouble(fields[6]);
            galaxy.kind = fieldText(fields[7]);
            galaxy.morphologicalType = fieldText(fields[8]);
            // The texture class is not stored in the file. It is derived here, so the type has to
            // be set first.
            galaxy.textureClass = GalaxyTextureClass(galaxy.morphologicalType);
            galaxy.orientation1 = fieldFloat(fields[9]);
            galaxy.orientation2 = fieldFloat(fields[10]);
            galaxy.diameter = fieldDouble(fields[11]);
            // Only the last field can hold the CR of a CR LF line end, as the others stop at a
            // '|'.
            QByteArray last = fields[12];
            if (last.endsWith('\r'))
                last.chop(1);
            galaxy.axisRatio = fieldDouble(last);
            // This distance replaces the one in the file, while the error read with it is kept.
            // The test needs the name as it stands after normalising.
            if (galaxy.name == QLatin1String("NGC 5195"))
                galaxy.distance = 8.4;
            CosmicFlows.push_back(galaxy);
        }
    };
    return loadGalaxiesOnce(CosmicFlows, path, fill);
}

// First of the two preparation steps: it fills the list from the distance list, and
// BuildGalaxiesCatalogue then completes that list and writes edd.cat.
bool FileManager::LoadEDDCatalogue(const QString &dataDir)
{
    const QString path = dataDir + QStringLiteral("/cat/EDD/EDD.dat");
    const auto fill = [this, &path](const QByteArray &data) {
        NameCuts names(NameKind::Galaxy, path);
        DefGalaxy galaxy;
        // Our own galaxy goes in first, at index 0, without a line in the file. The same object is
        // reused for the lines below, so kind "G" and type "SBc" stay on every galaxy until
        // BuildGalaxiesCatalogue resets them.
        galaxy.number = 1;
        galaxy.name = QStringLiteral("Milky way");
        galaxy.diameter = 0.03;
        galaxy.kind = QStringLiteral("G");
        galaxy.morphologicalType = QStringLiteral("SBc");
        CosmicFlows.push_back(galaxy);

        forEachFieldLine(data.mid(afterHeader(data)), [&](const auto &field) {
            const std::int64_t number = fieldText(field(1)).trimmed().toLongLong();
            // The number is reduced to 32 bits by wrapping, not by saturating: 4294967297 becomes
            // 1.
            galaxy.number = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
            galaxy.name = names(fieldText(field(2)));
            galaxy.distance = fieldDouble(field(3));
            galaxy.distanceError = fieldDouble(field(4));
            // The distance list gives degrees and the galaxy list holds radians, so 180 becomes
            // about 3.1416.
            galaxy.galacticLongitude = fieldDouble(field(5)) * units::DegreesToRadians;
            galaxy.galacticLatitude = fieldDouble(field(6)) * units::DegreesToRadians;
            galaxy.velocity = fieldDouble(field(9));
            galaxy.diameter = 0.03;
            CosmicFlows.push_back(galaxy);
            return true;
        });
    };
    return loadGalaxiesOnce(CosmicFlows, path, fill);
}

// Second preparation step: joins the extract to the galaxies in memory by number, then writes them
// all out. LoadEDDCatalogue has to run first, since no galaxy is added here and an empty list
// gives an empty catalogue.
bool FileManager::BuildGalaxiesCatalogue(const QString &dataDir)
{
    QByteArray data;
    if (!ReadWholeFile(dataDir + QStringLiteral("/cache/HyperLeda.txt"), data))
        return false;
    Basic log;
    log.Trace(QStringLiteral("Reading catalogue NDD"));

    struct Source {
        QString kind, type;
        float logDiameter = 0.0f, logAxisRatio = 0.0f, angle1 = 0.0f, angle2 = 0.0f;
    };
    std::vector<Source> sources;
    // Holds indexes rather than pointers, because sources may move its elements as it grows. When
    // a number occurs twice, its first line is the one used.
    QHash<std::int64_t, std::size_t> firstLineOf;
    forEachFieldLine(data, [&](const auto &field) {
        if (sources.size() >= MaximumHyperLedaLines)
            return false;
        Source s;
        const std::int64_t number = fieldText(field(1)).trimmed().toLongLong();
        s.kind = fieldText(field(2));
        s.type = fieldText(field(3));
        s.logDiameter = fieldFloat(field(5));
        s.logAxisRatio = fieldFloat(field(6));
        s.angle1 = fieldFloat(field(7));
        s.angle2 = fieldFloat(field(8));
        if (!firstLineOf.contains(number))
            firstLineOf.insert(number, sources.size());
        sources.push_back(s);
        return true;
    });

    log.Trace(QStringLiteral("Writing catalogue"));
    for (DefGalaxy &galaxy : CosmicFlows) {
        // Cleared before the lookup, so a galaxy absent from the extract is written with zeros and
        // empty texts instead of the provisional values set by LoadEDDCatalogue.
        galaxy.diameter = 0.0;
        galaxy.axisRatio = 0.0;
        galaxy.orientation1 = 0.0f;
        galaxy.orientation2 = 0.0f;
        galaxy.kind.clear();
        galaxy.morphologicalType.clear();
        const auto found = firstLineOf.constFind(galaxy.number);
        if (found == firstLineOf.constEnd())
            continue;
        const Source &s = sources[found.value()];
        galaxy.kind = s.kind;
        galaxy.morphologicalType = s.type;
        galaxy.orientation1 = s.angle1;
        galaxy.orientation2 = s.angle2;
        // The extract holds base-10 logarithms. A value of 1.5 gives 31.6228, times 0.1 is
        // 3.16228, rounded to three decimals 3.162. An empty field reads as 0 and so gives 0.1,
        // not 0.
        galaxy.diameter = std::round(std::pow(10.0, double(s.logDiameter)) * 0.1 * 1000.0) / 1000.0;
        galaxy.axisRatio = std::round(std::pow(10.0, double(s.logAxisRatio)) * 1000.0) / 1000.0;
    }

    log.Trace(QStringLiteral("Catalogue NGC"));
    const QString path = RepertoireDonnees + QStringLiteral("/cat/EDD/edd.cat");
    QFile::remove(path);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    bool written = true;
    for (const DefGalaxy &g : CosmicFlows) {
        // The order must match the indexes used in LoadGalaxiesCatalogue, from fields[0] to
        // fields[12].
        const QStringList fields = {shortestText(g.number),
                                    g.name,
                                    shortestText(g.distance),
                                    shortestText(g.distanceError),
                                    shortestText(g.galacticLongitude),
                                    shortestText(g.galacticLatitude),
                                    shortestText(g.velocity),
                                    g.kind,
                                    g.morphologicalType,
                                    shortestText(g.orientation1),
                                    shortestText(g.orientation2),
                                    shortestText(g.diameter),
                                    shortestText(g.axisRatio)};
        const QString line = fields.join(QLatin1Char('|')) + QLatin1Char('\n');
        const QByteArray bytes = line.toLocal8Bit();
        // The write stands before the &&, so later lines are still written after a failure, while
        // written stays false once it has become false.
        written = out.write(bytes) == bytes.size() && written;
    }
    // Closing flushes what is still buffered, so the error is checked afterwards to catch a
    // failure of that last write.
    out.close();
    return written && out.error() == QFileDevice::NoError;
}

// Looks for case-sensitive fragments in the first three characters, and the first match wins.
// "Sbc" gives "Sb", "E-S0" is cut to "E-S" and gives "E", and "SBm" gives "I" before the barred
// classes are reached.
QString GalaxyTextureClass(const QString &morphologicalType)
{
    const QString t = morphologicalType.left(3);
    const auto has = [&t](const char *part) { return t.contains(QLatin1String(part)); };
    if (has("I") || has("SBm"))
        return QStringLiteral("I");
    if (has("E") || has("Sm") || has("S0"))
        return QStringLiteral("E");
    if (has("Sa") || has("SAa") || has("SAA"))
        return QStringLiteral("Sa");
    // After the cut to three characters, "SABa" and "SABc" both read "SAB", so they end up here
    // whatever letter follows.
    if (has("Sb") || has("SAb") || has("SAB"))
        return QStringLiteral("Sb");
    if (has("Sc") || has("SAc") || has("SAC"))
        return QStringLiteral("Sc");
    if (has("SBa"))
        return QStringLiteral("SBa");
    if (has("SBb"))
        return QStringLiteral("SBb");
    if (has("SBc"))
        return QStringLiteral("SBc");
    // Other types come back as their first three characters, so "Sd" stays "Sd" and an empty type
    // stays empty. Callers must expect values outside the classes above.
    return t;
}

// --- Writes of the galaxies from the layers above (the lock-on, the camera step, the 3D view's placing)

void FileManager::SetGalaxyCameraDistance(std::size_t n, double distance)
{
    // An index past the end of the list is ignored.
    if (n < CosmicFlows.size())
        CosmicFlows[n].cameraDistance = distance;
}

void FileManager::SetGalaxyPlace(std::size_t n, double x, double y, double z, float drawnSize,
                                 std::optional<double> work1)
{
    if (n >= CosmicFlows.size())
        return;
    DefGalaxy &galaxy = CosmicFlows[n];
    // Without a value the earlier work1 is kept, while the position and drawn size are replaced on
    // each call.
    if (work1)
        galaxy.work1 = *work1;
    galaxy.x = x;
    galaxy.y = y;
    galaxy.z = z;
    galaxy.drawnSize = drawnSize;
}
