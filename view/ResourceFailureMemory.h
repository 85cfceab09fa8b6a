#pragma once
// Memory of the view's resource files (textures, models) that failed to load.
// The texture loader runs on every graphics tick; without this memory a
// missing file would be opened again, and logged, about 100 times a second.
// A failed file is tried again only after retryIntervalMs (5 minutes by
// default, so a file that a module download brings later is picked up in the
// same run), and its error line is written only at the first failure.
#include <QHash>
#include <QString>
#include <QtGlobal>

class ResourceFailureMemory
{
  public:
    // True when key may be loaded now: it never failed, or its last failure is
    // at least retryIntervalMs old (nowMs: any monotonic clock, ms).
    bool ShouldTry(const QString &key, qint64 nowMs) const
    {
        const auto found = failures.constFind(key);
        return found == failures.constEnd() || nowMs - found->lastMs >= retryIntervalMs;
    }
    // Records a failed load at nowMs; true when this is its first failure (the caller logs it then).
    bool Failed(const QString &key, qint64 nowMs)
    {
        Entry &entry = failures[key];
        entry.lastMs = nowMs;
        return ++entry.count == 1;
    }
    // A load succeeded: the key is forgotten (a later failure is logged again).
    void Succeeded(const QString &key) { failures.remove(key); }
    // Forgets every failure (for example after new data was installed).
    void Clear()
    {
        failures.clear();
        ++clears;
    }
    // Clock (ms) of the last failure of key, -1 when it has none.
    qint64 LastFailureMs(const QString &key) const
    {
        const auto found = failures.constFind(key);
        return found == failures.constEnd() ? -1 : found->lastMs;
    }
    // Times Clear was called: an answer remembered from before a clear no longer holds.
    quint64 Clears() const { return clears; }
    // Failures recorded for key (0 when none).
    int FailureCount(const QString &key) const { return failures.value(key).count; }

    qint64 retryIntervalMs = 300000; // ms between two attempts at a failed file

  private:
    struct Entry {
        qint64 lastMs = 0; // ms of the last failure
        int count = 0;     // failures so far
    };
    QHash<QString, Entry> failures;
    quint64 clears = 0;
};
