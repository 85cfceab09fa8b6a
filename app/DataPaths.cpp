/*
 * Builds both paths from the home directory and creates nothing.
 */
#include "app/DataPaths.h"

#include <QDir>

QString DataDirectory()
{
    return QDir::homePath() + "/Orvalon3";
}

QString MainSettingsPath()
{
    return DataDirectory() + "/orvalon3.ini";
}
