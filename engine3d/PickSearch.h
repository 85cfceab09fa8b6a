#pragma once
// Records of one object pick (render3D::PickObject): the clicked point with its
// tolerances, the best candidate of each kind found so far, and the row of each
// family of objects the pick searches (render3D_picking.cpp holds the rows).
#include "astro/TYPE.h"

#include <QVector3D>
#include <QtGlobal>

#include <array>
#include <cfloat>
#include <cstddef>

class render3D;

// The clicked point of one pick, in the frame of the display mode.
struct PickQuery {
    bool planetarium = false;  // horizontal directions (planetarium) or sky directions (navigation 3D)
    int mode = 0;              // 0 the hover pick, other values the context menu
    double lon = 0.0;          // clicked azimuth (planetarium, from north through east) or J2000 RA, rad
    double lat = 0.0;          // clicked altitude or J2000 declination, radians
    float fov = 0.0f;          // field of view, radians
    QVector3D direction;       // clicked direction, unit scene vector
    float window[2] = {0, 0};  // clicked direction back on the window, pixels (origin top left)
    double tolNear = 0.0;      // narrow tolerance, radians (2.25 mm of screen)
    double tolWide = 0.0;      // wide tolerance, radians (4.5 mm of screen)
    bool galaxySearch = false; // galaxy catalogue shown and searched
    bool noStars3D = true;     // no 3D star list: the sky families are searched
};

// Best candidate of each kind: its index in its own list (-1 none) and its separation from the clicked
// direction, radians (Unset none); beside them the tile of a tile star and the entry of the 3D star list.
struct PickCandidates {
    static constexpr double Unset = DBL_MAX;
    template <class T> static constexpr std::array<T, AllKinds.size()> perKind(T value)
    {
        std::array<T, AllKinds.size()> values{};
        values.fill(value);
        return values;
    }
    std::array<qint64, AllKinds.size()> index = perKind<qint64>(-1); // by kind code
    std::array<double, AllKinds.size()> separation = perKind(Unset); // by kind code
    qint64 tile = -1;                                                // GaiaTiles entry of the tile star
    qint64 star3D = -1; // Etoiles3D entry (the stars while the 3D star list is in use)

    qint64 &of(TYPE kind) { return index[std::size_t(kindCode(kind))]; }
    qint64 of(TYPE kind) const { return index[std::size_t(kindCode(kind))]; }
    double &best(TYPE kind) { return separation[std::size_t(kindCode(kind))]; }
    double best(TYPE kind) const { return separation[std::size_t(kindCode(kind))]; }
};

// A family of objects the pick searches, one row per kind in the order of the search: whether the family
// is searched for this pick, its search (its candidates, its tolerance and tie-break, written to the kind's
// slot of the candidates), and what its label glyphs and its best candidate count for.
struct PickFamily {
    TYPE kind = TYPE_NONE;
    // Whether the search runs for this pick (the display mode, the switches, the list); null: at every pick.
    bool (*searched)(const render3D &view, const PickQuery &query) = nullptr;
    // Keeps the family's best candidate; true when that candidate decides the pick at once, with the kind.
    // Null: the family has no search of its own (its slot is written from its labels or by another
    // family's search).
    bool (*search)(render3D &view, const PickQuery &query, PickCandidates &found) = nullptr;
    // A label glyph of the kind under the point gives the pick: while the 3D star list is empty; while it
    // is in use (the 3D star list's entry); before any other label while the galaxies are searched.
    bool labelPicked = false;
    bool labelPicked3D = false;
    bool labelFirstWithGalaxies = false;
    // The family's best separation takes part in the choice between families; the kind may be chosen as
    // the one strictly nearer than every other.
    bool competes = false;
    bool nearestWins = false;
    // The picked object is the 3D star list's entry when the pick found one.
    bool pickedIn3DList = false;
};
