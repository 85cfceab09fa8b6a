// Hubble-type reduction and distance opacity of the galaxy discs.
#include "solarsystem/GalaxyAppearance.h"

#include <algorithm>
#include <cmath>

QString NormaliseGalaxyType(const QString &morphologicalType)
{
    const QString t = morphologicalType.left(3);
    auto has = [&t](const char *text) { return t.contains(QLatin1String(text)); };
    if (has("I") || has("SBm"))
        return QStringLiteral("I");
    if (has("E") || has("Sm") || has("S0"))
        return QStringLiteral("E");
    if (has("Sa") || has("SAa") || has("SAA"))
        return QStringLiteral("Sa");
    if (has("Sb") || has("SAb") || has("SAB"))
        return QStringLiteral("Sb");
    if (has("Sc") || has("SAc") || has("SAC"))
        return QStringLiteral("Sc");
    if (has("SBa"))
        return QStringLiteral("SBa");
    if (has("SBb"))
        return QStringLiteral("SBb");
    if (has("SBc"))
        return QStringLiteral("SBc");
    return t;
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
