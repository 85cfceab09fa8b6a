#include "app/DamagedDataFiles.h"

#include <QMutex>
#include <QMutexLocker>

namespace damageddata
{
namespace
{

// The lines not yet told; the zone readers run on worker threads: one lock guards the list.
struct UntoldLines {
    QMutex lock;
    QStringList lines;
};

UntoldLines &untold()
{
    static UntoldLines untoldLines;
    return untoldLines;
}

// A damaged catalogue can refuse thousands of zones: the box names the first ones and the log the rest.
constexpr qsizetype kLinesKept = 200;

} // namespace

void Record(const QString &logLine)
{
    if (logLine.isEmpty())
        return;
    UntoldLines &untoldLines = untold();
    QMutexLocker guard(&untoldLines.lock);
    if (untoldLines.lines.size() < kLinesKept)
        untoldLines.lines.append(logLine);
}

QStringList TakeUntold()
{
    UntoldLines &untoldLines = untold();
    QMutexLocker guard(&untoldLines.lock);
    QStringList lines;
    lines.swap(untoldLines.lines);
    return lines;
}

} // namespace damageddata
