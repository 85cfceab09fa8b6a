#pragma once
// Naming and cache checks of the one-degree Gaia tiles streamed around the
// view centre (no GL): tile names, the 5 x 5 tiles of an upkeep, the cache
// file test and the angular distance used for the eviction.
#include <QString>

#include <vector>

// One tile considered by an upkeep: name and centre (degrees J2000; right ascension folded into
// [0, 360), declination not folded).
struct GaiaTileCandidate {
    QString name;
    double raDegrees = 0.0;
    double decDegrees = 0.0;
};

// Tile name "RRRmm+DDmm" of a tile centre in degrees: right ascension rounded (3 digits) and its
// minutes, the declination's sign ('+' at or above 0), its absolute value rounded (2 digits) and
// its minutes ("12300-0500" for 123, -5).
QString GaiaTileName(double raDegrees, double decDegrees);

// The 25 tiles from (ra - 2, dec - 2) to (ra + 2, dec + 2) degrees in steps of 1, right ascension
// outer, for a view centre in whole degrees.
std::vector<GaiaTileCandidate> GaiaTileCandidates(double centreRaDegrees, double centreDecDegrees);

// True when the tile has a usable cache file under dataDir ("/cache/Gaia_EDR3/<tile>.bin" or
// ".dat" that exists, opens for reading and is not empty). An empty file of either kind is deleted
// so that the downloads fetch it again.
bool GaiaCacheTileUsable(const QString &dataDir, const QString &tileName);

// Tiles further than this from the view centre (rad, 10 degrees) are dropped, one per frame.
inline constexpr double GaiaTileEvictionAngle = 0.17453292519943295;
