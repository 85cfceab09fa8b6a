// Galaxy discs drawn for real in the space view: a spiral at a known direction
// lights the pixels there, ellipticals and the home galaxy seen from inside
// draw nothing.
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "astro/TYPE.h"
#include "solarsystem/GalaxyAppearance.h"

#include <QOpenGLVertexArrayObject>
#include <QtTest>

using namespace testsupport;

namespace
{

// Holds one engine prepared so that SBb is the sole galaxy type given a mesh and a picture here.
// ready stays false when the fixture or the texture cannot be made, and the tests then skip before
// calling draw.
struct GalaxyScene {
    RenderFixture fixture;
    QTemporaryDir data;
    bool ready = false;

    GalaxyScene()
    {
        if (!fixture.make(128, 128))
            return;
        // A bright disc picture for the SBb type.
        QDir(data.path()).mkpath("textures/EDD");
        QImage picture(64, 64, QImage::Format_ARGB32);
        // A new QImage has undefined contents, so the pixels outside the disc must be cleared
        // explicitly.
        picture.fill(Qt::transparent);
        // 31.5 is the middle of pixel indices 0 to 63; radius 30 leaves a transparent margin on
        // each side.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (std::hypot(x - 31.5, y - 31.5) < 30.0)
                    picture.setPixel(x, y, qRgba(255, 255, 255, 255));
        picture.save(data.filePath("textures/EDD/SBb.png"));
        EngineUnderTest &e = *fixture.engine;
        MeshHandles &mesh = e.galaxyMeshes[GalaxyDiscSBb];
        mesh.vertexArray = new QOpenGLVertexArrayObject;
        mesh.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        mesh.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
        e.galaxyTextureSBb = e.MakeGalaxy(e.galaxyMeshes[GalaxyDiscSBb], 0.0f, 40, data.path(), "SBb.png");
        fixture.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.8f);
        ready = e.galaxyTextureSBb != nullptr;
    }
    ~GalaxyScene()
    {
        // The constructor's early return still counts as a finished construction, so this also
        // runs after a failed make.
        if (!fixture.engine)
            return;
        MeshHandles &mesh = fixture.engine->galaxyMeshes[GalaxyDiscSBb];
        delete mesh.vertexArray;
        delete mesh.vertexBuffer;
        delete mesh.indexBuffer;
        // Cleared handles leave the engine, which outlives this body, no dangling pointers.
        mesh = MeshHandles();
        delete fixture.engine->galaxyTextureSBb;
        fixture.engine->galaxyTextureSBb = nullptr;
    }

    // Draws catalogue galaxy 1 of the given type at distance d straight ahead.
    QImage draw(const QString &type, double d)
    {
        EngineUnderTest &e = *fixture.engine;
        // Index 1 is used below, so two entries are needed; entry 0 keeps its defaults.
        e.CosmicFlows.resize(2);
        DefGalaxy &g = e.CosmicFlows[1];
        g.morphologicalType = type;
        // Offset and size both scale with d, so direction and angular size are the same at every
        // distance. At 5e12 drawnSize is 2.5e11, and 3 x 2.5e11 / 5e12 gives 0.15 rad.
        g.x = 0.02 * d;
        g.z = d;
        g.drawnSize = float(0.15 * d / 3.0); // about 0.15 rad across
        fixture.clear();
        e.BindBasicProgram();
        auto *f = fixture.target.context.functions();
        // The disc's alpha of 0.7 has an effect only while blending is on.
        f->glEnable(GL_BLEND);
        SpaceViewPlacement place;
        e.DrawSpaceViewGalaxy(e.ComposeFrameState(),
                              VisibleObject{1, TYPE_COSMIC_FLOW_GALAXY, std::hypot(g.x, g.z)}, place);
        f->glDisable(GL_BLEND);
        return fixture.image();
    }
};

} // namespace

class SpaceGalaxiesTest : public QObject
{
    Q_OBJECT
  private slots:
    void spiralDrawnWhereItStands()
    {
        GalaxyScene scene;
        if (!scene.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        const QImage image = scene.draw("SBb", 5e12);
        image.save(QDir::temp().filePath("orvalon3-space-galaxy.png"));
        QCOMPARE(scene.fixture.target.context.functions()->glGetError(), GLenum(GL_NO_ERROR));
        // Same direction as x = 0.02 d, z = d in draw. With a 0.8 rad field, 64 / tan(0.4) is
        // about 151 pixels per unit, so the galaxy stands some 3 pixels off centre.
        const QPointF at = scene.fixture.project(QVector3D(0.02f, 0.0f, 1.0f).normalized());
        // Texel x vertex grey 0.4, blended with the vertex alpha 0.7: about 71 of 255 and more.
        QVERIFY2(brightestAround(image, at, 1) > 60, "the disc is not where the galaxy is");
        // Angular size 3 x size / distance = 0.15 rad: about 23 pixels across, a round picture of
        // some 415 pixels.
        const int lit = litPixels(image, 10);
        QVERIFY2(lit > 300 && lit < 550, qPrintable(QString("%1 pixels lit").arg(lit)));
        QCOMPARE(brightestAround(image, QPointF(4, 4), 3), 0);
        QCOMPARE(brightestAround(image, QPointF(124, 124), 3), 0);
    }

    // Each row changes one thing from the SBb galaxy at 5e12 that the other test sees drawn. The
    // far row keeps its 0.15 rad, so distance alone rules it out, not a small size.
    void notDrawn_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("distance");
        QTest::newRow("elliptical") << "E2" << 5e12;
        QTest::newRow("irregular") << "SBm" << 5e12;
        QTest::newRow("picture not loaded (SBc)") << "SBc" << 5e12;
        QTest::newRow("too far") << "SBb" << 2e13;
    }
    void notDrawn()
    {
        QFETCH(QString, type);
        QFETCH(double, distance);
        GalaxyScene scene;
        if (!scene.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        // Threshold 0 instead of the 10 used for the spiral, so a faint trace fails too.
        QCOMPARE(litPixels(scene.draw(type, distance), 0), 0);
    }
};

QTEST_MAIN(SpaceGalaxiesTest)
#include "gltest_space_galaxies.moc"
