#pragma once
// The rendering layer under test, headless or drawing into an offscreen
// framebuffer of known size under the test display, shared by the engine,
// picking and sky tests.
#include "app/Basic.h"
#include "engine3d/OffscreenTarget.h"
#include "engine3d/ShaderSelection.h"
#include "engine3d/render3D.h"

#include <QImage>
#include <QOpenGLTexture>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <memory>

namespace testsupport
{

// The render layer alone: no view to repaint, fatal shader failures counted.
class EngineUnderTest : public render3D
{
  public:
    void RequestRepaint() override {}
    void ShaderStartupFailed(bool) override { ++fatalFailures; }
    // Resolves the GL functions in the current context and records the context the engine draws in.
    void resolve(QOpenGLContext *context, QSurface *surface)
    {
        initializeOpenGLFunctions();
        glContext = context;
        glSurface = surface;
    }
    int fatalFailures = 0;
};

// Message boxes answered at once, so that no test waits on a dialog.
inline int silentMessageBox(int, const QString &, const QString &)
{
    return 0;
}

// Scene direction of a horizontal place in the planetarium (azimuth from north through east,
// altitude; radians); altitude up is -y.
inline QVector3D horizontalDirection(double azimuth, double altitude)
{
    return QVector3D(float(std::cos(altitude) * std::sin(azimuth)), float(-std::sin(altitude)),
                     float(std::cos(altitude) * std::cos(azimuth)));
}

// An engine in an offscreen core-profile context.
struct RenderFixture {
    OffscreenTarget target;
    std::unique_ptr<EngineUnderTest> engine;
    std::unique_ptr<QOpenGLTexture> white;
    int width = 0, height = 0;

    // Context major.minor (no framebuffer) and an engine resolved in it; no shaders loaded.
    bool makeContext(int major, int minor)
    {
        SetMessageBoxFunction(&silentMessageBox);
        if (!target.Create(major, minor, 0, 0, false))
            return false;
        engine = std::make_unique<EngineUnderTest>();
        engine->resolve(&target.context, &target.surface);
        return true;
    }

    // Context 4.1 core, the 4.10 shaders, the quad, star and sky-line batches, a white star
    // sprite and a w x h framebuffer, bound.
    bool make(int w, int h)
    {
        SetMessageBoxFunction(&silentMessageBox);
        if (!target.Create(4, 1, w, h))
            return false;
        width = w;
        height = h;
        engine = std::make_unique<EngineUnderTest>();
        EngineUnderTest &e = *engine;
        e.resolve(&target.context, &target.surface);
        e.LoadShaderSet(ChooseShaderSet(false, QStringLiteral("4.10")));
        e.CreateUnitQuadMesh();
        e.CreateStarBatchMesh();
        e.CreateSkyLineBuffers();
        QImage picture(8, 8, QImage::Format_RGBA8888);
        picture.fill(Qt::white);
        white = std::make_unique<QOpenGLTexture>(picture);
        e.starPictureTexture = white.get();
        e.whiteTexture = white.get();
        e.LargeurVue = w;
        e.HauteurVue = h;
        // The framebuffer has no samples: the passes draw as into a frame without multisampling.
        e.Multisampling = QStringLiteral("0");
        target.framebuffer->bind();
        return e.fatalFailures == 0;
    }

    // Camera at the origin looking along direction with the given screen-up vector; field of view fov.
    void look(const QVector3D &direction, const QVector3D &up, float fov)
    {
        engine->FieldOfView = fov;
        EngineUnderTest &e = *engine;
        e.sceneCamera.LookAt(QVector3D(0, 0, 0), direction.normalized(), up);
        e.sceneCamera.SetPerspective(fov, float(width) / float(height), 0.001f, 100.0f);
        e.mvpMatrix = e.sceneCamera.projection * e.sceneCamera.view;
    }

    void clear() { target.Clear(); }

    // GL state of the celestial-sphere pass before the stars.
    void beginStars()
    {
        auto *f = target.context.functions();
        f->glDisable(GL_DEPTH_TEST);
        f->glEnable(GL_CULL_FACE);
        f->glEnable(GL_BLEND);
        f->glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        engine->BindStarsProgram();
        engine->starStagingCount = 0;
    }

    void drawRemainingStars()
    {
        engine->DrawBillboardQuads(engine->starStaging, engine->starStagingCount);
        engine->starStagingCount = 0;
    }

    QImage image() const { return target.Image(); }

    // Window pixel (x right, y down) of a scene point.
    QPointF project(const QVector3D &p) const
    {
        const QVector3D ndc = engine->mvpMatrix.map(p);
        return QPointF((1.0 + ndc.x()) / 2.0 * width, (1.0 - ndc.y()) / 2.0 * height);
    }
};

// Largest channel value in a (2r+1)^2 neighbourhood of a window point.
inline int brightestAround(const QImage &image, QPointF at, int r)
{
    int best = 0;
    for (int y = int(at.y()) - r; y <= int(at.y()) + r; ++y)
        for (int x = int(at.x()) - r; x <= int(at.x()) + r; ++x)
            if (image.rect().contains(x, y)) {
                const QRgb c = image.pixel(x, y);
                best = std::max({best, qRed(c), qGreen(c), qBlue(c)});
            }
    return best;
}

// Number of pixels with any channel above threshold.
inline int litPixels(const QImage &image, int threshold)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (std::max({qRed(c), qGreen(c), qBlue(c)}) > threshold)
                ++n;
        }
    return n;
}

} // namespace testsupport
