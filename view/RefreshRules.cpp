// Periodic refresh rules of the time step (see RefreshRules.h).
#include "view/RefreshRules.h"

#include <QFile>

namespace refresh
{

bool WeatherDue(bool useWeatherServer, double nowJd, double lastJd, quint64 images)
{
    // The comparison is strict: a gap of exactly the interval is not yet due.
    return useWeatherServer && nowJd - lastJd > WeatherIntervalDays && images > 1;
}

bool CloudRefreshDue(const CloudInputs &in)
{
    if (in.planetarium || !in.enabled || !in.atmospheres || in.images <= 50)
        return false;
    if (in.nowJd - in.lastJd <= CloudIntervalDays)
        return false;
    // A running animation holds the refresh back unless the scene started in real time.
    return !in.animationRunning || in.realTimeAtStart;
}

bool HubbleDue(bool planetarium, quint64 images, double nowJd, double lastJd)
{
    return !planetarium && images > 50 && nowJd - lastJd > HubbleIntervalDays;
}

OrbitalNewsDecision OrbitalAndNewsDue(double nowJd, double lastOrbitalJd, double lastNewsJd, quint64 images)
{
    OrbitalNewsDecision d;
    // Up to and including image 100 both flags stay false, whatever the dates.
    if (images <= 100)
        return d;
    d.orbital = nowJd - lastOrbitalJd > OrbitalIntervalDays;
    d.news = nowJd - lastNewsJd > NewsIntervalDays;
    return d;
}

bool IsOrbitalModule(const QString &name)
{
    static const char *const names[] = {"mpc5000.zip", "Soft00Unusual.zip", "Soft00Cmt.zip", "tle.zip",
                                        "exo.zip"};
    for (const char *n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

int MarkOrbitalModulesOutdated(std::vector<DefVersions> &list)
{
    int marked = 0;
    for (DefVersions &entry : list)
        if (IsOrbitalModule(entry.name)) {
            // The constant is a double, hence the cast to the integer version.
            entry.version = std::int32_t(OutdatedModuleVersion);
            ++marked;
        }
    return marked;
}

double RefractionFactor(double pressureHpa, double temperatureC)
{
    // The factor is about 1 at 0 degrees and 1013.25 hPa; 20 degrees and 1000 hPa give 273.15 /
    // 293.15 x 0.98692, about 0.9196. The 1e-10 keeps the divisor from being zero at exactly
    // -273.15 degrees.
    return 273.15 / (temperatureC + 273.15 + 1e-10) * (pressureHpa / 1013.25);
}

void KeepPreviousCloudMaps(const QString &dataDirectory)
{
    for (const CloudMapFile &f : CloudMapFiles) {
        const QString working = dataDirectory + QLatin1String(f.working);
        const QString previous = dataDirectory + QLatin1String(f.previous);
        if (!QFile::exists(working))
            continue; // the previous version stays the only copy
        // QFile::rename does not overwrite an existing file, so the older copy has to go first.
        QFile::remove(previous);
        QFile::rename(working, previous);
    }
}

void RestoreMissingCloudMaps(const QString &dataDirectory)
{
    for (const CloudMapFile &f : CloudMapFiles) {
        // A map that no download replaces stays under its previous name.
        if (!f.fetched)
            continue;
        const QString working = dataDirectory + QLatin1String(f.working);
        const QString previous = dataDirectory + QLatin1String(f.previous);
        // When the new map did arrive, the previous copy is left beside it.
        if (!QFile::exists(working) && QFile::exists(previous))
            QFile::rename(previous, working);
    }
}

} // namespace refresh
