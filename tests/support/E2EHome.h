#pragma once
// A fresh home folder for a whole-program test: its data directory links the
// catalogues, ephemerides, textures and fonts of the prepared test data
// directory (ORVALON3_TEST_DATA, made once by the test fixture with the
// README's data preparation) and holds everything else of its own, so the
// program writes its settings, logs and caches there as on a first run; and the
// settings a user has after that first start, with the keys a test changes.
#include "catalogues/FileManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace e2e
{

// Prepared data directory of the suite (empty when the fixture did not run).
inline QString TestDataDirectory()
{
    return qEnvironmentVariable("ORVALON3_TEST_DATA");
}

// Makes <home>/Orvalon3 with links to the prepared read-only folders; false
// when the prepared directory is missing.
inline bool MakeDataDirectory(const QString &home)
{
    const QString source = TestDataDirectory();
    if (source.isEmpty() || !QDir(source + "/cat/BSC5").exists())
        return false;
    const QString data = home + "/Orvalon3";
    QDir().mkpath(data);
    for (const char *folder : {"cat", "data", "textures", "fonts"}) {
        if (!QFile::link(source + "/" + folder, data + "/" + folder))
            return false;
    }
    // The interface translations the set-up installed.
    for (const QString &translation : QDir(source).entryList({QStringLiteral("orvalon3_*.qm")}, QDir::Files))
        if (!QFile::link(source + "/" + translation, data + "/" + translation))
            return false;
    // The cached online parameters of the preparation: the program writes to its cache, so it gets a
    // copy of its own.
    QDir().mkpath(data + "/cache");
    if (QFile::exists(source + "/cache/indice.dat") &&
        !QFile::copy(source + "/cache/indice.dat", data + "/cache/indice.dat"))
        return false;
    // The lists prepared with them, the program's to rewrite: the installed modules (without them a
    // start with the cached parameters would be a first installation, which resets the settings)
    // and the sky-survey servers.
    for (const char *file : {"modules.ini", "dss.ini"})
        if (QFile::exists(source + "/" + file) && !QFile::copy(source + "/" + file, data + "/" + file))
            return false;
    // The definitions of the installed modules (the Milky Way's sky sphere), copies the program may
    // replace as an installer does.
    for (const QString &definition : QDir(source + "/modules").entryList(QDir::Files)) {
        if (!QDir().mkpath(data + "/modules") ||
            !QFile::copy(source + "/modules/" + definition, data + "/modules/" + definition))
            return false;
    }
    // The crash report of an earlier unclean test run is never offered here.
    QDir().mkpath(data + "/crash");
    QFile consent(data + "/crash/consent.txt");
    if (!consent.open(QIODevice::WriteOnly))
        return false;
    consent.write("never");
    return true;
}

// Copies the English page templates of the prepared data (html/en) into the data directory, a copy of
// its own: the information pages are written next to them. False when one could not be copied.
inline bool CopyPageTemplates(const QString &data)
{
    const QString html = TestDataDirectory() + "/html/en";
    if (!QDir().mkpath(data + "/html/en"))
        return false;
    for (const QString &name : QDir(html).entryList(QDir::Files))
        if (!QFile::copy(html + "/" + name, data + "/html/en/" + name))
            return false;
    return true;
}

// Makes the file at relative (a path under the data directory, such as "cat/BSC5/10.dat") the home's
// own: each linked folder on its way becomes a folder of links to the prepared entries, and the file's
// own link is removed, so that the test can leave it missing or write a damaged copy there without
// touching the prepared data. The path of the file; empty when it failed.
inline QString DetachDataFile(const QString &data, const QString &relative)
{
    const QStringList parts = relative.split('/');
    QString folder = data;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString path = folder + "/" + parts[i];
        const QFileInfo info(path);
        if (info.isSymLink()) {
            const QString target = info.symLinkTarget();
            if (!QFile::remove(path) || !QDir().mkpath(path))
                return QString();
            for (const QFileInfo &entry :
                 QDir(target).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
                if (!QFile::link(entry.absoluteFilePath(), path + "/" + entry.fileName()))
                    return QString();
        }
        folder = path;
    }
    const QString file = folder + "/" + parts.last();
    if (QFileInfo(file).isSymLink() && !QFile::remove(file))
        return QString();
    return file;
}

// Gives the home the settings a user has after the first start, with the given keys changed. The file is
// the one the program's first start writes, made by the same writer from the same settings table (every
// setting at its first value, the first object lists), without the keys a start takes from the screen and
// the system; then each key of changes (INI text, "[Group]" and "key=value" lines) is set over it. False
// when a step failed.
inline bool WriteSettings(const QString &home, const QByteArray &changes)
{
    const QString path = home + "/Orvalon3/orvalon3.ini";
    if (!QDir().mkpath(home + "/Orvalon3"))
        return false;
    QFile::remove(path);
    FileManager firstStart;
    firstStart.InitSettingsDefaults();
    firstStart.SetDefaultFontsColors();
    firstStart.SetFirstRunObjectLists();
    // The first start has counted itself.
    ++firstStart.StartCount;
    if (!firstStart.FinaliseSettingsFile(path, firstStart.SauvegardeCFG(path)))
        return false;
    QTemporaryDir scratch;
    QFile text(scratch.filePath("changes.ini"));
    if (!scratch.isValid() || !text.open(QIODevice::WriteOnly) || text.write(changes) != changes.size())
        return false;
    text.close();
    const QSettings changed(text.fileName(), QSettings::IniFormat);
    QSettings settings(path, QSettings::IniFormat);
    for (const QString &key : FileManager::KeysTakenAtStart())
        settings.remove(key);
    for (const QString &key : changed.allKeys())
        settings.setValue(key, changed.value(key));
    settings.sync();
    return changed.status() == QSettings::NoError && settings.status() == QSettings::NoError;
}

} // namespace e2e
