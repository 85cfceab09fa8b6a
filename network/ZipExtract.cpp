// Zip unpacking through minizip: one entry at a time, streamed to disk in
// pieces, checked against its checksum, never outside the destination folder.
#include "network/ZipExtract.h"

#include "app/ContainedPaths.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <minizip/unzip.h>

#include <algorithm>
#include <array>
#include <memory>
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

// Moves to the next entry and counts the one handled.
int nextEntry(unzFile zip, std::atomic<int> *done)
{
    if (done)
        ++*done;
    return unzGoToNextFile(zip);
}

// Checks the archive's directory against the bounds; false (with the reason
// in why) when it must be refused whole. entries receives the entry count.
bool withinBounds(unzFile zip, int &entries, QString &why)
{
    constexpr qint64 kRatioFloor = 1024 * 1024; // bytes; smaller entries may pack as they like
    entries = 0;
    qint64 totalBytes = 0;
    int status = unzGoToFirstFile(zip);
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        if (++entries > ZipMaxEntries) {
            why = QStringLiteral("more than %1 entries").arg(ZipMaxEntries);
            return false;
        }
        const qint64 unpacked = qint64(info.uncompressed_size);
        const qint64 packed = qint64(info.compressed_size);
        totalBytes += unpacked;
        if (unpacked < 0 || totalBytes > ZipMaxTotalBytes) {
            why = QStringLiteral("more than %1 bytes unpacked").arg(ZipMaxTotalBytes);
            return false;
        }
        if (unpacked > kRatioFloor && double(unpacked) > ZipMaxRatio * double(std::max<qint64>(packed, 1))) {
            why = QStringLiteral("an entry of %1 bytes packed in %2").arg(unpacked).arg(packed);
            return false;
        }
        status = unzGoToNextFile(zip);
    }
    return true;
}

// Writes the open entry of zip to target through a temporary file; true when
// the whole content was written, no more than announced bytes came and its
// checksum matched.
bool writeEntry(unzFile zip, const QString &target, qint64 announced)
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
    qint64 written = 0;
    for (;;) {
        const int got = unzReadCurrentFile(zip, piece.data(), unsigned(piece.size()));
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        written += got;
        if (written > announced) {
            qWarning() << "extractZipSafely: entry longer than announced:" << target;
            ok = false;
            break;
        }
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
    // Archivers of some systems separate folders with a backslash.
    QString normal = name;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return containedpaths::CleanRelative(normal, true);
}

QStringList extractZipSafely(const QString &zipPath, const QString &destination, std::atomic<int> *done,
                             std::atomic<int> *total)
{
    QStringList written;
    const QFileInfo zipInfo(zipPath);
    if (!zipInfo.exists() || zipInfo.size() == 0) {
        qWarning() << "extractZipSafely: ZIP file missing or empty:" << zipPath;
        return written;
    }
    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    if (!zip) {
        qWarning() << "extractZipSafely: cannot read the ZIP (status" << kUnreadableStatus << "):" << zipPath;
        return written;
    }
    int entries = 0;
    QString why;
    if (!withinBounds(zip, entries, why)) {
        qWarning() << "extractZipSafely: archive refused (" << why << "):" << zipPath;
        unzClose(zip);
        return written;
    }
    if (total)
        *total = entries;
    const QString root = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    QDir().mkpath(root);
    const QString realRoot = realFolder(root);
    if (realRoot.isEmpty()) {
        qWarning() << "extractZipSafely: destination folder unusable:" << root;
        unzClose(zip);
        return written;
    }

    int status = unzGoToFirstFile(zip);
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        std::array<char, kNameBufferSize> rawName{};
        if (unzGetCurrentFileInfo64(zip, &info, rawName.data(), uLong(rawName.size() - 1), nullptr, 0,
                                    nullptr, 0) != UNZ_OK) {
            qWarning() << "extractZipSafely: unreadable entry in" << zipPath;
            break;
        }
        const QString name = QString::fromUtf8(rawName.data());
        const bool folderEntry = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        const QString relative = SafeZipEntryPath(name);
        if (relative.isEmpty()) {
            // "./" and the like name the destination itself; anything else is refused.
            if (!onlyCurrentFolder(name))
                qWarning() << "extractZipSafely: entry refused (outside the folder):" << name;
            status = nextEntry(zip, done);
            continue;
        }
        if (isSymbolicLink(info)) {
            qWarning() << "extractZipSafely: symbolic link refused:" << name;
            status = nextEntry(zip, done);
            continue;
        }
        const QString path = root + QLatin1Char('/') + relative;
        const QString folder = folderEntry ? path : QFileInfo(path).absolutePath();
        QDir().mkpath(folder);
        const QString realTarget = realFolder(folder);
        if (realTarget.isEmpty() || !inside(realTarget, realRoot)) {
            qWarning() << "extractZipSafely: entry refused (outside the folder):" << name;
            status = nextEntry(zip, done);
            continue;
        }
        if (!folderEntry) {
            if (QFileInfo(path).isSymLink()) {
                qWarning() << "extractZipSafely: entry refused (existing link):" << path;
            } else if (unzOpenCurrentFile(zip) != UNZ_OK ||
                       !writeEntry(zip, path, qint64(info.uncompressed_size))) {
                qWarning() << "extractZipSafely: write failed:" << path;
            } else {
                written << path;
            }
        }
        status = nextEntry(zip, done);
    }
    unzClose(zip);
    return written;
}

void StartZipExtraction(const QString &zipPath, const QString &destination, QObject *context,
                        const std::function<void(int)> &progress,
                        const std::function<void(const QStringList &)> &done, int pollMs)
{
    // What the worker and the calling thread share; it lives as long as either needs it.
    struct Shared {
        std::atomic<int> handled{0};
        std::atomic<int> total{0};
        QStringList written; // read only once the worker has finished
    };
    auto shared = std::make_shared<Shared>();
    QThread *worker = QThread::create([shared, zipPath, destination] {
        shared->written = extractZipSafely(zipPath, destination, &shared->handled, &shared->total);
    });
    auto *tick = new QTimer(context);
    QObject::connect(tick, &QTimer::timeout, context, [shared, progress] {
        const int count = shared->total.load();
        if (progress)
            progress(count > 0 ? std::min(100, int(qint64(shared->handled.load()) * 100 / count)) : 0);
    });
    // The worker object goes once its thread has ended, whether or not context is still there.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(worker, &QThread::finished, context, [shared, tick, progress, done] {
        tick->stop();
        tick->deleteLater();
        if (progress)
            progress(100);
        if (done)
            done(shared->written);
    });
    tick->start(std::max(1, pollMs));
    // Below the calling thread, so that a busy machine serves the event loop first.
    worker->start(QThread::LowPriority);
}

QStringList extractZipInBackground(const QString &zipPath, const QString &destination,
                                   const std::function<void(int)> &progress, int pollMs)
{
    QStringList written;
    bool ended = false;
    QEventLoop loop;
    StartZipExtraction(
        zipPath, destination, &loop, progress,
        [&](const QStringList &files) {
            written = files;
            ended = true;
            loop.quit();
        },
        pollMs);
    if (!ended)
        loop.exec();
    return written;
}
