// The picture of a sky backdrop kept from one frame to the next (render3D::DrawKeptBackdrop).
#pragma once

#include "engine3d/FrameState.h"

#include <QMatrix4x4>
#include <QOpenGLFunctions>
#include <QVector4D>

#include <array>

class QOpenGLTextureBlitter;

// The backdrop (the Milky Way or the module sphere) over the cleared background, kept in a
// framebuffer of its own with what it was drawn from. The software renderer samples and blends every
// pixel of a backdrop, as much as the rest of the sky together: it is drawn at the size its picture's
// detail needs, scaled up into the frame, and drawn again only when it has moved (a still view, or
// one turning slowly with time, puts the kept picture back).
struct BackdropPictureCache {
    GLuint framebuffer = 0;
    GLuint colour = 0;                        // its texture
    QOpenGLTextureBlitter *blitter = nullptr; // draws it over the frame's pixels, every sample of each
    int width = 0;                            // the kept picture's size, pixels
    int height = 0;
    bool valid = false;
    QMatrix4x4 clipMatrix; // mvp x model of the kept picture
    QVector4D levels;      // v_diffuse it was drawn with
    float clear[4] = {};
    GLint blend[4] = {}; // source and destination factors, colour then alpha
    float filter[2] = {};
    GLuint texture = 0;
    GLenum mode = 0;
    GLint viewport[4] = {};
    GLint rows[4] = {}; // the scissor box it was drawn for (the whole viewport without one)
    std::array<int, GroundStrips> stripRows{}; // and the frame's ground rows of each strip under it
};
