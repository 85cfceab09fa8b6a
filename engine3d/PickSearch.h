#pragma once
// Records of one object pick (render3D::PickObject): the clicked point with its
// tolerances, and the best candidate each object family has found so far.
#include <QVector3D>
#include <QtGlobal>

#include <cfloat>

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

// Best candidate of each family: its index in its own list (-1 none) and its
// separation from the clicked direction, radians (Unset none).
struct PickCandidates {
    static constexpr double Unset = DBL_MAX;
    qint64 star = -1, starLevel2 = -1, starLevel3 = -1, tileStar = -1, tile = -1, star3D = -1, body = -1,
           objetSup = -1, nebula = -1, nebulaBig = -1, comet = -1, asteroid = -1, exoplanet = -1, galaxy = -1,
           satellite = -1, constellation = -1, news = -1;
    double bestStar = Unset, bestStarLevel2 = Unset, bestStarLevel3 = Unset, bestTileStar = Unset,
           bestBody = Unset, bestAsteroid = Unset, bestComet = Unset, bestObjetSup = Unset,
           bestNebula = Unset, bestNebulaBig = Unset, bestSatellite = Unset, bestConstellation = Unset,
           bestNews = Unset, bestGalaxy = Unset;
};
