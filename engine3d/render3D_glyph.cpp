// Text renderer: system-font glyphs through FreeType (font list, script
// preference, glyph cache), string layout into the glyph queue (ISO 8859-5
// for Cyrillic interfaces, right-to-left reordering for Persian and Arabic)
// and the batched flush, one draw per distinct glyph and kind.
#include "app/Units.h"
#include "engine3d/GlyphCache.h"
#include "engine3d/render3D.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QTextCodec>

#include <algorithm>
#include <cmath>
#include <limits>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{

// One font file (or one face of a collection) of the process-wide font list.
struct FontFileEntry {
    QString path;           // file path
    int faceIndex = 0;      // face within the file
    FT_Face face = nullptr; // opened face, none until first visited
    bool failed = false;    // the face could not be opened
};

// Process-wide FreeType state: built once, never released.
struct FontState {
    FT_Library library = nullptr;
    bool initialised = false;
    // Once set, findGlyphFace returns null at once and the library is not started again.
    bool initFailed = false;
    // Set before the first build, so the directories are scanned once and fonts installed later in
    // the session are not picked up.
    bool listBuilt = false;
    std::vector<FontFileEntry> fonts;
};

FontState &fontState()
{
    // Created on the first call, so it does not depend on the order in which static objects of
    // different files are built.
    static FontState state;
    return state;
}

void AddFontFile(const QString &path)
{
    if (path.isEmpty())
        return;
    // The directory scans meet the fixed files again. Keeping the first entry preserves its
    // earlier place, which matters because the lookup takes the first face that has the glyph.
    for (const FontFileEntry &entry : fontState().fonts)
        if (entry.faceIndex == 0 && entry.path == path)
            return;
    fontState().fonts.push_back(FontFileEntry{path, 0, nullptr, false});
}

void ScanFontDirectory(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    // A file is listed when its name contains one of these words in any case: NotoSansCJK-Bold.ttc
    // passes through CJK, while Roboto-Regular.ttf is left out. This keeps the list, and so the
    // number of faces opened during a lookup, small.
    static const char *const markers[] = {
        "CJK",    "Arabic", "Naskh",  "Kufi",   "Amiri",  "Scheherazade",      "wqy",        "Gothic",
        "Meiryo", "YaHei",  "SimSun", "SimHei", "Malgun", "DroidSansFallback", "DejaVuSans", "FreeSans"};
    // QDirIterator does not sort, so the order among scanned files can differ between systems. The
    // fixed list in buildFontList comes first and is not affected.
    QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString name = it.fileName();
        if (!(name.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) ||
              name.endsWith(QLatin1String(".ttc"), Qt::CaseInsensitive) ||
              name.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive)))
            continue;
        for (const char *marker : markers) {
            if (name.contains(QLatin1String(marker), Qt::CaseInsensitive)) {
                AddFontFile(file);
                break;
            }
        }
    }
}

