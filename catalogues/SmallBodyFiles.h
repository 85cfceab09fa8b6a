#pragma once
// The asteroid and comet element files of a data directory read into lists of their own, on any
// thread: nothing is logged and no member of the view is touched until the lists are handed over
// (FileManager::TakeSmallBodyFiles, on the GUI thread).
#include "astro/DefAsteroids.h"
#include "astro/DefComets.h"
#include "catalogues/NameBounds.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// How a comet file read ended.
enum class CometFileEnd { NotOpened, Empty, BadYear, Complete };

struct AsteroidFilesRead {
    bool opened = false;               // /data/mpc5000.dat could be opened
    bool complete = false;             // both files read to their end
    std::vector<DefAsteroids> records; // file order, diameters 0
    QStringList refused;               // the log's lines for the refused records
};

struct CometFileRead {
    CometFileEnd end = CometFileEnd::NotOpened;
    std::vector<DefComets> records; // file order, diameters 0
    QStringList refused;
    // The names cut to the comet bound; it logs its count when destroyed, on the thread that takes the
    // list.
    std::unique_ptr<NameCuts> names;
};

struct SmallBodyFilesRead {
    AsteroidFilesRead asteroids;
    CometFileRead comets;
};

// Asteroids from /data/mpc5000.dat (from the first "00001") then /data/Soft00Unusual.txt of dataDir
// (without trailing separator).
AsteroidFilesRead ReadAsteroidFiles(const QString &dataDir);
// Comets from the comet file at path; a line with a perihelion year outside 1500..3000 ends the reading.
CometFileRead ReadCometFile(const QString &path);
// Both, as a worker reads them.
SmallBodyFilesRead ReadSmallBodyFiles(const QString &dataDir);
