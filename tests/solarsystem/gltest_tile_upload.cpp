// Texture creation of the tile upload with real OpenGL: a 16-bit relief made after
// an 8-bit grey texture is accepted, relief tiles carry no mipmap chain while
// colour tiles do, and the texels read back are those of the padded images.
#include "RenderTestFixture.h"
#include "TileTestSupport.h"
#include "solarsystem/TilePyramid.h"
#include "solarsystem/TileTextureFactory.h"

#include <QOpenGLFunctions_4_1_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <QtTest>

#include <cstdlib>
#include <vector>

namespace
{

QImage greyRamp(QImage::Format format, int w, int h)
{
    QImage image(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (format == QImage::Format_Grayscale16)
                reinterpret_cast<quint16 *>(image.scanLine(y))[x] = quint16(1000 + 257 * x + 31 * y);
            else
                image.scanLine(y)[x] = uchar((7 * x + 3 * y) & 0xFF);
        }
    return image;
}

} // namespace

class TestTileUpload : public QObject
{
    Q_OBJECT

  private slots:
    void reliefAfterEightBitTexture_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("kind");
        QTest::newRow("grey8 without mipmaps") << int(QImage::Format_Grayscale8) << 0;
        QTest::newRow("grey8 with mipmaps") << int(QImage::Format_Grayscale8) << 1;
        QTest::newRow("alpha8") << int(QImage::Format_Alpha8) << 0;
    }
    void reliefAfterEightBitTexture()
    {
        QFETCH(int, format);
        QFETCH(int, kind);
        testsupport::RenderFixture fixture;
        if (!fixture.makeContext(4, 1))
            QSKIP("no OpenGL 4.1 context on this display");
        testsupport::EngineUnderTest &engine = *fixture.engine;
        QOpenGLFunctions *gl = fixture.target.context.functions();
        while (gl->glGetError() != GL_NO_ERROR) {
        }

        const QImage eight = greyRamp(QImage::Format(format), 34, 18);
        std::unique_ptr<QOpenGLTexture> first(engine.CreateTexture(eight, quint8(kind)));
        QVERIFY(first);
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR)); // nothing left for the next upload

        // The grey texture samples as the grey level (alpha: the level in alpha over black).
        auto *core = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_4_1_Core>(&fixture.target.context);
        QVERIFY(core);
        std::vector<uchar> rgba(size_t(34 * 18 * 4));
        first->bind();
        core->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        core->glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        for (int y : {0, 9, 17})
            for (int x : {0, 5, 33}) {
                const uchar v = eight.constScanLine(y)[x];
                const uchar *p = &rgba[size_t(4 * (y * 34 + x))];
                if (format == QImage::Format_Alpha8)
                    QCOMPARE(int(p[3]), int(v));
                else
                    QVERIFY2(p[0] == v && p[1] == v && p[2] == v && p[3] == 255,
                             qPrintable(QString::number(x)));
            }

        // Even with a stale error pending from unrelated GL work, the relief upload stands.
        gl->glBindTexture(0x1234, 0); // GL_INVALID_ENUM, left pending
        std::unique_ptr<QOpenGLTexture> relief(
            engine.CreateTexture(greyRamp(QImage::Format_Grayscale16, 34, 18), 0));
        QVERIFY(relief);
        QCOMPARE(relief->format(), QOpenGLTexture::R16_UNorm);
        QCOMPARE(relief->mipLevels(), 1);
        relief->destroy();
        first->destroy();
    }

    // A colour and a relief tile through the upload loop: the colour tile has its mipmap chain, the relief
    // tile a single level; level 0 of both holds the padded image exactly.
    void uploadedTexelsAndLevels()
    {
        testsupport::RenderFixture fixture;
        if (!fixture.makeContext(4, 1))
            QSKIP("no OpenGL 4.1 context on this display");
        testsupport::EngineUnderTest &engine = *fixture.engine;
        engine.CreateTilePipeline(nullptr);
        TilePyramid &pyramid = *engine.tilePyramid;
        pyramid.diagnostics.sink = nullptr;

        const QImage colourImage = LabelledTile(6, 14, 64, 32);
        const QImage reliefImage = LabelledRelief(6, 14, 64, 32);
        const TileTicket colourTicket = MakeTileTicket(1, 1), reliefTicket = MakeTileTicket(1, 2);
        pyramid.pendingTiles.insert(MakeTileKey(3, 6, 14, 0), colourTicket);
        pyramid.pendingTiles.insert(MakeTileKey(3, 6, 14, 1), reliefTicket);
        pyramid.OnTileReady(colourTicket, colourImage, 3, 6, 14, 0);
        pyramid.OnTileReady(reliefTicket, reliefImage, 3, 6, 14, 1);
        for (int tick = 0; tick < 3 && !pyramid.readyTiles.isEmpty(); ++tick)
            pyramid.UploadReadyTiles();
        QVERIFY(pyramid.readyTiles.isEmpty());

        QOpenGLTexture *colour = engine.colourTileTextures[2][6 * 64 + 14];
        QOpenGLTexture *relief = engine.reliefTileTextures[2][6 * 64 + 14];
        QVERIFY(colour && relief);
        QCOMPARE(colour->width(), 66);
        QCOMPARE(colour->height(), 34);
        QVERIFY(colour->mipLevels() > 1);
        QCOMPARE(colour->minificationFilter(), QOpenGLTexture::LinearMipMapNearest);
        QCOMPARE(relief->mipLevels(), 1);
        QCOMPARE(relief->minificationFilter(), QOpenGLTexture::Linear);

        auto *core = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_4_1_Core>(&fixture.target.context);
        QVERIFY(core);
        core->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::vector<uchar> rgba(size_t(66 * 34 * 4));
        colour->bind();
        core->glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<quint16> heights(size_t(66 * 34));
        relief->bind();
        core->glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_SHORT, heights.data());
        // Interior texel (x + 1, y + 1) is pixel (x, y) of the image as delivered.
        const QImage colour32 = colourImage.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 32; y += 5)
            for (int x = 0; x < 64; x += 7) {
                const QRgb want = colour32.pixel(x, y);
                const uchar *p = &rgba[size_t(4 * ((y + 1) * 66 + x + 1))];
                QCOMPARE(qRgba(p[0], p[1], p[2], p[3]), want);
                QCOMPARE(heights[size_t((y + 1) * 66 + x + 1)],
                         reinterpret_cast<const quint16 *>(reliefImage.constScanLine(y))[x]);
            }
        // Level 1 (33 x 17) of the colour tile averages the 2 x 2 texels of level 0 under it.
        std::vector<uchar> half(size_t(33 * 17 * 4));
        colour->bind();
        core->glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, half.data());
        for (int y = 0; y < 17; y += 4)
            for (int x = 0; x < 33; x += 5)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            sum += rgba[size_t(4 * ((2 * y + dy) * 66 + 2 * x + dx) + c)];
                    QVERIFY2(
                        std::abs(int(half[size_t(4 * (y * 33 + x) + c)]) - sum / 4) <= 1,
                        qPrintable(QStringLiteral("level 1 texel %1,%2 channel %3").arg(x).arg(y).arg(c)));
                }
        pyramid.ReleaseAllTileTextures();
    }
};

QTEST_MAIN(TestTileUpload)
#include "gltest_tile_upload.moc"
