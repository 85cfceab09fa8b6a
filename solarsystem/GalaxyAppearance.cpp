// Hubble-type reduction and distance opacity of the galaxy discs.
#include "solarsystem/GalaxyAppearance.h"

#include "catalogues/GalaxyTypes.h"

#include <algorithm>
#include <cmath>

QString NormaliseGalaxyType(const QString &morphologicalType)
{
    return GalaxyTextureClass(morphologicalType);
}

int GalaxyDiscOf(const QString &normalisedType, const std::array<bool, GalaxyDiscCount> &pictureLoaded)
{
    static const char *const names[GalaxyDiscCount] = {"Sa", "Sb", "Sc", "SBa", "SBb", "SBc"};
    int disc = -1;
    // Each row is tested in turn; a later match replaces an earlier one.
    for (int i = 0; i < GalaxyDiscCount; ++i)
        if (pictureLoaded[size_t(i)] && normalisedType.contains(QLatin1String(names[i])))
            disc = i;
    return disc;
}

float GalaxyOpacity(double distance, bool homeGalaxy)
{
    float o = 100.0f * std::pow(4e12f / float(distance), 2.8f);
    o = o > 1.0f ? 1.0f : std::max(0.4f, o);
    if (homeGalaxy)
        o = std::min(1.0f, float(distance / 1e11) * 0.65f * o);
    return o;
}
