#pragma once
// One galaxy of the cosmic-flows list (navigation-3D large-scale view).
#include <QString>

#include <cstdint>

struct DefGalaxy {
    std::int64_t number = 0;        // catalogue number (key of the galaxy database extract)
    double distanceError = 0.0;     // distance uncertainty, unit of the distance
    double distance = 0.0;          // distance in the unit of the catalogue
    double diameter = 0.0;          // arcmin, apparent diameter
    double axisRatio = 0.0;         // major over minor axis
    double cameraDistance = 0.0;    // distance from the camera, written by the 3D view
    double work1 = 0.0;             // zero after loading
    double work2 = 0.0;             // zero after loading
    double galacticLongitude = 0.0; // rad
    double galacticLatitude = 0.0;  // rad
    double x = 0.0;                 // 3D position, written by the 3D view
    double y = 0.0;                 // 3D position, written by the 3D view
    double z = 0.0;                 // 3D position, written by the 3D view
    double velocity = 0.0;          // km/s, recession velocity
    QString name;                   // such as "NGC 224" or "Milky way"
    QString unusedText;             // set by no loader
    QString kind;                   // object kind, "G" for a galaxy
    QString morphologicalType;      // such as "SBc"
    QString textureClass;           // name of the galaxy picture to draw
    float orientation1 = 0.0f;      // rad, first orientation angle of the disc
    float orientation2 = 0.0f;      // rad, second orientation angle of the disc
    float drawnSize = 0.0f;         // written by the 3D view
    float value1 = 0.0f;            // not changed by any loader
    float value2 = 1.0f;            // not changed by any loader
    std::int32_t value3 = 0;        // not changed by any loader
    std::uint8_t drawn = 1; // drawn flag (the 3D view draws only flagged galaxies when one is selected)
};
