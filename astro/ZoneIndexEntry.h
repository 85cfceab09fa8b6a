#pragma once
// Entries of the catalogue zone tables, indexed by zone number from 1. The
// records of zone n lie in the catalogue list between the end index of entry
// n - 1 (inclusive) and that of entry n (exclusive); entry 0 belongs to no
// zone and only its end index (0) is used.
#include <cstdint>

// Star form: BSC5Zones, GaiaZonesLevel1, GaiaZonesLevel2.
struct ZoneIndexEntry {
    double centreRa = 0.0;       // rad, zone centre right ascension, J2000
    double centreDec = 0.0;      // rad, zone centre declination, J2000
    double centreAltitude = 0.0; // rad, working value of the sky passes (centre altitude)
    double centreAzimuth = 0.0;  // rad, working value of the sky passes (centre azimuth)
    double cellCount = 0.0;      // cell count of the band (GaiaZonesLevel2 only)
    std::int64_t endIndex = 0;   // end index (exclusive) of the zone's records in the catalogue list
    double work = 0.0;           // further working value of the sky passes
};

// Deep-sky form: OpenNGCZones, EDSCZones.
struct ZoneIndexEntryDeepSky {
    double centreRa = 0.0;     // rad, zone centre right ascension, J2000
    double centreDec = 0.0;    // rad, zone centre declination, J2000
    std::int32_t endIndex = 0; // end index (exclusive) of the zone's records in the catalogue list
};
