#pragma once
// The module-pack installer: the plan of packs to fetch (installed packs
// against the catalogue on offer, dependencies), the downloads on channel 5
// with progress and cancellation, the unpacking and the installed list
// "modules.ini". The view supplies the screens and the program state through
// ModuleInstallHooks; everything runs on the GUI thread but the unpacking,
// which a worker thread does while the event loop keeps turning.
#include "catalogues/DefVersions.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Internet;

// What one planning produced.
struct ModulePlanResult {
    std::vector<DefVersions> plan;  // packs in hand, in order; only the selected ones are fetched
    QString dependencyText;         // each added dependency's name followed by "\n "
    bool firstInstallation = false; // the catalogue is not empty and no pack is installed
};

// Plans a run: a first installation (installed empty) takes every catalogue
// pack for this system, selected when mandatory, enabledDefault or of version
// -1; an update takes the missing mandatory packs, the ticked ones (catalogue
// selected) and the outdated or requested (installed version -2) ones. A due
// optional pack gets its catalogue entry selected; an installed version -2
// becomes -1. Then the dependencies of the selected plan entries are added
// (those of added ones too) unless installed or planned. Only packs whose os
// contains "L" enter the plan. Empty catalogue: empty plan.
ModulePlanResult PlanModules(std::vector<DefVersions> &installed, std::vector<DefVersions> &catalogue);

// Progress (0..100) of a pack of sizeKb kilobytes after bytes bytes: truncated
// percentage in single precision, capped at 100; 0 when the size is not above 0.
int ModuleProgress(qint64 bytes, qint32 sizeKb);

// The URL of a pack with every "[server]" replaced by the chosen server's URL
// (unchanged when serverIndex is -1, out of range or servers is empty).
QString ModuleUrl(const QString &url, const std::vector<DefServer> &servers, int serverIndex);

// Writes entries to path as the groups "file_0", "file_1" ... (name, url, dir,
// size, version, optional, list), replacing the file only once it is complete;
// false when it could not be written.
bool WriteModulesFile(const QString &path, const std::vector<DefVersions> &entries);

// What the installer needs of the program and its screens. Each may be empty.
struct ModuleInstallHooks {
    std::function<bool()> quitting;                       // the program is quitting
    std::function<bool()> boxVisible;                     // the downloads box is shown
    std::function<void(float, float)> setProgress;        // "progressbar1", "progressbar2" (0..100)
    std::function<QString()> readCommand;                 // the box's "command" text
    std::function<void()> clearCommand;                   // writes an empty "command"
    std::function<bool(const QString &)> askDependencies; // question text; true: Yes
    std::function<void(const QString &)> log;             // one log line (kind 0)
    std::function<void()> newsDatabaseInstalled;          // a "bdd.zip" pack was unpacked
    std::function<void()> firstInstallationPlanned;       // the plan is a first installation
};

// How a run ended.
struct ModuleRunResult {
    bool refused = false;   // the user refused the dependencies: nothing changed
    bool quit = false;      // the program started quitting during a download
    bool cancelled = false; // the user cancelled; later packs were skipped
    bool firstInstallation = false;
    QStringList installed; // names of the packs unpacked and recorded in this run
    QStringList failed;    // names of the selected packs that were not installed
};

// Settings of one run.
struct ModuleRunSettings {
    QString cacheFolder;   // packs are downloaded to cacheFolder + "/" + name
    QString dataDirectory; // packs unpack into dataDirectory + "/" + dir
    QString modulesFile;   // the installed list "modules.ini"
    std::vector<DefServer> servers;
    int serverIndex = -1;
    int pollMs = 100;      // ms slept in each polling pass
    int maxPasses = 10000; // a pack still running at this pass is aborted and fails
};

// One run of the installer: plans (PlanModules), asks before adding
// dependencies, then fetches, unpacks and records every selected pack in plan
// order. installed holds the installed packs on entry and is left as the
// records written. modules.ini always lists what is on disk: the installed
// packs outside the plan, then per plan entry the new record when its pack was
// unpacked, else its previous record (a failed or cancelled update keeps it; a
// request, version -2, is no record and goes). A request for a pack the
// catalogue does not offer stays as it is.
// plan receives the run's plan.
ModuleRunResult RunModuleInstallation(Internet *engine, std::vector<DefVersions> &installed,
                                      std::vector<DefVersions> &catalogue, std::vector<DefVersions> &plan,
                                      const ModuleRunSettings &settings, const ModuleInstallHooks &hooks);
