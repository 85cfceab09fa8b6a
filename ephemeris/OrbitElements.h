#pragma once
// Orbital element record of one body for the apparent-place computation: the
// nine planet records (which carry a perturbation series) and any asteroid,
// comet or element-set body (Keplerian motion).

struct PlanetSeriesTable;

struct OrbitElements {
    char name[16] = {};       // name, space-padded to 15 characters plus a terminating zero
    double epoch = 0.0;       // Julian day (TT) of the elements
    double inclination = 0.0; // degrees, to the ecliptic of the equinox
    double node = 0.0;        // longitude of the ascending node, degrees
    double perihelion = 0.0;  // argument of perihelion, degrees
    double semiMajorAxis =
        0.0; // AU; perihelion distance when eccentricity >= 1; -1.0 requests the century files
    double dailyMotion = 0.0;  // mean daily motion, degrees per day; 0 = derived from the semi-major axis
    double eccentricity = 0.0; // 0..<1 elliptic, exactly 1 parabolic, >1 hyperbolic
    double meanAnomaly = 0.0;  // degrees at the epoch
    double equinox = 0.0;      // Julian day of the equinox of the elements
    double magnitude = 0.0;    // absolute visual magnitude (magnitude at 1 AU from Sun and Earth)
    double semiDiameter = 0.0; // semi-diameter at 1 AU, arcseconds
    const PlanetSeriesTable *series =
        nullptr; // perturbation series of a planet record; null for an element-set body
    double meanLongitude =
        0.0;             // heliocentric longitude, radians, J2000 ecliptic; written by the series evaluation
    double radius = 0.0; // heliocentric distance, AU; written by the series evaluation
    double latitude = 0.0; // not used
};

// Writes name (at most 15 characters, longer is cut) into e.name, space-padded to 15 characters
inline void SetPaddedName(OrbitElements &e, const char *name)
{
    int i = 0;
    for (; i < 15 && name[i] != '\0'; ++i)
        e.name[i] = name[i];
    for (; i < 15; ++i)
        e.name[i] = ' ';
    e.name[15] = '\0';
}
