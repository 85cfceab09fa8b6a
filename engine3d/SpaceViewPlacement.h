#pragma once
// Where one entry of the space view's draw list stands, how large it is, how it
// is turned and where its light comes from: the working state that the
// placement step writes for each entry and the drawing steps read.
#include <QMatrix4x4>
#include <QQuaternion>
#include <QtGlobal>

struct SpaceViewPlacement {
    double scenePosition[3] = {0, 0, 0}; // scene units (million km scaled into 1e-4..1), first axis negated
    double distance = 0.0;               // million km from the camera, before the scale-down
    float radii[3] = {0, 0, 0};          // x, y (equatorial) and z (polar) radii, scene units, scaled down
    quint32 labelColour = 0xFFu;         // packed colour (alpha lowest byte, then red, green, blue)
    QMatrix4x4 model;                    // T(scene position) x orientation x Scale(radii)
    QMatrix4x4 orientation;              // model frame -> scene frame
    QMatrix4x4 secondary;                // turns the light of model objects (identity unless set)
    int levelOfDetail = 5;               // sphere mesh 1 (finest) .. 5 (coarsest)
    float apparentSize = 0.0f;           // radians, atan(diameter / distance)
    bool largeAsteroid = false;          // an asteroid over 500 km drawn as a globe
    float saturnAxisAngle = 0.0f;        // radians, ring turn of Saturn (body 6 only)
    QQuaternion shellRotation;           // atmosphere shell axes -> scene axes
    float light[3] = {1, 0, 0};          // light direction in the object's own frame ("v_light")
};
