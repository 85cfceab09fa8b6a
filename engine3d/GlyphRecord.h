#pragma once
// Records of the text renderer: a rasterised glyph, a queued glyph and a
// drawn label glyph that a click may hit.
#include "astro/TYPE.h"

#include <QString>
#include <QtGlobal>

class QOpenGLTexture;

// One face of the font list: the font file and the face within it.
struct GlyphFontFace {
    QString path;      // font file; empty: none
    int faceIndex = 0; // face within the file (collections hold several)
};

// One rasterised glyph (element of the glyph tables and of the glyph cache).
struct GlyphCacheEntry {
    QOpenGLTexture *texture = nullptr; // white glyph, alpha = coverage; null: empty, missing or no GL context
    float width = 0.0f;                // bitmap width, pixels
    float rows = 0.0f;                 // bitmap height, pixels
    float left = 0.0f;                 // horizontal bearing, pixels
    float top = 0.0f;                  // baseline to top row, pixels
    qint64 advance = 0;                // horizontal advance, 1/64 pixel
};

// One queued glyph of the glyph queue.
struct GlyphQueueEntry {
    float x = 0, y = 0, z = 0; // lower-left corner: window pixels (y up, z 0), or a scene point
    qint32 codePoint = 0;      // character code; 0 once drawn
    float rotation = 0;        // radians; the quad turns by -rotation about its corner
    qint32 kind = 0;           // text kind (1 mapped to 2)
    quint8 colour[4] = {};     // alpha, red, green, blue, 0..255
};

// One drawn label glyph, read by picking.
struct LabelHitEntry {
    float x = 0, y = 0, z = 0; // glyph position as queued (window pixels, y from the bottom edge)
    qint64 hitRef = -1;        // object index given by the caller
    TYPE hitType = TYPE_NONE;  // kind of the object
    float opacity = 0;         // caller's opacity, 0..1
};
