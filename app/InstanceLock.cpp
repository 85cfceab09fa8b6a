/*
 * Tries the directory's lock once, without waiting, and sorts a refusal in two: null with the
 * holder's process number, which AlreadyRunningText puts in its sentence, or a lock object that
 * holds nothing, so a caller testing for null goes on.
 */
#include "app/InstanceLock.h"

#include <QDebug>
#include <QDir>

std::unique_ptr<QLockFile> LockDataDirectory(const QString &dataDirectory, qint64 &owner)
{
    owner = 0;
    QDir().mkpath(dataDirectory);
    auto lock = std::make_unique<QLockFile>(dataDirectory + QStringLiteral("/orvalon3.lock"));
    // A program runs for days: age never makes its lock stale, only the end of its process does.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError) {
        QString host, application;
        // The lock's details may be unreadable although it is held; owner is then put back to 0,
        // meaning unknown.
        if (!lock->getLockInfo(&owner, &host, &application))
            owner = 0;
        return nullptr;
    }
    qDebug().noquote() << QStringLiteral(
                              "ERROR: the lock file of %1 cannot be made; the start goes on without it")
                              .arg(dataDirectory);
    return std::make_unique<QLockFile>(QString());
}

QString AlreadyRunningText(const QString &dataDirectory, qint64 owner)
{
    return QStringLiteral(
               "Orvalon3 is already running with the data directory %1 (process %2); this start ends.")
        .arg(dataDirectory)
        .arg(owner);
}
