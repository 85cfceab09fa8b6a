// Readers of the small-body element files (asteroids, comets), the exoplanet
// catalogue and the trajectory tables of additional objects. Each opens its
// file, hands the text to the format reader and logs the lines the reader
// refused; the caller logs the overall result.
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"

#include "app/Basic.h"
#include "astro/Exoplanets.h"
#include "astro/Trajectories.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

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

// Reads a whole asteroid file; false when it cannot be opened.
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

enum class CometFileEnd { NotOpened, Empty, BadYear, Complete };

// Appends the comets of the comet file at path to comets.
CometFileEnd readCometFile(const QString &path, std::vector<DefComets> &comets, bool clearFirst)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return CometFileEnd::NotOpened;
    if (clearFirst)
        comets.clear();
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    if (stream.atEnd())
        return CometFileEnd::Empty;
    QStringList refused;
    NameCuts names(NameKind::Comet, path);
    CometFileEnd end = CometFileEnd::Complete;
    int lineNumber = 0;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        ++lineNumber;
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
            end = CometFileEnd::BadYear;
            break;
        }
    }
    logRefused(refused);
    return end;
}

} // namespace

bool FileManager::LoadAsteroids(const QString &dataDir)
{
    QByteArray text;
    if (!readWhole(dataDir + QStringLiteral("/data/mpc5000.dat"), text, QIODevice::Text))
        return false;
    Asteroides.clear();

    // The numbered file may start with a text header: the records begin at (1).
    qsizetype start = text.indexOf("00001");
    if (start < 0)
        start = text.size();
    QStringList refused;
    AsteroidReadEnd end =
        ReadAsteroidLines(text, start, -10.0f, 500.0f, kMaximumAsteroids, Asteroides, &refused);
    if (end == AsteroidReadEnd::BadMagnitude)
        refused.append(QStringLiteral("mpc5000.dat: absolute magnitude outside -10..500, reading stopped"));
    bool complete = end != AsteroidReadEnd::BadMagnitude;

    if (complete && end != AsteroidReadEnd::LimitReached) {
        if (!readWhole(dataDir + QStringLiteral("/data/Soft00Unusual.txt"), text, QIODevice::Text)) {
            refused.append(QStringLiteral("Soft00Unusual.txt cannot be opened"));
            complete = false;
        } else {
            end = ReadAsteroidLines(text, 0, 0.0f, 500.0f, kMaximumAsteroids, Asteroides, &refused);
            if (end == AsteroidReadEnd::BadMagnitude) {
                refused.append(
                    QStringLiteral("Soft00Unusual.txt: absolute magnitude outside 0..500, reading stopped"));
                complete = false;
            }
        }
    }
    logRefused(refused);
    // Sizes are given to a complete list only: the records of a load that
    // stopped early keep a diameter of 0.
    if (complete)
        setAsteroidDiameters(Asteroides);
    return complete;
}

bool FileManager::LoadComets(const QString &dataDir)
{
    const CometFileEnd end = readCometFile(dataDir + QStringLiteral("/data/Soft00Cmt.txt"), Cometes, true);
    if (end != CometFileEnd::Complete)
        return false; // a list cut short keeps diameters of 0
    for (DefComets &comet : Cometes)
        comet.diameter = kCometDiameterKm;
    return true;
}

bool FileManager::LoadCometsInto(const QString &dataDir, std::vector<DefComets> &comets)
{
    return readCometFile(dataDir + QStringLiteral("/data/Soft00Cmt.txt"), comets, false) ==
           CometFileEnd::Complete;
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
    ObjetsSupDef[static_cast<std::size_t>(n)].trajectory = std::move(samples);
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
