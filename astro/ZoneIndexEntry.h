#pragma once
// One entry of a star zone table (BSC5Zones, GaiaZonesLevel1, GaiaZonesLevel2),
// indexed by zone number from 1; entry 0 only holds the end index 0.
#include <cstdint>

struct ZoneIndexEntry {
    double centreRa = 0.0;       // rad, zone centre right ascension, J2000
    double centreDec = 0.0;      // rad, zone centre declination, J2000
    double centreAltitude = 0.0; // rad, working value of the sky passes (centre altitude)
    double centreAzimuth = 0.0;  // rad, working value of the sky passes (centre azimuth)
    double cellCount = 0.0;      // cell count of the band (GaiaZonesLevel2 only)
    std::int64_t endIndex = 0;   // end index (exclusive) of the zone's records in the catalogue list
    double work = 0.0;           // further working value of the sky passes
};
