// Readers of the two-line element files: the satellite list, the element
// lines of the additional objects and the standard magnitudes of qs.mag.
#include "app/Basic.h"
#include "app/DamagedDataFiles.h"
#include "astro/TextLines.h"
#include "astro/TwoLineElements.h"
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"
#include "catalogues/TextUtilities.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{

// Element lines are kept to the 69 columns the parser reads, so that every later copy into a
// 70-byte buffer fits.
QByteArray elementLineBytes(QByteArrayView line)
{
    return line.first(std::min<qsizetype>(line.size(), TleLineBufferSize - 1)).toByteArray();
}

// Refused element sets named one by one in the log before the file's count says the rest.
constexpr int kRefusedSetsNamed = 5;

// Why the set of the two lines cannot be an orbit (TleRefusal); empty when it can.
QString elementSetRefusal(const QByteArray &line1, const QByteArray &line2)
{
    char first[TleLineBufferSize];
    char second[TleLineBufferSize];
    CopyTleLine(first, line1);
    CopyTleLine(second, line2);
    return TleRefusal(first, second);
}

// Says in the log the refused sets of a two-line element file: each of the first few, then how many.
class RefusedSets
{
  public:
    explicit RefusedSets(const QString &path) : m_path(path) {}
    void refuse(const QString &name, int line, const QString &why)
    {
        if (++m_count <= kRefusedSetsNamed)
            Basic().Trace(QStringLiteral("ERROR: two-line element file %1: set \"%2\" at line %3 refused: %4")
                              .arg(m_path, name.left(40))
                              .arg(line)
                              .arg(why));
    }
    void read() { ++m_read; }
    void accept() { ++m_accepted; }
    // Logs the count when a set was refused; false when every set that was not a name already known was.
    bool finish() const
    {
        if (m_count > 0) {
            const QString line =
                QStringLiteral("ERROR: two-line element file %1: %2 of its %3 element sets refused")
                    .arg(m_path)
                    .arg(m_count)
                    .arg(m_read);
            Basic().Trace(line);
            damageddata::Record(line);
        }
        return m_accepted > 0 || m_count == 0;
    }

  private:
    QString m_path;
    int m_count = 0;
    int m_accepted = 0;
    int m_read = 0;
};

// The log lines of an element file that is refused whole.
QString unreadableFileLine(const QFile &file)
{
    return QStringLiteral("ERROR: two-line element file %1 cannot be read: %2")
        .arg(file.fileName(), file.errorString());
}
QString emptyFileLine(const QString &path)
{
    return QStringLiteral("ERROR: two-line element file %1 is empty").arg(path);
}

} // namespace

bool FileManager::LoadSatellites(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A set that is not installed is not damage: the log says why, no box does.
        Basic().Trace(unreadableFileLine(file));
        return false;
    }
    const QByteArray text = file.readAll();
    file.close();
    if (text.isEmpty()) {
        const QString line = emptyFileLine(path);
        Basic().Trace(line);
        damageddata::Record(line);
        return false;
    }
    QSet<QString> known;
    known.reserve(static_cast<qsizetype>(Satellites.size()));
    for (const DefSatellites &s : Satellites)
        known.insert(s.name);

    // The lines are taken as bytes (after a byte-order mark): a name line is decoded only as far as
    // its bound, the element lines only as far as the parser reads them.
    TextLines lines(text, text.startsWith("\xEF\xBB\xBF") ? 3 : 0);
    NameCuts names(NameKind::Satellite, path);
    RefusedSets refused(path);
    std::vector<DefSatellites> added;
    int lineNumber = 0;
    while (!lines.atEnd()) {
        QByteArrayView nameLine = lines.nextView();
        const QByteArray line1 = elementLineBytes(lines.nextView());
        const QByteArray line2 = elementLineBytes(lines.nextView());
        lineNumber += 3;
        // The title line is padded with blanks to its 24 columns.
        while (nameLine.endsWith(' '))
            nameLine.chop(1);
        QString name = names.FromUtf8(nameLine);
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        if (name == QLatin1String("HST"))
            name = QStringLiteral("HUBBLE");
        else if (name == QLatin1String("ISS (ZARYA)"))
            name = QStringLiteral("ISS");
        if (name.isEmpty() && line1.isEmpty() && line2.isEmpty())
            continue;
        refused.read();
        if (known.contains(name))
            continue;
        const QString why = elementSetRefusal(line1, line2);
        if (!why.isEmpty()) {
            refused.refuse(name, lineNumber - 2, why);
            continue;
        }
        refused.accept();
        DefSatellites record;
        record.name = name;
        record.line1 = QString::fromUtf8(line1);
        record.line2 = QString::fromUtf8(line2);
        record.standardMagnitude = 20.0f;
        added.push_back(std::move(record));
        known.insert(name);
    }
    AddSatellites(std::move(added));
    return refused.finish();
}

std::vector<bool> FileManager::ReloadSatellites(const QStringList &files)
{
    ClearSatellites();
    std::vector<bool> read;
    read.reserve(size_t(files.size()));
    for (const QString &file : files)
        read.push_back(LoadSatellites(file));
    return read;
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
    // Whether the last file tried was read; the log says why one was not (a file that cannot be opened
    // ends the reading, an empty one is passed over).
    bool read = false;
    for (const char *name : files) {
        QFile file(dataDir + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly)) {
            Basic().Trace(unreadableFileLine(file));
            read = false;
            break;
        }
        const QByteArray content = file.readAll(); // NUL-terminated by QByteArray
        read = !content.isEmpty();
        if (!read) {
            Basic().Trace(emptyFileLine(file.fileName()));
            continue;
        }
        for (std::size_t n = 0; n < ObjetsSupDef.size(); ++n) {
            const DefObjetSup &object = ObjetsSupDef[n];
            if (object.method != QLatin1String("tle"))
                continue;
            const QByteArray key = object.tle_name.toUpper().toUtf8();
            // The whole name line must match: "SAT 1" must not take the elements of "SAT 15".
            const qsizetype at = FindNameLine(content, key);
            if (at < 0 || at > std::numeric_limits<int>::max())
                continue;
            // The lines are checked before they replace what an earlier file gave: an object keeps sound
            // elements rather than take garbage, and is not placed from garbage.
            DefObjetSup found;
            if (ReadTleLines(content.constData(), static_cast<int>(at), &found) != 1)
                continue;
            const QString why = TleRefusal(found.tleLine1, found.tleLine2);
            if (why.isEmpty()) {
                SwapObjectElementLines(n, found.tleLine1, found.tleLine2);
            } else {
                Basic().Trace(QStringLiteral("ERROR: two-line element file %1: set \"%2\" refused: %3")
                                  .arg(file.fileName(), object.tle_name.left(40), why));
            }
            delete[] found.tleLine1;
            delete[] found.tleLine2;
        }
    }
    return read;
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
        SetSatelliteStandardMagnitude(found.value(), ok ? magnitude : 0.0f);
    }
    return true;
}
