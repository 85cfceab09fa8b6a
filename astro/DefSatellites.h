#pragma once
// One artificial satellite of CalculsAstronomiques::Satellites: name and two
// element lines read from a two-line-element file, then the values the
// computation step writes each tick.
#include <QString>

#include <cstdint>

struct DefSatellites {
    std::uint64_t firstWord = 0;   // zero after loading
    double x = 0.0;                // million km, heliocentric scene frame after placement around the Earth
    double y = 0.0;                // million km
    double z = 0.0;                // million km
    double observerDistance = 0.0; // million km, distance from the observer
    double range = 0.0;            // km, topocentric range
    QString name;  // satellite name, trailing blanks removed ("HST" -> "HUBBLE", "ISS (ZARYA)" -> "ISS")
    QString line1; // first element line, at most 69 characters
    QString line2; // second element line, at most 69 characters
    double altitude = 0.0;              // rad, refracted altitude
    double azimuth = 0.0;               // rad, from north through east
    double earthDistance = 0.0;         // AU, distance from the Earth's centre
    double sunDistance = 0.0;           // AU, distance from the Sun
    double rightAscension = 0.0;        // rad, may be replaced by the sky angles of the 3D position
    double declination = 0.0;           // rad
    double spare1[2] = {0.0, 0.0};      // zero after loading
    double raTopocentric = 0.0;         // rad, topocentric right ascension from the element set
    double decTopocentric = 0.0;        // rad, topocentric declination from the element set
    double size = 0.01;                 // km
    double apparentRadius = 0.0;        // rad, atan(size / (2 x distance in km))
    double longitude = 0.0;             // rad, direction of the heliocentric position
    double latitude = 0.0;              // rad, direction of the heliocentric position
    double nearDistance = 0.0;          // million km, observer distance minus size / 2
    double spare2[2] = {0.0, 0.0};      // zero after loading
    float spareFloat1 = 0.5f;           // 0.5 after loading
    float spareFloat2 = 1.0f;           // 1.0 after loading
    float standardMagnitude = 20.0f;    // mag, standard magnitude from qs.mag (20.0 when unknown)
    float magnitude = 20.0f;            // mag, apparent (range, phase angle); 20.0 unknown or in the shadow
    bool sunlit = false;                // outside the Earth's shadow, a cylinder of its radius behind it
    double geoLongitude = 0.0;          // rad, geocentric ecliptic longitude of date, [0, 2pi)
    double geoLatitude = 0.0;           // rad, geocentric ecliptic latitude of date
    QString linkCaption;                // caption of the context-menu link, empty for none
    QString linkAddress;                // address of the context-menu link
    double orientation[2] = {0.0, 0.0}; // rad, attitude angles (Hubble only)
    int noradResult = 0; // NoradResult of the last computation: 0 computed; otherwise the model's
                         // error code, the satellite not computable at that date and its other
                         // computed fields those of its last computed date; -1
                         // (SatelliteIntegrationPending) while its integration runs on a
                         // worker: no position yet, not drawn
};
