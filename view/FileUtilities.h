#pragma once
// Small file helpers of the main view and the rule that picks the local
// documentation start page.
#include <QString>
#include <QStringList>

// Removes the file at path when one exists; a failure is not reported.
void RemoveFileIfExists(const QString &path);

// What the help box is told about the documentation.
struct DocumentationPage {
    bool missing = true; // the documentation pack of the language is not installed
    QString url;         // "file:///" + data directory + "/docs/<fr|en>/index.html"; empty when missing
};

// language: the LANGUAGES value (2 French: pack "doc-fr.zip", any other value:
// "doc-en.zip"); installedPacks: the names of the installed module packs, in
// the order of "modules.ini"; dataDirectory: the main data directory.
DocumentationPage ChooseDocumentation(int language, const QString &dataDirectory,
                                      const QStringList &installedPacks);
