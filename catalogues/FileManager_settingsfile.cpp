// The pass that follows every write of a settings file: QSettings writes a
// space in a group or key name as "%20"; the file is rewritten with plain
// spaces so that people can read and edit it.
#include "catalogues/FileManager.h"
#include "catalogues/TextUtilities.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace
{

// The line that tells the user, once, that the settings are not being saved.
QString saveFailureAlert(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir() || !folderInfo.isWritable())
        return QStringLiteral("ERROR: the settings cannot be saved: the folder %1 cannot be written")
            .arg(folder);
    return QStringLiteral("ERROR: the settings cannot be saved to %1").arg(path);
}

} // namespace

bool FileManager::FinaliseSettingsFile(const QString &path, int status)
{
    if (status == 1 || status == 2) {
        traceSettings(status == 1 ? QStringLiteral("Failed to save parameters file : AccessError")
                                  : QStringLiteral("Failed to save parameters file : FormatError"));
        if (status == 1 && !SettingsSaveFailing) {
            SettingsSaveFailing = true;
            SettingsSaveAlert = saveFailureAlert(path);
        }
        return false;
    }
    if (status != 0)
        return false;

    QFile in(path);
    if (!in.exists()) {
        traceSettings(path + QStringLiteral(" : no parameter to save, file not written"));
        return false;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "Error opening for read: " + path << in.errorString();
        return false;
    }
    const QByteArray text = in.readAll();
    in.close();

    // A new file replaces the old one only once it is completely written, so
    // a failure or a crash here never leaves a truncated settings file.
    QSaveFile out(path);
    // Unbuffered: a short write (full disk) shows in the count write() returns.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qDebug().noquote() << "Error opening for write: " + path << out.errorString();
        return false;
    }
    const QByteArray bytes = inivalues::unescapeSpacesInNames(text);
    if (out.write(bytes) != bytes.size() || !out.commit()) {
        traceSettings(QStringLiteral("ERROR: %1 could not be rewritten (%2); the file is left as it was")
                          .arg(path, out.errorString()));
        return false;
    }
    traceSettings(path + QStringLiteral(" file saved successfully"));
    SettingsSaveFailing = false;
    return true;
}

void FileManager::ClearSettingsSaveAlert()
{
    SettingsSaveAlert.clear();
}
