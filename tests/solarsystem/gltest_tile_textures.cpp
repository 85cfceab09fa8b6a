// The tile pipeline of render3D with real OpenGL textures: the view's slots
// receive the uploaded tiles, a 16-bit relief becomes a GL_R16 texture known to
// the relief set, and the readiness tests read the slots and the row meshes.
#include "RenderTestFixture.h"
#include "TileTestSupport.h"
#include "solarsystem/TilePyramid.h"
#include "solarsystem/TileTextureFactory.h"

#include <QtTest>

class TestTileTextures : public QObject
{
    Q_OBJECT

  private slots:
    void uploadIntoTheViewSlots()
    {
        testsupport::RenderFixture fixture;
        if (!fixture.makeContext(4, 1))
            QSKIP("no OpenGL 4.1 context on this display");
        testsupport::EngineUnderTest &engine = *fixture.engine;
        engine.CreateTilePipeline(nullptr);
        TilePyramid &pyramid = *engine.tilePyramid;
        pyramid.diagnostics.sink = nullptr;

        const TileTicket colourTicket = MakeTileTicket(1, 1), reliefTicket = MakeTileTicket(1, 2);
        pyramid.pendingTiles.insert(MakeTileKey(3, 6, 14, 0), colourTicket);
        pyramid.pendingTiles.insert(MakeTileKey(3, 6, 14, 1), reliefTicket);
        pyramid.OnTileReady(colourTicket, LabelledTile(6, 14, 256, 128), 3, 6, 14, 0);
        pyramid.OnTileReady(reliefTicket, LabelledRelief(6, 14, 256, 128), 3, 6, 14, 1);
        // The software renderer may spend the 7 ms budget on the first tile: the second waits a tick.
        for (int tick = 0; tick < 2 && !pyramid.readyTiles.isEmpty(); ++tick)
            pyramid.UploadReadyTiles();
        QVERIFY(pyramid.readyTiles.isEmpty());

        QOpenGLTexture *colour = engine.colourTileTextures[2][6 * 64 + 14];
        QOpenGLTexture *relief = engine.reliefTileTextures[2][6 * 64 + 14];
        QVERIFY(colour);
        QVERIFY(relief);
        QCOMPARE(colour->width(), 258);
        QCOMPARE(colour->height(), 130);
        QVERIFY(colour->mipLevels() > 1);
        QCOMPARE(relief->format(), QOpenGLTexture::R16_UNorm);
        QCOMPARE(relief->width(), 258);
        QVERIFY(pyramid.IsSixteenBitRelief(relief));
        QVERIFY(!pyramid.IsSixteenBitRelief(colour));
        QVERIFY(engine.HasTileTexture(3, 6, 14, 1));

        // Needed, both textures, but no band mesh for the row yet: not ready.
        pyramid.levels[2].needed[6 * 64 + 14] = 1;
        QVERIFY(!engine.IsTileReady(3, 6, 14));
        QVERIFY(engine.TileAndNeighboursReady(2, 3, 7, true)); // levels 1-2: always
        QVERIFY(!engine.ChildTilesReady(2, 3, 7));

        // Release through the pyramid: the view's slots empty and the relief leaves the set.
        pyramid.ReleaseAllTileTextures();
        QVERIFY(!engine.colourTileTextures[2][6 * 64 + 14]);
        QVERIFY(!engine.reliefTileTextures[2][6 * 64 + 14]);
        QVERIFY(pyramid.reliefTextureSet.isEmpty());
    }
};

QTEST_MAIN(TestTileTextures)
#include "gltest_tile_textures.moc"
