#pragma once
// What one call of the surface tile upkeep reads from the view: the mode and
// landing flags, the apparent diameters that choose the relief body, and the
// placement of the three bodies that have tiles.
#include <QMatrix4x4>
#include <QVector3D>

// Placement of one body for the tile reference points.
struct TileBodyFrame {
    QVector3D relativePosition; // body centre minus camera position, million km, scene axes
    double distance = 0.0;      // D: body distance from the viewpoint, million km
    double radius = 0.0;        // R: body radius, million km (diameter km / 2 000 000)
    QMatrix4x4 matrix;          // M: body model axes (+Z the pole) -> scene axes, rotation only
};

struct TileUpkeepInputs {
    bool quitting = false;       // the program is quitting
    bool landingDescent = false; // the navigation camera is descending to the ground
    bool landingClimb = false;   // ... or climbing away from it
    bool onGround = false;       // the navigation camera is on the ground
    bool planetarium = false;    // "Application Settings/Planetarium"
    bool geologicMoon = false;   // "Divers/Geologic Map Moon"
    float earthDiameter = 0.0f;  // apparent diameters, rad (Planete slots 3, 4, 10)
    float marsDiameter = 0.0f;
    float moonDiameter = 0.0f;
    bool moonInTelescope = false; // planetarium: the window centre lies on the Moon's disc (forces the Moon)
    float viewLongitude = 0.0f;   // rad, view point on the Moon's disc (planetarium), else 0
    float viewLatitude = 0.0f;    // rad
    float fieldOfView = 0.8f;     // rad
    TileBodyFrame earth;          // placement of body 3
    TileBodyFrame mars;           // body 4
    TileBodyFrame moon;           // body 10
};
