// The module-pack installer: planning, downloads on channel 5 with progress
// and cancellation, unpacking and the installed list.
#include "network/ModuleInstaller.h"

#include "app/ContainedPaths.h"
#include "network/Internet.h"
#include "network/ZipExtract.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace
{
constexpr int kConnectionCheckPasses = 150; // passes between two "check connection" lines
constexpr int kRequestVersion = -2;         // installed entry: fetch again in the next run
constexpr int kRequestedVersion = -1;       // what a request becomes once planned
constexpr int kPackChannel = 5;             // the channel the packs travel on

// A pack belongs here when its os text holds a capital "L" anywhere; an empty os text matches
// nothing and keeps the pack out of the plan.
bool forThisSystem(const DefVersions &entry)
{
    return entry.os.contains(QLatin1Char('L'));
}

// Returns the first entry of that name, or null. The pointer leads into the list itself, so it
// must not be kept across a push_back or an assignment to that list.
const DefVersions *findByName(const std::vector<DefVersions> &list, const QString &name)
{
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const DefVersions &e) { return e.name == name; });
    return it == list.end() ? nullptr : &*it;
}

} // namespace

// Works in two steps: the catalogue is turned into the due packs, then the plan is walked to
// append dependencies. Both lists may be changed on the way: the selected flag of a catalogue
// entry, and the version of an installed request. A caller that may still drop the plan therefore
// passes a copy of the installed list, as Start does.
ModulePlanResult PlanModules(std::vector<DefVersions> &installed, std::vector<DefVersions> &catalogue,
                             bool firstRun)
{
    ModulePlanResult result;
    // An empty catalogue leaves before firstInstallation is set, so a first run without a
    // catalogue is not reported as a first installation.
    if (catalogue.empty())
        return result;
    if (firstRun) {
        result.firstInstallation = true;
        for (const DefVersions &entry : catalogue) {
            DefVersions copy = entry;
            // Optional packs that are not preselected still enter the plan, with selected false;
            // nextPack passes over them.
            copy.selected = !entry.optional || entry.enabledDefault || entry.version == kRequestedVersion;
            if (forThisSystem(copy))
                result.plan.push_back(copy);
        }
    } else {
        for (DefVersions &entry : catalogue) {
            bool due = false;
            const auto found = std::find_if(installed.begin(), installed.end(),
                                            [&](const DefVersions &e) { return e.name == entry.name; });
            if (found != installed.end()) {
                // An installed version 3 against 4 on offer is due, 4 against 4 is not. A request
                // is due whatever version is on offer.
                if (entry.version > found->version || found->version == kRequestVersion) {
                    due = true;
                    if (entry.optional)
                        entry.selected = true;
                    // The mark is consumed here, in the caller's list. Whoever needs to know later
                    // which entries were requests must note them before planning.
                    if (found->version == kRequestVersion)
                        found->version = kRequestedVersion;
                }
            } else {
                // A pack that is not installed is due when it is mandatory or when it was ticked
                // in the catalogue.
                due = entry.selected || !entry.optional;
            }
            if (entry.optional && !entry.selected)
                due = false;
            if (due && forThisSystem(entry)) {
                DefVersions copy = entry;
                copy.selected = true;
                result.plan.push_back(copy);
            }
        }
    }
    // Dependencies: the walk reaches the entries it appends, so the dependencies
    // of dependencies are found the same way.
    for (std::size_t i = 0; i < result.plan.size(); ++i) {
        if (!result.plan[i].selected || result.plan[i].depends.isEmpty())
            continue;
        // A copy, not a reference: the push_back below may move the plan's storage while the name
        // is still being compared.
        const QString wanted = result.plan[i].depends;
        for (const DefVersions &entry : catalogue) {
            if (entry.name != wanted)
                continue;
            // This test also ends the walk when packs depend on each other. With A needing B and B
            // needing A, B is appended once, and A is then found in the plan.
            if (findByName(installed, entry.name) || findByName(result.plan, entry.name))
                continue;
            DefVersions copy = entry;
            copy.selected = true;
            if (forThisSystem(copy))
                result.plan.push_back(copy);
            result.dependencyText += entry.name + QStringLiteral("\n ");
        }
    }
    return result;
}

