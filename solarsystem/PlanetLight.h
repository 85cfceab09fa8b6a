#pragma once
// The light that the nearest body reflects onto an imported model in the space
// view: which body, where it stands, how large it is and how bright its lit face
// looks from the model. The model step fills it for each model it draws; the
// model drawing takes it as its environment uniforms ("u_envPhys", "u_envEclat").
#include <QVector3D>

struct PlanetLight {
    bool active = false;     // a lighting body was found (and the object wants its light)
    float irradiance = 0.0f; // solar irradiance factor at the model, 0..1 (1 at 1 AU and closer, 0 hidden)
    QVector3D centre;        // centre of the lighting body, scene units (relative to the camera, x negated)
    float radius = -1.0f;    // radius of the lighting body, scene units; -1 when none
    float intensity = 0.0f;  // albedo x phase x irradiance, 0..1
};
