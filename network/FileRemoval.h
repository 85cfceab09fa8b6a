#pragma once
// Removal of the files a failed transfer leaves, away from the thread that runs the tick: on a
// loaded disk an unlink can wait hundreds of milliseconds for the file system's journal. A
// removal is queued by path and carried out in order on one worker; a path taken again for a
// new file (ClaimPath) is no longer removed, so a transfer that starts over at the same working
// file never loses it to an older removal.
#include <QString>

namespace internet
{
// Queues the removal of the file at path; returns at once. Any thread.
void RemoveLater(const QString &path);

// The caller is about to create or replace the file at path: a queued removal of it is
// dropped; one being carried out at this moment is waited for (the only wait, and only for
// that same path).
void ClaimPath(const QString &path);
} // namespace internet