// The comparison with 100 covers packs larger than declared. For 2048 bytes of a 3 KB pack the
// result is 2 / 3 * 100 = 66.67, cut to 66; 6 KB received of the same pack would give 200 and is
// capped at 100.
int ModuleProgress(qint64 bytes, qint32 sizeKb)
{
    if (sizeKb <= 0 || bytes <= 0)
        return 0;
    const float percent = float(bytes) / 1024.0f / float(sizeKb) * 100.0f;
    return std::min(100, int(std::trunc(percent)));
}

QString ModuleUrl(const QString &url, const std::vector<DefServer> &servers, int serverIndex)
{
    // The negative index is turned away before the cast to an unsigned size, so -1 means "no
    // server chosen" and leaves the placeholder in the URL.
    if (serverIndex < 0 || servers.empty() || std::size_t(serverIndex) >= servers.size())
        return url;
    QString replaced = url;
    replaced.replace(QStringLiteral("[server]"), servers[std::size_t(serverIndex)].url);
    return replaced;
}

// Builds the list in a file beside the target and swaps it in at the end, so a failure while
// writing leaves the previous list in place.
bool WriteModulesFile(const QString &path, const std::vector<DefVersions> &entries)
{
    const QString staging = path + QStringLiteral(".saving");
    // QSettings reads an existing file and merges into it. A leftover with groups up to file_9
    // would keep its higher groups after a shorter list is written.
    QFile::remove(staging);
    {
        // The inner block ends the settings object before the file is renamed, so it holds no
        // pending write to the staging path by then.
        QSettings settings(staging, QSettings::IniFormat);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const DefVersions &module = entries[i];
            settings.beginGroup(QStringLiteral("file_%1").arg(i));
            settings.setValue(QStringLiteral("name"), module.name);
            settings.setValue(QStringLiteral("url"), module.url);
            settings.setValue(QStringLiteral("dir"), module.dir);
            settings.setValue(QStringLiteral("size"), module.size);
            settings.setValue(QStringLiteral("version"), module.version);
            settings.setValue(QStringLiteral("optional"), module.optional);
            settings.setValue(QStringLiteral("list"), module.list);
            settings.endGroup();
        }
        // Forces the write now, because status() can report a failed write only after it was
        // tried.
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            QFile::remove(staging);
            return false;
        }
    }
    // No pack at all: the settings writer leaves no file; the list is an empty file.
    if (!QFile::exists(staging)) {
        QFile empty(staging);
        if (!empty.open(QIODevice::WriteOnly))
            return false;
    }
    // QFile::rename does not overwrite, so the old list has to be gone before the staging file can
    // take its name.
    if (QFile::exists(path) && !QFile::remove(path)) {
        QFile::remove(staging);
        return false;
    }
    return QFile::rename(staging, path);
}

// The three lists are held by reference and the settings and hooks are copied. With a null engine
// nothing is connected, and each pack later fails at its start instead of waiting for a signal.
ModuleInstallation::ModuleInstallation(Internet *engine, std::vector<DefVersions> &installed,
                                       std::vector<DefVersions> &catalogue, std::vector<DefVersions> &plan,
                                       const ModuleRunSettings &settings, const ModuleInstallHooks &hooks,
                                       QObject *parent)
    : QObject(parent), m_engine(engine), m_installed(installed), m_catalogue(catalogue), m_plan(plan),
      m_settings(settings), m_hooks(hooks)
{
    m_poll = new QTimer(this);
    connect(m_poll, &QTimer::timeout, this, &ModuleInstallation::poll);
    if (m_engine)
        connect(m_engine, &Internet::transferEnded, this, [this](int channel, bool) {
            // Other channels carry other transfers, and an end on channel 5 outside the
            // Downloading stage belongs to someone else's transfer or to a pack already dealt
            // with.
            if (channel != kPackChannel || m_stage != Stage::Downloading)
                return;
            // Taken up from the event loop: the engine may be in the middle of resetting its
            // channels, and the next pack must not start on a channel it is still clearing.
            QTimer::singleShot(0, this, [this, pack = m_next] {
                // The run may have moved on between the signal and this call, since poll can
                // notice the same end first. Comparing the index captured at the signal keeps one
                // end from being charged to the next pack.
                if (m_stage == Stage::Downloading && m_next == pack)
                    downloadEnded();
            });
        });
}

