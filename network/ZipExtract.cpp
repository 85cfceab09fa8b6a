// Zip unpacking through minizip: one entry at a time, streamed to disk in
// pieces, checked against its checksum, never outside the destination folder.
#include "network/ZipExtract.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <minizip/unzip.h>

#include <algorithm>
#include <array>
#include <sys/stat.h>

namespace
{
constexpr int kNameBufferSize = 4096; // bytes, longest entry name read
constexpr int kReadPieceSize = 65536; // bytes written per piece
constexpr unsigned kUnixHost = 3;     // "version made by" host of Unix archivers
constexpr int kUnreadableStatus = 1;  // status printed for an archive that cannot be read

// True when the entry's external attributes describe a symbolic link (an
// archive made on Unix keeps the file mode in their upper 16 bits).
bool isSymbolicLink(const unz_file_info64 &info)
{
    if ((info.version >> 8) != kUnixHost)
        return false;
    const unsigned mode = unsigned(info.external_fa >> 16);
    return (mode & S_IFMT) == S_IFLNK;
}

// True when path lies inside root (both canonical or absolute clean paths).
bool inside(const QString &path, const QString &root)
{
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// True when name is made of "." components only (the destination itself).
bool onlyCurrentFolder(const QString &name)
{
    QString normal = name;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = normal.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !normal.startsWith(QLatin1Char('/')) &&
           std::all_of(parts.begin(), parts.end(),
                       [](const QString &part) { return part == QLatin1String("."); });
}

// The real folder of an existing path (links resolved), or an empty text.
QString realFolder(const QString &folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

// Writes the open entry of zip to target through a temporary file; true when
// the whole content was written and its checksum matched.
bool writeEntry(unzFile zip, const QString &target)
{
    const QString working = target + QStringLiteral(".unzip-tmp");
    QFile::remove(working);
    QFile file(working);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        unzCloseCurrentFile(zip);
        return false;
    }
    std::array<char, kReadPieceSize> piece{};
    bool ok = true;
    for (;;) {
        const int got = unzReadCurrentFile(zip, piece.data(), unsigned(piece.size()));
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        if (file.write(piece.data(), got) != got) {
            ok = false;
            break;
        }
    }
    file.close();
    if (unzCloseCurrentFile(zip) != UNZ_OK) // UNZ_CRCERROR: the content is damaged
        ok = false;
    ok = ok && file.error() == QFileDevice::NoError;
    if (ok) {
        QFile::remove(target);
        ok = QFile::rename(working, target);
    }
    if (!ok)
        QFile::remove(working);
    return ok;
}
} // namespace

QString SafeZipEntryPath(const QString &name)
{
    QString normal = name;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normal.isEmpty() || normal.startsWith(QLatin1Char('/')))
        return QString();
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(normal).hasMatch())
        return QString();
    QStringList kept;
    for (const QString &part : normal.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return QString();
        if (part != QLatin1String("."))
            kept << part;
    }
    return kept.join(QLatin1Char('/'));
}

QStringList extractZipSafely(const QString &zipPath, const QString &destination)
{
    QStringList written;
    const QFileInfo zipInfo(zipPath);
    if (!zipInfo.exists() || zipInfo.size() == 0) {
        qWarning() << "extractZipSafely: Fichier ZIP inexistant ou vide :" << zipPath;
        return written;
    }
    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    if (!zip) {
        qWarning() << "extractZipSafely: Impossible de lire le ZIP (status" << kUnreadableStatus
                   << "):" << zipPath;
        return written;
    }
    const QString root = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    QDir().mkpath(root);
    const QString realRoot = realFolder(root);
    if (realRoot.isEmpty()) {
        qWarning() << "extractZipSafely: Dossier de destination inutilisable :" << root;
        unzClose(zip);
        return written;
    }

    int status = unzGoToFirstFile(zip);
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        std::array<char, kNameBufferSize> rawName{};
        if (unzGetCurrentFileInfo64(zip, &info, rawName.data(), uLong(rawName.size() - 1), nullptr, 0,
                                    nullptr, 0) != UNZ_OK) {
            qWarning() << "extractZipSafely: Entrée illisible dans" << zipPath;
            break;
        }
        const QString name = QString::fromUtf8(rawName.data());
        const bool folderEntry = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        const QString relative = SafeZipEntryPath(name);
        if (relative.isEmpty()) {
            // "./" and the like name the destination itself; anything else is refused.
            if (!onlyCurrentFolder(name))
                qWarning() << "extractZipSafely: Entrée refusée (hors du dossier) :" << name;
            status = unzGoToNextFile(zip);
            continue;
        }
        if (isSymbolicLink(info)) {
            qWarning() << "extractZipSafely: Lien symbolique refusé :" << name;
            status = unzGoToNextFile(zip);
            continue;
        }
        const QString path = root + QLatin1Char('/') + relative;
        const QString folder = folderEntry ? path : QFileInfo(path).absolutePath();
        QDir().mkpath(folder);
        const QString realTarget = realFolder(folder);
        if (realTarget.isEmpty() || !inside(realTarget, realRoot)) {
            qWarning() << "extractZipSafely: Entrée refusée (hors du dossier) :" << name;
            status = unzGoToNextFile(zip);
            continue;
        }
        if (!folderEntry) {
            if (QFileInfo(path).isSymLink()) {
                qWarning() << "extractZipSafely: Entrée refusée (lien existant) :" << path;
            } else if (unzOpenCurrentFile(zip) != UNZ_OK || !writeEntry(zip, path)) {
                qWarning() << "extractZipSafely: Échec d'écriture :" << path;
            } else {
                written << path;
            }
        }
        status = unzGoToNextFile(zip);
    }
    unzClose(zip);
    return written;
}
