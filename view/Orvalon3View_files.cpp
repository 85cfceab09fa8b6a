// The documentation opener and the file utilities of the main view: clearing
// unfinished or stale cache files and finding a file by part of its name.
#include "view/FileUtilities.h"
#include "view/Orvalon3View.h"

#include "screens/ClassMenusQML.h"
#include "screens/RecordNames.h"

#include <QDir>
#include <QFileInfo>

namespace
{
// Files of folder (no folders, no hidden files) sorted by name, letter case ignored.
QStringList listedFiles(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    return dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}
} // namespace

void QOrvalon3View::OpenDocumentation()
{
    ClassMenusQML *menus = MenusQML;
    if (!menus || menus->HelpShown())
        return;
    // The installed packs as "modules.ini" lists them: the installer rewrites
    // that file after every installation.
    std::vector<DefVersions> installed;
    LoadModulesList(mainDataDirectory + QStringLiteral("/modules.ini"), installed);
    const DocumentationPage page = ChooseDocumentation(Language, mainDataDirectory, NamesOf(installed));
    menus->ShowHelp(page.missing, page.url);
}

qint64 QOrvalon3View::DeleteMatchingFiles(const QString &folder, const QString &text)
{
    qint64 freed = 0;
    for (const QString &name : listedFiles(folder)) {
        if (!name.contains(text))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        const qint64 size = QFileInfo(path).size();
        if (QFile::remove(path))
            freed += size;
        else
            Trace(QStringLiteral("Impossible to delete the %1 file").arg(path));
    }
    return freed;
}

QString QOrvalon3View::FindMatchingFile(const QString &folder, const QString &text)
{
    for (const QString &name : listedFiles(folder))
        if (name.contains(text))
            return name;
    return QString();
}
