#pragma once
// Text-catalogue path of the apparent-place module (an orbit catalogue and a
// star catalogue read one record at a time, the place of a catalogue star)
// and the event searches (Moon rise, transit and set; Sun-Moon longitude
// difference). Process-wide state, GUI thread only.
#include "Vector3d.h"
#include <string>

struct OrbitElements;

// One star of the star catalogue.
struct CatalogueStar {
    std::string name;             // last field of the line
    double epoch = 0.0;           // Julian day, equinox and epoch of the position
    double rightAscension = 0.0;  // radians
    double declination = 0.0;     // radians
    double parallax = 0.0;        // radians, 0 when not given
    double properMotionRA = 0.0;  // radians per Julian century
    double properMotionDec = 0.0; // radians per Julian century
    double radialVelocity = 0.0;  // km/s
    double magnitude = 0.0;       // visual magnitude
};

// Values the prompt hook leaves in place (it reads nothing).
struct CatalogueSettings {
    std::string orbitCatalogue = "orbit.cat"; // orbit catalogue file name
    std::string starCatalogue = "star.cat";   // star catalogue file name
    double lineNumber = 1.0;                  // record number to read, from 1
};
extern CatalogueSettings CatalogueFiles;

// Results of the event searches (read by nothing outside this module).
struct EventSearchState {
    double transit = 0.0;        // Julian day UT, or day angle in radians inside an estimate
    double rise = -10.0;         // as transit; -10 when none
    double set = -10.0;          // as transit; -10 when none
    int flags = 0;               // 3 when rise and set exist
    double horizonSine = 0.0;    // sine of the horizon altitude used
    double semiDiameter = 0.0;   // radians
    double riseJulianDay = 0.0;  // Julian day UT of the last rise found
    double transitJulianDay = 0.0; // Julian day UT of the last transit found
    double setJulianDay = 0.0;   // Julian day UT of the last set found
};
extern EventSearchState EventSearch;

// The star of the last ReadStarCatalogue (body 88)
extern CatalogueStar CurrentStar;

// Prompt hook: shows nothing, reads nothing, returns 0 (value keeps its stored default)
int PromptValue(const char *prompt, void *value, const char *format);
// Reads record number CatalogueFiles.lineNumber (lines of <= 125 characters); true on success
bool ReadCatalogueLine(const char *path, int linesPerRecord, std::string &line1, std::string &line2);
// 1 when the record read is named "Earth" (it replaces the Earth record), 0 for another record, -1 on failure
int ReadOrbitCatalogue(OrbitElements &elements);
// 0, or -1 when reading fails
int ReadStarCatalogue(CatalogueStar &star);
// Place of the catalogue star (body 88) into the work record
void PlaceStar();

// Transit, rise and set estimate at jdUT from hour angle and declination (radians) into EventSearch
void HorizonCrossingEstimate(double jdUT, double hourAngle, double dec);
// Moon rise, transit and set search around jdUT into EventSearch; restores the time scales
void RiseTransitSetSearch(double jdUT);
// Apparent geocentric vector (equator of date, AU) of Reduction.bodyNumber; 0, or 1 for an unknown number
int GeocentricOfBody(Vector3d &out, double work[3]);
// Ecliptic longitude of the Sun minus that of the Moon at jd (TT), radians
double SunMoonLongitudeDifference(double jd);
// Julian day (TT) at which the Sun-Moon longitude difference reaches target (radians)
double SearchLongitudeDifference(double start, double target, double step);
// Angle between two vectors, radians (0 when either is zero)
double AngleBetweenVectors(const Vector3d &a, const Vector3d &b);
