// The user's observing fields (eyefields.ini): eyepieces, camera sensors and
// other circular fields, read at start-up and written when the view closes.
#include "catalogues/FileManager.h"
#include "catalogues/TextUtilities.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <set>

namespace
{

const QString kGroup = QStringLiteral("Eyepieces");
// Key stems of an entry; the key is the stem, one blank and the entry number.
const char *const kStems[] = {"description eyepiece", "eyespiece length", "telescope length", "telescope angle",
                              "description ccd",      "ccd width",        "ccd height",       "ccd mount",
                              "description others",   "others diameter"};

// Entry numbers present in the group, ascending (numbers may have gaps).
std::set<int> entryNumbers(QSettings &settings)
{
    std::set<int> numbers;
    settings.beginGroup(kGroup);
    const QStringList keys = settings.childKeys();
    settings.endGroup();
    for (const QString &key : keys)
        for (const char *stem : kStems) {
            const QString prefix = QLatin1String(stem) + QLatin1Char(' ');
            if (!key.startsWith(prefix))
                continue;
            bool ok = false;
            const int n = key.mid(prefix.size()).toInt(&ok);
            if (ok && n >= 0)
                numbers.insert(n);
        }
    return numbers;
}

} // namespace

int FileManager::LoadEyepieces()
{
    const QString path = RepertoireDonnees + QStringLiteral("/eyefields.ini");
    if (!QFileInfo(path).isFile())
        return 1;
    QSettings settings(path, QSettings::IniFormat);
    // Every numbered entry the file holds is read, so that what a save wrote comes back whole.
    for (const int n : entryNumbers(settings)) {
        const auto key = [n](const char *stem) { return QStringLiteral("Eyepieces/%1 %2").arg(QLatin1String(stem)).arg(n); };
        const auto real = [&](const char *stem) { return static_cast<float>(inivalues::number(settings, key(stem))); };
        DefEyepieceField field;
        field.eyepieceDescription = inivalues::text(settings, key("description eyepiece"));
        field.ccdDescription = inivalues::text(settings, key("description ccd"));
        field.othersDescription = inivalues::text(settings, key("description others"));
        if (field.eyepieceDescription.isEmpty() && field.ccdDescription.isEmpty() && field.othersDescription.isEmpty())
            continue;
        field.eyepieceFocalLength = real("eyespiece length");
        field.telescopeFocalLength = real("telescope length");
        field.apparentField = real("telescope angle");
        field.ccdWidth = real("ccd width");
        field.ccdHeight = real("ccd height");
        field.ccdMount = inivalues::integer(settings, key("ccd mount"));
        field.othersDiameter = real("others diameter");
        EyepieceFields.push_back(std::move(field));
    }
    return static_cast<int>(settings.status());
}

int FileManager::SaveEyepieces()
{
    const QString path = RepertoireDonnees + QStringLiteral("/eyefields.ini");
    // The settings writer fills a side file; the real file is replaced only once that is complete,
    // so a failure or a crash never loses the previous list.
    const QString side = path + QStringLiteral(".writing");
    QFile::remove(side);
    int status = 0;
    {
        QSettings settings(side, QSettings::IniFormat);
        settings.beginGroup(kGroup);
        for (std::size_t i = 0; i < EyepieceFields.size(); ++i) {
            const DefEyepieceField &field = EyepieceFields[i];
            const auto key = [i](const char *stem) { return QStringLiteral("%1 %2").arg(QLatin1String(stem)).arg(i); };
            // Values are written in full: a sensor field of 0.04 degrees stays 0.04.
            if (!field.eyepieceDescription.isEmpty()) {
                settings.setValue(key("description eyepiece"), field.eyepieceDescription);
                settings.setValue(key("eyespiece length"), field.eyepieceFocalLength);
                settings.setValue(key("telescope length"), field.telescopeFocalLength);
                settings.setValue(key("telescope angle"), field.apparentField);
            }
            if (!field.ccdDescription.isEmpty()) {
                settings.setValue(key("description ccd"), field.ccdDescription);
                settings.setValue(key("ccd width"), field.ccdWidth);
                settings.setValue(key("ccd height"), field.ccdHeight);
                settings.setValue(key("ccd mount"), field.ccdMount);
            }
            if (!field.othersDescription.isEmpty()) {
                settings.setValue(key("description others"), field.othersDescription);
                settings.setValue(key("others diameter"), field.othersDiameter);
            }
        }
        settings.endGroup();
        settings.sync();
        status = static_cast<int>(settings.status());
    }
    if (status != 0) {
        QFile::remove(side);
        return status;
    }
    // An empty list leaves no side file; the result is then an empty file.
    QByteArray text;
    QFile written(side);
    if (written.exists()) {
        if (!written.open(QIODevice::ReadOnly)) {
            QFile::remove(side);
            return static_cast<int>(QSettings::AccessError);
        }
        text = written.readAll();
        written.close();
    }
    QSaveFile out(path);
    const QByteArray bytes = inivalues::unescapeSpacesInNames(text);
    const bool replaced = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
    QFile::remove(side);
    return replaced ? 0 : static_cast<int>(QSettings::AccessError);
}
