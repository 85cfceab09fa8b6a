#pragma once
// The per-user data directory and the main settings file. Every reader and
// writer of orvalon3.ini (the start-up record before the application object
// exists, the view and its layers afterwards) takes the path from here, so
// that there is one settings file per installation.
#include <QString>

// Home directory + "/Orvalon3" (no trailing slash).
QString DataDirectory();
// DataDirectory() + "/orvalon3.ini".
QString MainSettingsPath();
