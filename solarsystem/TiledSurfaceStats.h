#pragma once
// Figures of the last tiled-surface call, read by the frame's diagnostic overlay.
#include <QtGlobal>

struct TiledSurfaceStats {
    int body = -1;                   // Planete slot of the body (3 Earth, 4 Mars, 10 Moon)
    bool reliefPossible = false;     // tessellation available, not the planetarium, elevation setting > 0
    quint64 calls = 0;               // tiled-surface calls since start
    bool tessellationLinked = false; // programTessellation is linked
    int level3Undrawable = 0;        // level-3 tiles needed without a band mesh or a colour texture
    int level4Undrawable = 0;        // level-4 tiles needed without a band mesh, colour or relief texture
    int flatDrawn[4] = {0, 0, 0, 0}; // flat tiles drawn at levels 1..4
    int reliefDrawn[2] = {0, 0};     // relief tiles drawn at levels 3 and 4
    double distanceKm = 0.0;         // observer to body centre, km
    double radiusKm = 0.0;           // body radius, km
    double altitudeKm = 0.0;         // distanceKm - radiusKm, km
    double nearKm = 0.0;             // near plane of the fitted projection, km
    double farKm = 0.0;              // far plane of the fitted projection, km
    float level4Floor = -1.0f;       // level-4 tessellation floor (-1 until a level-4 relief tile is drawn)
    int level4Patches = 0;           // patch count of the last level-4 relief tile
    bool depthTestOn = false;        // depth testing was on for the last relief tile
    double maxLiftKm = -1.0;         // largest possible relief lift, km (-1 until computed)
};
