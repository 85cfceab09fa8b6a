#pragma once
// The step of a journey near its target: a power of the remaining distance d
// (million km) for a 3D star within 47 304 342.694047 (5 light years), a
// body, asteroid, comet, additional object or satellite within 60, a galaxy
// within 3e13; farther away the growing step stays.
#include "astro/TYPE.h"

double JourneyApproachStep(TYPE type, double distance, double step, bool starScale);
