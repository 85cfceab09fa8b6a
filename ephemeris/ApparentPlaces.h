#pragma once
// Apparent places of the Sun, the planets, Pluto and the Moon (or of one body
// given by orbital elements) for an observer at a date, from the century
// ephemeris files (file mode) or the analytical series (series mode).
// Process-wide state, GUI thread only, not re-entrant.

#include <cstdint>
#include <string>

#include "ephemeris/OrbitElements.h"

struct ephcom_Context;

// Columns of one slot; meanings per body (Sun / planet / Moon) are those of
// the block layout: 0-1 ecliptic longitude/latitude (rad), 2 distance (AU),
// 3 Earth-body distance (AU), 4 apparent diameter (arcsec), 5 magnitude,
// 6 illuminated fraction, 7-8 apparent geocentric RA/Dec (rad, true equator
// of date), 9-10 apparent ecliptic longitude/latitude (rad), 11 altitude
// (deg, refracted), 12 azimuth (deg from north through east), 13-14 RA/Dec of
// the refracted topocentric place (rad), 15 elongation (deg), 16-18 J2000
// heliocentric polar coordinates (planets) or the Earth's light-time
// displacement (Sun, AU, J2000 equator), 19 Moon-Sun longitude difference
// (deg), 20-21 topocentric RA/Dec before refraction (rad).
struct ApparentPlace {
    double column[22] = {};           // see the column list above
};

// 12 slots: 0 Sun (or the element-set body), 1-9 Mercury..Pluto (3 the
// Earth), 10 Moon, 11 always zero.
struct ApparentPlaceBlock {
    ApparentPlace slot[12];           // slot k = body index k
};

// Module state of the apparent-place computation (one instance, zero at
// start). The current body, its record, the work record and the Earth's
// position are shared with the reductions (Reduction in Reductions.h).
struct ApparentPlaceState {
    ephcom_Context *context = nullptr;  // open century file, null when none
    std::string fileName;               // file name chosen last ("" when none), e.g. "/data/de438/ascp01950.bin"
    double spanFirst = 0.0;             // first Julian day (TDB) of the open file
    double spanLast = 0.0;              // last Julian day (TDB) of the open file
    bool fileMode = false;              // positions of this call come from the file
    OrbitElements callerElements;       // copy of the element record of the current call
    ApparentPlaceBlock block;           // the result block
    double earthPolar[3] = {};          // heliocentric Earth: longitude rad, latitude rad (J2000 ecliptic), distance AU
    double earthCacheTT = 0.0;          // TT Julian day of the cached Earth
    double earthCachePosition[3] = {};  // cached heliocentric Earth, J2000 equator, AU
    double earthCachePolar[3] = {};     // cached earthPolar
    double standby[6] = {};             // last file answer: position AU and velocity AU/day (stand-by of the solver)
};

extern ApparentPlaceState apparentPlaceState;

// The nine planet records, Mercury (0) to Pluto (8); index 2 is the Earth
// (Earth-Moon barycentre series). The solver recognises them by address.
extern OrbitElements PlanetRecords[9];
OrbitElements &EarthRecord();       // PlanetRecords[2]
int PlanetNumber(const OrbitElements *elements); // 0..8 for a planet record, -1 otherwise

// Apparent places. body: 99 = the element-set body of elements into slot 0,
// anything else = slots 0..10. flags bit 0 allows file mode (which
// elements.semiMajorAxis == -1.0 requests). dataDirectory: data root holding
// "data/de438/". julianDay: as entered (UT when deltaT applies). longitude:
// degrees, west positive; latitude: degrees geodetic, north positive;
// height: metres; temperature: degrees C; pressure: millibars (0 = no refraction).
ApparentPlaceBlock ComputeApparentPlaces(std::uint64_t body, std::int32_t flags, const char *dataDirectory,
                                         double julianDay, double longitude, double latitude, double height,
                                         double temperature, double pressure, OrbitElements elements);

// Frees the open century file (if any) and forgets its name.
void CloseApparentPlaceFile();

// Position and velocity of target relative to centre (ephemeris reader
// numbers: 0..8 Mercury..Pluto, 9 Moon, 10 Sun, 2 Earth) at jdTT from the open
// century file into result (AU, AU per day, J2000 equator); false when no
// file is open or the reader fails.
bool ReadCenturyFile(int target, int centre, double jdTT, double result[6]);

// Century file name ("/data/de438/ascpNNNNN.bin") covering the input Julian
// day, or "" outside 2287195.5 <= julianDay < 2688952.5.
const char *CenturyFileName(double julianDay);
