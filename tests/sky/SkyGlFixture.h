#pragma once
// A render layer in an offscreen core-profile context, drawing into a
// framebuffer of known size, for the sky pass tests and the benchmark.
#include "app/Basic.h"
#include "engine3d/ShaderSelection.h"
#include "engine3d/render3D.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLTexture>

#include <cmath>
#include <memory>

class SkyEngine : public render3D {
public:
    void RequestRepaint() override {}
    void ShaderStartupFailed(bool) override { ++fatalFailures; }
    void resolve() { initializeOpenGLFunctions(); }
    int fatalFailures = 0;
};

inline int silentSkyMessageBox(int, const QString &, const QString &)
{
    return 0;
}

struct SkyGlFixture {
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    std::unique_ptr<SkyEngine> engine;
    std::unique_ptr<QOpenGLTexture> white;
    int width = 0, height = 0;

    // Context 4.1 core, shaders, batches, a white star sprite, a width x height framebuffer.
    bool make(int w, int h)
    {
        SetMessageBoxFunction(&silentSkyMessageBox);
        QSurfaceFormat format;
        format.setVersion(4, 1);
        format.setProfile(QSurfaceFormat::CoreProfile);
        format.setRedBufferSize(8);
        format.setGreenBufferSize(8);
        format.setBlueBufferSize(8);
        format.setAlphaBufferSize(8);
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
        surface.setFormat(format);
        surface.create();
        context.setFormat(format);
        if (!context.create() || !context.makeCurrent(&surface))
            return false;
        width = w;
        height = h;
        engine = std::make_unique<SkyEngine>();
        SkyEngine &e = *engine;
        e.resolve();
        e.glContext = &context;
        e.glSurface = &surface;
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
        QOpenGLFramebufferObjectFormat fboFormat;
        fboFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        fbo = std::make_unique<QOpenGLFramebufferObject>(w, h, fboFormat);
        fbo->bind();
        return e.fatalFailures == 0;
    }

    // Camera at the origin looking along direction with the given screen-up vector; field of view fov.
    void look(const QVector3D &direction, const QVector3D &up, float fov)
    {
        FieldOfView = fov;
        SkyEngine &e = *engine;
        e.sceneCamera.LookAt(QVector3D(0, 0, 0), direction.normalized(), up);
        e.sceneCamera.SetPerspective(fov, float(width) / float(height), 0.001f, 100.0f);
        e.mvpMatrix = e.sceneCamera.projection * e.sceneCamera.view;
    }

    void clear()
    {
        fbo->bind();
        auto *f = context.functions();
        f->glViewport(0, 0, width, height);
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // GL state of the celestial-sphere pass before the stars.
    void beginStars()
    {
        auto *f = context.functions();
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

    QImage image() const { return fbo->toImage(); }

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
