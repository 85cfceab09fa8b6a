#pragma once
// The sky frames the program places directions in: a grid names the frame of its lines, a drawing
// pass asks the frame record (engine3d/FrameState.h) for a frame by this name.
#include <cstddef>

// The sky frames (angles: longitude, latitude, radians).
enum class SkyFrame {
    EquatorialOfDate, // right ascension, declination of the equator and equinox of the date (precessed)
    J2000,            // right ascension, declination of the mean equator and equinox of J2000 (catalogues)
    Horizontal,       // azimuth from north through east, altitude (apparent: refraction applied)
    Ecliptic,         // ecliptic longitude, latitude of the date
    Galactic,         // galactic longitude, latitude (IAU axes on the J2000 equator)
};
inline constexpr std::size_t SkyFrameCount = 5;
