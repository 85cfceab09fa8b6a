// Glyph tables of the sky labels: each rendered through FreeType from one of
// the program's font files at its category's size, one record per character
// code 0..254 (ISO 8859-5 bytes for the Cyrillic interfaces). The tables are
// rendered in parallel, their textures made on the GL thread.
#include "view/Orvalon3View.h"

#include "app/ChunkedPass.h"
#include "engine3d/GlyphCache.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QOpenGLTexture>

#include <algorithm>
#include <functional>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{

// White glyph whose alpha is the coverage, rows upside down as GL reads them (no GL: made on any
// thread).
QImage glyphImage(const FT_Bitmap &bitmap)
{
    if (bitmap.width == 0 || bitmap.rows == 0 || !bitmap.buffer)
        return QImage();
    const QImage coverage(bitmap.buffer, int(bitmap.width), int(bitmap.rows), bitmap.pitch,
                          QImage::Format_Grayscale8);
    if (coverage.isNull())
        return QImage();
    QImage image = coverage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            pixels[x] = qRgba(qRed(pixels[x]), qGreen(pixels[x]), qBlue(pixels[x]), qRed(pixels[x]));
    }
    return image.mirrored();
}

// Texture of a glyph image. The glyphs are drawn with the linear filter only: no mipmap chain is
// made (it would never be sampled).
QOpenGLTexture *glyphTexture(const QImage &image)
{
    if (image.isNull())
        return nullptr;
    auto *texture = new QOpenGLTexture(image, QOpenGLTexture::DontGenerateMipMaps);
    texture->setAutoMipMapGenerationEnabled(false);
    texture->setMinificationFilter(QOpenGLTexture::Linear);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    return texture;
}

// One glyph table rendered by FreeType, before its textures exist.
struct RenderedGlyph {
    GlyphCacheEntry record; // texture still null
    QImage image;           // null: no texture
};
struct RenderedTable {
    QString fontFile;
    unsigned pixelSize = 0;
    FT_Error initError = 0; // FT_Init_FreeType failed
    FT_Error faceError = 0; // the font file could not be opened
    std::vector<RenderedGlyph> glyphs;
};

// Renders the 255 codes of a table with its own FreeType library (safe on any thread). dataDirectory:
// where "fonts/" is looked up when fontFile is not an absolute path.
void renderGlyphTable(RenderedTable &table, const QString &dataDirectory, bool cyrillic)
{
    FT_Library library = nullptr;
    if ((table.initError = FT_Init_FreeType(&library)) != 0)
        return;
    // An absolute path as given, else a file of the fonts folder (the working directory is left alone).
    FT_Face face = nullptr;
    FT_Error error = 1;
    if (QFileInfo(table.fontFile).isAbsolute())
        error = FT_New_Face(library, QFile::encodeName(table.fontFile).constData(), 0, &face);
    if (error != 0)
        error = FT_New_Face(
            library,
            QFile::encodeName(dataDirectory + QStringLiteral("/fonts/") + table.fontFile).constData(), 0,
            &face);
    if (error != 0) {
        table.faceError = error;
        FT_Done_FreeType(library);
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, table.pixelSize);
    table.glyphs.resize(255);
    for (quint32 i = 0; i < 255; ++i) {
        quint32 code = i;
        if (cyrillic) {
            if (i == 30)
                code = 176;
            else if (i >= 128)
                code = i + 864;
        }
        // A code FreeType cannot load keeps an empty record: the text pass reads the table by code.
        RenderedGlyph &glyph = table.glyphs[i];
        if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            glyph.record.width = float(slot->bitmap.width);
            glyph.record.rows = float(slot->bitmap.rows);
            glyph.record.left = float(slot->bitmap_left);
            glyph.record.top = float(slot->bitmap_top);
            glyph.record.advance = qint64(slot->advance.x);
            glyph.image = glyphImage(slot->bitmap);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// Textures of a rendered table, made on the thread of the current GL context, into list (cleared
// first); false, with its line through trace, when FreeType or the font failed (list untouched).
bool uploadGlyphTable(const RenderedTable &table, std::vector<GlyphCacheEntry> &list,
                      const std::function<void(const QString &)> &trace)
{
    if (table.initError != 0) {
        trace(QStringLiteral("ERROR::FREETYPE: Could not init FreeType Library"));
        return false;
    }
    if (table.faceError != 0) {
        trace(QStringLiteral("FREETYPE ERROR %1: Failed to load font %2")
                  .arg(table.faceError)
                  .arg(table.fontFile));
        return false;
    }
    ClearGlyphList(list);
    list.reserve(table.glyphs.size());
    for (const RenderedGlyph &glyph : table.glyphs) {
        GlyphCacheEntry entry = glyph.record;
        entry.texture = glyphTexture(glyph.image);
        list.push_back(entry);
    }
    return true;
}

} // namespace

bool QOrvalon3View::LoadFontGlyphs(const QString &fontFile, std::vector<GlyphCacheEntry> &list,
                                   unsigned pixelSize)
{
    ResourceContextCheck();
    RenderedTable table;
    table.fontFile = fontFile;
    table.pixelSize = pixelSize;
    renderGlyphTable(table, RepertoireDonnees, Language == 5 || Language == 6);
    return uploadGlyphTable(table, list, [this](const QString &line) { Trace(line); });
}

void QOrvalon3View::SetupFonts()
{
    ResourceContextCheck();
    ClearTextureCache();
    for (std::vector<GlyphCacheEntry> &table : glyphTables)
        ClearGlyphList(table);

    const int scale = textScale;
    // Tables by text kind; a category size below 0 (the small planet names of a size under 2) gives 0.
    struct Job {
        int kind;
        RenderedTable table;
    };
    std::vector<Job> jobs;
    const auto add = [&jobs](int kind, const QString &file, unsigned size) {
        Job job;
        job.kind = kind;
        job.table.fontFile = file;
        job.table.pixelSize = size;
        jobs.push_back(std::move(job));
    };
    const auto category = [&](int kind, LabelClass label, int sizeOffset) {
        const DefLabelStyle &style = LabelStyles[std::size_t(label)];
        const QString file =
            style.font == FONT_QUARTZ ? QStringLiteral("quartz.ttf") : QStringLiteral("segoeuil.ttf");
        add(kind, file, unsigned(std::max(0, (style.size + sizeOffset) * scale)));
    };
    add(TEXT_SCREEN, QStringLiteral("segoeuil.ttf"), unsigned(std::max(0, 10 * scale)));
    add(TEXT_SYMBOLS, QStringLiteral("symbol.ttf"), 25);
    for (const LabelCategory &row : kLabelCategories)
        if (row.textKind != TEXT_NONE)
            category(row.textKind, row.label, 0);
    category(TEXT_SMALL_PLANETS_NAMES, LABEL_PLANETS_NAMES, -2);
    // In the order of the text kinds, as their textures are made and their errors logged.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job &a, const Job &b) { return a.kind < b.kind; });

    // FreeType renders the tables on worker threads, each with its own library; the textures are made
    // here, on the thread of the GL context, in the order of the tables (and their error lines too).
    const QString dataDirectory = RepertoireDonnees;
    const bool cyrillic = Language == 5 || Language == 6;
    const int threads = PassThreads(8);
    ChunkedPass(std::int64_t(jobs.size()), 1, threads, [&](std::int64_t j) {
        renderGlyphTable(jobs[std::size_t(j)].table, dataDirectory, cyrillic);
    });
    const auto trace = [this](const QString &line) { Trace(line); };
    for (const Job &job : jobs)
        uploadGlyphTable(job.table, glyphTables[std::size_t(job.kind)], trace);
}
