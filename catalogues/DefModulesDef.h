#pragma once
// One sky-sphere module definition (modules/*.def).
#include <QString>

struct DefModulesDef {
    QString module;                             // name of the module the definition belongs to
    QString name;                               // definition name
    bool sphere = false;                        // the module brings a sky sphere
    QString sphere_texture;                     // picture file, relative to the textures folder
    float luminosity = 0.0f;                    // brightness factor of the sphere
    float planetarium_EulerAngles_pitch = 0.0f; // sphere orientation in planetarium mode, as in the file
    float planetarium_EulerAngles_yaw = 0.0f;   // as in the file
    float planetarium_EulerAngles_roll = 0.0f;  // as in the file
    float navigation_EulerAngles_pitch = 0.0f;  // sphere orientation in navigation-3D mode, as in the file
    float navigation_EulerAngles_yaw = 0.0f;    // as in the file
    float navigation_EulerAngles_roll = 0.0f;   // as in the file
};
