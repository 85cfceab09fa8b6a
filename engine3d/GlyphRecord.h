#pragma once
// One glyph of the text renderer, as FreeType rasterised it.
#include <QtGlobal>

struct GlyphRecord {
    // GL texture of the glyph's coverage (single red channel); 0 when the glyph
    // has no image or no OpenGL context was current when it was loaded.
    quint32 texture = 0;
    // Bitmap width and rows, pixels.
    int width = 0;
    int rows = 0;
    // Left bearing and top bearing, pixels (top: from the baseline upwards).
    int bearingLeft = 0;
    int bearingTop = 0;
    // Horizontal advance, 64ths of a pixel.
    long advance = 0;
};
