#pragma once
// The Earth's shadow at the Moon's distance, seen from the Earth's centre: its umbra and penumbra by
// Danjon's rule (the Earth's radius enlarged by 1/100 for its atmosphere, the rule of the eclipse
// canons), the share of the Sun that a point of the Moon still sees, the light of the Moon's surface
// in the shadow (sunlight and the reddened light the atmosphere bends into the umbra) and the mean of
// that light over the Moon's disc. The eclipse events, the Moon's magnitude and the drawn Moon all
// read it.

namespace earthshadow
{

// The shadow and the Moon at one instant; every angle in radians, geocentric.
struct EarthShadow {
    double distance = 0.0;   // Moon's centre from the shadow's axis (the antisolar point)
    double moonRadius = 0.0; // Moon's apparent radius
    double umbraRadius =
        0.0; // umbra at the Moon's distance (1.01 x Moon's parallax - Sun's radius + Sun's parallax)
    double penumbraRadius =
        0.0; // penumbra at the Moon's distance (1.01 x Moon's parallax + Sun's radius + Sun's parallax)
    double sunRadius = 0.0;   // Sun's apparent radius
    double sunParallax = 0.0; // Sun's horizontal parallax
    double earthRadius = 0.0; // the enlarged Earth seen from the Moon: 1.01 x Moon's horizontal parallax

    // Fraction of the Moon's diameter inside the umbra (1 or more: total; 0 or less: none).
    double UmbralMagnitude() const { return (umbraRadius + moonRadius - distance) / (2.0 * moonRadius); }
    // Fraction of the Moon's diameter inside the penumbra (0 or less: no eclipse).
    double PenumbralMagnitude() const
    {
        return (penumbraRadius + moonRadius - distance) / (2.0 * moonRadius);
    }
};

// The shadow from the apparent geocentric ecliptic places of date of the Sun and the Moon (longitude,
// latitude, rad) and their distances from the Earth's centre (AU).
EarthShadow EarthShadowAtMoon(double sunLongitude, double sunLatitude, double sunDistance,
                              double moonLongitude, double moonLatitude, double moonDistance);

// Share of the Sun's disc (0 to 1) seen from a point of the Moon at angle x (rad) from the shadow's axis:
// 1 outside the penumbra, 0 inside the umbra.
double SunlitShare(const EarthShadow &shadow, double x);

// Light of the Moon's surface at angle x (rad) from the shadow's axis, relative to full sunlight: the
// visual light and its red, green and blue parts (each 1 in full sunlight). In the umbra only the light
// bent by the atmosphere is left, deep copper: 11 magnitudes below sunlight on the axis, 7 at the umbra's
// edge; a total eclipse leaves the Moon some 10 magnitudes fainter.
struct ShadowLight {
    double visual = 1.0;
    double red = 1.0;
    double green = 1.0;
    double blue = 1.0;
};
ShadowLight LightInShadow(const EarthShadow &shadow, double x);

// Mean visual light of the Moon's disc relative to full sunlight (1 outside the penumbra): the Moon's
// magnitude grows by -2.5 log10 of it.
double MoonDiscLight(const EarthShadow &shadow);

} // namespace earthshadow
