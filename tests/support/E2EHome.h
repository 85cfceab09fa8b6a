#pragma once
// A fresh home folder for a whole-program test: its data directory links the
// catalogues, ephemerides, textures and fonts of the prepared test data
// directory (ORVALON3_TEST_DATA, made once by the test fixture with the
// README's data preparation) and holds everything else of its own, so the
// program writes its settings, logs and caches there as on a first run.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace e2e {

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
    // The cached online parameters of the preparation: the program writes to its cache, so it gets a
    // copy of its own.
    QDir().mkpath(data + "/cache");
    if (QFile::exists(source + "/cache/indice.dat") && !QFile::copy(source + "/cache/indice.dat", data + "/cache/indice.dat"))
        return false;
    // The crash report of an earlier unclean test run is never offered here.
    QDir().mkpath(data + "/crash");
    QFile consent(data + "/crash/consent.txt");
    if (!consent.open(QIODevice::WriteOnly))
        return false;
    consent.write("never");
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

// Writes orvalon3.ini lines (INI text) before the program's first start.
inline bool WriteSettings(const QString &home, const QByteArray &ini)
{
    QFile file(home + "/Orvalon3/orvalon3.ini");
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(ini) == ini.size();
}

} // namespace e2e