void buildFontList(const QString &dataDirectory)
{
    // The order is the priority for text without a preferred family. The files need not exist: a
    // missing one is marked failed when the lookup first tries to open it.
    static const char *const files[] = {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
        "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    };
    for (const char *file : files)
        AddFontFile(QString::fromLatin1(file));
    ScanFontDirectory(QStringLiteral("/usr/share/fonts"));
    ScanFontDirectory(QStringLiteral("/usr/local/share/fonts"));
    ScanFontDirectory(QDir::homePath() + QStringLiteral("/.local/share/fonts"));
    ScanFontDirectory(dataDirectory + QStringLiteral("/fonts"));
}

// Family-name words of the preferred fonts of a language (pass 1); empty for the others.
QStringList preferredFamilies(int language)
{
    // The words are searched for inside a family name already turned to lower case, so they must
    // be lower case too. For example, "hei" finds WenQuanYi Zen Hei.
    switch (language) {
    case 7:
    case 8:
        return {"arabic", "naskh", "kufi", "amiri", "scheherazade"};
    case 9:
        return {"jp", "gothic", "meiryo", "droid sans fallback"};
    case 10:
        return {"sc", "hei", "song", "yahei", "pingfang", "uming"};
    default:
        return {};
    }
}

// Nearest integer, halves away from zero.
float nearest(float v)
{
    return std::round(v);
}

bool isRightToLeft(char32_t c)
{
    // The Arabic digits lie within the first range below but are read from left to right, so they
    // are taken out beforehand: 0x0661 gives false.
    if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9))
        return false;
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool isNeutral(char32_t c)
{
    // ASCII space and punctuation, without the digits and letters between these ranges. They have
    // no direction of their own and follow the run they stand in.
    return (c >= 0x20 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

// Runs of one direction in string order, output from the last run to the first, right-to-left runs reversed.
std::vector<char32_t> reorderRightToLeft(const std::vector<char32_t> &codes)
{
    struct Run {
        bool rightToLeft;
        std::vector<char32_t> codes;
    };
    std::vector<Run> runs;
    for (char32_t c : codes) {
        // A neutral character joins the run before it; at the start of the text it opens a
        // left-to-right run.
        if (isNeutral(c)) {
            if (runs.empty())
                runs.push_back(Run{false, {}});
            runs.back().codes.push_back(c);
            continue;
        }
        const bool rtl = isRightToLeft(c);
        if (runs.empty() || runs.back().rightToLeft != rtl)
            runs.push_back(Run{rtl, {}});
        runs.back().codes.push_back(c);
    }
    std::vector<char32_t> out;
    // DrawText places glyphs from left to right, so the result must be in visual order. With A and
    // B right-to-left, the input A B space 1 2 forms the runs (A B space) and (1 2) and comes out
    // as 1 2 space B A.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (run->rightToLeft)
            out.insert(out.end(), run->codes.rbegin(), run->codes.rend());
        else
            out.insert(out.end(), run->codes.begin(), run->codes.end());
    }
    return out;
}

std::vector<char32_t> codePointsOf(const QString &text)
{
    std::vector<char32_t> codes;
    // toUcs4 joins surrogate pairs, so a character beyond 0xFFFF becomes one code and not two.
    for (char32_t c : text.toUcs4())
        codes.push_back(c);
    return codes;
}

int GlyphTableLineHeight(const std::vector<GlyphCacheEntry> &table)
{
    // Code 90 is read below, so the table needs at least 91 entries; a shorter one gets the
    // default height.
    if (table.size() <= 90)
        return 16;
    float largest = 0.0f;
    for (int code = 65; code <= 90; ++code)
        if (table[size_t(code)].texture && table[size_t(code)].rows > largest)
            largest = table[size_t(code)].rows;
    if (largest <= 0.0f)
        return 16;
    // One and a half times the tallest capital from A to Z, cut to a whole number: 12 rows give
    // 18, and 11 rows give 16. Capitals without a texture do not count.
    return int(largest * 3.0f * 0.5f);
}

// The face of the font list that has the code, in the order and with the
// language preference of LoadGlyph, with the glyph loaded at pixelSize into
// its slot; null when FreeType failed or no face has it. Builds the list on
// first use; chosen (may be null) receives the face's file and index.
FT_Face findGlyphFace(quint32 code, int pixelSize, int language, const QString &dataDirectory,
                      GlyphFontFace *chosen)
{
    FontState &state = fontState();
    if (!state.initialised) {
        // Marked before the attempt, so a failed start is remembered in initFailed and not
        // repeated.
        state.initialised = true;
        state.initFailed = FT_Init_FreeType(&state.library) != 0;
    }
    if (state.initFailed)
        return nullptr;
    if (!state.listBuilt) {
        state.listBuilt = true;
        buildFontList(dataDirectory);
    }

    const QStringList families = preferredFamilies(language);
    FT_Face found = nullptr;
    // The first pass accepts just the families preferred for the language, the second any face. A
    // language without preferences goes straight to the second.
    for (int pass = 1; pass <= 2 && !found; ++pass) {
        if (pass == 1 && families.isEmpty())
            continue;
        // The list may grow while it is walked (faces of a collection are inserted after it).
        for (size_t i = 0; i < state.fonts.size() && !found; ++i) {
            if (state.fonts[i].failed)
                continue;
            // Faces are opened when the walk first reaches them and then stay open, so the cost of
            // opening a font is paid once.
            if (!state.fonts[i].face) {
                FT_Face face = nullptr;
                if (FT_New_Face(state.library, state.fonts[i].path.toUtf8().constData(),
                                state.fonts[i].faceIndex, &face) != 0) {
                    // The entry stays in the list but is skipped by later lookups.
                    state.fonts[i].failed = true;
                    continue;
                }
                state.fonts[i].face = face;
                // Just face 0 of a collection adds its sisters; otherwise each of them would add
                // the whole set again when opened.
                if (state.fonts[i].faceIndex == 0 && face->num_faces > 1) {
                    std::vector<FontFileEntry> more;
                    for (long f = 1; f < face->num_faces; ++f)
                        more.push_back(FontFileEntry{state.fonts[i].path, int(f), nullptr, false});
                    // The sisters go directly behind face 0 and so come before the next file: a
                    // collection of 4 faces at place 3 fills places 4 to 6. The insertion can move
                    // the vector's storage, which is why the loop works with indices and holds no
                    // reference to an entry.
                    state.fonts.insert(state.fonts.begin() + long(i) + 1, more.begin(), more.end());
                }
            }
            FT_Face face = state.fonts[i].face;
            if (pass == 1) {
                // FreeType may leave the family name null; it then counts as empty and matches no
                // preferred word.
                const QString family =
                    QString::fromUtf8(face->family_name ? face->family_name : "").toLower();
                bool preferred = false;
                for (const QString &word : families)
                    preferred = preferred || family.contains(word);
                if (!preferred)
                    continue;
            }
            // Index 0 is the font's missing-glyph box. Passing over it lets a later font supply
            // the real character.
            if (FT_Get_Char_Index(face, FT_ULong(code)) == 0)
                continue;
            FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
            // Rendering leaves the bitmap in the face's single glyph slot. The next load on this
            // face replaces it, so the caller must copy what it needs before another lookup.
            if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT) != 0)
                continue;
            found = face;
            if (chosen)
                *chosen = GlyphFontFace{state.fonts[i].path, state.fonts[i].faceIndex};
        }
    }
    return found;
}

} // namespace

