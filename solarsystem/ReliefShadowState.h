#pragma once
// The relief shadow map of one tiled-surface call: the light box fitted to the
// sunlit relief in view and the depth map rendered through it, shared by the
// relief tile draw that samples it.
#include <QMatrix4x4>
#include <QVector3D>
#include <QtGui/qopengl.h>

struct ReliefShadowState {
    QMatrix4x4 lightMatrix;      // world -> light clip space (orthographic box x light view)
    GLuint framebuffer = 0;      // depth-only framebuffer (shadow slot 2)
    GLuint depthTexture = 0;     // its depth texture
    int mapSize = 0;             // its width and height, texels
    QVector3D lightDirection;    // unit world direction towards the light used for the fit
    bool valid = false;          // a map was rendered for `body` in this call
    int body = -1;               // body index of that map, -1 none
    float texelThreshold = 0.0f; // u_shadowTexels, texels
    QVector3D capCentre;         // world point on the body surface at the centre of the lit cap
    float capRadius = 0.0f;      // half-width of the light box, world units
    float biasBase = 0.002f;     // clamp(2 / (2.6 x map size), 0.0001, 0.01), depth units
};