void ModuleInstallation::log(const QString &line) const
{
    if (m_hooks.log)
        m_hooks.log(line);
}

bool ModuleInstallation::quitting() const
{
    return m_hooks.quitting && m_hooks.quitting();
}

// The result is ordered: first the packs outside the plan, then the filled slots in plan order.
// Empty slots leave no entry, so the file_N numbers shift as packs get installed.
std::vector<DefVersions> ModuleInstallation::records() const
{
    std::vector<DefVersions> all = m_kept;
    for (const auto &slot : m_planSlots)
        if (slot)
            all.push_back(*slot);
    return all;
}

// A failed write is logged and the run goes on; the next save writes the complete list again, not
// just the difference.
void ModuleInstallation::save() const
{
    if (!WriteModulesFile(m_settings.modulesFile, records()))
        log(QStringLiteral("ERROR: Can't write %1").arg(m_settings.modulesFile));
}

// Plans on copies of the installed list and either goes on to begin at once or leaves the rest to
// the answer callback. In the second case it may return with the run still in the Asking stage.
void ModuleInstallation::Start()
{
    m_result = ModuleRunResult();
    m_plan.clear();
    // Planning works on a copy: a refused run leaves the installed list as it was.
    std::vector<DefVersions> planned = m_installed;
    // Taken before PlanModules, which turns -2 into -1; begin needs these entries to tell a
    // request from a real installation.
    std::vector<DefVersions> requestsBefore;
    for (const DefVersions &entry : m_installed)
        if (entry.version == kRequestVersion)
            requestsBefore.push_back(entry);
    ModulePlanResult planning = PlanModules(planned, m_catalogue, m_settings.firstRun);
    m_result.firstInstallation = planning.firstInstallation;
    if (planning.firstInstallation && m_hooks.firstInstallationPlanned)
        m_hooks.firstInstallationPlanned();
    m_plan = planning.plan;

    if (!planning.dependencyText.isEmpty()) {
        const QString question =
            QCoreApplication::translate("QOrvalon3View",
                                        "It's necessary to install the followings dependencies:\n\n") +
            planning.dependencyText +
            QCoreApplication::translate("QOrvalon3View", "\nDo you want to continue ?");
        // Without a way to ask, the answer counts as No.
        if (!m_hooks.askDependencies) {
            m_result.refused = true;
            finish();
            return;
        }
        // Set before the hook is called, because the hook may answer before it returns and the
        // callback ignores answers outside this stage.
        m_stage = Stage::Asking;
        QPointer<ModuleInstallation> self(this);
        // The planned list must outlive Start when the answer comes later, so the callback shares
        // its ownership.
        auto kept = std::make_shared<std::vector<DefVersions>>(std::move(planned));
        m_hooks.askDependencies(question, [self, kept, requestsBefore](bool yes) {
            // The run may have been destroyed while the question was open, and a second answer
            // must not start it again: the list has been moved out by the first Yes.
            if (!self || self->m_stage != Stage::Asking)
                return;
            if (!yes) {
                self->m_result.refused = true;
                self->finish();
                return;
            }
            self->begin(std::move(*kept), requestsBefore);
        });
        return;
    }
    begin(std::move(planned), requestsBefore);
}