GlyphCacheEntry render3D::LoadGlyph(quint32 code, int pixelSize)
{
    // The size fills the upper 32 bits and the code the lower ones: size 16 with code 65 gives 16
    // * 2^32 + 65 = 68719476801. The same character at two sizes therefore has two entries.
    const quint64 key = (quint64(quint32(pixelSize)) << 32) | quint64(code);
    const auto cached = glyphCache.constFind(key);
    if (cached != glyphCache.constEnd())
        return *cached;

    // Textures can be made in the object's own context or, failing that, in whichever valid one is
    // already current.
    QOpenGLContext *current = QOpenGLContext::currentContext();
    const bool contextUsable = (glContext && glSurface && CheckOpenGLContext(glContext, glSurface)) ||
                               (current && current->isValid());

    const FT_Face found = findGlyphFace(code, pixelSize, Language, RepertoireDonnees, nullptr);
    if (!found) {
        // The miss is cached as an empty entry, so a character that no font has does not cause a
        // walk through all fonts each time it is drawn.
        glyphCache.insert(key, GlyphCacheEntry{});
        return GlyphCacheEntry{};
    }

    const FT_GlyphSlot slot = found->glyph;
    GlyphCacheEntry entry;
    entry.width = float(slot->bitmap.width);
    entry.rows = float(slot->bitmap.rows);
    entry.left = float(slot->bitmap_left);
    entry.top = float(slot->bitmap_top);
    // FreeType gives the advance in 64ths of a pixel; the users shift it right by 6, so 640 means
    // 10 pixels.
    entry.advance = qint64(slot->advance.x);
    // A space has no bitmap: its entry keeps the advance but gets no texture.
    if (contextUsable && slot->bitmap.width > 0 && slot->bitmap.rows > 0 && slot->bitmap.buffer) {
        // This image wraps FreeType's buffer without copying it, and the pitch gives the true
        // length of a row. The conversion below makes the copy that is written to.
        const QImage coverage(slot->bitmap.buffer, int(slot->bitmap.width), int(slot->bitmap.rows),
                              slot->bitmap.pitch, QImage::Format_Grayscale8);
        if (!coverage.isNull()) {
            QImage image = coverage.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(y));
                const uchar *grey = coverage.constScanLine(y);
                // The conversion left the grey value in red, green and blue, and here it also
                // becomes the alpha. A coverage of 128 gives (128, 128, 128, 128), white already
                // multiplied by its alpha, which suits the GL_ONE blending in FlushTextQueue.
                for (int x = 0; x < image.width(); ++x)
                    pixels[x] = qRgba(qRed(pixels[x]), qGreen(pixels[x]), qBlue(pixels[x]), grey[x]);
            }
            // FreeType's first row is the top one while OpenGL's texture origin is at the bottom,
            // so the image is turned over before upload.
            auto *texture = new QOpenGLTexture(image.mirrored(), QOpenGLTexture::DontGenerateMipMaps);
            texture->setMinificationFilter(QOpenGLTexture::Linear);
            texture->setMagnificationFilter(QOpenGLTexture::Linear);
            texture->setAutoMipMapGenerationEnabled(false);
            // With linear filtering a repeating texture would bleed the opposite edge into the
            // border of the glyph, all the more as the texture coordinates in MakeTextStaging
            // reach slightly past 0 and 1.
            texture->setWrapMode(QOpenGLTexture::ClampToEdge);
            entry.texture = texture;
        }
    }
    // Without a context the metrics are returned and the glyph is loaded again later.
    if (contextUsable)
        glyphCache.insert(key, entry);
    return entry;
}

