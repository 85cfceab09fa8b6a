#pragma once
// Apparent visual magnitudes of the planets Mercury to Neptune by the laws The Astronomical Almanac uses
// since 2018 (Mallama and Hilton, "Computing apparent planetary magnitudes for The Astronomical
// Almanac", Astronomy and Computing 25, 2018): each planet's own phase law, Saturn's rings by their
// tilt, Uranus's by the latitudes of the Sun and the observer over its equator and Neptune's
// brightening from 1980 to 2000. Each law is used within the phase angles it was fitted to; where a
// planet has two, the one of the range the phase angle lies in.

namespace planetmagnitudes
{

// The geometry of one planet seen by one observer.
struct PlanetGeometry {
    double sunDistance = 1.0;      // AU, planet-Sun (r)
    double observerDistance = 1.0; // AU, planet-observer (delta)
    double phaseAngle = 0.0;       // degrees, Sun-planet-observer, 0 to 180
    // Saturn and Uranus: planetocentric latitudes (degrees) of the Sun and the observer over the
    // planet's equator (Saturn: its ring plane), north of the IAU pole positive.
    double sunLatitude = 0.0;
    double observerLatitude = 0.0;
    double year = 2000.0; // Neptune: decimal year of the date (TT)
};

// True for the Planete slots with a law of their own: 1 Mercury, 2 Venus, 4 Mars to 8 Neptune.
bool HasPlanetLaw(int body);

// Apparent visual magnitude of Planete slot body (HasPlanetLaw) for the geometry.
double PlanetMagnitude(int body, const PlanetGeometry &g);

} // namespace planetmagnitudes
