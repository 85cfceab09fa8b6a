// The engine core in a real OpenGL context: every program of the desktop
// shader sets compiles and links, the mesh builders upload their arrays,
// pictures load into textures with their pixels, and the text renderer draws
// glyphs where FreeType's metrics put them, beyond one batch of copies too.
#include "RenderTestFixture.h"
#include "ShadersFromSource.h"
#include "TestSupport.h"
#include "engine3d/PicturePrefetch.h"
#include "engine3d/StreamedTexture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLTexture>
#include <QOpenGLVersionFunctionsFactory>
#include <QOpenGLVertexArrayObject>
#include <QtTest>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <memory>

using namespace testsupport;

namespace
{

// Writes a minimal DXT1 DDS file: magic, 124-byte header, blocks.
QByteArray ddsFile(quint32 width, quint32 height, const QByteArray &fourCC, const QByteArray &blocks,
                   quint32 headerSize = 124)
{
    QByteArray header(124, '\0');
    auto put = [&](int offset, quint32 value) {
        for (int i = 0; i < 4; ++i)
            header[offset + i] = char((value >> (8 * i)) & 0xFF);
    };
    put(0, headerSize);
    put(8, height);
    put(12, width);
    put(72, 32);
    header.replace(80, 4, fourCC);
    return QByteArrayLiteral("DDS ") + header + blocks;
}

// One 8-byte DXT1 block: colours c0, c1 and a row of indices repeated.
QByteArray dxt1Block(quint16 c0, quint16 c1, quint8 rowBits)
{
    QByteArray block(8, '\0');
    block[0] = char(c0 & 0xFF);
    block[1] = char(c0 >> 8);
    block[2] = char(c1 & 0xFF);
    block[3] = char(c1 >> 8);
    for (int r = 0; r < 4; ++r)
        block[4 + r] = char(rowBits);
    return block;
}

// Pixels of a 2D texture, read through a framebuffer (top row first).
QImage readTexture(QOpenGLTexture *texture)
{
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    GLuint framebuffer = 0;
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->textureId(), 0);
    QImage image(texture->width(), texture->height(), QImage::Format_RGBA8888);
    gl->glReadPixels(0, 0, texture->width(), texture->height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl->glDeleteFramebuffers(1, &framebuffer);
    return image.mirrored();
}

// This process's resident memory (VmRSS) or its highest since the last reset (VmHWM), bytes; 0 when
// /proc/self/status cannot be read.
qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).simplified().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

} // namespace

