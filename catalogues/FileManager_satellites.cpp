// Readers of the two-line element files: the satellite list, the element
// lines of the additional objects and the standard magnitudes of qs.mag.
#include "astro/TwoLineElements.h"
#include "catalogues/FileManager.h"
#include "catalogues/TextUtilities.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Element lines are kept to the 69 columns the parser reads, so that every later copy into a
// 70-byte buffer fits.
QString boundedElementLine(const QString &line)
{
    return line.size() > TleLineBufferSize - 1 ? line.left(TleLineBufferSize - 1) : line;
}

} // namespace

bool FileManager::LoadSatellites(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    if (file.atEnd()) {
        file.close();
        return false;
    }
    QSet<QString> known;
    known.reserve(static_cast<qsizetype>(Satellites.size()));
    for (const DefSatellites &s : Satellites)
        known.insert(s.name);

    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        QString name = in.readLine();
        const QString line1 = in.readLine();
        const QString line2 = in.readLine();
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        if (name == QLatin1String("HST"))
            name = QStringLiteral("HUBBLE");
        else if (name == QLatin1String("ISS (ZARYA)"))
            name = QStringLiteral("ISS");
        if (known.contains(name))
            continue;
        if (!line1.startsWith(QLatin1String("1 ")) || !line2.startsWith(QLatin1String("2 ")))
            continue;
        DefSatellites record;
        record.name = name;
        record.line1 = boundedElementLine(line1);
        record.line2 = boundedElementLine(line2);
        record.standardMagnitude = 20.0f;
        Satellites.push_back(std::move(record));
        known.insert(name);
    }
    if (!Satellites.empty())
        std::sort(Satellites.begin(), Satellites.end(),
                  [](const DefSatellites &a, const DefSatellites &b) { return a.name < b.name; });
    return true;
}

int FileManager::ReadTleLines(const char *text, int position, DefObjetSup *object)
{
    if (position < 0 || text == nullptr)
        return 0;
    const std::size_t length = std::strlen(text);
    std::size_t i = static_cast<std::size_t>(position);
    if (i > length)
        return 0;
    // End of the name line.
    while (i < length && text[i] != '\n')
        ++i;
    if (i < length)
        ++i;
    const std::size_t begin1 = i;
    while (i < length && text[i] != '\r' && text[i] != '\n')
        ++i;
    const std::size_t end1 = i;
    while (i < length && (text[i] == '\r' || text[i] == '\n'))
        ++i;
    const std::size_t begin2 = i;
    while (i < length && text[i] != '\r' && text[i] != '\n')
        ++i;
    const std::size_t end2 = i;

    if (object == nullptr)
        return 1;
    if (end1 == begin1)
        return 0;
    // The buffers belong to the record's owner list and are released with its other resources.
    if (object->tleLine1 == nullptr)
        object->tleLine1 = new char[TleLineBufferSize];
    if (object->tleLine2 == nullptr)
        object->tleLine2 = new char[TleLineBufferSize];
    const std::size_t n1 = std::min<std::size_t>(end1 - begin1, TleLineBufferSize - 1);
    std::memcpy(object->tleLine1, text + begin1, n1);
    object->tleLine1[n1] = '\0';
    const std::size_t n2 = std::min<std::size_t>(end2 - begin2, TleLineBufferSize - 1);
    std::memcpy(object->tleLine2, text + begin2, n2);
    object->tleLine2[n2] = '\0';
    return 1;
}

bool FileManager::LoadTleOfAdditionalObjects(const QString &dataDir)
{
    const char *files[] = {"/data/active.txt", "/data/visual.txt", "/data/gps.txt"};
    bool opened = false;
    for (const char *name : files) {
        QFile file(dataDir + QLatin1String(name));
        opened = file.open(QIODevice::ReadOnly);
        if (!opened)
            break;
        const QByteArray content = file.readAll(); // NUL-terminated by QByteArray
        for (DefObjetSup &object : ObjetsSupDef) {
            if (object.method != QLatin1String("tle"))
                continue;
            const QByteArray key = object.tle_name.toUpper().toUtf8();
            // The whole name line must match: "SAT 1" must not take the elements of "SAT 15".
            const qsizetype at = FindNameLine(content, key);
            if (at < 0 || at > std::numeric_limits<int>::max())
                continue;
            ReadTleLines(content.constData(), static_cast<int>(at), &object);
        }
    }
    return opened;
}

bool FileManager::LoadQsMag(const QString &dataDir)
{
    QFile file(dataDir + QStringLiteral("/data/qs.mag"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray content = file.readAll();
    if (content.isEmpty())
        return false;
    QHash<QString, std::size_t> byName;
    byName.reserve(static_cast<qsizetype>(Satellites.size()));
    for (std::size_t i = 0; i < Satellites.size(); ++i)
        byName.insert(Satellites[i].name, i);

    const QList<QByteArray> lines = content.split('\n');
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QByteArray &line = lines[k];
        if (line.isEmpty())
            continue;
        const QString window = QString::fromLatin1(line.mid(18, 19));
        QString name = window.left(15);
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        const auto found = byName.constFind(name);
        if (found == byName.constEnd())
            continue;
        bool ok = false;
        const float magnitude = window.right(4).toFloat(&ok);
        Satellites[found.value()].standardMagnitude = ok ? magnitude : 0.0f;
    }
    return true;
}
