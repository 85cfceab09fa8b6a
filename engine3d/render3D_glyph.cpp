// Text renderer: FreeType faces from the data directory's fonts folder and the
// system font folders, and the glyphs rasterised from them, cached by pixel
// size and code point.
#include "render3D.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QStringList>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// System fonts tried after the data directory's fonts, in order: broad
// coverage of CJK and Arabic first, then the Latin families.
const char *const kSystemFontFiles[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
};

} // namespace

class GlyphCache {
public:
    explicit GlyphCache(const QString &dataDirectory)
    {
        if (FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
            return;
        }
        QStringList files;
        const QDir fonts(dataDirectory + QStringLiteral("/fonts"));
        for (const QFileInfo &file : fonts.entryInfoList({"*.ttf", "*.otf", "*.ttc"}, QDir::Files, QDir::Name))
            files << file.absoluteFilePath();
        for (const char *file : kSystemFontFiles)
            files << QString::fromLatin1(file);
        for (const QString &file : std::as_const(files)) {
            if (!QFileInfo::exists(file))
                continue;
            FT_Face face = nullptr;
            if (FT_New_Face(m_library, QFile::encodeName(file).constData(), 0, &face) == 0)
                m_faces.push_back(face);
        }
    }

    ~GlyphCache()
    {
        QOpenGLContext *context = QOpenGLContext::currentContext();
        for (const GlyphRecord &glyph : std::as_const(m_glyphs)) {
            if (glyph.texture && context) {
                const GLuint texture = glyph.texture;
                context->functions()->glDeleteTextures(1, &texture);
            }
        }
        for (FT_Face face : m_faces)
            FT_Done_Face(face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }

    GlyphCache(const GlyphCache &) = delete;
    GlyphCache &operator=(const GlyphCache &) = delete;

    GlyphRecord glyph(char32_t codePoint, int pixelSize)
    {
        const quint64 key = (quint64(quint32(pixelSize)) << 32) | quint64(codePoint);
        const auto found = m_glyphs.constFind(key);
        if (found != m_glyphs.constEnd())
            return *found;
        const GlyphRecord record = load(codePoint, pixelSize);
        m_glyphs.insert(key, record);
        return record;
    }

private:
    GlyphRecord load(char32_t codePoint, int pixelSize)
    {
        GlyphRecord record;
        if (m_faces.empty() || pixelSize <= 0)
            return record;
        // The first face that has the character; the first face's missing-glyph box otherwise.
        FT_Face face = m_faces.front();
        FT_UInt index = 0;
        for (FT_Face candidate : m_faces) {
            const FT_UInt candidateIndex = FT_Get_Char_Index(candidate, FT_ULong(codePoint));
            if (candidateIndex != 0) {
                face = candidate;
                index = candidateIndex;
                break;
            }
        }
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0)
            return record;
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
            return record;
        const FT_GlyphSlot slot = face->glyph;
        record.width = int(slot->bitmap.width);
        record.rows = int(slot->bitmap.rows);
        record.bearingLeft = slot->bitmap_left;
        record.bearingTop = slot->bitmap_top;
        record.advance = long(slot->advance.x);

        QOpenGLContext *context = QOpenGLContext::currentContext();
        if (context && record.width > 0 && record.rows > 0 && slot->bitmap.buffer) {
            QOpenGLFunctions *gl = context->functions();
            // Tightly packed copy of the coverage rows (the bitmap pitch may be wider).
            QByteArray pixels(record.width * record.rows, '\0');
            for (int row = 0; row < record.rows; ++row)
                memcpy(pixels.data() + row * record.width, slot->bitmap.buffer + row * slot->bitmap.pitch,
                       size_t(record.width));
            GLuint texture = 0;
            gl->glGenTextures(1, &texture);
            gl->glBindTexture(GL_TEXTURE_2D, texture);
            gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const GLint r8 = 0x8229;    // GL_R8
            const GLenum red = 0x1903;  // GL_RED
            gl->glTexImage2D(GL_TEXTURE_2D, 0, r8, record.width, record.rows, 0, red, GL_UNSIGNED_BYTE,
                             pixels.constData());
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl->glBindTexture(GL_TEXTURE_2D, 0);
            record.texture = texture;
        }
        return record;
    }

    FT_Library m_library = nullptr;
    std::vector<FT_Face> m_faces;
    QHash<quint64, GlyphRecord> m_glyphs;
};

GlyphRecord render3D::LoadGlyph(char32_t codePoint, int pixelSize)
{
    if (!glyphCache)
        glyphCache = std::make_shared<GlyphCache>(RepertoireDonnees);
    return glyphCache->glyph(codePoint, pixelSize);
}
