#pragma once
// Names of the user configuration files saved from the view.
#include <QString>

// path with ".ini" appended when its file name (the last part, not a folder) holds no dot.
QString ConfigurationFileWithExtension(const QString &path);
