#pragma once
// Constellation figure lines and boundaries: the figure line points, the
// boundary vertices, the boundary pairs (segments as pairs of vertex rows) and
// the boundary segment records the scene set-up fills from them.
//
// The points, vertices and pairs are generated at build time from the public
// stick-figure and boundary data sets (tools/gen_constellations); their counts
// come from ConstellationLineData.h.

#include "ConstellationLineData.h"

#include <QtGlobal>

#include <array>

// One point of a constellation figure.
struct ConstellationLinePoint {
    double rightAscension; // radians, J2000
    double declination;    // radians, J2000
    int pen;               // 0: starts a new polyline here; 1: segment from the previous point to this one
};

// One boundary vertex. Right ascension and declination are stored packed
// ("h.mm" and "±d.mm", minutes as the first two decimals, possibly with a
// fraction of a minute beyond them) until the scene set-up converts them in
// place, once, to radians.
struct BoundaryVertex {
    qint64 number;         // vertex number, equal to the row index; not read by any code
    double rightAscension; // packed hours.minutes of time, J2000; radians after scene set-up
    double declination;    // packed ±degrees.arcminutes, J2000; radians after scene set-up
    double unused1;        // always 0
    double unused2;        // always 0
};

// One boundary segment: from vertex row [0] to vertex row [1] of BoundaryVertices.
using BoundaryPair = std::array<quint32, 2>;

// One boundary segment record of the sky pass, filled by the scene set-up.
using BoundarySegment = std::array<double, 12>;

// Figure points, one figure after another (Leo first, Octans last); the range of
// constellation row r is [ConstellationNames[r].DebutLignes, FinLignes).
extern const std::array<ConstellationLinePoint, ConstellationLinePointCount> ConstellationLines;
// Boundary vertices in packed hours/degrees form (see BoundaryVertex).
extern std::array<BoundaryVertex, BoundaryVertexCount> BoundaryVertices;
// Boundary segments as pairs of BoundaryVertices rows, each row below BoundaryVertexCount.
extern const std::array<BoundaryPair, BoundaryPairCount> BoundaryPairs;
// Boundary segment records, all zero until the scene set-up fills them.
extern std::array<BoundarySegment, BoundaryPairCount> BoundarySegments;

// Packed right ascension "h.mm" (hours, minutes as the first two decimals) to
// radians: (hours + fraction x 100 / 60) x 15 x pi / 180.
double PackedHoursMinutesToRadians(double packed);
// Packed declination "±d.mm" (degrees, arcminutes as the first two decimals, sign
// of the whole value) to radians: (degrees + fraction x 100 / 60) x pi / 180.
double PackedDegreesMinutesToRadians(double packed);
