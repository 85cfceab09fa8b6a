#pragma once
// Rules of the periodic refreshes of the time step that need no widget: when
// the weather page, the cloud maps, the Hubble attitude table, the orbital
// modules and the news are fetched again, the refraction scale of a weather
// reading, and the cloud-map files kept across a refresh. All dates are Julian
// days of the system clock; the view feeds its state, tests feed tables.
#include "catalogues/DefVersions.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace refresh
{

inline constexpr double WeatherIntervalDays = 1.0 / 12.0;  // 2 hours
inline constexpr double CloudIntervalDays = 0.25;          // 6 hours
inline constexpr double HubbleIntervalDays = 5.0 / 1440.0; // 5 minutes
inline constexpr double OrbitalIntervalDays = 14.0;
inline constexpr double NewsIntervalDays = 0.5;
inline constexpr double NewsRetryDays = 1.0 / 24.0; // an unanswered news lookup is tried again an hour later
inline constexpr double OrbitalRetryDays =
    1.0 / 24.0;                                     // an orbital refresh whose packs did not arrive: an hour
inline constexpr double OutdatedModuleVersion = -2; // version that makes the installer fetch the pack again

// The weather page is fetched again: server use on, more than 2 hours since lastJd and images > 1.
bool WeatherDue(bool useWeatherServer, double nowJd, double lastJd, quint64 images);

// What the cloud refresh looks at (navigation 3D only).
struct CloudInputs {
    bool planetarium = false; // "Application Settings/Planetarium"
    bool enabled = true;      // cloudRefreshEnabled
    bool atmospheres = false; // "3D Settings/Atmospheres"
    quint64 images = 0;       // graphics ticks since the last reset
    double nowJd = 0.0;       // system clock
    double lastJd = 0.0;      // lastCloudRefreshJd
    bool animationRunning = false;
    bool realTimeAtStart = false; // "Animation Settings/Real time" when the scene started
};
bool CloudRefreshDue(const CloudInputs &in);

// The Hubble attitude table is loaded again: navigation 3D, images > 50, more than 5 minutes since lastJd.
bool HubbleDue(bool planetarium, quint64 images, double nowJd, double lastJd);

// Orbital modules (more than 14 days) and news (more than half a day), both only when images > 100.
struct OrbitalNewsDecision {
    bool orbital = false;
    bool news = false;
};
OrbitalNewsDecision OrbitalAndNewsDue(double nowJd, double lastOrbitalJd, double lastNewsJd, quint64 images);

// The packs whose installed version is forced older by the orbital refresh, so that the
// installer fetches them again: "mpc5000.zip", "Soft00Unusual.zip", "Soft00Cmt.zip", "tle.zip", "exo.zip".
bool IsOrbitalModule(const QString &name);
// Sets the version of every orbital pack of list to OutdatedModuleVersion; returns how many were marked.
int MarkOrbitalModulesOutdated(std::vector<DefVersions> &list);

// Refraction scale of a weather reading: 273.15 / (temperature + 273.15 + 1e-10) x pressure / 1013.25
// (pressure hPa, temperature degrees Celsius).
double RefractionFactor(double pressureHpa, double temperatureC);

// The cloud maps of a refresh, paths relative to the data directory: working name and the name of
// the previous version kept while the new one is fetched.
struct CloudMapFile {
    const char *working;
    const char *previous;
    bool fetched; // a download replaces it (the old single map "clouds.jpg" is only moved aside)
};
inline constexpr CloudMapFile CloudMapFiles[] = {
    {"/textures/clouds.jpg", "/textures/clouds2.jpg", false},
    {"/textures/cloudshi.jpg", "/textures/cloudshi2.jpg", true},
    {"/textures/cloudtop.jpg", "/textures/cloudtop2.jpg", true},
};
// Before the downloads: each working map that exists becomes the previous version (an older
// previous version is replaced, so that the kept copy is always the map in use until now).
void KeepPreviousCloudMaps(const QString &dataDirectory);
// After the downloads: a fetched working map that is missing (its download failed) gets its previous
// version back.
void RestoreMissingCloudMaps(const QString &dataDirectory);

} // namespace refresh
