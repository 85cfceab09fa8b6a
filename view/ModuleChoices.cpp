// The module choices of the modules page turned into actions.
#include "view/ModuleChoices.h"

#include "app/ContainedPaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace
{
// Counting and applying share this test, which keeps the number of expected answers in step with
// the number consumed.
bool answered(const DefVersions &module)
{
    return module.optional && !module.test;
}
} // namespace

int ModuleAnswerCount(const std::vector<DefVersions> &catalogue)
{
    return int(std::count_if(catalogue.begin(), catalogue.end(), answered));
}

bool ApplyModuleAnswers(std::vector<DefVersions> &catalogue, const QStringList &answers)
{
    // Checked before the first write, so a refused list leaves every flag as it was.
    if (answers.size() != ModuleAnswerCount(catalogue))
        return false;
    int next = 0;
    for (DefVersions &module : catalogue)
        if (answered(module))
            module.selected = answers[next++] == QLatin1String("Y");
    return true;
}

ModuleRemoval PlanModuleRemoval(const std::vector<DefVersions> &catalogue,
                                std::vector<DefVersions> &installed, const QString &dataDirectory)
{
    ModuleRemoval removal;
    for (const DefVersions &offered : catalogue) {
        // Only modules offered by the catalogue are considered; an installed module missing from
        // it stays.
        if (offered.selected || !offered.optional)
            continue;
        bool found = false;
        for (const DefVersions &module : installed) {
            if (module.name != offered.name)
                continue;
            found = true;
            // The module's own folder of the data directory, where its pack was unpacked: the data
            // directory itself for a pack without a folder; none when its folder leaves it.
            const QString folder = module.dir.isEmpty() || module.dir == QLatin1String(".")
                                       ? dataDirectory
                                       : containedpaths::PathInside(dataDirectory, module.dir, true);
            for (const QString &path : module.list) {
                if (path.isEmpty())
                    continue;
                // Folders are sorted out first, so they never reach the deletion list. An empty
                // folder, meaning the module's directory was rejected, sends all its files to
                // refused.
                if (path.endsWith(QLatin1Char('/')))
                    removal.keptFolders << path;
                else if (!folder.isEmpty() && containedpaths::IsInside(path, folder))
                    removal.deleteFiles << path;
                else
                    removal.refused << path;
            }
        }
        // A module that is not installed adds no name, and a name offered twice is listed once.
        if (found && !removal.names.contains(offered.name))
            removal.names << offered.name;
    }
    // Done after the loops, because erasing would disturb the walk over installed. Files on disk
    // are not touched here; the caller gets the lists.
    installed.erase(
        std::remove_if(installed.begin(), installed.end(),
                       [&](const DefVersions &module) { return removal.names.contains(module.name); }),
        installed.end());
    return removal;
}
