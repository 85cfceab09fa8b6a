#pragma once
// Reader of tabulated trajectories: vector tables exported from an ephemeris
// service (data between "$$SOE" and "$$EOE") and plain tables of a Julian day
// and three coordinates per line; the file is opened by FileManager.
#include "astro/TrajectorySample.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// Replaces samples with the points of a trajectory table held in text (Julian day; km, or right
// ascension and declination in degrees with a distance in AU, converted to km with the light time
// removed; (-1,-1,-1) and (-2,-2,-2) are the L1 and L2 markers). Records with a coordinate that is not
// a number are skipped, each with one line in refused (may be null).
void ReadTrajectoryText(const QByteArray &text, std::vector<TrajectorySample> &samples, QStringList *refused);
