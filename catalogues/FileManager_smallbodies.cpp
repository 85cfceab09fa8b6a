// Readers of the small-body element files (asteroids, comets), the exoplanet
// catalogue and the trajectory tables of additional objects. Each opens its
// file, hands the text to the format reader and logs the lines the reader
// refused; the caller logs the overall result. The asteroid and comet files
// are read on a worker into lists of their own, logged and moved into the
// view's lists when taken on the GUI thread.
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"
#include "catalogues/SmallBodyFiles.h"

#include "app/Basic.h"
#include "astro/Exoplanets.h"
#include "astro/Trajectories.h"

#include <QFile>
#include <QRegularExpression>

#include <chrono>

namespace
{

constexpr std::size_t kMaximumAsteroids = 1000000;
constexpr float kAsteroidDiameterKm = 10.0f; // asteroids after the 50th
constexpr float kCometDiameterKm = 10.0f;

void logRefused(const QStringList &refused)
{
    if (refused.isEmpty())
        return;
    Basic log;
    for (const QString &line : refused)
        log.Trace(QStringLiteral("ERROR: ") + line);
}

// Reads a whole element file; false when it cannot be opened.
bool readWhole(const QString &path, QByteArray &text, QIODevice::OpenMode mode)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | mode))
        return false;
    text = file.readAll();
    file.close();
    return true;
}

void setAsteroidDiameters(std::vector<DefAsteroids> &asteroids)
{
    for (std::size_t i = 0; i < asteroids.size(); ++i)
        asteroids[i].diameter = i < FileManager::AsteroidDiameters.size() ? FileManager::AsteroidDiameters[i]
                                                                          : kAsteroidDiameterKm;
}

// Appends the comets of the comet file at path to comets. The file is read whole first (a pipe too,
// to its end), then its lines.
CometFileEnd readCometFile(const QString &path, std::vector<DefComets> &comets, NameCuts &names,
                           QStringList &refused)
{
    QByteArray text;
    if (!readWhole(path, text, QIODevice::Text))
        return CometFileEnd::NotOpened;
    if (text.isEmpty())
        return CometFileEnd::Empty;
    int lineNumber = 0;
    // A byte-order mark is no part of the first line.
    for (qsizetype from = text.startsWith("\xEF\xBB\xBF") ? 3 : 0; from < text.size();) {
        qsizetype to = text.indexOf('\n', from);
        if (to < 0)
            to = text.size();
        QByteArrayView bytes = QByteArrayView(text).sliced(from, to - from);
        from = to + 1;
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        ++lineNumber;
        const QString line = QString::fromUtf8(bytes);
        if (line.trimmed().isEmpty())
            continue;
        DefComets comet;
        QString why;
        const CometLineResult result = ReadCometLine(line, comet, &why);
        if (result == CometLineResult::Accepted) {
            comet.name = names(comet.name);
            comets.push_back(std::move(comet));
        } else if (result == CometLineResult::Refused) {
            refused.append(QStringLiteral("comet file line %1: %2, comet skipped").arg(lineNumber).arg(why));
        } else {
            refused.append(
                QStringLiteral("comet file line %1: %2, reading stopped").arg(lineNumber).arg(why));
            return CometFileEnd::BadYear;
        }
    }
    return CometFileEnd::Complete;
}

QString cometFilePath(const QString &dataDir)
{
    return dataDir + QStringLiteral("/data/Soft00Cmt.txt");
}

} // namespace

AsteroidFilesRead ReadAsteroidFiles(const QString &dataDir)
{
    AsteroidFilesRead read;
    QByteArray text;
    if (!readWhole(dataDir + QStringLiteral("/data/mpc5000.dat"), text, QIODevice::Text))
        return read;
    read.opened = true;

    // The numbered file may start with a text header: the records begin at (1).
    qsizetype start = text.indexOf("00001");
    if (start < 0)
        start = text.size();
    AsteroidReadEnd end =
        ReadAsteroidLines(text, start, -10.0f, 500.0f, kMaximumAsteroids, read.records, &read.refused);
    if (end == AsteroidReadEnd::BadMagnitude)
        read.refused.append(
            QStringLiteral("mpc5000.dat: absolute magnitude outside -10..500, reading stopped"));
    read.complete = end != AsteroidReadEnd::BadMagnitude;

    if (read.complete && end != AsteroidReadEnd::LimitReached) {
        if (!readWhole(dataDir + QStringLiteral("/data/Soft00Unusual.txt"), text, QIODevice::Text)) {
            read.refused.append(QStringLiteral("Soft00Unusual.txt cannot be opened"));
            read.complete = false;
        } else {
            end = ReadAsteroidLines(text, 0, 0.0f, 500.0f, kMaximumAsteroids, read.records, &read.refused);
            if (end == AsteroidReadEnd::BadMagnitude) {
                read.refused.append(
                    QStringLiteral("Soft00Unusual.txt: absolute magnitude outside 0..500, reading stopped"));
                read.complete = false;
            }
        }
    }
    return read;
}

CometFileRead ReadCometFile(const QString &path)
{
    CometFileRead read;
    read.names = std::make_unique<NameCuts>(NameKind::Comet, path);
    read.end = readCometFile(path, read.records, *read.names, read.refused);
    return read;
}

