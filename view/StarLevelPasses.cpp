// Limiting magnitudes of the star levels (see StarLevelPasses.h).
#include "view/StarLevelPasses.h"

#include "engine3d/StarBrightness.h"

#include <algorithm>
#include <cmath>

float LevelLimitMagnitude(float fieldOfView, float scale, float contrast, float floor, float factor)
{
    const float base = StarContrastBase(contrast, fieldOfView);
    // Solves scale / base^m = tan(factor x fieldOfView) for m; when the tangent equals scale, this
    // is 0 before the floor applies.
    const float limit = -std::log(std::tan(factor * fieldOfView) / scale) / std::log(base);
    return std::max(floor, limit);
}
