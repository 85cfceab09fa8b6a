#pragma once
// Axes of a body's globe at a date, as unit J2000 equatorial vectors (x towards
// the J2000 equinox, z towards the J2000 north celestial pole). Model axes of a
// globe: +z its north pole, +y its prime meridian, +x the meridian 90 degrees
// west of it (west = prime x pole), so that the three make a right-handed frame.
#include "ephemeris/Vector3d.h"

struct GlobeAxes {
    Vector3d west;  // unit, J2000 equatorial: the equator's point 90 deg west of the prime meridian
    Vector3d prime; // unit, J2000 equatorial: the equator's point on the prime meridian
    Vector3d pole;  // unit, J2000 equatorial: the north pole
};
