// Whole text files for the information pages, and the user's notes about
// objects (notes.ini).
#include "catalogues/FileManager.h"
#include "catalogues/ObjectKinds.h"
#include "catalogues/TextUtilities.h"

#include "ephemeris/NameTables.h"

#include <QFile>
#include <QFileInfo>

bool FileManager::ReadTextFile(const QString &dir, const QString &name, QString &text)
{
    QFile file(dir + name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Invalid UTF-8 sequences become replacement characters.
    text = QString::fromUtf8(file.readAll());
    file.close();
    return true;
}

bool FileManager::WriteTextFile(const QString &dir, const QString &name, const QString &text)
{
    QFile file(dir + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.toUtf8();
    // A short write (full disk, device error) or a failed flush on close is a failure.
    const bool written = file.write(bytes) == bytes.size();
    const bool flushed = file.flush();
    file.close();
    return written && flushed && file.error() == QFileDevice::NoError;
}

QString FileManager::NoteIdentifier(TYPE kind, unsigned index) const
{
    return objectKind(kind).notesByName ? ObjectOfKind(kind, qint64(index)).name : QString();
}

bool FileManager::ReadNote(TYPE kind, unsigned index, QString &note)
{
    const QString path = RepertoireDonnees + QStringLiteral("/notes.ini");
    if (!QFileInfo(path).isFile())
        return false;
    QSettings settings(path, QSettings::IniFormat);
    // Named objects are keyed by their name, the others by their index; an
    // object without a note reads as its own name (empty for the unnamed).
    const QString identifier = NoteIdentifier(kind, index);
    const QString key =
        QStringLiteral("Note %1").arg(identifier.isEmpty() ? QString::number(index) : identifier);
    note = inivalues::text(settings, key, identifier);
    return true;
}
