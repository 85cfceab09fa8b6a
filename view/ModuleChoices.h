#pragma once
// The module choices of the modules page turned into actions: which catalogue
// modules are ticked, which installed modules are removed and which of their
// files are deleted. No screen and no network: the view carries them out.
#include "catalogues/DefVersions.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Number of answers the modules page gives: one per optional, non-test
// catalogue module.
int ModuleAnswerCount(const std::vector<DefVersions> &catalogue);

// Sets the selected flag of every optional, non-test catalogue module from its
// answer ("Y" ticked, anything else not), in catalogue order; other modules
// keep their flag. False, with nothing changed, when answers does not hold one
// answer per such module (a partial answer list would uninstall modules the
// user never unticked).
bool ApplyModuleAnswers(std::vector<DefVersions> &catalogue, const QStringList &answers);

// What uninstalling the unticked modules does.
struct ModuleRemoval {
    QStringList names;       // installed modules removed from the list, in removal order
    QStringList deleteFiles; // files of their lists to delete (inside the data directory)
    QStringList keptFolders; // folder paths of their lists (ending in "/"), left in place
    QStringList refused;     // paths outside the module's own folder: never deleted
};

// Removes from installed every module that the catalogue offers as optional
// and not selected, and lists the files to delete: the entries of their
// "list" that lie inside the module's own folder (dataDirectory + "/" + its
// "dir", the data directory itself when "dir" is empty) and do not end in "/".
ModuleRemoval PlanModuleRemoval(const std::vector<DefVersions> &catalogue,
                                std::vector<DefVersions> &installed, const QString &dataDirectory);
