// The user's observing fields (eyefields.ini): eyepieces, camera sensors and
// other circular fields, read at start-up and written when the view closes.
#include "app/Basic.h"
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"
#include "catalogues/TextUtilities.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <set>

namespace
{

const QString kGroup = QStringLiteral("Eyepieces");
// Key stems of an entry; the key is the stem, one blank and the entry number.
const char *const kStems[] = {"description eyepiece", "eyespiece length", "telescope length",
                              "telescope angle",      "description ccd",  "ccd width",
                              "ccd height",           "ccd mount",        "description others",
                              "others diameter"};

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

// Where a file that cannot be read is kept aside.
QString refusedCopyPath(const QString &path)
{
    return path + QStringLiteral(".refused");
}

// True when the file at path is still the one the last load could not read (its copy kept aside
// holds the same bytes): an empty list must not replace it.
bool isRefusedFile(const QString &path)
{
    QFile file(path), copy(refusedCopyPath(path));
    if (!file.open(QIODevice::ReadOnly) || !copy.open(QIODevice::ReadOnly) || file.size() != copy.size())
        return false;
    return file.readAll() == copy.readAll();
}

} // namespace

// A file that cannot be opened, has lines QSettings would misread, or holds text but no entry is
// copied to "eyefields.ini.refused" with a log line; its sound entries are still read. The save at
// exit then never replaces it with an empty list (isRefusedFile), so the user's file survives a
// start and an exit of a program that could not read it.
int FileManager::LoadEyepieces()
{
    const QString path = RepertoireDonnees + QStringLiteral("/eyefields.ini");
    if (!QFileInfo(path).isFile())
        return 1;
    // The file is checked before QSettings reads it: QSettings reads garbage as no entries, and the
    // save at exit would then replace the user's list with an empty file.
    QString problem;
    QByteArray bytes;
    {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            problem = in.errorString();
        else
            bytes = in.readAll();
    }
    if (problem.isEmpty()) {
        const inivalues::SalvagedIni salvaged = inivalues::salvage(bytes);
        if (salvaged.damaged())
            problem = QStringLiteral("%1 line(s) cannot be read (%2)")
                          .arg(salvaged.problems.size())
                          .arg(salvaged.problems.mid(0, 4).join(QStringLiteral("; ")));
    }
    QSettings settings(path, QSettings::IniFormat);
    const std::set<int> numbers = entryNumbers(settings);
    if (problem.isEmpty() && settings.status() != QSettings::NoError)
        problem = QStringLiteral("format error");
    if (problem.isEmpty() && numbers.empty() && !bytes.trimmed().isEmpty())
        problem = QStringLiteral("no entry of the group \"%1\"").arg(kGroup);
    if (!problem.isEmpty()) {
        const QString aside = refusedCopyPath(path);
        QFile::remove(aside);
        const bool kept = QFile::copy(path, aside);
        Basic().Trace(
            QStringLiteral("ERROR: eyepiece file %1 cannot be read: %2; %3")
                .arg(path, problem,
                     kept ? QStringLiteral("kept as %1, and not replaced by an empty list").arg(aside)
                          : QStringLiteral("not replaced by an empty list")));
    }
    // Every numbered entry the file holds is read, so that what a save wrote comes back whole.
    NameCuts descriptions(NameKind::Eyepiece, path);
    for (const int n : numbers) {
        const auto key = [n](const char *stem) {
            return QStringLiteral("Eyepieces/%1 %2").arg(QLatin1String(stem)).arg(n);
        };
        const auto real = [&](const char *stem) {
            return static_cast<float>(inivalues::number(settings, key(stem)));
        };
        DefEyepieceField field;
        field.eyepieceDescription = descriptions(inivalues::text(settings, key("description eyepiece")));
        field.ccdDescription = descriptions(inivalues::text(settings, key("description ccd")));
        field.othersDescription = descriptions(inivalues::text(settings, key("description others")));
        if (field.eyepieceDescription.isEmpty() && field.ccdDescription.isEmpty() &&
            field.othersDescription.isEmpty())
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
    const QFileInfo current(path);
    if (EyepieceFields.empty() && current.exists() && (!current.isReadable() || isRefusedFile(path))) {
        Basic().Trace(QStringLiteral("ERROR: eyepiece file %1 was not read; it is left as it is").arg(path));
        return 0;
    }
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
            const auto key = [i](const char *stem) {
                return QStringLiteral("%1 %2").arg(QLatin1String(stem)).arg(i);
            };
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

void FileManager::AddEyepieceField(const DefEyepieceField &field)
{
    EyepieceFields.push_back(field);
}

void FileManager::ReplaceEyepieceField(std::size_t index, const DefEyepieceField &field)
{
    EyepieceFields[index] = field;
}

void FileManager::RemoveEyepieceField(std::size_t index)
{
    EyepieceFields.erase(EyepieceFields.begin() + std::ptrdiff_t(index));
}
