#pragma once
// Values of the eclipse uniforms of one planet-program draw, all in the scene
// frame of the eclipse terms: relative to the observer, 10^6 km, single
// precision, first axis negated.
#include <QMatrix4x4>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>

#include <array>

struct OccluderUniforms {
    // "u_occ0".."u_occ3": (centre, radius); (0, 0, 0, -1) inactive
    std::array<QVector4D, 4> occluders{{{0, 0, 0, -1}, {0, 0, 0, -1}, {0, 0, 0, -1}, {0, 0, 0, -1}}};
    QVector3D sunPosition;           // "u_sunPos"
    float angularSunRadius = 0.0f;   // "u_angSunRadius", rad, the Sun seen from the receiver
    QVector4D receiver{0, 0, 0, -1}; // "u_recvPhys": (centre, radius); radius -1 without a receiver
    bool ringMatrixSet = false;      // mode 2: "u_ringMatPhys" is written (and no ring-shadow uniform)
    QMatrix4x4 ringMatrix;           // "u_ringMatPhys": ring mesh -> scene frame
    QVector2D ringShadow;            // "u_ringShadow": (1.0, 0.65) for Saturn in mode 1, else (0, 0)
    bool ringDataSet = false;        // "u_ringPlane", "u_ringRadii", "u_ringCenter" are written
    QVector4D ringPlane;             // "u_ringPlane": unit normal, normal . centre
    QVector2D ringRadii;             // "u_ringRadii": inner, outer, 10^6 km
    QVector3D ringCenter;            // "u_ringCenter"
};
