#include "app/DamagedDataFiles.h"

#include <QMutex>
#include <QMutexLocker>

namespace damageddata
{
namespace
{

// The zone readers run on worker threads: one lock guards the list.
QMutex &lock()
{
    static QMutex mutex;
    return mutex;
}

QStringList &untold()
{
    static QStringList lines;
    return lines;
}

// A damaged catalogue can refuse thousands of zones: the box names the first ones and the log the rest.
constexpr qsizetype kLinesKept = 200;

} // namespace

void Record(const QString &logLine)
{
    if (logLine.isEmpty())
        return;
    QMutexLocker guard(&lock());
    if (untold().size() < kLinesKept)
        untold().append(logLine);
}

QStringList TakeUntold()
{
    QMutexLocker guard(&lock());
    QStringList lines;
    lines.swap(untold());
    return lines;
}

} // namespace damageddata