// Tells which font file and face would serve the character, by the same search LoadGlyph uses but
// without the glyph cache. The result stays default-built when no face has it. As a side effect
// the search opens faces and overwrites the glyph slot of the one it finds.
GlyphFontFace render3D::GlyphFace(quint32 code, int pixelSize)
{
    GlyphFontFace chosen;
    findGlyphFace(code, pixelSize, Language, RepertoireDonnees, &chosen);
    return chosen;
}

void render3D::ClearTextureCache()
{
    ClearGlyphList(glyphCache);
}

void render3D::ReserveGlyphCache()
{
    glyphCache.reserve(1);
}

void render3D::MakeTextStaging()
{
    delete[] textStaging;
    // The parentheses zero all vertices, including those the loop below does not reach.
    // TextStagingSize must be at least 1000.
    textStaging = new SimpleVertex[TextStagingSize]();
    // Position x and y, then the texture coordinates, for lower left, lower right, upper left and
    // upper right. drawTextKind rewrites position and colour but not the texture coordinates, so
    // these stay in use for all text and its corners must keep this order.
    const float corners[4][4] = {{0.001f, 0.001f, -0.016f, -0.016f},
                                 {24.001f, 0.001f, 1.016f, -0.016f},
                                 {0.001f, 24.001f, -0.016f, 1.016f},
                                 {24.001f, 24.001f, 1.016f, 1.016f}};
    // 1000 vertices make 250 quads, which covers the 248 that drawTextKind puts into one draw.
    for (int v = 0; v < 1000; ++v) {
        SimpleVertex &vertex = textStaging[v];
        vertex.position[0] = corners[v % 4][0];
        vertex.position[1] = corners[v % 4][1];
        std::fill(vertex.colour, vertex.colour + 4, 1.0f);
        vertex.uv[0] = corners[v % 4][2];
        vertex.uv[1] = corners[v % 4][3];
    }
}

// Kinds 1, 3 and 11 and those out of range share the table of kind 2, so glyphTables must hold at
// least three tables. TextAreaBound repeats the rule because it is const and this method is not.
std::vector<GlyphCacheEntry> &render3D::GlyphTableForKind(int kind)
{
    if (kind == 1 || kind == 3 || kind == 11 || kind < 0 || kind >= int(glyphTables.size()))
        kind = 2;
    return glyphTables[size_t(kind)];
}

GlyphCacheEntry render3D::GlyphForCode(quint32 code, const std::vector<GlyphCacheEntry> &table, int pixelSize)
{
    // The prepared table wins over the system fonts, but an entry without a texture or width
    // counts as absent.
    if (code < table.size() && table[code].texture && table[code].width > 0.0f)
        return table[code];
    // For these languages DrawText passes ISO 8859-5 bytes, which are turned back into Unicode
    // here: byte 176 plus 864 is 1040, the Cyrillic capital A. Code 30 stands in for the degree
    // sign, 176. The table above is looked up with the untranslated byte.
    if (Language == 5 || Language == 6) {
        if (code == 30)
            code = 176;
        else if (code > 127)
            code += 864;
    }
    return LoadGlyph(code, pixelSize);
}

