#pragma once
// One named place on the surface of a body (data/locations.ini).
#include <QString>

#include <cstdint>

struct DefSurfaceLocation {
    std::int64_t body = 0;  // Planete body index of the place (3 Earth, 10 Moon, 4 Mars ...)
    QString name;           // place name as written in the file
    float latitude = 0.0f;  // rad (degrees in the file)
    float longitude = 0.0f; // rad (degrees in the file), sign as in the file
    float diameter = 0.0f;  // as written in the file ("diam")
    float zoom = 0.0f;      // as written in the file; compared with the viewpoint distance by the 3D pass
    std::int32_t type = 0;  // kind of place; chooses the label colour
};
