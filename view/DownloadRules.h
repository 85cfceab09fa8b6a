#pragma once
// Rules of the view's download requests: when a tile request may reach the
// download engine, where the Hubble pointing page lies and how it is read,
// and the survey list handed to the sky-survey page.
#include "catalogues/DefDSS.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace downloads
{

// A sky-survey or Gaia tile request reaches the engine only when the view has one and is not closing.
bool ForwardAllowed(bool hasEngine, bool closing);

// "orientation_hubble.dat" in the cache location cacheDirectory (absolute path, no trailing slash).
QString HubbleOrientationPath(const QString &cacheDirectory);

// Pointing of the Hubble space telescope read from its orientation page at path: the first line holding
// "&amp;ra=" gives the right ascension (degrees, between "&amp;ra=" and "&amp;dec=") and the declination
// (degrees, after "&amp;dec=" up to "&amp;scale="). rightAscension, declination: radians, J2000.
// False, both left untouched, when the file cannot be read, holds no such line, either value is 0, or
// a value is not a finite angle of the sky (right ascension within [0, 360] degrees, declination within
// [-90, 90] degrees).
bool ReadHubblePointing(const QString &path, double &rightAscension, double &declination);

// Position of the first record of list whose name equals name, letter case ignored; -1 when none.
template <class Record> qint64 FirstNamed(const std::vector<Record> &list, const QString &name)
{
    for (size_t n = 0; n < list.size(); ++n)
        if (list[n].name.compare(name, Qt::CaseInsensitive) == 0)
            return qint64(n);
    return -1;
}

// The survey list of dss.ini as the sky-survey page takes it: one map per server with "server" and
// "types" (maps "name", "url", "color" of the types up to the first one without a name or an address).
QVariantList SurveyListForPage(const std::vector<DefDSS> &surveys);

} // namespace downloads