QRectF render3D::TextAreaBound(const QString &text, int kind, float x, float y) const
{
    if (kind == 1 || kind == 3 || kind == 11 || kind < 0 || kind >= int(glyphTables.size()))
        kind = 2;
    const std::vector<GlyphCacheEntry> &table = glyphTables[size_t(kind)];
    const int size = GlyphTableLineHeight(table);
    float width = 0.0f;
    for (char32_t code : codePointsOf(text)) {
        const bool cached = code < table.size() && table[code].texture && table[code].width > 0.0f;
        // An estimate that loads no glyph: a character missing from the table counts as one line
        // height. With a size of 16, an advance of 640 and one missing character the width is 10 +
        // 16 = 26.
        width += cached ? float(table[code].advance >> 6) : float(size);
    }
    return QRectF(x, y - size, std::max(width, 1.0f), size * 1.3);
}

bool render3D::UnderScreenBars(const QString &text, int kind, float x, float y)
{
    // Without bars or text the answer is known before anything is measured.
    if (screenBars.empty() || text.isEmpty())
        return false;
    const std::vector<GlyphCacheEntry> &table = GlyphTableForKind(kind == 1 ? 2 : kind);
    const int size = GlyphTableLineHeight(table);
    const auto underBar = [this](const QRectF &area) {
        return std::any_of(screenBars.begin(), screenBars.end(),
                           [&area](const QRectF &bar) { return bar.intersects(area); });
    };
    // The text's row, from the top of the capitals to the foot of the descenders, right of x: only a
    // bar across that row can lie over the text, and only then is the text's width measured (most
    // labels of a frame stand clear of every bar's row).
    const QRectF row(x, y - size, std::numeric_limits<float>::max(), size * 1.3);
    if (!underBar(row))
        return false;
    float width = 0.0f;
    // The real advances are summed, which can load glyphs through LoadGlyph. The row test above
    // keeps this cost away from most labels.
    for (char32_t code : codePointsOf(text))
        width += float(GlyphForCode(quint32(code), table, size).advance >> 6);
    // The width is at least 1 because QRectF::intersects is false for a rectangle without width,
    // as with text whose glyphs have no advance.
    return underBar(QRectF(row.x(), row.y(), std::max(width, 1.0f), row.height()));
}

