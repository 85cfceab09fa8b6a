// The check of a downloaded picture or tile, and the back-offs of the files refused.
#include "catalogues/CachedDownloads.h"

#include "app/Basic.h"
#include "catalogues/ZoneReaders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMetaObject>
#include <QMutex>
#include <QThread>

#include <algorithm>

namespace
{

// The longest back-off, ms: a file refused again and again is still asked for once a day.
constexpr qint64 kLongestBackOffMs = 24LL * 3600 * 1000;
// Bytes of a catalogue answer's head read to judge it.
constexpr qint64 kAnswerHeadBytes = 64 * 1024;

struct BackOff {
    qint64 dueMs = 0;  // ms of the clock below from which the file may be asked again
    qint64 lastMs = 0; // the back-off given at its last refusal
};

struct BackOffs {
    QMutex mutex;
    QHash<QString, BackOff> byPath;
    QElapsedTimer clock;
    BackOffs() { clock.start(); }
};

BackOffs &backOffs()
{
    static BackOffs kept;
    return kept;
}

QString keyOf(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A log line written on the program's main thread, whatever thread found what it says (the log
// writer is the main thread's).
void traceOnMainThread(const QString &line)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        Basic().Trace(line);
        return;
    }
    QMetaObject::invokeMethod(
        application, [line] { Basic().Trace(line); }, Qt::QueuedConnection);
}

} // namespace

namespace cacheddownloads
{

QString AnswerRefusal(const QString &path, const QString &finalPath, AnswerContent content)
{
    switch (content) {
    case AnswerContent::Anything:
        return QString();
    case AnswerContent::Picture: {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        if (!reader.canRead())
            return QStringLiteral("not a picture");
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty())
            return QStringLiteral("a picture without a size");
        return QString();
    }
    case AnswerContent::GaiaTile: {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot be read");
        const QString tile = QFileInfo(finalPath).completeBaseName();
        if (finalPath.endsWith(QLatin1String(".bin"))) {
            if (!GaiaTileBinHoldsTile(file.read(GaiaTileRecordSize), tile))
                return QStringLiteral("not a Gaia tile of %1").arg(tile);
            return QString();
        }
        if (!GaiaTileTextHoldsTile(file.read(kAnswerHeadBytes), tile))
            return QStringLiteral("not the catalogue's answer for the Gaia tile %1").arg(tile);
        return QString();
    }
    }
    return QString();
}

bool PictureDecodes(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return !reader.read().isNull();
}

void Refuse(const QString &finalPath, qint64 retryMs)
{
    if (retryMs <= 0)
        return;
    BackOffs &all = backOffs();
    const QMutexLocker lock(&all.mutex);
    BackOff &backOff = all.byPath[keyOf(finalPath)];
    backOff.lastMs = backOff.lastMs > 0 ? std::min(2 * backOff.lastMs, kLongestBackOffMs) : retryMs;
    backOff.dueMs = all.clock.elapsed() + backOff.lastMs;
}

void RemoveUndecodable(const QString &path, qint64 retryMs, const QString &why)
{
    QFile::remove(path);
    Refuse(path, retryMs);
    traceOnMainThread(QStringLiteral("ERROR: cached file %1 removed: %2").arg(path, why));
}

bool MayBeAsked(const QString &path)
{
    BackOffs &all = backOffs();
    const QMutexLocker lock(&all.mutex);
    const auto found = all.byPath.constFind(keyOf(path));
    return found == all.byPath.constEnd() || all.clock.elapsed() >= found->dueMs;
}

void Kept(const QString &path)
{
    BackOffs &all = backOffs();
    const QMutexLocker lock(&all.mutex);
    all.byPath.remove(keyOf(path));
}

} // namespace cacheddownloads
