#pragma once
// Rendering layer of the view chain: GL resources and the drawing passes.
#include "Camera.h"
#include "GlyphRecord.h"
#include "FileManager.h"
#include "Utils3D.h"

#include <memory>

class GlyphCache;

class render3D : public FileManager, public Camera, public Utils3D {
public:
    render3D();
    ~render3D() override;

    // Schedules a repaint of the widget (the view implements it).
    virtual void RequestRepaint() = 0;

    // Text renderer (render3D_glyph.cpp): the glyph of a code point at a pixel
    // size, loaded with FreeType from the data directory's and the system's
    // font files on first use and cached by size and code point.
    GlyphRecord LoadGlyph(char32_t codePoint, int pixelSize);
    // FreeType faces and loaded glyphs of the text renderer.
    std::shared_ptr<GlyphCache> glyphCache;
};
