#pragma once
// Star brightness levels kept by the calculation tick: the limiting magnitudes
// of the levels (the passes that write the stars' brightness:
// catalogues/StarLevelPasses.h).
#include "catalogues/StarLevelPasses.h"

// Limiting magnitude (mag) of a level: max(floor, -ln(tan(factor x fov) / scale) / ln(base)), with
// base = (fov / 0.8)^0.3 x (1 - contrast) / 3 + 1.4; factor 0.2 for level 1, 0.1 for levels 2 and 3
// (fov radians, scale the brightness of a magnitude-0 star). Single precision.
float LevelLimitMagnitude(float fieldOfView, float scale, float contrast, float floor, float factor);