// Has two uses. Without flush it lays the text out and adds its glyphs to glyphQueue and
// labelHits, drawing nothing. With flush it ignores the text and draws what is queued for the
// kind, which is how FlushTextQueue calls it.
void render3D::DrawText(const QString &text, quint32 colour, int kind, TYPE hitType, qint64 hitRef, float x,
                        float y, float rightAscension, float declination, float rotation, float opacity,
                        bool flush)
{
    if (kind == 1)
        kind = 2;
    if (flush) {
        drawTextKind(kind);
        return;
    }
    const std::vector<GlyphCacheEntry> &table = GlyphTableForKind(kind);
    const int size = GlyphTableLineHeight(table);

    std::vector<char32_t> codes;
    if (Language == 5 || Language == 6) {
        QString prepared = text;
        // ISO 8859-5 has no degree sign, and its byte 0xB0 is a Cyrillic letter. The control code
        // 30 carries the sign through the conversion and GlyphForCode turns it back.
        prepared.replace(QChar(0x00B0), QChar(30));
        static QTextCodec *const codec = QTextCodec::codecForName("ISO 8859-5");
        const QByteArray bytes = codec ? codec->fromUnicode(prepared) : prepared.toLatin1();
        // char can be signed, so without the cast to quint8 a byte such as 0xD0 would widen to a
        // huge code instead of 208.
        for (char byte : bytes)
            codes.push_back(char32_t(quint8(byte)));
    } else if (Language == 7 || Language == 8) {
        codes = reorderRightToLeft(codePointsOf(text));
    } else {
        codes = codePointsOf(text);
    }

    const float H = float(HauteurVue);
    float pen = x, running = x;
    const float x0 = x;
    // Sky placement: every glyph of the text sits at the same scene point.
    const bool onSky = x == 0.0f && y == 0.0f;
    QVector3D point;
    // The direction is converted once for the whole text. With x and y both 0 the sky coordinates
    // are used and no advance is added between glyphs.
    if (onSky && !codes.empty())
        point = frameState.toScene(SkyFrame::J2000, rightAscension, declination, 1.0f);
    for (char32_t code : codes) {
        const GlyphCacheEntry glyph = GlyphForCode(quint32(code), table, size);
        GlyphQueueEntry entry;
        if (onSky) {
            entry.x = point.x();
            entry.y = point.y();
            entry.z = point.z();
        } else if (rotation == 0.0f) {
            // The part of the bitmap below the baseline. The incoming y counts down from the top
            // of the window and the queued one up from the bottom: rows 14 and top 10 give a
            // descent of 4, so y = 100 in a window of 600 becomes 496, the bitmap's lower edge.
            const float descent = glyph.rows - glyph.top;
            entry.x = nearest(pen);
            entry.y = nearest(H - (descent + y));
            pen = pen + float(glyph.advance >> 6) - glyph.left;
        } else {
            // Slanted text is placed in polar form: c is the distance run along the baseline and e
            // the small extra angle that lowers the glyph by its descent. The first glyph has c =
            // 0 and must avoid the division; near the start the descent can exceed c, and the
            // clamp then keeps asin from returning NaN.
            const float c = std::abs(running - x0);
            const float e =
                c == 0.0f ? 0.0f : std::asin(std::clamp((glyph.rows - glyph.top) / c, -1.0f, 1.0f));
            entry.x = nearest(x0 + c * std::cos(e + rotation));
            entry.y = nearest(H - (y + c * std::sin(e + rotation)));
            running = running + float(glyph.advance >> 6);
        }
        // Stores the code as the string gave it, for the Cyrillic languages the byte, because
        // drawTextKind sends it through GlyphForCode again.
        entry.codePoint = qint32(code);
        entry.rotation = rotation;
        entry.kind = kind;
        // The lowest byte is the alpha and the one part scaled by opacity: 255 at 0.5 becomes 127.
        // The next three bytes are red, green and blue, in the order drawTextKind reads them.
        entry.colour[0] = quint8(float(colour & 0xFF) * opacity);
        entry.colour[1] = quint8((colour >> 8) & 0xFF);
        entry.colour[2] = quint8((colour >> 16) & 0xFF);
        entry.colour[3] = quint8((colour >> 24) & 0xFF);
        glyphQueue.push_back(entry);
        // One hit per glyph at the place it is queued. FlushTextQueue empties glyphQueue but not
        // this list, so the hits are still there after drawing.
        labelHits.push_back(LabelHitEntry{entry.x, entry.y, entry.z, hitRef, hitType, opacity});
    }
}

