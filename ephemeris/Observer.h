#pragma once
// Observer on the Earth, local apparent sidereal time, diurnal aberration and
// parallax, altitude and azimuth, and atmospheric refraction: the last stage of
// every apparent place. The observer is set per thread.
#include "ephemeris/Vector3d.h"

// The observer of the last SetObserver call, with derived quantities.
struct ObserverState {
    double eastLongitude = 0.0;       // degrees, east positive
    double geodeticLatitude = 0.0;    // degrees, north positive
    double height = 0.0;              // metres above the reference ellipsoid
    double temperature = 0.0;         // degrees Celsius, for refraction
    double pressure = 0.0;            // millibars, for refraction; 0 turns it off
    double geocentricLatitude = 0.0;  // degrees, derived
    double geocentricDistance = 0.0;  // Earth equatorial radii, derived
    double earthRadiusAU = 0.0;       // Earth equatorial radius in AU, derived
    double lightSpeedAUPerDay = 0.0;  // AU per day, derived
    double topocentricDistance = 0.0; // AU, of the last body (0 when the parallax step was skipped)
};
extern thread_local ObserverState CurrentObserver;

constexpr double EarthEquatorialRadiusMetres = 6378137.0;
constexpr double EarthFlattening = 1.0 / 298.257222;

// Sets the observer: longitude degrees east positive, latitude degrees geodetic, height metres, Celsius,
// millibars
void SetObserver(double eastLongitude, double geodeticLatitude, double height, double temperature,
                 double pressure);
// Recomputes the geocentric latitude and distance from the stored geodetic latitude and height
void UpdateGeocentricObserver();
// place = (RA rad, Dec rad, distance AU) apparent geocentric; jdUT Julian day UT; writes work columns 11-14,
// 20 to 22
void AltAzimuth(const Vector3d &place, double jdUT);
// Local apparent sidereal time in seconds [0, 86400); jdUT Julian day UT, longitude degrees east
double LocalApparentSiderealSeconds(double jdUT, double eastLongitude);
// Diurnal aberration on (ra, dec) radians, last = local sidereal time in radians
void DiurnalAberration(double last, double &ra, double &dec);
// Diurnal parallax on (ra, dec) radians for a body at distance AU; returns -1 when skipped (beyond 1758.8
// AU), else 0
int DiurnalParallax(double last, double &ra, double &dec, double distance);
// Refraction in degrees for a true altitude in degrees (0 below -2, at 90 and above, or pressure 0)
double Refraction(double altitude);
