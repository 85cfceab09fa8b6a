#pragma once
// The rule every cache of downloaded pictures and tiles reads (the sky-survey pictures, the Gaia
// tiles, the surface and relief tiles, the news pictures): an answer is kept in the cache only when it
// is what it should be, and a cached file that does not decode is removed and asked for again later.
// The download engine checks each answer of a transfer whose row names its content (app/TransferBounds.h)
// before the answer takes its cache name, and each reader of a cache removes a file it cannot decode;
// either way the file is not asked for again before the row's back-off, doubled at each refusal of the
// same file (at most a day), so that a server that keeps answering garbage is asked once a while, not
// at every tick. The memory of the back-offs is the process's, shared by every thread.
#include "app/TransferBounds.h"

#include <QString>

namespace cacheddownloads
{

// Why the file at path (the answer as written, under its temporary name) is not what a transfer of
// that content carries; empty when it is. finalPath: the name it is kept under (a Gaia tile's name is
// its stem; ".bin" is the mirror's binary tile, anything else the catalogue service's answer). Only the
// head of a picture is read (its format and size; the whole picture is decoded by its reader), and
// only the first lines of a catalogue answer.
QString AnswerRefusal(const QString &path, const QString &finalPath, AnswerContent content);
// True when the file at path decodes whole as a picture.
bool PictureDecodes(const QString &path);

// The download of finalPath was refused: it is not asked again for retryMs, or twice the back-off of
// its last refusal.
void Refuse(const QString &finalPath, qint64 retryMs);
// The cached file at path does not decode: it is removed, the log says why, and its download waits as
// after a refused answer.
void RemoveUndecodable(const QString &path, qint64 retryMs, const QString &why);
// False while the back-off of the file at path runs.
bool MayBeAsked(const QString &path);
// An answer for path was kept: its back-off is forgotten.
void Kept(const QString &path);

} // namespace cacheddownloads
