#pragma once
// Releasing rasterised glyphs: the text renderer's glyph cache and the glyph tables of the sky
// labels.
#include "engine3d/GlyphRecord.h"

#include <QOpenGLTexture>

// Destroys and deletes every glyph texture of a container of GlyphCacheEntry (in the GL context
// that made them), then empties the container.
template <class Glyphs> void ClearGlyphList(Glyphs &glyphs)
{
    for (GlyphCacheEntry &entry : glyphs) {
        if (entry.texture) {
            entry.texture->destroy();
            delete entry.texture;
            entry.texture = nullptr;
        }
    }
    glyphs.clear();
}
