#pragma once
// Constellation containing a direction (Roman 1987 strips at B1875.0).
#include "ephemeris/Vector3d.h"
#include <string>

// "Abb Genitive" of the constellation containing v (equatorial, mean equinox of
// jd, any non-zero length), or "Constellation not found"; jd a Julian day (TT)
std::string ConstellationOfDirection(const Vector3d &v, double jd);
