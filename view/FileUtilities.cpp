/*
 * Deletes a file if it is there, and picks the start page of the local documentation by language,
 * provided its pack is installed.
 */
#include "view/FileUtilities.h"

#include <QFile>

void RemoveFileIfExists(const QString &path)
{
    if (QFile::exists(path))
        QFile::remove(path);
}

DocumentationPage ChooseDocumentation(int language, const QString &dataDirectory,
                                      const QStringList &installedPacks)
{
    const bool french = language == 2;
    const QString pack = french ? QStringLiteral("doc-fr.zip") : QStringLiteral("doc-en.zip");
    DocumentationPage page;
    // Without the pack the page keeps its defaults: missing is true and the address is empty.
    if (installedPacks.contains(pack)) {
        page.missing = false;
        page.url = QStringLiteral("file:///") + dataDirectory +
                   (french ? QStringLiteral("/docs/fr/index.html") : QStringLiteral("/docs/en/index.html"));
    }
    return page;
}
