// The module-pack installer: planning, downloads on channel 5 with progress
// and cancellation, unpacking and the installed list.
#include "network/ModuleInstaller.h"

#include "app/ContainedPaths.h"
#include "network/Internet.h"
#include "network/ZipExtract.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
constexpr int kConnectionCheckPasses = 150; // passes between two "check connection" lines
constexpr int kRequestVersion = -2;         // installed entry: fetch again in the next run
constexpr int kRequestedVersion = -1;       // what a request becomes once planned

bool forThisSystem(const DefVersions &entry)
{
    return entry.os.contains(QLatin1Char('L'));
}

const DefVersions *findByName(const std::vector<DefVersions> &list, const QString &name)
{
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const DefVersions &e) { return e.name == name; });
    return it == list.end() ? nullptr : &*it;
}

void processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
} // namespace

ModulePlanResult PlanModules(std::vector<DefVersions> &installed, std::vector<DefVersions> &catalogue)
{
    ModulePlanResult result;
    if (catalogue.empty())
        return result;
    if (installed.empty()) {
        result.firstInstallation = true;
        for (const DefVersions &entry : catalogue) {
            DefVersions copy = entry;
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
                if (entry.version > found->version || found->version == kRequestVersion) {
                    due = true;
                    if (entry.optional)
                        entry.selected = true;
                    if (found->version == kRequestVersion)
                        found->version = kRequestedVersion;
                }
            } else {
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
        const QString wanted = result.plan[i].depends;
        for (const DefVersions &entry : catalogue) {
            if (entry.name != wanted)
                continue;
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

int ModuleProgress(qint64 bytes, qint32 sizeKb)
{
    if (sizeKb <= 0 || bytes <= 0)
        return 0;
    const float percent = float(bytes) / 1024.0f / float(sizeKb) * 100.0f;
    return std::min(100, int(std::trunc(percent)));
}

QString ModuleUrl(const QString &url, const std::vector<DefServer> &servers, int serverIndex)
{
    if (serverIndex < 0 || servers.empty() || std::size_t(serverIndex) >= servers.size())
        return url;
    QString replaced = url;
    replaced.replace(QStringLiteral("[server]"), servers[std::size_t(serverIndex)].url);
    return replaced;
}

bool WriteModulesFile(const QString &path, const std::vector<DefVersions> &entries)
{
    const QString staging = path + QStringLiteral(".saving");
    QFile::remove(staging);
    {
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
    if (QFile::exists(path) && !QFile::remove(path)) {
        QFile::remove(staging);
        return false;
    }
    return QFile::rename(staging, path);
}

ModuleRunResult RunModuleInstallation(Internet *engine, std::vector<DefVersions> &installed,
                                      std::vector<DefVersions> &catalogue, std::vector<DefVersions> &plan,
                                      const ModuleRunSettings &settings, const ModuleInstallHooks &hooks)
{
    const auto log = [&](const QString &line) {
        if (hooks.log)
            hooks.log(line);
    };
    const auto quitting = [&] { return hooks.quitting && hooks.quitting(); };

    ModuleRunResult result;
    plan.clear();
    // Planning works on a copy: a refused run leaves the installed list as it was.
    std::vector<DefVersions> planned = installed;
    std::vector<DefVersions> requestsBefore;
    for (const DefVersions &entry : installed)
        if (entry.version == kRequestVersion)
            requestsBefore.push_back(entry);
    ModulePlanResult planning = PlanModules(planned, catalogue);
    result.firstInstallation = planning.firstInstallation;
    if (planning.firstInstallation && hooks.firstInstallationPlanned)
        hooks.firstInstallationPlanned();
    plan = planning.plan;

    if (!planning.dependencyText.isEmpty()) {
        const QString question =
            QCoreApplication::translate("QOrvalon3View",
                                        "It's necessary to install the followings dependencies:\n\n") +
            planning.dependencyText +
            QCoreApplication::translate("QOrvalon3View", "\nDo you want to continue ?");
        if (!hooks.askDependencies || !hooks.askDependencies(question)) {
            result.refused = true;
            return result;
        }
    }
    installed = planned;

    qint64 announced = 0;
    int selectedCount = 0;
    for (const DefVersions &entry : plan)
        if (entry.selected) {
            announced += entry.size;
            ++selectedCount;
        }
    log(QStringLiteral("TRACE BOITE taille annoncee=%1 ko modules_declares=%2")
            .arg(announced)
            .arg(plan.size()));

    // The records: the installed packs outside the plan, then one slot per plan
    // entry holding its previous record until a new one replaces it.
    std::vector<DefVersions> kept;
    for (const DefVersions &entry : installed)
        if (!findByName(plan, entry.name))
            kept.push_back(entry);
    std::vector<std::optional<DefVersions>> planSlots(plan.size());
    // A request (an installed entry of version -2, now -1) is no installation: it keeps no slot.
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const DefVersions *previous = findByName(installed, plan[i].name);
        const DefVersions *before = findByName(requestsBefore, plan[i].name);
        if (previous && !before)
            planSlots[i] = *previous;
    }
    const auto records = [&] {
        std::vector<DefVersions> all = kept;
        for (const auto &slot : planSlots)
            if (slot)
                all.push_back(*slot);
        return all;
    };
    const auto save = [&] {
        if (!WriteModulesFile(settings.modulesFile, records()))
            log(QStringLiteral("ERROR: Can't write %1").arg(settings.modulesFile));
    };
    save();

    int packInHand = 1;
    QString command;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        DefVersions &entry = plan[i];
        if (quitting() || result.cancelled || !entry.selected)
            continue;
        entry.selected = false;
        log(QStringLiteral("Downloading %1 pack v%2").arg(entry.name).arg(entry.version));
        entry.url = ModuleUrl(entry.url, settings.servers, settings.serverIndex);

        // The pack's name and folder come from the catalogue server: the download stays in the
        // cache folder and the unpacking in the data directory, or the pack is skipped.
        const QString target = containedpaths::PathInside(settings.cacheFolder, entry.name, false);
        const QString unpackFolder =
            entry.dir.isEmpty() || entry.dir == QLatin1String(".")
                ? settings.dataDirectory
                : containedpaths::PathInside(settings.dataDirectory, entry.dir, true);
        if (target.isEmpty() || unpackFolder.isEmpty()) {
            log(QStringLiteral(
                    "ERROR: pack refused, its name \"%1\" or folder \"%2\" leaves the data directory")
                    .arg(entry.name, entry.dir));
            result.failed << entry.name;
            continue;
        }
        QFile::remove(target);
        // A page or map the tick asked for may still hold channel 5: every transfer ends (the
        // stall window bounds a silent one), so the pack waits for it, the event loop turning.
        while (engine && !engine->channelDone[5] && !quitting()) {
            QThread::msleep(static_cast<unsigned long>(std::max(0, settings.pollMs)));
            processEvents();
        }
        // The answer may hold twice the declared size and 8 MiB more, never without bound.
        constexpr qint64 kSlackBytes = qint64(8) * 1024 * 1024;
        const qint64 maxBytes = entry.size > 0 ? qint64(entry.size) * 1024 * 2 + kSlackBytes : 0;
        const bool started = engine && engine->DownloadFile(entry.url, target, false, maxBytes);
        if (!started) {
            log(QStringLiteral("ERROR: Download of %1 not started").arg(entry.name));
            result.failed << entry.name;
            continue;
        }
        int pass = 1;
        for (;;) {
            if (quitting()) {
                result.quit = true;
                return result;
            }
            QThread::msleep(static_cast<unsigned long>(std::max(0, settings.pollMs)));
            processEvents();
            const int progress = engine ? ModuleProgress(engine->channels[5].bytes, entry.size) : 0;
            log(QStringLiteral("Downloading %1 pack v%2 (%3 %)")
                    .arg(entry.name)
                    .arg(entry.version)
                    .arg(progress));
            if (hooks.boxVisible && hooks.boxVisible()) {
                if (hooks.setProgress)
                    hooks.setProgress(float(progress),
                                      float(packInHand) / float(std::max(1, selectedCount)) * 100.0f);
                if (hooks.readCommand)
                    command = hooks.readCommand();
            }
            ++pass;
            if (command == QLatin1String("cancel")) {
                if (hooks.clearCommand)
                    hooks.clearCommand();
                command.clear();
                qDebug() << "Canceled...";
                if (engine)
                    engine->ResetChannels(); // aborts the transfer; its partial file goes
                result.cancelled = true;
            }
            if (pass % kConnectionCheckPasses == 0 && !settings.servers.empty() && settings.serverIndex != -1)
                log(QStringLiteral("check connection: %1").arg(1));
            if (!engine || engine->channelDone[5])
                break;
            if (pass >= settings.maxPasses) {
                // Still running: abort it, so that no partial file is unpacked and the
                // channel is free for the next pack.
                log(QStringLiteral("ERROR: Download of %1 takes too long, aborted").arg(entry.name));
                engine->ResetChannels();
                break;
            }
            if (result.cancelled)
                break;
        }
        if (result.cancelled || quitting()) {
            result.failed << entry.name;
            continue;
        }
        // The second bar stays on this pack while it is unpacked.
        const float packsBar = float(packInHand) / float(std::max(1, selectedCount)) * 100.0f;
        ++packInHand;
        log(QCoreApplication::translate("QOrvalon3View", "Unzip ") + entry.name);
        processEvents();
        const bool complete = engine && engine->channelSucceeded[5];
        const QStringList files =
            complete ? extractZipInBackground(
                           target, unpackFolder,
                           [&](int percent) {
                               if (hooks.boxVisible && hooks.boxVisible() && hooks.setProgress)
                                   hooks.setProgress(float(percent), packsBar);
                           },
                           std::max(1, settings.pollMs))
                     : QStringList();
        if (files.isEmpty()) {
            if (!complete)
                log(QStringLiteral("ERROR: Download of %1 failed").arg(entry.name));
            result.failed << entry.name;
            continue;
        }
        log(QStringLiteral("Unzip ") + entry.name);
        QString listing;
        for (const QString &file : files)
            listing += file + QLatin1Char('\n');
        log(listing);
        QFile::remove(target);
        processEvents();
        DefVersions record;
        record.name = entry.name;
        record.url = entry.url;
        record.dir = entry.dir;
        record.size = entry.size;
        record.version = entry.version;
        record.optional = entry.optional;
        record.list = files;
        planSlots[i] = record;
        save();
        result.installed << entry.name;
        if (entry.name.contains(QLatin1String("bdd.zip")) && hooks.newsDatabaseInstalled)
            hooks.newsDatabaseInstalled();
    }
    installed = records();
    return result;
}