// Takes the first glyph still queued for the kind, gathers all its copies into the staging array
// and draws them with one texture, then moves on to the next distinct glyph. Handled entries are
// marked with code 0, so a second call for the same queue would draw nothing.
void render3D::drawTextKind(int kind)
{
    const std::vector<GlyphCacheEntry> &table = GlyphTableForKind(kind);
    const int size = GlyphTableLineHeight(table);
    // One draw holds at most 248 quads; further copies of the glyph go into the next draw.
    constexpr int batchVertices = 248 * 4;

    auto drawBatch = [&](QOpenGLTexture *texture) {
        if (textStagingCount == 0)
            return;
        texture->bind();
        if (textBatchVertexBuffer && textBatchIndexBuffer) {
            textBatchVertexBuffer->bind();
            textBatchVertexBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
            textBatchVertexBuffer->allocate(textStaging, textStagingCount * int(sizeof(SimpleVertex)));
            textBatchIndexBuffer->bind();
            // Each quad has 4 vertices and 6 indices, so 8 vertices draw 12 indices. The index
            // buffer must already describe the quads in the corner order used below.
            glDrawElements(primitiveMode == 3 ? GL_LINE_STRIP : GL_TRIANGLES, textStagingCount * 6 / 4,
                           GL_UNSIGNED_SHORT, nullptr);
        }
        // Reset even when a buffer is missing and nothing was drawn, so the staging array cannot
        // overfill.
        textStagingCount = 0;
    };

    for (size_t i = 0; i < glyphQueue.size(); ++i) {
        const GlyphQueueEntry &first = glyphQueue[i];
        // Code 0 marks a handled entry and 32 is a space, which has nothing to draw.
        if (first.codePoint == 0 || first.codePoint == 32 || first.kind != kind)
            continue;
        // Copied by value because first refers to the queue entry whose code the inner loop sets
        // to 0.
        const qint32 code = first.codePoint;
        const GlyphCacheEntry glyph = GlyphForCode(quint32(code), table, size);
        if (!glyph.texture) {
            glyphQueue[i].codePoint = 0;
            continue;
        }
        glyph.texture->bind();
        for (size_t j = i; j < glyphQueue.size(); ++j) {
            GlyphQueueEntry &entry = glyphQueue[j];
            if (entry.codePoint != code || entry.kind != kind)
                continue;
            entry.codePoint = 0;
            if (!textStaging)
                continue;
            // Drawn before the quad is added: at 992 vertices another 4 would exceed the limit, so
            // the batch goes out and counting starts again from 0.
            if (textStagingCount + 4 > batchVertices)
                drawBatch(glyph.texture);
            QMatrix4x4 transform;
            transform.translate(entry.x, entry.y, entry.z);
            // The rotation is in radians and runs clockwise on the screen, as DrawText measures y
            // downwards; the scene's y points up, hence the minus sign. The glyph turns about its
            // lower left corner, since the translation is applied after the rotation.
            if (entry.rotation != 0.0f)
                transform.rotate(-entry.rotation * units::RadiansToDegreesF, 0, 0, 1);
            const float rgba[4] = {entry.colour[1] / 255.0f, entry.colour[2] / 255.0f,
                                   entry.colour[3] / 255.0f, entry.colour[0] / 255.0f};
            // The corners follow the order of MakeTextStaging, whose texture coordinates are still
            // in these vertices. Another order here would twist or mirror the glyphs.
            const QVector3D corners[4] = {QVector3D(0, 0, 0), QVector3D(glyph.width, 0, 0),
                                          QVector3D(0, glyph.rows, 0), QVector3D(glyph.width, glyph.rows, 0)};
            for (const QVector3D &corner : corners) {
                SimpleVertex &vertex = textStaging[textStagingCount++];
                const QVector3D placed = transform.map(corner);
                vertex.position[0] = placed.x();
                vertex.position[1] = placed.y();
                vertex.position[2] = placed.z();
                std::copy(rgba, rgba + 4, vertex.colour);
            }
        }
        // Draws the copies left over since the last full batch; with none left it does nothing.
        drawBatch(glyph.texture);
    }
}

void render3D::FlushTextQueue()
{
    CheckOpenGLContext(glContext, glSurface);
    glEnable(GL_BLEND);
    // The glyph textures hold colour already multiplied by alpha, so the source is added at full
    // strength and not multiplied again.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    BindTextProgram();
    // Notes which kinds are queued, so that the empty ones cost no pass over the queue. Kinds
    // outside 0 to 19 are not noted and therefore not drawn.
    bool present[20] = {};
    for (const GlyphQueueEntry &entry : glyphQueue)
        if (entry.kind >= 0 && entry.kind < 20)
            present[entry.kind] = true;
    if (textBatchVertexArray)
        textBatchVertexArray->bind();
    if (textBatchVertexBuffer && textBatchVertexBuffer->bind() && textBatchIndexBuffer) {
        textBatchIndexBuffer->bind();
        setSimpleAttributes(programText);
        programText.setUniformValue("texturePrincipale", 0);
        // The drawing order of the kinds, which is not numeric: 4 comes before 3, and 11 before 5.
        // Kind 1 needs no place because DrawText queues it as 2.
        static const int order[] = {2, 4, 3, 11, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19};
        for (int kind : order)
            if (present[kind])
                DrawText(QString(), 0, kind, TYPE_NONE, 0, 0, 0, 0, 0, 0, 0, true);
    }
    if (textBatchVertexArray)
        textBatchVertexArray->release();
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // Returns to ordinary alpha blending for colour, while the factors for alpha leave the value
    // already in the framebuffer unchanged.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Emptied even when the buffers were missing and nothing was drawn, so that glyphs do not pile
    // up from one flush to the next.
    glyphQueue.clear();
    BindBasicProgram();
    glDisable(GL_BLEND);
}

void render3D::ClearLabelHits()
{
    // DrawText keeps appending to this list and the flush does not empty it, so it has to be
    // cleared before a new set of labels is laid out; otherwise the places of old labels would
    // remain among the new.
    labelHits.clear();
}