void ModuleInstallation::begin(std::vector<DefVersions> planned,
                               const std::vector<DefVersions> &requestsBefore)
{
    // From here on the run is accepted and the caller's installed list takes the planned state.
    m_installed = std::move(planned);

    qint64 announced = 0;
    m_selectedCount = 0;
    for (const DefVersions &entry : m_plan)
        if (entry.selected) {
            announced += entry.size;
            ++m_selectedCount;
        }
    log(QStringLiteral("TRACE BOITE announced size=%1 KB declared modules=%2")
            .arg(announced)
            .arg(m_plan.size()));

    // The records: the installed packs outside the plan, then one slot per plan
    // entry holding its previous record until a new one replaces it.
    m_kept.clear();
    // Example: with A at version 1, C at version 2 and a request for B installed, and A and B
    // planned, C goes to m_kept, A's slot holds version 1 and B's slot stays empty. The file then
    // lists C and A until B is unpacked.
    for (const DefVersions &entry : m_installed)
        if (!findByName(m_plan, entry.name))
            m_kept.push_back(entry);
    m_planSlots.assign(m_plan.size(), std::nullopt);
    // A request (an installed entry of version -2, now -1) is no installation: it keeps no slot.
    for (std::size_t i = 0; i < m_plan.size(); ++i) {
        const DefVersions *previous = findByName(m_installed, m_plan[i].name);
        const DefVersions *before = findByName(requestsBefore, m_plan[i].name);
        if (previous && !before)
            m_planSlots[i] = *previous;
    }
    // Written before the first download, so requests that entered the plan are already gone from
    // the file if the program ends early.
    save();
    m_packInHand = 1;
    m_next = 0;
    m_stage = Stage::Next;
    nextPack();
}

// The pack's slot is left alone, so a failed update keeps its previous record. The index moves on
// before nextPack, which starts at m_next.
void ModuleInstallation::failPack()
{
    m_result.failed << m_plan[m_next].name;
    ++m_next;
    nextPack();
}

// Walks from m_next to the first pack that can be started and returns with the timer running; the
// end of that pack calls it again. Reaching the end of the plan ends the run.
void ModuleInstallation::nextPack()
{
    m_stage = Stage::Next;
    for (; m_next < m_plan.size(); ++m_next) {
        DefVersions &entry = m_plan[m_next];
        // After a cancel or once the program quits, this condition holds for the remaining entries
        // too, so the loop runs out and the run ends by the normal path.
        if (quitting() || m_result.cancelled || !entry.selected)
            continue;
        // Marks the entry as taken. The caller's plan therefore shows which selected packs were
        // never reached.
        entry.selected = false;
        log(QStringLiteral("Downloading %1 pack v%2").arg(entry.name).arg(entry.version));
        // The resolved URL replaces the one in the plan, and unpacked copies it into the installed
        // record.
        entry.url = ModuleUrl(entry.url, m_settings.servers, m_settings.serverIndex);

        // The pack's name and folder come from the catalogue server: the download stays in the
        // cache folder and the unpacking in the data directory, or the pack is skipped.
        m_target = containedpaths::PathInside(m_settings.cacheFolder, entry.name, false);
        // An empty folder or "." stands for the data directory itself, so no path check is needed
        // for it.
        m_unpackFolder = entry.dir.isEmpty() || entry.dir == QLatin1String(".")
                             ? m_settings.dataDirectory
                             : containedpaths::PathInside(m_settings.dataDirectory, entry.dir, true);
        if (m_target.isEmpty() || m_unpackFolder.isEmpty()) {
            log(QStringLiteral(
                    "ERROR: pack refused, its name \"%1\" or folder \"%2\" leaves the data directory")
                    .arg(entry.name, entry.dir));
            m_result.failed << entry.name;
            continue;
        }
        QFile::remove(m_target);
        // A page or map the tick asked for may still hold channel 5: every transfer ends (the
        // stall window bounds a silent one), so the pack waits for it at the polling pace.
        m_stage = Stage::WaitingForChannel;
        // Started before the first attempt: the same timer retries a busy channel and later
        // follows the download. The lower bound of 1 ms avoids a zero interval, which would fire
        // on every pass of the event loop.
        m_poll->start(std::max(1, m_settings.pollMs));
        // Nothing may follow this call but the return. If the start fails, failPack has already
        // moved to another pack or finished the run.
        startDownloadWhenFree();
        return;
    }
    m_poll->stop();
    // The caller's list is replaced by what the last save wrote.
    m_installed = records();
    finish();
}

