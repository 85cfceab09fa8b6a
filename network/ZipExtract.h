#pragma once
// Unpacking of the zip archives of module packs and 3D-shape models.
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class QObject;

// Unpacks the archive at zipPath into destination (created with its parents)
// and returns the absolute paths of the files written, in archive order; empty
// when nothing was unpacked. An entry never writes outside destination: names
// that are absolute, carry a drive prefix or climb with "..", symbolic links,
// and targets whose folder resolves outside destination (through a link on
// disk) are refused and logged. Each file is written under a temporary name
// and takes its own name only when its content is complete and its checksum
// matches, so a damaged entry leaves no file. Folder entries create their
// folder. Failures go to the Qt warning output.
//
// Bounds, checked on the archive's directory before anything is written: at
// most ZipMaxEntries entries, ZipMaxTotalBytes announced unpacked bytes in
// all, and no entry over 1 MiB that unpacks to more than ZipMaxRatio times
// its packed size; an archive over a bound is refused whole. While unpacking,
// an entry that yields more than it announced is cut off and not written.
// done and total (may be null) receive the entries handled and the entry
// count, for a progress display on another thread.
QStringList extractZipSafely(const QString &zipPath, const QString &destination,
                             std::atomic<int> *done = nullptr, std::atomic<int> *total = nullptr);

inline constexpr int ZipMaxEntries = 50000;
inline constexpr qint64 ZipMaxTotalBytes = qint64(4) * 1024 * 1024 * 1024;
inline constexpr double ZipMaxRatio = 200.0;

// extractZipSafely on a worker thread, started and left at once: progress (may
// be empty) is called on the calling thread every pollMs ms with the
// percentage of entries handled (0..100), then with 100, and done (may be
// empty) with the files written, once, from the calling thread's event loop
// (never inside this call). Both go with context: when it is destroyed first,
// the unpacking still ends but neither is called.
void StartZipExtraction(const QString &zipPath, const QString &destination, QObject *context,
                        const std::function<void(int)> &progress,
                        const std::function<void(const QStringList &)> &done, int pollMs = 100);

// extractZipSafely on a worker thread; the calling thread's event loop keeps
// turning meanwhile, and progress (may be empty) is called on the calling
// thread every pollMs ms with the percentage of entries handled (0..100).
QStringList extractZipInBackground(const QString &zipPath, const QString &destination,
                                   const std::function<void(int)> &progress, int pollMs = 100);

// The relative path (components joined by "/", "." components dropped) at
// which an archive entry named name may be written, or an empty text when the
// name must be refused (absolute, drive prefix, "..", empty). A backslash
// counts as a folder separator.
QString SafeZipEntryPath(const QString &name);