SmallBodyFilesRead ReadSmallBodyFiles(const QString &dataDir)
{
    SmallBodyFilesRead read;
    read.asteroids = ReadAsteroidFiles(dataDir);
    read.comets = ReadCometFile(cometFilePath(dataDir));
    return read;
}

bool FileManager::TakeAsteroids(AsteroidFilesRead &&read)
{
    if (!read.opened)
        return false;
    // Sizes are given to a complete list only: the records of a load that
    // stopped early keep a diameter of 0.
    if (read.complete)
        setAsteroidDiameters(read.records);
    SetAsteroids(std::move(read.records));
    logRefused(read.refused);
    return read.complete;
}

bool FileManager::TakeComets(CometFileRead &&read)
{
    // A list cut short keeps diameters of 0.
    if (read.end == CometFileEnd::Complete)
        for (DefComets &comet : read.records)
            comet.diameter = kCometDiameterKm;
    if (read.end != CometFileEnd::NotOpened)
        SetComets(std::move(read.records));
    logRefused(read.refused);
    read.names.reset();
    return read.end == CometFileEnd::Complete;
}

bool FileManager::LoadAsteroids(const QString &dataDir)
{
    return TakeAsteroids(ReadAsteroidFiles(dataDir));
}

bool FileManager::LoadComets(const QString &dataDir)
{
    return TakeComets(ReadCometFile(cometFilePath(dataDir)));
}

bool FileManager::LoadCometsInto(const QString &dataDir, std::vector<DefComets> &comets)
{
    const QString path = cometFilePath(dataDir);
    NameCuts names(NameKind::Comet, path);
    QStringList refused;
    const CometFileEnd end = readCometFile(path, comets, names, refused);
    logRefused(refused);
    return end == CometFileEnd::Complete;
}

void FileManager::ReadSmallBodyFilesAhead(const QString &dataDir)
{
    using namespace std::chrono_literals;
    // A read still running is never waited for: its lists, older than the files now, are dropped when
    // it ends and the files are read again then.
    if (smallBodyFiles.valid() && smallBodyFiles.wait_for(0s) != std::future_status::ready) {
        smallBodyFilesAgain = dataDir;
        return;
    }
    smallBodyFiles = std::async(std::launch::async, ReadSmallBodyFiles, dataDir);
}

bool FileManager::TakeSmallBodyFiles(bool &asteroidsComplete, bool &cometsComplete)
{
    using namespace std::chrono_literals;
    if (!smallBodyFiles.valid() || smallBodyFiles.wait_for(0s) != std::future_status::ready)
        return false;
    SmallBodyFilesRead read = smallBodyFiles.get();
    if (!smallBodyFilesAgain.isEmpty()) {
        smallBodyFiles = std::async(std::launch::async, ReadSmallBodyFiles, smallBodyFilesAgain);
        smallBodyFilesAgain.clear();
        return false;
    }
    asteroidsComplete = TakeAsteroids(std::move(read.asteroids));
    cometsComplete = TakeComets(std::move(read.comets));
    ++smallBodyListsTaken;
    MapObjectLists();
    return true;
}

bool FileManager::LoadExoplanets(const QString &dataDir)
{
    QByteArray text;
    if (!readWhole(dataDir + QStringLiteral("/data/") + QLatin1String(ExoplanetCatalogueFileName), text,
                   QIODevice::NotOpen))
        return false;
    Exoplanetes.clear();
    QStringList refused;
    ReadExoplanetCatalogue(text, Exoplanetes, &refused);
    const QString path = dataDir + QStringLiteral("/data/") + QLatin1String(ExoplanetCatalogueFileName);
    NameCuts names(NameKind::Exoplanet, path);
    NameCuts otherNames(NameKind::ExoplanetOtherNames, path);
    for (DefExoplanet &planet : Exoplanetes) {
        planet.name = names(planet.name);
        planet.starName = names(planet.starName);
        planet.alternateNames = otherNames(planet.alternateNames);
        planet.starAlternateNames = otherNames(planet.starAlternateNames);
        planet.searchKey = NormaliseSearchName(planet.name).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
        planet.alternateNamesKey =
            NormaliseSearchName(planet.alternateNames).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    }
    logRefused(refused);
    return true;
}

bool FileManager::LoadTrajectory(const QString &dataDir, std::int64_t n, const QString &relativeName)
{
    if (n < 0 || static_cast<std::size_t>(n) >= ObjetsSupDef.size())
        return false;
    QByteArray text;
    if (!readWhole(dataDir + QStringLiteral("/") + relativeName, text, QIODevice::Text) || text.isEmpty())
        return false;
    QStringList refused;
    std::vector<TrajectorySample> samples;
    ReadTrajectoryText(text, samples, &refused);
    SetObjectTrajectory(static_cast<std::size_t>(n), std::move(samples));
    for (QString &line : refused)
        line.prepend(relativeName + QStringLiteral(": "));
    logRefused(refused);
    return true;
}

QString FileManager::NormaliseSearchName(const QString &name) const
{
    if (Language == 5 || Language == 6)
        return name;
    static const QRegularExpression notKept(QStringLiteral("[^a-zA-Z0-9()/ ]"));
    return name.toLower().normalized(QString::NormalizationForm_KD).remove(notKept);
}