void ModuleInstallation::startDownloadWhenFree()
{
    if (m_engine && !m_engine->channelDone[kPackChannel])
        return; // the next poll tries again
    DefVersions &entry = m_plan[m_next];
    // The answer may hold twice the declared size and 8 MiB more, never without bound.
    constexpr qint64 kSlackBytes = qint64(8) * 1024 * 1024;
    // The size is widened before it is multiplied, as 1048576 KB * 2048 would no longer fit 32
    // signed bits. A declared 1000 KB gives 2048000 + 8388608 = 10436608 bytes. A size of 0 or
    // less passes 0.
    const qint64 maxBytes = entry.size > 0 ? qint64(entry.size) * 1024 * 2 + kSlackBytes : 0;
    const bool started =
        m_engine && m_engine->DownloadFile(entry.url, m_target, false, maxBytes, Carried::ModulePack);
    if (!started) {
        log(QStringLiteral("ERROR: Download of %1 not started").arg(entry.name));
        failPack();
        return;
    }
    m_pass = 1;
    // A command read during the previous pack must not act on this one.
    m_command.clear();
    // Set after DownloadFile has returned. An end signalled inside that call still finds
    // WaitingForChannel and is ignored; poll then picks it up from channelDone.
    m_stage = Stage::Downloading;
}

void ModuleInstallation::poll()
{
    if (m_stage == Stage::WaitingForChannel) {
        if (quitting()) {
            m_poll->stop();
            ++m_next;
            nextPack();
            return;
        }
        startDownloadWhenFree();
        return;
    }
    // A timer tick in another stage has nothing to do; this also lets m_plan[m_next] be read below
    // without a range check.
    if (m_stage != Stage::Downloading)
        return;
    if (quitting()) {
        m_result.quit = true;
        finish();
        return;
    }
    const DefVersions &entry = m_plan[m_next];
    const int progress = m_engine ? ModuleProgress(m_engine->channels[kPackChannel].bytes, entry.size) : 0;
    log(QStringLiteral("Downloading %1 pack v%2 (%3 %)").arg(entry.name).arg(entry.version).arg(progress));
    // With the box hidden neither bar is updated and no command is read, so a cancel takes effect
    // on a pass where the box is visible.
    if (m_hooks.boxVisible && m_hooks.boxVisible()) {
        if (m_hooks.setProgress)
            m_hooks.setProgress(float(progress),
                                float(m_packInHand) / float(std::max(1, m_selectedCount)) * 100.0f);
        if (m_hooks.readCommand)
            m_command = m_hooks.readCommand();
    }
    ++m_pass;
    if (m_command == QLatin1String("cancel")) {
        if (m_hooks.clearCommand)
            m_hooks.clearCommand();
        m_command.clear();
        qDebug() << "Canceled...";
        // Set before the channels are reset, so that downloadEnded sees the cancel by whichever
        // way it is reached and does not unpack.
        m_result.cancelled = true;
        if (m_engine)
            m_engine->ResetChannels(); // aborts the transfer (its partial file goes); its end follows
        // The end is handled here directly. The deferred call from transferEnded later finds
        // another stage and does nothing.
        if (m_stage == Stage::Downloading)
            downloadEnded();
        return;
    }
    if (m_pass % kConnectionCheckPasses == 0 && !m_settings.servers.empty() && m_settings.serverIndex != -1)
        log(QStringLiteral("check connection: %1").arg(1));
    // Catches an end that the signal handler did not take up, such as one that came before the
    // stage was Downloading.
    if (!m_engine || m_engine->channelDone[kPackChannel]) {
        downloadEnded();
        return;
    }
    // With the default settings, 10000 passes of 100 ms make about 1000 seconds. The count starts
    // again with each pack and leaves out the wait for the channel. The engine is not null here,
    // as the test above has returned otherwise.
    if (m_pass >= m_settings.maxPasses) {
        // Still running: abort it, so that no partial file is unpacked and the channel is free
        // for the next pack.
        log(QStringLiteral("ERROR: Download of %1 takes too long, aborted").arg(entry.name));
        m_engine->ResetChannels();
        if (m_stage == Stage::Downloading)
            downloadEnded();
    }
}

