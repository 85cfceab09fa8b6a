#pragma once
// Layout of the coordinate grids from the field of view: the spacing of the lines
// (a fixed ladder of rungs), the segment length, the half extent around the view
// centre, the polar (or zenith) layout, and the segments near the view centre.
// All arithmetic is single precision, with the factors 57.29578 and 0.017453292.
#include "catalogues/LabelCategories.h"

#include <vector>

// Lines and segments of one grid for one frame.
struct GridLayout {
    float step = 15.0f;      // degrees between neighbouring lines (s)
    float segment = 0.0f;    // degrees, length of one segment (g)
    float halfExtent = 0.0f; // degrees, half extent of the drawn area (h); 180 in the polar layouts
    int lineBegin = 0;       // first line index (i0)
    int lineEnd = 0;         // one past the last line index (i1)
    int segmentBegin = 0;    // first segment index (j0)
    int segmentEnd = 0;      // one past the last segment index (j1)
    bool polar = false;      // polar (or zenith) layout in force
};

// One drawn grid segment: two (longitude, latitude) ends, radians (right ascension / declination or
// azimuth from north through east / altitude).
struct GridSegment {
    float a0 = 0, b0 = 0, a1 = 0, b1 = 0;
    bool parallel = false; // a parallel (or altitude circle); otherwise a meridian (vertical circle)
    int line = 0;          // line index i
    int segmentIndex = 0;  // segment index j
};

// Largest whole n from 2 to 2000 with fieldOfView < 0.8 / n (single precision); 0 when none
// (fieldOfView at or above 0.4 rad).
int GridLadderN(float fieldOfView);
// Step (degrees) of the ladder for a field of view (rad) at or below 0.8: 15 when there is no n,
// otherwise the largest rung of the grid's ladder not above 15 / n (the last rung when below it).
float GridLadderStep(GridKind kind, float fieldOfView);
// Segment length g (degrees) for a field of view (rad): 8 x F up to 0.8, 7 up to 1.1, else 10.
float GridSegmentLength(float fieldOfView);
// The layout for a field of view (rad) and view centre (longitude, latitude, radians).
GridLayout ComputeGridLayout(GridKind kind, float fieldOfView, float centreLongitude, float centreLatitude);
// The segments of the layout that lie within 1.2 x fieldOfView of the view centre, in drawing order:
// per line index, per segment index, the parallel segment then the meridian segment. Lines whose
// latitude falls outside (-(pi/2 + 0.1), pi/2) are skipped. Equatorial meridian longitudes are
// folded into [0, 2 pi).
void BuildGridSegments(GridKind kind, const GridLayout &layout, float fieldOfView, float centreLongitude,
                       float centreLatitude, std::vector<GridSegment> &out);
