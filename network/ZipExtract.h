#pragma once
// Unpacking of the zip archives of module packs and 3D-shape models.
#include <QString>
#include <QStringList>

// Unpacks the archive at zipPath into destination (created with its parents)
// and returns the absolute paths of the files written, in archive order; empty
// when nothing was unpacked. An entry never writes outside destination: names
// that are absolute, carry a drive prefix or climb with "..", symbolic links,
// and targets whose folder resolves outside destination (through a link on
// disk) are refused and logged. Each file is written under a temporary name
// and takes its own name only when its content is complete and its checksum
// matches, so a damaged entry leaves no file. Folder entries create their
// folder. Failures go to the Qt warning output.
QStringList extractZipSafely(const QString &zipPath, const QString &destination);

// The relative path (components joined by "/", "." components dropped) at
// which an archive entry named name may be written, or an empty text when the
// name must be refused (absolute, drive prefix, "..", empty). A backslash
// counts as a folder separator.
QString SafeZipEntryPath(const QString &name);
