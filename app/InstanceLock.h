#pragma once
// One running program per data directory: the lock file "orvalon3.lock" of the
// data directory is held for the life of the process. A second start finds it
// held by a running process and ends before it touches the session record,
// the log or the settings (two programs on one directory would take each
// other's running session for a crash and overwrite each other's files). A lock
// left by a process that is gone is taken over.
#include <QLockFile>
#include <QString>

#include <memory>

// The held lock of dataDirectory (the folder is made when missing), or null
// when a running process holds it: its process number then in owner. A lock
// that cannot be made at all (folder not writable) is logged on the debug
// output and the start goes on without one: an empty, unlocked QLockFile.
std::unique_ptr<QLockFile> LockDataDirectory(const QString &dataDirectory, qint64 &owner);

// The sentence a second start says before it leaves.
QString AlreadyRunningText(const QString &dataDirectory, qint64 owner);
