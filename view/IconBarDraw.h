#pragma once
// Drawing of the icon quads of a frame with the billboard program: each quad is
// a camera-facing square on the sky direction under its window position.
#include <array>
#include <vector>

class QOpenGLTexture;
class render3D;

// One icon of the frame.
struct IconQuad {
    QOpenGLTexture *texture = nullptr; // icon picture (quads without one are skipped)
    double x = 0.0;                    // pixels, window position of the icon's centre (origin top left)
    double y = 0.0;                    // pixels
    std::array<float, 4> colour{};     // "v_diffuse": red, green, blue, alpha 0..1
    double divisor = 1.0;              // "vect" = (sky direction, 1) / divisor: the layout's icon scale
    bool frameParams = false;          // from this quad on "params3" = the frame's luminosities
};

// Draws the quads in order with the GL context of the engine current: blend equation ADD, blend
// function (source alpha, one minus source alpha) for colour and (zero, one) for alpha;
// "params3" = (1, nightFactor) until a quad asks for the frame's luminosities, and left at those
// luminosities (render3D::filterParams) afterwards.
void DrawIconQuads(render3D &engine, const std::vector<IconQuad> &quads, float nightFactor);
