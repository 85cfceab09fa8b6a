#pragma once
// Paths that come from outside (catalogue fields, installed-module lists, zip
// entries, picture names of downloaded texts) checked to stay inside the
// folder of the data directory they are meant for, before anything is
// created, written or removed there.
#include <QString>

namespace containedpaths
{

// The relative path a field names below its folder, components joined by "/"
// and "." components dropped; empty when the field must be refused: empty,
// absolute ("/..."), a drive prefix ("C:"), a backslash, a NUL or another
// control character, a ".." component, or made of "." components only. With
// subfolders false the field must be a single name (no "/" at all).
QString CleanRelative(const QString &field, bool subfolders);

// folder + "/" + the clean relative path of field, when the field passes
// CleanRelative and the result, with the links of its existing folders
// resolved, still lies inside folder; empty otherwise. folder: an absolute
// folder (it need not exist yet).
QString PathInside(const QString &folder, const QString &field, bool subfolders);

// True when path (absolute) lies strictly inside folder once "." and ".."
// are resolved and the links of the existing folders on the way are
// followed; a link as the last component counts where it stands (removing it
// removes the link). A relative or empty path is never inside.
bool IsInside(const QString &path, const QString &folder);

} // namespace containedpaths
