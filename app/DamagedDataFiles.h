#pragma once
// Data files found damaged while they were read: the readers write each refusal to the log and record
// it here too, so that the user, who does not read the log, is told once in a box that something the
// sky shows was left out.
#include <QString>
#include <QStringList>

namespace damageddata
{

// Records the log line that says what was refused in a data file and why (any thread).
void Record(const QString &logLine);
// The lines recorded since the last call, in the order recorded (the list is emptied; any thread).
QStringList TakeUntold();

} // namespace damageddata
