#pragma once
// The folder tree of the per-user data directory and the leftovers of older
// installations that the start-up removes. Paths are relative to the data
// directory; the doubled slashes of the clean-up lists are part of the names
// (the file layer accepts them).
#include <QStringList>

namespace datafolders
{

// The 74 folders of the tree, parents first, in creation order.
QStringList FolderTree();
// Folders that together mark the layout of an older installation (all four must exist).
QStringList OldLayoutMarkers();
// Folders of an older installation removed with their contents, in removal order.
QStringList OldLayoutFolders();
// Files of an older installation removed when they exist.
QStringList OldLayoutFiles();
// Obsolete model files removed at every start.
QStringList ObsoleteModelFiles();

} // namespace datafolders
