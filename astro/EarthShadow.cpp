// The Earth's shadow at the Moon's distance and the Moon's light in it.
#include "astro/EarthShadow.h"

#include "app/Units.h"

#include <algorithm>
#include <cmath>

namespace earthshadow
{

namespace
{

constexpr double kEarthRadiusKm = 6378.137; // equatorial
constexpr double kMoonRadiusKm = 1737.4;    // mean
constexpr double kSunRadiusKm = 696000.0;   // 959.63 arcseconds at 1 AU
// Danjon's enlargement of the Earth's radius for its atmosphere.
constexpr double kAtmosphere = 1.01;

// Magnitudes below full sunlight of the light bent into the umbra, on its axis and at its edge.
constexpr double kUmbraAxisMagnitudes = 11.0;
constexpr double kUmbraEdgeMagnitudes = 7.0;
// Colour of that light (red, green, blue), scaled below so that its visual light is 1: deep copper.
constexpr double kCopper[3] = {1.0, 0.33, 0.12};
// Visual weights of the red, green and blue parts.
constexpr double kVisualWeight[3] = {0.2126, 0.7152, 0.0722};

// Area common to two discs of radii a and b whose centres are d apart.
double overlap(double a, double b, double d)
{
    if (d >= a + b)
        return 0.0;
    if (d <= std::fabs(a - b)) {
        const double r = std::min(a, b);
        return units::Pi * r * r;
    }
    const double ca = std::clamp((d * d + a * a - b * b) / (2.0 * d * a), -1.0, 1.0);
    const double cb = std::clamp((d * d + b * b - a * a) / (2.0 * d * b), -1.0, 1.0);
    const double alpha = std::acos(ca), beta = std::acos(cb);
    return a * a * (alpha - 0.5 * std::sin(2.0 * alpha)) + b * b * (beta - 0.5 * std::sin(2.0 * beta));
}

// Light bent into the umbra at x, relative to full sunlight: its magnitude falls as the square of the
// distance from the axis, and stays at the edge's value beyond.
double umbraGlow(const EarthShadow &shadow, double x)
{
    const double q = shadow.umbraRadius > 0.0 ? std::min(x / shadow.umbraRadius, 1.0) : 1.0;
    const double magnitudes = kUmbraAxisMagnitudes - (kUmbraAxisMagnitudes - kUmbraEdgeMagnitudes) * q * q;
    return std::pow(10.0, -0.4 * magnitudes);
}

} // namespace

EarthShadow EarthShadowAtMoon(double sunLongitude, double sunLatitude, double sunDistance,
                              double moonLongitude, double moonLatitude, double moonDistance)
{
    const double moonParallax = std::asin(kEarthRadiusKm / (moonDistance * units::KmPerAU));
    EarthShadow s;
    s.distance =
        units::AngularSeparation({sunLongitude + units::Pi, -sunLatitude}, {moonLongitude, moonLatitude});
    s.moonRadius = std::asin(kMoonRadiusKm / (moonDistance * units::KmPerAU));
    s.sunRadius = std::asin(kSunRadiusKm / (sunDistance * units::KmPerAU));
    s.sunParallax = std::asin(kEarthRadiusKm / (sunDistance * units::KmPerAU));
    s.earthRadius = kAtmosphere * moonParallax;
    s.umbraRadius = s.earthRadius - s.sunRadius + s.sunParallax;
    s.penumbraRadius = s.earthRadius + s.sunRadius + s.sunParallax;
    return s;
}

double SunlitShare(const EarthShadow &shadow, double x)
{
    // From a point of the Moon x from the axis, the Earth's centre is x - the Sun's parallax from the
    // Sun's: the penumbra's edge is where the two discs touch, the umbra's where the Earth's covers the
    // Sun's.
    if (shadow.sunRadius <= 0.0)
        return 1.0;
    const double d = std::max(x - shadow.sunParallax, 0.0);
    const double sun = units::Pi * shadow.sunRadius * shadow.sunRadius;
    return std::clamp(1.0 - overlap(shadow.sunRadius, shadow.earthRadius, d) / sun, 0.0, 1.0);
}

ShadowLight LightInShadow(const EarthShadow &shadow, double x)
{
    const double sunlit = SunlitShare(shadow, x);
    const double glow = (1.0 - sunlit) * umbraGlow(shadow, x);
    const double visualOfCopper =
        kVisualWeight[0] * kCopper[0] + kVisualWeight[1] * kCopper[1] + kVisualWeight[2] * kCopper[2];
    ShadowLight light;
    light.visual = sunlit + glow;
    light.red = sunlit + glow * kCopper[0] / visualOfCopper;
    light.green = sunlit + glow * kCopper[1] / visualOfCopper;
    light.blue = sunlit + glow * kCopper[2] / visualOfCopper;
    return light;
}

double MoonDiscLight(const EarthShadow &shadow)
{
    if (shadow.moonRadius <= 0.0 || shadow.distance >= shadow.penumbraRadius + shadow.moonRadius)
        return 1.0;
    // Rings of equal area, each sampled at points equally spaced round it.
    constexpr int rings = 24, points = 48;
    double sum = 0.0;
    for (int i = 0; i < rings; ++i) {
        const double rho = shadow.moonRadius * std::sqrt((i + 0.5) / rings);
        for (int j = 0; j < points; ++j) {
            const double theta = units::TwoPi * (j + 0.5) / points;
            const double x = std::hypot(shadow.distance + rho * std::cos(theta), rho * std::sin(theta));
            sum += LightInShadow(shadow, x).visual;
        }
    }
    return sum / (rings * points);
}

} // namespace earthshadow
