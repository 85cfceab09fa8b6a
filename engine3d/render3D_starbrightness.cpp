// Star brightness table: the brightness of each half magnitude for the current
// contrast and field of view, read by the star pass and by the picking.
#include "catalogues/StarLevelPasses.h"
#include "engine3d/StarBrightness.h"
#include "engine3d/render3D.h"

#include <algorithm>
#include <cmath>

namespace
{

// Key of the last brightness table build: stars contrast, field of view, brightness scale, Magnitude0.
float starBrightnessTableKey[4] = {-100.0f, -100.0f, -100.0f, -100.0f};

} // namespace

float StarContrastBase(float starsContrast, float fieldOfView)
{
    return (1.0f - starsContrast) / 3.0f * std::pow(fieldOfView / 0.8f, 0.3f) + 1.4f;
}

void render3D::UpdateStarBrightnessTable()
{
    const float key[4] = {ContrasteEtoiles, frameState.fieldOfView, starBrightnessScale, Magnitude0};
    if (std::equal(key, key + 4, starBrightnessTableKey) || starBrightnessScale == 0.0f)
        return;
    const float base = StarContrastBase(ContrasteEtoiles, frameState.fieldOfView);
    for (int i = 0; i < 60; ++i)
        starBrightnessTable[size_t(i)] = starBrightnessScale * std::pow(base, -float(i) / 2.0f);
    std::copy(key, key + 4, starBrightnessTableKey);
}

void render3D::SetStarBrightnessThreshold(float threshold)
{
    starBrightnessThreshold = threshold;
}

float render3D::StarBrightnessLookup(float magnitude) const
{
    return StarBrightnessFromTable(starBrightnessTable, magnitude);
}