class Engine3DGlTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { SetMessageBoxFunction(&silentMessageBox); }

    void shaderSetsCompileAndLink_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("glsl");
        QTest::newRow("3.3 core, 33 set") << 3 << 3 << "3.30";
        QTest::newRow("4.1 core, 41 set with tessellation") << 4 << 1 << "4.10";
    }
    void shaderSetsCompileAndLink()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, glsl);
        RenderFixture gl;
        QVERIFY(gl.makeContext(major, minor));
        EngineUnderTest &engine = *gl.engine;
        const ShaderSetChoice choice = ChooseShaderSet(false, glsl);
        engine.LoadShaderSet(choice);
        QCOMPARE(engine.fatalFailures, 0);
        for (QOpenGLShaderProgram *program :
             {&engine.programPlanets, &engine.programSondes, &engine.programSimplePlanets,
              &engine.programShadow, &engine.programBasic, &engine.programMenu, &engine.programText,
              &engine.programAtmosphere, &engine.programStars})
            QVERIFY2(program->isLinked(), qPrintable(program->log()));
        // Rings and seeing wait for their first bind.
        QVERIFY(!engine.programRings.isLinked());
        QVERIFY2(engine.programRings.link(), qPrintable(engine.programRings.log()));
        QVERIFY2(engine.programSeeing.link(), qPrintable(engine.programSeeing.log()));
        QVERIFY(!engine.seeingDisabled);
        QCOMPARE(engine.tessellationAvailable, choice.tessellation);
        QCOMPARE(engine.programTessellation.isLinked(), choice.tessellation);
        QCOMPARE(engine.programTessellation.shaders().size(), choice.tessellation ? 5 : 0);
        QCOMPARE(gl.target.context.functions()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Every program's uniform locations are read at its link: by name the program answers what the
    // driver answers for every active uniform without asking it again, a value set by name lands in
    // that uniform, a name the program lacks is -1 (asked once), and a new link reads the table afresh.
    void uniformLocationsComeFromTheLink_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("glsl");
        QTest::newRow("3.3 core, 33 set") << 3 << 3 << "3.30";
        QTest::newRow("4.1 core, 41 set with tessellation") << 4 << 1 << "4.10";
    }
    void uniformLocationsComeFromTheLink()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, glsl);
        RenderFixture gl;
        QVERIFY(gl.makeContext(major, minor));
        EngineUnderTest &engine = *gl.engine;
        engine.LoadShaderSet(ChooseShaderSet(false, glsl));
        QVERIFY(engine.programRings.link());
        QOpenGLExtraFunctions *f = gl.target.context.extraFunctions();
        int floatsChecked = 0;
        for (ShaderProgram *program :
             {&engine.programPlanets, &engine.programSondes, &engine.programSimplePlanets,
              &engine.programShadow, &engine.programBasic, &engine.programMenu, &engine.programText,
              &engine.programAtmosphere, &engine.programStars, &engine.programRings,
              &engine.programTessellation}) {
            if (!program->isLinked())
                continue;
            const GLuint id = program->programId();
            GLint count = 0;
            f->glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
            QVERIFY(count > 0);
            const int known = program->KnownUniformNames();
            QVERIFY(known >= count);
            program->bind();
            for (GLint k = 0; k < count; ++k) {
                char name[256] = {};
                GLsizei length = 0;
                GLint size = 0;
                GLenum type = 0;
                f->glGetActiveUniform(id, GLuint(k), sizeof name, &length, &size, &type, name);
                const GLint driver = f->glGetUniformLocation(id, name);
                QCOMPARE(program->uniformLocation(name), int(driver));
                if (type == GL_FLOAT && driver >= 0) {
                    // A value set by name is read back from the uniform the driver names.
                    const float value = 0.25f + 0.5f * float(k);
                    program->setUniformValue(name, value);
                    GLfloat read = -1.0f;
                    f->glGetUniformfv(id, driver, &read);
                    QCOMPARE(read, value);
                    ++floatsChecked;
                }
            }
            QCOMPARE(program->KnownUniformNames(), known); // nothing asked of the driver again
            QCOMPARE(program->uniformLocation("no_such_uniform"), -1);
            QCOMPARE(program->KnownUniformNames(), known + 1);
            QCOMPARE(program->uniformLocation("no_such_uniform"), -1);
            QCOMPARE(program->KnownUniformNames(), known + 1);
            program->release();
        }
        QVERIFY(floatsChecked > 0);
        // Linked again, the table holds the link's uniforms only.
        const int rings = engine.programRings.KnownUniformNames();
        engine.programRings.uniformLocation("no_such_uniform");
        QVERIFY(engine.programRings.link());
        QCOMPARE(engine.programRings.KnownUniformNames(), rings - 1);
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
    }

    void refusedDriverReportsTheEmptyPrograms()
    {
        RenderFixture gl;
        QVERIFY(gl.makeContext(3, 3));
        EngineUnderTest &engine = *gl.engine;
        engine.LoadShaderSet(ChooseShaderSet(false, QStringLiteral("1.30")));
        // planets, simple planets, shadow link failures and five bind failures.
        QCOMPARE(engine.fatalFailures, 8);
    }

    void meshBuildersUpload()
    {
        RenderFixture gl;
        QVERIFY(gl.makeContext(3, 3));
        EngineUnderTest &engine = *gl.engine;
        engine.LoadShaderSet(ChooseShaderSet(false, QStringLiteral("3.30")));
        auto allocate = [](MeshHandles &mesh) {
            mesh.vertexArray = new QOpenGLVertexArrayObject;
            mesh.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
            mesh.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
        };
        auto release = [](MeshHandles &mesh) {
            delete mesh.vertexArray;
            delete mesh.vertexBuffer;
            delete mesh.indexBuffer;
            mesh = MeshHandles{};
        };
        auto bytes = [](QOpenGLBuffer *buffer) {
            buffer->bind();
            const int size = buffer->size();
            buffer->release();
            return size;
        };
        MeshHandles sphere, band, hemi;
        allocate(sphere);
        allocate(band);
        allocate(hemi);
        QVERIFY(engine.MakeSphereSimple(sphere, -1.0f, 64, 128));
        QCOMPARE(bytes(sphere.vertexBuffer), 8385 * 72);
        QCOMPARE(bytes(sphere.indexBuffer), 16512 * 2);
        QVERIFY(engine.MakeSpherePortion(band, 3, 4, 1));
        QCOMPARE(bytes(band.vertexBuffer), 768 * 72);
        QCOMPARE(bytes(band.indexBuffer), 1024 * 2);
        QVERIFY(engine.makeHemi(hemi, -1.0f, 10, 20));
        QCOMPARE(bytes(hemi.vertexBuffer), 231 * 36);
        MeshHandles missing;
        QVERIFY(!engine.MakeRings(missing, 0.548f, 140));

        engine.CreateUnitQuadMesh();
        engine.CreateStarBatchMesh();
        engine.CreateTextBatchMesh();
        engine.CreatePlaceholderBuffers();
        QCOMPARE(bytes(engine.starBatchVertexBuffer), 32700 * 36);
        QCOMPARE(bytes(engine.starBatchIndexBuffer), 49050 * 2);
        QCOMPARE(bytes(engine.textBatchIndexBuffer), 1500 * 2);
        QCOMPARE(engine.starStaging[32699].uv[0], 1.0f);
        QCOMPARE(engine.textStaging[3].position[0], 24.001f);

        engine.MakePatchGrid(QSize(254, 254), 6);
        QCOMPARE(engine.m_patchCount, 529);
        QCOMPARE(bytes(engine.patchGridBuffer), 529 * 2 * 4);
        QCOMPARE(gl.target.context.functions()->glGetError(), GLenum(GL_NO_ERROR));
        release(sphere);
        release(band);
        release(hemi);
    }

    // Each picture read directly, or decoded ahead (PrefetchPictures) as it decodes or in the rows of
    // its texture, and taken by the read.
    void picturesLoadWithTheirPixels_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("prefetched");
        QTest::addColumn<bool>("textureRows");
        for (const bool prefetched : {false, true}) {
            const char *how = prefetched ? " decoded ahead" : "";
            QTest::addRow("png%s", how) << "png" << prefetched << false;
            QTest::addRow("jpg%s", how) << "jpg" << prefetched << false;
            QTest::addRow("tga%s", how) << "tga" << prefetched << false;
        }
        QTest::addRow("png decoded ahead as texture rows") << "png" << true << true;
        QTest::addRow("jpg decoded ahead as texture rows") << "jpg" << true << true;
        QTest::addRow("tga decoded ahead as texture rows") << "tga" << true << true;
    }
    void picturesLoadWithTheirPixels()
    {
        QFETCH(QString, format);
        QFETCH(bool, prefetched);
        QFETCH(bool, textureRows);
        const PrefetchForm form = textureRows ? PrefetchForm::TextureRows : PrefetchForm::Decoded;
        testsupport::TemporaryHome home;
        const QString directory = home.path() + QStringLiteral("/dds data");
        QDir().mkpath(directory + QStringLiteral("/textures"));
        // Left half red, right half blue, 16 x 8; the start of the last row green (told apart from the
        // first row where the file keeps its pixels exactly).
        QImage picture(16, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                picture.setPixel(x, y,
                                 y == 7 && x < 4 ? qRgb(0, 255, 0)
                                 : x < 8         ? qRgb(255, 0, 0)
                                                 : qRgb(0, 0, 255));
        const bool exact = format != QLatin1String("jpg");
        const auto lastRowGreen = [](const QImage &image, int row) {
            return qGreen(image.pixel(2, row)) > 240 && qRed(image.pixel(2, row)) < 15;
        };
        const QString path = directory + QStringLiteral("/textures/plate.") + format;
        if (format == QLatin1String("tga")) {
            // Uncompressed true-colour TGA, bottom-up rows of BGR bytes.
            QByteArray tga(18, '\0');
            tga[2] = 2;
            tga[12] = 16;
            tga[14] = 8;
            tga[16] = 24;
            for (int y = 7; y >= 0; --y)
                for (int x = 0; x < 16; ++x) {
                    const QRgb p = picture.pixel(x, y);
                    tga.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p)));
                }
            tga.append(QByteArray(8, '\0')).append("TRUEVISION-XFILE.").append('\0');
            QVERIFY(testsupport::writeFile(path, tga));
        } else {
            QVERIFY(picture.save(path, nullptr, 100));
        }

        // The folder name holds "dds": the suffix alone decides the reader.
        if (prefetched)
            PrefetchPictures({path}, form);
        QImage image;
        QVERIFY(Utils3D::ReadImage(path, 0, 0, 0, 0, image));
        QCOMPARE(image.size(), QSize(16, 8));
        QCOMPARE(image.format(), QImage::Format_ARGB32);
        QCOMPARE(qAlpha(image.pixel(2, 3)), 255);
        QVERIFY(qRed(image.pixel(2, 3)) > 240 && qBlue(image.pixel(2, 3)) < 15);
        QVERIFY(qBlue(image.pixel(13, 3)) > 240 && qRed(image.pixel(13, 3)) < 15);
        if (exact)
            QVERIFY(lastRowGreen(image, 7));

        // A reader that takes turned rows gets them turned only from a decoding ahead in that form.
        PrefetchPictures({path}, form);
        bool turned = true;
        QVERIFY(Utils3D::ReadImage(path, 0, 0, 0, 0, image, &turned));
        QCOMPARE(turned, textureRows);
        QCOMPARE(image.format(), QImage::Format_ARGB32);
        if (exact)
            QVERIFY(lastRowGreen(image, textureRows ? 0 : 7));
        if (textureRows) {
            // Scaled or processed on its read, the picture is turned back first.
            PrefetchPictures({path}, form);
            QVERIFY(Utils3D::ReadImage(path, 1, 0, 0, 0, image, &turned));
            QVERIFY(!turned);
            if (exact)
                QVERIFY(lastRowGreen(image, 7));
        }

        if (prefetched && format != QLatin1String("tga")) {
            // A decoding ahead is taken once: the file changed since is read as it is now; one dropped
            // before its read is not taken either.
            QImage green(16, 8, QImage::Format_RGB32);
            green.fill(qRgb(0, 255, 0));
            QVERIFY(green.save(path, nullptr, 100));
            QImage again;
            QVERIFY(Utils3D::ReadImage(path, 0, 0, 0, 0, again));
            QVERIFY(qGreen(again.pixel(2, 3)) > 240 && qRed(again.pixel(2, 3)) < 15);
            PrefetchPictures({path});
            QVERIFY(picture.save(path, nullptr, 100));
            DropPrefetchedPictures();
            QVERIFY(Utils3D::ReadImage(path, 0, 0, 0, 0, again));
            QVERIFY(qRed(again.pixel(2, 3)) > 240 && qGreen(again.pixel(2, 3)) < 15);
            PrefetchPictures({path});
        }

        RenderFixture gl;
        QVERIFY(gl.makeContext(3, 3));
        EngineUnderTest &engine = *gl.engine;
        if (prefetched)
            PrefetchPictures({path}, form);
        std::unique_ptr<QOpenGLTexture> texture(engine.LoadTexture(&gl.target.context, &gl.target.surface, 0,
                                                                   0, directory, QStringLiteral("plate"),
                                                                   format, 2, 0, 0, 0, 0, 0));
        QVERIFY(texture);
        QCOMPARE(texture->width(), 16);
        QCOMPARE(texture->height(), 8);
        const QImage pixels = readTexture(texture.get());
        // The texture is the picture mirrored vertically: left still red, right still blue, and read
        // back bottom-up it is the picture again, however it was decoded.
        QVERIFY(qRed(pixels.pixel(1, 1)) > 240);
        QVERIFY(qBlue(pixels.pixel(14, 6)) > 240);
        if (exact)
            QVERIFY(lastRowGreen(pixels, 7));
    }

    // A picture decoded ahead with its mipmap chain makes the texture the picture read directly makes,
    // level by level: through LoadTexture in turned rows (the deep-sky pictures, the Milky Way), and
    // through ReadImage and CreateTexture in the file's rows (the module sky sphere). A read that
    // scales the picture gets no chain.
    void mipmapChainsMadeAheadMakeTheSameTexture_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("turned rows with levels, LoadTexture") << int(PrefetchForm::TextureRowsAndLevels);
        QTest::newRow("file rows with levels, CreateTexture") << int(PrefetchForm::TextureLevels);
    }
    void mipmapChainsMadeAheadMakeTheSameTexture()
    {
        QFETCH(int, form);
        const bool turned = PrefetchForm(form) == PrefetchForm::TextureRowsAndLevels;
        testsupport::TemporaryHome home;
        const QString directory = home.path();
        // 20 x 12: a side that halves to an odd one, texels that all differ, alpha included.
        QImage picture(20, 12, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y,
                                 qRgba((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y * 7) % 256,
                                       255 - (x + y) * 3));
        QVERIFY(QDir().mkpath(directory + QStringLiteral("/textures")));
        const QString path = directory + QStringLiteral("/textures/plate.png");
        QVERIFY(picture.save(path));

        QImage scaled;
        std::vector<QImage> levels{QImage(1, 1, QImage::Format_ARGB32)};
        PrefetchPictures({path}, PrefetchForm(form));
        QVERIFY(Utils3D::ReadImage(path, 0, 10, 6, 0, scaled, nullptr, &levels));
        QCOMPARE(scaled.size(), QSize(10, 6));
        QVERIFY(levels.empty());
        if (turned) {
            // Turned rows with their chain go only to a reader that takes turned rows; any other gets
            // the picture turned back and no chain.
            bool rowsTurned = false;
            PrefetchPictures({path}, PrefetchForm(form));
            QVERIFY(Utils3D::ReadImage(path, 0, 0, 0, 0, scaled, nullptr, &levels));
            QVERIFY(levels.empty());
            PrefetchPictures({path}, PrefetchForm(form));
            QVERIFY(Utils3D::ReadImage(path, 0, 0, 0, 0, scaled, &rowsTurned, &levels));
            QVERIFY(rowsTurned);
            QCOMPARE(levels.size(), std::size_t(4)); // 10 x 6, 5 x 3, 2 x 1, 1 x 1
        }

        RenderFixture gl;
        QVERIFY(gl.makeContext(3, 3));
        EngineUnderTest &engine = *gl.engine;
        const auto make = [&](bool ahead) {
            if (ahead)
                PrefetchPictures({path}, PrefetchForm(form));
            if (turned)
                return std::unique_ptr<QOpenGLTexture>(
                    engine.LoadTexture(&gl.target.context, &gl.target.surface, 0, 1, directory,
                                       QStringLiteral("plate"), QStringLiteral("png"), 2, 0, 0, 0, 0, 0));
            QImage image;
            std::vector<QImage> chain;
            if (!Utils3D::ReadImage(path, 0, 0, 0, 0, image, nullptr, &chain) || chain.empty() != !ahead)
                return std::unique_ptr<QOpenGLTexture>();
            return std::unique_ptr<QOpenGLTexture>(engine.CreateTexture(image, 1, chain));
        };
        const std::unique_ptr<QOpenGLTexture> direct = make(false), ahead = make(true);
        QVERIFY(direct && ahead);
        QCOMPARE(ahead->mipLevels(), direct->mipLevels());
        auto *core = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(&gl.target.context);
        QVERIFY(core);
        core->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        const auto texels = [core](QOpenGLTexture *texture, int level) {
            texture->bind();
            GLint w = 0, h = 0;
            core->glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
            core->glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
            std::vector<uchar> bytes(size_t(4 * w * h));
            core->glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
            return bytes;
        };
        for (int level = 0; level < direct->mipLevels(); ++level) {
            const std::vector<uchar> expected = texels(direct.get(), level), got = texels(ahead.get(), level);
            QVERIFY2(got == expected, qPrintable(QStringLiteral("level %1 differs").arg(level)));
        }
    }

    // A picture asked for with a higher priority is read before those of a lower one still waiting for
    // a picture worker: decoded ahead (PrefetchPictures) or read for a streamed texture (the landscape
    // panorama's), the first sky's landscape is not held behind the panoramas and the icons asked for
    // ahead of it.
    void higherPriorityPictureReadFirst_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("decoded ahead") << false;
        QTest::newRow("streamed texture") << true;
    }
    void higherPriorityPictureReadFirst()
    {
        QFETCH(bool, streamed);
        testsupport::TemporaryHome home;
        QImage noise(1024, 1024, QImage::Format_ARGB32);
        quint32 state = 12345;
        for (int y = 0; y < noise.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                line[x] = state | 0xFF000000u;
            }
        }
        const QString first = home.path() + QStringLiteral("/low0.png");
        QVERIFY(noise.save(first));
        QStringList lows{first};
        for (int i = 1; i < 24; ++i) {
            lows << home.path() + QStringLiteral("/low%1.png").arg(i);
            QVERIFY(QFile::copy(first, lows.back()));
        }
        const QString urgent = home.path() + QStringLiteral("/urgent.png");
        QVERIFY(QFile::copy(first, urgent));

        // Streamed: a texture whose picture has been read takes its storage and a row at a call with a
        // budget; one still read stays Reading.
        RenderFixture gl;
        std::map<QString, std::unique_ptr<StreamedTexture>> textures;
        const auto ask = [&](const QStringList &paths, int priority) {
            if (!streamed) {
                PrefetchPictures(paths, PrefetchForm::TextureRows, priority);
                return;
            }
            for (const QString &path : paths) {
                StreamedPicture picture;
                picture.paths = {path};
                picture.mipmaps = false;
                picture.priority = priority;
                textures[path] = std::make_unique<StreamedTexture>(picture, nullptr);
            }
        };
        const auto reading = [&](const QString &path) {
            if (!streamed)
                return PictureStillDecoding(path);
            qint64 budget = 1;
            return textures[path]->Continue(budget) == StreamedTexture::State::Reading;
        };
        if (streamed)
            QVERIFY(gl.makeContext(3, 3));
        ask(lows, 0);
        ask({urgent}, 1);
        QDeadlineTimer deadline(20000);
        while (reading(urgent) && !deadline.hasExpired())
            QTest::qWait(1);
        QVERIFY(!reading(urgent));
        const auto waiting = std::count_if(lows.cbegin(), lows.cend(), reading);
        QVERIFY(QTest::qWaitFor([&] { return std::none_of(lows.cbegin(), lows.cend(), reading); }, 20000));
        DropPrefetchedPictures();
        textures.clear();
        QVERIFY2(waiting >= lows.size() / 2,
                 qPrintable(QStringLiteral("%1 of %2 still waiting").arg(waiting).arg(lows.size())));
    }

    // A panorama with transparent ends (the landscape's) keeps only the rows between them for its
    // texture: the texture holds exactly those rows of the picture, and while it is read and sent the
    // process holds no more than the decoded picture once (a copy of the kept rows beside it raised the
    // start's peak by 18 MiB for the 4096 x 2048 landscape, which keeps 1128 of its rows).
    void panoramaRowsKeptInPlace()
    {
        testsupport::TemporaryHome home;
        const int width = 2048, height = 2048, firstOpaque = 920;
        QImage panorama(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(panorama.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = y < firstOpaque ? 0u : qRgba(x & 255, y & 255, (x + y) & 255, 255);
        }
        const QString path = home.path() + QStringLiteral("/panorama.png");
        QVERIFY(panorama.save(path, "PNG", 100));
        const qint64 wholeBytes = panorama.sizeInBytes();
        RenderFixture gl;
        QVERIFY(gl.makeContext(3, 3));

        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            QSKIP("the peak resident memory of the process cannot be reset here");
        clear.close();
        const qint64 before = statusBytes("VmRSS:");
        StreamedPicture picture;
        picture.paths = {path};
        picture.mipmaps = false;
        picture.transparentEnds = true;
        StreamedTexture streamed(picture, nullptr);
        QVERIFY(QTest::qWaitFor(
            [&] {
                qint64 budget = wholeBytes;
                return streamed.Continue(budget) == StreamedTexture::State::Done;
            },
            20000));
        const qint64 rise = statusBytes("VmHWM:") - before;
        std::unique_ptr<QOpenGLTexture> texture(streamed.Take());
        QVERIFY(texture);

        // The picture's rows as the texture takes them (bottom row first): the opaque ones and the
        // transparent row next to them.
        const QImage turned = panorama.mirrored(false, true);
        const int from = qRound(streamed.Ends().textureFrom * float(height));
        const int kept = height - firstOpaque + 1;
        QCOMPARE(qRound(streamed.Ends().textureTo * float(height)) - from, kept);
        QCOMPARE(texture->width(), width);
        QCOMPARE(texture->height(), kept);
        const qint64 keptBytes = qint64(texture->width()) * texture->height() * 4;
        qInfo("resident memory raised by %.1f MiB", double(rise) / 1048576.0);
        QVERIFY2(rise < wholeBytes + keptBytes / 2,
                 qPrintable(QStringLiteral("the read and send raised the resident memory by %1 MiB for a "
                                           "picture of %2 MiB whose texture keeps %3 MiB")
                                .arg(double(rise) / 1048576.0, 0, 'f', 1)
                                .arg(double(wholeBytes) / 1048576.0, 0, 'f', 1)
                                .arg(double(keptBytes) / 1048576.0, 0, 'f', 1)));

        auto *core = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(&gl.target.context);
        QVERIFY(core);
        core->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        texture->bind();
        QImage sent(width, kept, QImage::Format_ARGB32);
        core->glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, sent.bits());
        QVERIFY(sent == turned.copy(0, from, width, kept));
    }

    void dxt1DdsDecodes()
    {
        testsupport::TemporaryHome home;
        // 8 x 4: block 0 four-colour (red > blue, indices 2), block 1 three-colour (equal, indices 3).
        const QByteArray blocks = dxt1Block(0xF800, 0x001F, 0xAA) + dxt1Block(0x07E0, 0x07E0, 0xFF);
        const QString path = home.path() + QStringLiteral("/sky.DDS");
        QVERIFY(testsupport::writeFile(path, ddsFile(8, 4, "DXT1", blocks)));
        QImage image;
        QVERIFY(Utils3D::ReadImage(path, 0, 0, 0, 0, image));
        QCOMPARE(image.size(), QSize(8, 4));
        QCOMPARE(image.pixel(1, 1), qRgba(165, 0, 82, 255));
        QCOMPARE(image.pixel(6, 2), qRgba(0, 0, 0, 255));
        const QImage direct = Utils3D::ReadDds(path.toLatin1());
        QCOMPARE(direct.pixel(0, 0), qRgba(165, 0, 82, 255));
    }

    void hostileDdsRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray block = dxt1Block(0xF800, 0x001F, 0);
        QTest::newRow("huge dimensions") << ddsFile(0x7FFFFFFF, 0x7FFFFFFF, "DXT1", block);
        QTest::newRow("size beyond the file") << ddsFile(4096, 4096, "DXT1", block);
        QTest::newRow("DXT5 four-cc") << ddsFile(4, 4, "DXT5", block + block);
        QTest::newRow("header size not 124") << ddsFile(4, 4, "DXT1", block, 100);
        QTest::newRow("short header") << QByteArrayLiteral("DDS ") + QByteArray(60, '\0');
        QTest::newRow("zero width") << ddsFile(0, 4, "DXT1", block);
        QTest::newRow("wrong magic") << QByteArrayLiteral("PNG ") + ddsFile(4, 4, "DXT1", block).mid(4);
    }
    void hostileDdsRefused()
    {
        QFETCH(QByteArray, file);
        testsupport::TemporaryHome home;
        const QString path = home.path() + QStringLiteral("/bad.dds");
        QVERIFY(testsupport::writeFile(path, file));
        QVERIFY(Utils3D::ReadDds(path.toLatin1()).isNull());
        QImage image;
        QVERIFY(!Utils3D::ReadImage(path, 0, 0, 0, 0, image));
    }

    void textDrawsAtFreeTypeMetrics()
    {
        RenderFixture gl;
        QVERIFY(gl.makeContext(3, 3));
        EngineUnderTest &engine = *gl.engine;

        // FreeType's own metrics of each glyph, from the face the engine takes it
        // from: the first font of its list that has the glyph, which depends on
        // the fonts installed.
        struct Metrics {
            int width = 0, rows = 0, top = 0, left = 0, advance = 0;
        };
        auto measure = [&engine](char32_t code, Metrics &metrics) {
            const GlyphFontFace chosen = engine.GlyphFace(code, 16);
            QVERIFY2(!chosen.path.isEmpty(), "no font of the list has the glyph");
            FT_Library library = nullptr;
            FT_Face face = nullptr;
            QCOMPARE(FT_Init_FreeType(&library), 0);
            QCOMPARE(FT_New_Face(library, chosen.path.toUtf8().constData(), chosen.faceIndex, &face), 0);
            FT_Set_Pixel_Sizes(face, 0, 16);
            QCOMPARE(FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT), 0);
            metrics = {int(face->glyph->bitmap.width), int(face->glyph->bitmap.rows), face->glyph->bitmap_top,
                       face->glyph->bitmap_left, int(face->glyph->advance.x >> 6)};
            FT_Done_Face(face);
            FT_Done_FreeType(library);
        };
        Metrics letter, space;
        measure('H', letter);
        measure(' ', space);
        if (QTest::currentTestFailed())
            return;
        const int width = letter.width, rows = letter.rows, top = letter.top, left = letter.left;
        const int advance = letter.advance, spaceAdvance = space.advance, spaceLeft = space.left;

        engine.LoadShaderSet(ChooseShaderSet(false, QStringLiteral("3.30")));
        engine.CreateUnitQuadMesh();
        engine.CreateTextBatchMesh();
        engine.LargeurVue = 128;
        engine.HauteurVue = 64;
        QOpenGLFramebufferObject fbo(128, 64);
        QVERIFY(fbo.bind());
        auto *f = gl.target.context.functions();
        f->glViewport(0, 0, 128, 64);
        f->glClearColor(0, 0, 0, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);

        // "H H": two glyphs, the second after the pen moved by two advances less the bearings.
        engine.DrawText(QStringLiteral("H H"), 0xFFFFFFFFu, 2, TYPE_BODY, 3, 20.0f, 40.0f, 0, 0, 0, 1.0f,
                        false);
        QCOMPARE(int(engine.glyphQueue.size()), 3);
        QCOMPARE(int(engine.labelHits.size()), 3);
        engine.FlushTextQueue();
        QVERIFY(engine.glyphQueue.empty());
        const QImage image = fbo.toImage();
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));

        auto litBox = [&](int x0, int x1) {
            QRect box;
            for (int y = 0; y < image.height(); ++y)
                for (int x = x0; x < x1; ++x)
                    if (qRed(image.pixel(x, y)) > 8)
                        box = box.united(QRect(x, y, 1, 1));
            return box;
        };
        // Straight text: the quad's corner is at the pen, its top at baseline - top (window y down).
        const QRect first = litBox(0, 20 + width + 1);
        QVERIFY(!first.isNull());
        QVERIFY2(first.left() >= 20 && first.right() <= 20 + width - 1,
                 qPrintable(QString::number(first.left())));
        QVERIFY(first.width() >= width - 1);
        QVERIFY(first.top() >= 40 - top && first.bottom() <= 40 - top + rows - 1);
        QVERIFY(first.height() >= rows - 1);
        const int second = 20 + (advance - left) + (spaceAdvance - spaceLeft);
        const QRect next = litBox(second - 1, 128);
        QVERIFY(next.left() >= second && next.left() <= second + 1);
    }

    void moreThanOneBatchOfCopiesIsDrawn()
    {
        RenderFixture gl;
        QVERIFY(gl.makeContext(3, 3));
        EngineUnderTest &engine = *gl.engine;
        engine.LoadShaderSet(ChooseShaderSet(false, QStringLiteral("3.30")));
        engine.CreateUnitQuadMesh();
        engine.CreateTextBatchMesh();
        const int columns = 30, rowsOfCopies = 10; // 300 copies of one glyph
        engine.LargeurVue = columns * 16;
        engine.HauteurVue = rowsOfCopies * 20;
        QOpenGLFramebufferObject fbo(engine.LargeurVue, engine.HauteurVue);
        QVERIFY(fbo.bind());
        auto *f = gl.target.context.functions();
        f->glViewport(0, 0, engine.LargeurVue, engine.HauteurVue);
        f->glClearColor(0, 0, 0, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);
        for (int r = 0; r < rowsOfCopies; ++r)
            for (int c = 0; c < columns; ++c)
                engine.DrawText(QString(QChar(0x2588)), 0xFFFFFFFFu, 12, TYPE_STAR, r * columns + c,
                                float(c * 16 + 2), float(r * 20 + 16), 0, 0, 0, 1.0f, false);
        QCOMPARE(int(engine.glyphQueue.size()), 300);
        engine.FlushTextQueue();
        const QImage image = fbo.toImage();
        int drawn = 0;
        for (int r = 0; r < rowsOfCopies; ++r) {
            for (int c = 0; c < columns; ++c) {
                bool lit = false;
                for (int y = r * 20; y < r * 20 + 20 && !lit; ++y)
                    for (int x = c * 16; x < c * 16 + 16 && !lit; ++x)
                        lit = qRed(image.pixel(x, y)) > 128;
                drawn += lit ? 1 : 0;
            }
        }
        QCOMPARE(drawn, 300);
    }
};

QTEST_MAIN(Engine3DGlTest)
#include "gltest_engine3d.moc"
