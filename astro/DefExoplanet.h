#pragma once
// One planet of CalculsAstronomiques::Exoplanetes, read from the exoplanet
// catalogue file. Numeric values of the catalogue start at -1000 (unknown)
// and keep the file's units; only the coordinates are converted.
#include <QString>

#include <cstdint>

struct DefExoplanet {
    QString name;                     // planet name, as written
    QString searchKey;                // search key of name (FileManager::NormaliseSearchName, no '-' nor ' ')
    QString status;                   // catalogue status; only "Confirmed" planets are kept
    float mass = -1000.0f;            // planet mass, Jupiter masses (file unit)
    float radius = -1000.0f;          // planet radius, Jupiter radii (file unit)
    double orbitalPeriod = -1000.0;   // days
    double semiMajorAxis = -1000.0;   // AU
    double eccentricity = -1000.0;    // dimensionless
    double inclination = -1000.0;     // degrees
    float angularDistance = -1000.0f; // arcsec, angular distance from the star
    std::int32_t discoveryYear = -1000;     // year of discovery
    double periastronArgument = -1000.0;    // degrees, argument of periastron
    double periastronTime = -1000.0;        // Julian day, time of periastron
    double conjunctionTime = -1000.0;       // Julian day, time of conjunction
    double transitTime = -1000.0;           // Julian day, time of transit
    float calculatedTemperature = -1000.0f; // K
    float measuredTemperature = -1000.0f;   // K
    float albedo = -1000.0f;                // geometric albedo
    QString detectionMethod;                // detection method
    QString alternateNames;                 // other names of the planet, quotes removed
    QString alternateNamesKey;              // search key of alternateNames
    QString molecules;                      // detected molecules, quotes removed
    QString starName;                       // host star name
    float magV = -1000.0f;                  // mag, star magnitude in V
    float magI = -1000.0f;                  // mag, in I
    float magJ = -1000.0f;                  // mag, in J
    float magH = -1000.0f;                  // mag, in H
    float magK = -1000.0f;                  // mag, in K
    float starDistance = -1000.0f;          // pc, distance of the star
    float starExtraValue = -1000.0f;        // a further star value (metallicity), kept but not shown
    float starMass = -1000.0f;              // solar masses
    float starRadius = -1000.0f;            // solar radii
    QString spectralType;                   // spectral type of the star
    float starAge = -1000.0f;               // Gyr
    float starTeff = -1000.0f;              // K, star effective temperature
    QString starAlternateNames;             // other names of the star, quotes removed
    double raJ2000 = 0.0;                   // rad, right ascension J2000, [0, 2pi]
    double decJ2000 = 0.0;                  // rad, declination J2000
    double raOfDate = 0.0;                  // rad, right ascension of date (selected planet only)
    double decOfDate = 0.0;                 // rad, declination of date (selected planet only)
    double altitude = 0.0;                  // rad (selected planet only)
    double azimuth = 0.0;                   // rad, from north through east (selected planet only)
    QString notes;                          // note text, empty after loading
};
