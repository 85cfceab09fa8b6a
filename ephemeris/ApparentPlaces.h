#pragma once
// Apparent places of the Sun, the planets, Pluto and the Moon (or of one body
// given by orbital elements) for an observer at a date, from the century
// ephemeris files (file mode) or the analytical series (series mode).
// The module state is one instance per thread: a computation on one thread never
// sees another's; within a thread, not re-entrant.

#include <cstdint>
#include <string>

#include "ephemeris/BodyIndex.h"
#include "ephemeris/OrbitElements.h"

struct ephcom_Context;

// Columns of one slot (ApparentPlace::column) and of the reductions' work
// record. Angles in radians unless degrees are named, distances in AU. The
// planets' meaning comes first; where the Sun (slot 0) or the Moon (slot 10)
// differ, the comment says so ("not set" columns carry no meaning for that body).
enum ApparentPlaceColumn : int {
    PlaceLongitude = 0,   // heliocentric ecliptic longitude of date; Sun: geometric geocentric (mean equinox,
                          // no light time); Moon: apparent geocentric (true ecliptic and equinox of date)
    PlaceLatitude = 1,    // ecliptic latitude, as PlaceLongitude
    PlaceSunDistance = 2, // AU, heliocentric distance; Sun: geometric Earth-Sun distance; Moon: not set
    PlaceEarthDistance =
        3, // AU, true geometric Earth-body distance at the date; Moon: geocentric; Sun: not set
    PlaceDiameter =
        4, // arcsec, apparent diameter (Moon: topocentric when the parallax step gives a distance)
    PlaceMagnitude = 5,    // not set: the magnitudes are the computation layer's (astro/PlanetMagnitudes.h)
    PlacePhase = 6,        // illuminated fraction, 0 to 1; Sun: not set
    ApparentRA = 7,        // apparent geocentric right ascension, [0, 2 pi), true equator of date
    ApparentDec = 8,       // apparent geocentric declination, true equator of date
    ApparentLongitude = 9, // apparent ecliptic longitude of date (Moon: equal to PlaceLongitude)
    ApparentLatitude = 10, // apparent ecliptic latitude of date (Moon: equal to PlaceLatitude); Sun: not set
    PlaceAltitude = 11,    // degrees, refraction included
    PlaceAzimuth = 12,     // degrees, from north through east
    RefractedRA = 13,      // right ascension of the refracted topocentric place (not reduced to [0, 2 pi))
    RefractedDec = 14,     // declination of the refracted topocentric place
    PlaceElongation = 15,  // degrees, elongation from the Sun; Sun and Moon: not set
    J2000Longitude =
        16, // heliocentric ecliptic longitude, J2000 ecliptic (orbit computation); Moon: as column 0
    J2000Latitude = 17, // heliocentric ecliptic latitude, J2000; Moon: as column 1
    J2000Distance = 18, // AU, heliocentric distance from the orbit computation; Moon: not set
    MoonSunLongitude =
        19, // Moon only: degrees in [0, 360), its apparent longitude minus the Earth's heliocentric
    TopocentricRA =
        20, // topocentric right ascension after diurnal aberration and parallax, before refraction
    TopocentricDec = 21, // topocentric declination, as TopocentricRA
    TopocentricDistance =
        22, // AU, distance from the observer's place on the Earth: the Earth-body distance of the parallax
            // step moved to the observer (left as it is beyond 1758.8 AU, where the step is skipped)
    ApparentPlaceColumns = 23 // number of columns
};
// The Sun's columns 16 to 18: the Earth's displacement during the light time, AU, J2000 equator.
inline constexpr int SunDisplacementX = J2000Longitude;
inline constexpr int SunDisplacementY = J2000Latitude;
inline constexpr int SunDisplacementZ = J2000Distance;

struct ApparentPlace {
    double column[ApparentPlaceColumns] = {}; // indexed by ApparentPlaceColumn
};

// 12 slots: 0 Sun (or the element-set body), 1-9 Mercury..Pluto (3 the
// Earth), 10 Moon, 11 always zero.
struct ApparentPlaceBlock {
    ApparentPlace slot[12]; // slot k = body index k
};

// Module state of the apparent-place computation (one instance per thread,
// zero at start). The current body, its record, the work record and the Earth's
// position are shared with the reductions (Reduction in Reductions.h).
struct ApparentPlaceState {
    ApparentPlaceState() = default;
    ApparentPlaceState(const ApparentPlaceState &) = delete; // owns the open file
    ApparentPlaceState &operator=(const ApparentPlaceState &) = delete;
    ~ApparentPlaceState(); // closes the file of the thread's instance when the thread ends

    ephcom_Context *context = nullptr; // open century file, null when none
    std::string fileName;         // file name chosen last ("" when none), e.g. "/data/de438/ascp01950.bin"
    double spanFirst = 0.0;       // first Julian day (TDB) of the open file
    double spanLast = 0.0;        // last Julian day (TDB) of the open file
    bool fileMode = false;        // positions of this call come from the file
    OrbitElements callerElements; // copy of the element record of the current call
    ApparentPlaceBlock block;     // the result block
    double earthPolar[3] =
        {}; // heliocentric Earth: longitude rad, latitude rad (J2000 ecliptic), distance AU
    double earthCacheTT = 0.0;         // TT Julian day of the cached Earth
    double earthCachePosition[3] = {}; // cached heliocentric Earth, J2000 equator, AU
    double earthCachePolar[3] = {};    // cached earthPolar
    double standby[6] = {};  // last file answer: position AU and velocity AU/day (stand-by of the solver)
    std::string refusal;     // why the century file was refused, not said yet ("" when nothing new)
    std::string lastRefusal; // the refusal said last, so that a file refused again is said once
};

extern thread_local ApparentPlaceState apparentPlaceState;

// The nine planet records, Mercury (0) to Pluto (8); index 2 is the Earth
// (Earth-Moon barycentre series). The solver recognises them by address (the
// records of the calling thread: the orbit catalogue may replace the Earth's).
extern thread_local OrbitElements PlanetRecords[9];
OrbitElements &EarthRecord();                    // PlanetRecords[2]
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

// The Moon alone, for searches that sample it many times: slot 10 of the block as
// ComputeApparentPlaces(0, 0, ...) with the same arguments and no element set
// writes it (the series, the Earth as that call takes it), and returned; the
// other slots keep what they held. Arguments as ComputeApparentPlaces.
ApparentPlace ComputeMoonApparentPlace(double julianDay, double longitude, double latitude, double height,
                                       double temperature, double pressure);

// Frees the open century file (if any) and forgets its name.
void CloseApparentPlaceFile();

// The log line ("ERROR: ephemeris file ...") of a century file that this thread's computations refused
// since the last call (missing, empty, not an ephemeris, truncated, or a data block that cannot be
// read), the analytical series standing in for it; "" when there is nothing new. Each refusal is
// given once.
std::string TakeCenturyFileRefusal();

// Position and velocity of target relative to centre (ephemeris reader
// numbers: 0..8 Mercury..Pluto, 9 Moon, 10 Sun, 2 Earth) at jdTT from the open
// century file into result (AU, AU per day, J2000 equator); false when no
// file is open or the reader fails.
bool ReadCenturyFile(int target, int centre, double jdTT, double result[6]);

// Century file name ("/data/de438/ascpNNNNN.bin") covering the input Julian
// day, or "" outside 2287195.5 <= julianDay < 2688952.5.
const char *CenturyFileName(double julianDay);
