#pragma once
// Text-catalogue path of the apparent-place module (an orbit catalogue and a
// star catalogue read one record at a time, the place of a catalogue star)
// and the event searches (Moon rise, transit and set; Sun-Moon longitude
// difference). State of one instance per thread.
#include "ephemeris/OrbitElements.h"
#include "ephemeris/Vector3d.h"
#include <string>

// One star of the star catalogue.
struct CatalogueStar {
    std::string name;             // last field of the line
    double epoch = 0.0;           // Julian day, equinox and epoch of the position
    double rightAscension = 0.0;  // radians, mean equator and equinox of epoch
    double declination = 0.0;     // radians, mean equator and equinox of epoch
    double parallax = 0.0;        // radians, 0 when not given
    double properMotionRA = 0.0;  // radians of right ascension per Julian century
    double properMotionDec = 0.0; // radians per Julian century
    double radialVelocity = 0.0;  // km/s, positive receding
    double magnitude = 0.0;       // visual magnitude
};

// Values the prompt hook leaves in place (it reads nothing).
struct CatalogueSettings {
    std::string orbitCatalogue = "orbit.cat"; // orbit catalogue file name (path)
    std::string starCatalogue = "star.cat";   // star catalogue file name (path)
    double lineNumber = 1.0;                  // record number to read, from 1 (whole part used)
};
extern thread_local CatalogueSettings CatalogueFiles;

// Longest catalogue line kept, characters (without the line end).
constexpr int CatalogueLineLength = 125;
// Body number of the catalogue star.
constexpr int CatalogueStarBody = 88;

// Results of the event searches (read by nothing outside this module).
struct EventSearchState {
    double transit = 0.0;          // last estimate: transit, radians of day angle from the preceding 0h UT
    double rise = -10.0;           // last estimate: rise, radians of day angle; -10 when none
    double set = -10.0;            // last estimate: set, radians of day angle; -10 when none
    int flags = 0;                 // last estimate: 3 when rise and set exist, else 0
    double horizonSine = 0.0;      // sine of the horizon altitude of the last estimate
    double semiDiameter = 0.0;     // radians, semi-diameter of the last estimate
    int found = 0;                 // last search: bit 0 rise found, bit 1 set found, bit 2 transit found
    double riseJulianDay = 0.0;    // last search: Julian day UT of the rise, 0 when none
    double transitJulianDay = 0.0; // last search: Julian day UT of the transit, 0 when none
    double setJulianDay = 0.0;     // last search: Julian day UT of the set, 0 when none
};
extern thread_local EventSearchState EventSearch;

// The star of the last ReadStarCatalogue run by PlaceStar (body 88)
extern thread_local CatalogueStar CurrentStar;
// Spare element record of the module (named "Object"), the body of GeocentricOfBody for numbers 1 to 9
extern thread_local OrbitElements SpareObject;

// Prompt hook: shows nothing, reads nothing, returns 0 (value keeps its stored default)
int PromptValue(const char *prompt, void *value, const char *format);
// Reads record number CatalogueFiles.lineNumber (lines of <= 125 characters); true on success
bool ReadCatalogueLine(const char *path, int linesPerRecord, std::string &line1, std::string &line2);
// 1 when the record read is named "Earth" (it replaces the Earth record), 0 for another record, -1 on failure
int ReadOrbitCatalogue(OrbitElements &elements);
// 0, or -1 when reading fails (star unchanged then)
int ReadStarCatalogue(CatalogueStar &star);
// Place of the catalogue star (body 88) at the time scales' date into the work record
// (columns 11-14, 20, 21; needs the Earth of ComputeApparentPlaces); 0, or -1 when reading fails
int PlaceStar();

// Transit, rise and set estimate into EventSearch: jdUT Julian day UT; hourAngle, dec geocentric apparent,
// radians
void HorizonCrossingEstimate(double jdUT, double hourAngle, double dec);
// Moon rise, transit and set around jdUT (Julian day, UT when deltaT applies) into EventSearch; restores the
// time scales
void RiseTransitSetSearch(double jdUT);
// Apparent geocentric vector of Reduction.bodyNumber at the time scales' TT (true equator of date, AU);
// work (may be null) = heliocentric position of the body (J2000 equator, AU); 0, or 1 for an unknown number
int GeocentricOfBody(Vector3d &out, double work[3]);
// Ecliptic longitude of the Sun minus that of the Moon (radians, not reduced) at jd, the time scales' input
// Julian day
double SunMoonLongitudeDifference(double jd);
// Input Julian day at which the Sun-Moon longitude difference reaches target (radians), searched forward from
// start; step in days; 0 when no crossing is found within 60 days or the step is not positive; restores the
// time scales
double SearchLongitudeDifference(double start, double target, double step);
// Angle between two vectors, radians in [0, pi] (0 when either is zero)
double AngleBetweenVectors(const Vector3d &a, const Vector3d &b);
