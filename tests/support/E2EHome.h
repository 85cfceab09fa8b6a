#pragma once
// A fresh home folder for a whole-program test: its data directory links the
// catalogues, ephemerides, textures and fonts of the prepared test data
// directory (ORVALON3_TEST_DATA, made once by the test fixture with the
// README's data preparation) and holds everything else of its own, so the
// program writes its settings, logs and caches there as on a first run.
#include <QDir>
#include <QFile>
#include <QString>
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
    // The lists prepared with them, the program's to rewrite: the installed modules (without them a
    // start with the cached parameters would be a first installation, which resets the settings)
    // and the sky-survey servers.
    for (const char *file : {"modules.ini", "dss.ini"})
        if (QFile::exists(source + "/" + file) && !QFile::copy(source + "/" + file, data + "/" + file))
            return false;
    // The crash report of an earlier unclean test run is never offered here.
    QDir().mkpath(data + "/crash");
    QFile consent(data + "/crash/consent.txt");
    if (!consent.open(QIODevice::WriteOnly))
        return false;
    consent.write("never");
    return true;
}

// Links the module definitions of the preparation into <home>/Orvalon3 (made by
// MakeDataDirectory): the sky-sphere module's definition, so that the program draws the Milky Way
// near the Sun as a user's first start does. False when the link cannot be made.
inline bool LinkPreparedModules(const QString &home)
{
    const QString source = TestDataDirectory();
    return !QDir(source + "/modules").exists() || QFile::link(source + "/modules", home + "/Orvalon3/modules");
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
