#pragma once
// The module-pack installer: the plan of packs to fetch (installed packs
// against the catalogue on offer, dependencies), the downloads on channel 5
// with progress and cancellation, the unpacking and the installed list
// "modules.ini". The view supplies the screens and the program state through
// ModuleInstallHooks. A run is driven by signals (the end of each transfer, a
// polling timer for the progress and the cancel command, the end of each
// unpacking, which a worker thread does): nothing of it waits, so the tick
// that starts one goes on at once.
#include "catalogues/DefVersions.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QTimer;

class Internet;

// What one planning produced.
struct ModulePlanResult {
    std::vector<DefVersions> plan;  // packs in hand, in order; only the selected ones are fetched
    QString dependencyText;         // each added dependency's name followed by "\n "
    bool firstInstallation = false; // the catalogue is not empty and this is the program's first run
};

// Plans a run: a first installation (firstRun: modules.ini was missing when the
// program started; an installed list emptied by removals is no first run) takes every catalogue
// pack for this system, selected when mandatory, enabledDefault or of version
// -1; an update takes the missing mandatory packs, the ticked ones (catalogue
// selected) and the outdated or requested (installed version -2) ones. A due
// optional pack gets its catalogue entry selected; an installed version -2
// becomes -1. Then the dependencies of the selected plan entries are added
// (those of added ones too) unless installed or planned. Only packs whose os
// contains "L" enter the plan. Empty catalogue: empty plan.
ModulePlanResult PlanModules(std::vector<DefVersions> &installed, std::vector<DefVersions> &catalogue,
                             bool firstRun);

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
    std::function<bool()> quitting;                // the program is quitting
    std::function<bool()> boxVisible;              // the downloads box is shown
    std::function<void(float, float)> setProgress; // "progressbar1", "progressbar2" (0..100)
    std::function<QString()> readCommand;          // the box's "command" text
    std::function<void()> clearCommand;            // writes an empty "command"
    // Asks the question (its text); answered runs once with true for Yes, at once or when the user
    // answers (the run waits for it, holding nothing).
    std::function<void(const QString &, std::function<void(bool)> answered)> askDependencies;
    std::function<void(const QString &)> log;       // one log line (kind 0)
    std::function<void()> newsDatabaseInstalled;    // a "bdd.zip" pack was unpacked
    std::function<void()> firstInstallationPlanned; // the plan is a first installation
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
    bool firstRun = false; // the program's first run: the run is a first installation
};

// One run of the installer, started and left: Start plans (PlanModules), asks
// before adding dependencies, then records the list and starts the first selected
// pack; each pack is fetched, unpacked and recorded in plan order as its
// transfer and its unpacking end, and finished() comes once the run is over
// (as the user refuses the dependencies, within Start when the answer comes at once). installed,
// catalogue and plan are the caller's lists: they must outlive the run and
// stay untouched while it runs; installed is left as the records written.
// Result() tells how the run ended (see RunModuleInstallation).
class ModuleInstallation : public QObject
{
    Q_OBJECT
  public:
    ModuleInstallation(Internet *engine, std::vector<DefVersions> &installed,
                       std::vector<DefVersions> &catalogue, std::vector<DefVersions> &plan,
                       const ModuleRunSettings &settings, const ModuleInstallHooks &hooks,
                       QObject *parent = nullptr);
    void Start();
    bool Ended() const { return m_stage == Stage::Ended; }
    const ModuleRunResult &Result() const { return m_result; }

  signals:
    void finished();

  private:
    enum class Stage { Idle, Asking, Next, WaitingForChannel, Downloading, Unpacking, Ended };
    // The plan taken (planned: the installed list with the plan's dependencies), its records made and the
    // first pack started.
    void begin(std::vector<DefVersions> planned, const std::vector<DefVersions> &requestsBefore);
    void log(const QString &line) const;
    bool quitting() const;
    std::vector<DefVersions> records() const;
    void save() const;
    // Takes the next selected pack of the plan (or ends the run).
    void nextPack();
    // The current pack failed: it is listed as failed and the next one is taken.
    void failPack();
    // Starts the pack's transfer once channel 5 is idle.
    void startDownloadWhenFree();
    // One polling pass: the progress, the cancel command, the pass bound.
    void poll();
    void downloadEnded();
    void unpacked(const QStringList &files);
    void finish();

    Internet *m_engine;
    std::vector<DefVersions> &m_installed;
    std::vector<DefVersions> &m_catalogue;
    std::vector<DefVersions> &m_plan;
    ModuleRunSettings m_settings;
    ModuleInstallHooks m_hooks;
    ModuleRunResult m_result;
    Stage m_stage = Stage::Idle;
    QTimer *m_poll = nullptr;        // every pollMs ms while a pack waits for channel 5 or travels
    std::vector<DefVersions> m_kept; // installed packs outside the plan
    std::vector<std::optional<DefVersions>> m_planSlots; // per plan entry: its record, if any
    std::size_t m_next = 0;                              // plan entry in hand
    int m_selectedCount = 0;                             // selected plan entries at the start
    int m_packInHand = 1;                                // for the second bar
    int m_pass = 0;                                      // polling passes of the pack in hand
    QString m_command;                                   // the downloads box's command last read
    QString m_target;                                    // the pack's download in the cache folder
    QString m_unpackFolder;                              // where the pack unpacks
};

// One run of the installer, waited for in an event loop of its own (start-up
// and the installation of one pack on demand): plans (PlanModules), asks before adding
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
