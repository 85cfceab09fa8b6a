// Glyph tables of the sky labels: each rendered through FreeType from one of
// the program's font files at its category's size, one record per character
// code 0..254 (ISO 8859-5 bytes for the Cyrillic interfaces).
#include "view/Orvalon3View.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QOpenGLTexture>

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{

void clearGlyphList(std::vector<GlyphCacheEntry> &list)
{
    for (GlyphCacheEntry &entry : list) {
        if (entry.texture) {
            entry.texture->destroy();
            delete entry.texture;
            entry.texture = nullptr;
        }
    }
    list.clear();
}

// White glyph whose alpha is the coverage, rows upside down as GL reads them.
QOpenGLTexture *glyphTexture(const FT_Bitmap &bitmap)
{
    if (bitmap.width == 0 || bitmap.rows == 0 || !bitmap.buffer)
        return nullptr;
    const QImage coverage(bitmap.buffer, int(bitmap.width), int(bitmap.rows), bitmap.pitch,
                          QImage::Format_Grayscale8);
    if (coverage.isNull())
        return nullptr;
    QImage image = coverage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            pixels[x] = qRgba(qRed(pixels[x]), qGreen(pixels[x]), qBlue(pixels[x]), qRed(pixels[x]));
    }
    auto *texture = new QOpenGLTexture(image.mirrored());
    texture->setAutoMipMapGenerationEnabled(false);
    texture->setMinificationFilter(QOpenGLTexture::Linear);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    return texture;
}

} // namespace

bool QOrvalon3View::LoadFontGlyphs(const QString &fontFile, std::vector<GlyphCacheEntry> &list,
                                   unsigned pixelSize)
{
    ResourceContextCheck();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Trace(QStringLiteral("ERROR::FREETYPE: Could not init FreeType Library"));
        return false;
    }
    // An absolute path as given, else a file of the fonts folder (the working directory is left alone).
    FT_Face face = nullptr;
    FT_Error error = 1;
    if (QFileInfo(fontFile).isAbsolute())
        error = FT_New_Face(library, QFile::encodeName(fontFile).constData(), 0, &face);
    if (error != 0)
        error = FT_New_Face(
            library, QFile::encodeName(RepertoireDonnees + QStringLiteral("/fonts/") + fontFile).constData(),
            0, &face);
    if (error != 0) {
        Trace(QStringLiteral("FREETYPE ERROR %1: Failed to load font %2").arg(error).arg(fontFile));
        FT_Done_FreeType(library);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, pixelSize);

    clearGlyphList(list);
    list.reserve(255);
    const bool cyrillic = Language == 5 || Language == 6;
    for (quint32 i = 0; i < 255; ++i) {
        quint32 code = i;
        if (cyrillic) {
            if (i == 30)
                code = 176;
            else if (i >= 128)
                code = i + 864;
        }
        // A code FreeType cannot load keeps an empty record: the text pass reads the table by code.
        GlyphCacheEntry entry;
        if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            entry.width = float(slot->bitmap.width);
            entry.rows = float(slot->bitmap.rows);
            entry.left = float(slot->bitmap_left);
            entry.top = float(slot->bitmap_top);
            entry.advance = qint64(slot->advance.x);
            entry.texture = glyphTexture(slot->bitmap);
        }
        list.push_back(entry);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return true;
}

void QOrvalon3View::SetupFonts()
{
    ResourceContextCheck();
    ClearTextureCache();
    for (std::vector<GlyphCacheEntry> &table : glyphTables)
        clearGlyphList(table);

    const int scale = textScale;
    // Tables by text kind; a category size below 0 (the small planet names of a size under 2) gives 0.
    auto category = [&](int kind, LabelClass label, int sizeOffset) {
        const DefLabelStyle &style = LabelStyles[std::size_t(label)];
        const QString file =
            style.font == FONT_QUARTZ ? QStringLiteral("quartz.ttf") : QStringLiteral("segoeuil.ttf");
        LoadFontGlyphs(file, glyphTables[std::size_t(kind)],
                       unsigned(std::max(0, (style.size + sizeOffset) * scale)));
    };
    LoadFontGlyphs(QStringLiteral("segoeuil.ttf"), glyphTables[2], unsigned(std::max(0, 10 * scale)));
    LoadFontGlyphs(QStringLiteral("symbol.ttf"), glyphTables[4], 25);
    category(5, LABEL_ASTEROIDS_NAMES, 0);
    category(6, LABEL_COMETS_NAMES, 0);
    category(7, LABEL_EXOPLANETS_NAMES, 0);
    category(8, LABEL_PLANETS_NAMES, 0);
    category(9, LABEL_PLANETS_NAMES, -2);
    category(10, LABEL_SATELLITES_NAMES, 0);
    category(12, LABEL_STARS_NAMES, 0);
    category(13, LABEL_DEEP_SKY_NAMES, 0);
    category(14, LABEL_ECLIPTIC, 0);
    category(15, LABEL_EQUATOR, 0);
    category(16, LABEL_CONSTELLATIONS_NAMES, 0);
    category(17, LABEL_RA_DEC_GRID, 0);
    category(18, LABEL_AZ_ALT_GRID, 0);
    category(19, LABEL_CARDINAL_POINTS, 0);
}