// Decides between failing the pack and unpacking it. It must run once per pack, which its callers
// ensure by testing for the Downloading stage; both ways out of here leave that stage.
void ModuleInstallation::downloadEnded()
{
    m_poll->stop();
    DefVersions &entry = m_plan[m_next];
    if (m_result.cancelled || quitting()) {
        failPack();
        return;
    }
    // The second bar stays on this pack while it is unpacked.
    const float packsBar = float(m_packInHand) / float(std::max(1, m_selectedCount)) * 100.0f;
    ++m_packInHand;
    log(QCoreApplication::translate("QOrvalon3View", "Unzip ") + entry.name);
    const bool complete = m_engine && m_engine->channelSucceeded[kPackChannel];
    if (!complete) {
        log(QStringLiteral("ERROR: Download of %1 failed").arg(entry.name));
        failPack();
        return;
    }
    // Changed before the extraction starts, so a late transfer end is ignored while the worker is
    // busy.
    m_stage = Stage::Unpacking;
    StartZipExtraction(
        m_target, m_unpackFolder, this,
        [this, packsBar](int percent) {
            if (m_hooks.boxVisible && m_hooks.boxVisible() && m_hooks.setProgress)
                m_hooks.setProgress(float(percent), packsBar);
        },
        [this](const QStringList &files) { unpacked(files); }, std::max(1, m_settings.pollMs));
}

// Receives the extracted files; an empty list means that the extraction failed. On success the
// pack is recorded and saved before the next one starts, so a later failure or quit does not lose
// it.
void ModuleInstallation::unpacked(const QStringList &files)
{
    DefVersions &entry = m_plan[m_next];
    if (files.isEmpty()) {
        failPack();
        return;
    }
    log(QStringLiteral("Unzip ") + entry.name);
    QString listing;
    for (const QString &file : files)
        listing += file + QLatin1Char('\n');
    log(listing);
    QFile::remove(m_target);
    // A fresh record takes over just the fields that WriteModulesFile stores. Selection, system
    // and dependency stay at their defaults, since they belong to the catalogue.
    DefVersions record;
    record.name = entry.name;
    record.url = entry.url;
    record.dir = entry.dir;
    record.size = entry.size;
    record.version = entry.version;
    record.optional = entry.optional;
    record.list = files;
    // Replaces the previous record of an updated pack, or fills the empty slot of a new or
    // requested one.
    m_planSlots[m_next] = record;
    save();
    m_result.installed << entry.name;
    // Matches the text anywhere in the name, so a pack with a prefix before "bdd.zip" counts too.
    if (entry.name.contains(QLatin1String("bdd.zip")) && m_hooks.newsDatabaseInstalled)
        m_hooks.newsDatabaseInstalled();
    ++m_next;
    nextPack();
}

void ModuleInstallation::finish()
{
    m_poll->stop();
    // Set before the signal, so Ended() is already true for the receivers.
    m_stage = Stage::Ended;
    emit finished();
}

// Gives a caller the blocking form by running a local event loop until finished(). Timers and
// other events keep being delivered meanwhile, so the caller's code can be entered again while it
// waits.
ModuleRunResult RunModuleInstallation(Internet *engine, std::vector<DefVersions> &installed,
                                      std::vector<DefVersions> &catalogue, std::vector<DefVersions> &plan,
                                      const ModuleRunSettings &settings, const ModuleInstallHooks &hooks)
{
    ModuleInstallation run(engine, installed, catalogue, plan, settings, hooks);
    QEventLoop loop;
    QObject::connect(&run, &ModuleInstallation::finished, &loop, &QEventLoop::quit);
    run.Start();
    // Start may finish the run before it returns, for example with an empty plan. The quit() sent
    // then reaches a loop that is not running and is lost, so exec() would wait for a signal that
    // has already passed.
    if (!run.Ended())
        loop.exec();
    return run.Result();
}
