#pragma once
// Reader of the exoplanet catalogue (comma-separated text, one planet per
// line after a header line, 98 columns); the file is opened by FileManager,
// which also derives the search keys.
#include "astro/DefExoplanet.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// Appends to out one record per line of text whose status is "Confirmed" (search keys left empty;
// coordinates rad, other numbers in the file's units, -1000 where a field is empty). Lines with fewer
// than 98 columns, a numeric column holding text that is not a number, or coordinates outside
// [0, 2pi] x [-pi/2, pi/2] are skipped, each with one line in refused (may be null).
void ReadExoplanetCatalogue(const QByteArray &text, std::vector<DefExoplanet> &out, QStringList *refused);
