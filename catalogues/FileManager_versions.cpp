// Installed data pack and patch level (pack.ini, patch.ini).
#include "catalogues/FileManager.h"
#include "catalogues/TextUtilities.h"

#include <QFile>
#include <QFileInfo>

namespace
{

// A missing file gives defaultValue before any QSettings is built; the same default is passed on
// for the key lookup in an existing file.
int readVersion(const QString &path, const QString &key, int defaultValue)
{
    if (!QFileInfo(path).isFile())
        return defaultValue;
    QSettings settings(path, QSettings::IniFormat);
    return inivalues::integer(settings, key, defaultValue);
}

int writeVersion(const QString &path, const QString &group, const QString &key, int version)
{
    // Removing the old file first makes the new one hold this single key; otherwise QSettings
    // would merge it with the entries already there.
    QFile::remove(path);
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(key, version);
    settings.endGroup();
    // Forces the write now, so that the status returned next covers it: 0 is QSettings::NoError,
    // other values are errors.
    settings.sync();
    return static_cast<int>(settings.status());
}

} // namespace

int FileManager::LoadPackVersion()
{
    return readVersion(RepertoireDonnees + QStringLiteral("/pack.ini"), QStringLiteral("PACK/pack_version"),
                       0);
}

// Without patch.ini the level is 30000, whereas a missing pack.ini gives 0.
int FileManager::LoadPatchVersion()
{
    return readVersion(RepertoireDonnees + QStringLiteral("/patch.ini"),
                       QStringLiteral("PATCH/patch_version"), 30000);
}

int FileManager::SavePackVersion(int version)
{
    return writeVersion(RepertoireDonnees + QStringLiteral("/pack.ini"), QStringLiteral("PACK"),
                        QStringLiteral("pack_version"), version);
}

int FileManager::SavePatchVersion(int version)
{
    return writeVersion(RepertoireDonnees + QStringLiteral("/patch.ini"), QStringLiteral("PATCH"),
                        QStringLiteral("patch_version"), version);
}
