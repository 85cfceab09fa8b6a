// Named surface places of the body nearest to the viewpoint (data/locations.ini).
#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"
#include "catalogues/TextUtilities.h"

#include <QDebug>
#include <QFileInfo>

// Body whose places were last read, or -1 before the first reading. Being static, it is one value
// for all FileManager objects.
int FileManager::lastLocationsBody = -1;

namespace
{

struct LocationsGroup {
    int body;          // Planete body index
    const char *group; // group of locations.ini
};

// Walk order of the nearest-body choice; the Earth has two groups.
constexpr LocationsGroup kLocationGroups[] = {
    {1, "Mercury"}, {2, "Venus"},      {3, "Earth"}, {3, "Earth-Loc"}, {10, "Moon"},     {4, "Mars"},
    {16, "Phobos"}, {17, "Deimos"},    {11, "Io"},   {12, "Europa"},   {13, "Ganymede"}, {14, "Callisto"},
    {19, "Titan"},  {20, "Enceladus"}, {23, "Rhea"}, {22, "Dione"},    {21, "Tethys"},
};

// Degrees to radians as the file's places use it (single precision).
// At most this many places per group.
constexpr int kMaximumPlaces = 1000000;

} // namespace

// Acts only for body -1, which asks for the nearest body. Returns 0 when there is nothing to load,
// 1 when the file is missing, and otherwise the QSettings status, which is 0 after a clean read.
int FileManager::LoadSurfaceLocations(int body)
{
    if (body != -1)
        return 0;
    double minimum = 1e10; // million km
    int chosen = -1;
    for (const LocationsGroup &row : kLocationGroups) {
        const double distance = Planete[static_cast<std::size_t>(row.body)].DistanceObservateur;
        // The strict comparison keeps the earlier row on a tie, so the second Earth row changes
        // nothing. A NaN distance is never taken.
        if (distance < minimum) {
            minimum = distance;
            chosen = row.body;
        }
    }
    if (Planetarium)
        chosen = 10;
    else if (chosen < 0)
        return 0;
    // Same body as last time: the list in memory is kept and the file is not opened again.
    if (chosen == lastLocationsBody)
        return 0;
    // 0.01 million km is 10,000 km. At 0.012 the method leaves here with the old list untouched.
    // Written as a negation so that a NaN would leave too.
    if (!(minimum < 0.01))
        return 0;

    // Cleared only after all the early exits, so the old places last until another body is really
    // due.
    SurfaceLocations.clear();
    const QString path = RepertoireDonnees + QStringLiteral("/data/locations.ini");
    if (!QFileInfo(path).isFile())
        return 1;
    QSettings settings(path, QSettings::IniFormat);
    NameCuts names(NameKind::SurfaceLocation, path);
    for (const LocationsGroup &row : kLocationGroups) {
        // No break after a match, because a body may have several groups: for body 3 the places of
        // "Earth" come first, then those of "Earth-Loc" in the same list.
        if (row.body != chosen)
            continue;
        const QString group = QLatin1String(row.group);
        qDebug().noquote() << QStringLiteral("Loading ") + group + QStringLiteral(" locations...");
        // Numbering restarts at 0 in each group, and the first missing name ends that group only.
        for (int i = 0; i < kMaximumPlaces; ++i) {
            const QString name = inivalues::text(settings, QStringLiteral("%1/name%2").arg(group).arg(i));
            if (name.isEmpty())
                break;
            DefSurfaceLocation place;
            place.body = chosen;
            place.name = names(name);
            // Narrowed to float before the product, so the conversion runs in single precision: 45
            // degrees becomes about 0.7854.
            place.latitude = static_cast<float>(
                                 inivalues::number(settings, QStringLiteral("%1/lat%2").arg(group).arg(i))) *
                             units::DegreesToRadiansF;
            place.longitude = static_cast<float>(
                                  inivalues::number(settings, QStringLiteral("%1/lon%2").arg(group).arg(i))) *
                              units::DegreesToRadiansF;
            place.diameter = static_cast<float>(
                inivalues::number(settings, QStringLiteral("%1/diam%2").arg(group).arg(i)));
            place.zoom = static_cast<float>(
                inivalues::number(settings, QStringLiteral("%1/zoom%2").arg(group).arg(i)));
            place.type = inivalues::integer(settings, QStringLiteral("%1/type%2").arg(group).arg(i));
            SurfaceLocations.push_back(std::move(place));
        }
    }
    // Recorded only once the file has been read. The missing-file exit above does not reach this
    // line, so a later call can try again.
    lastLocationsBody = chosen;
    return static_cast<int>(settings.status());
}
