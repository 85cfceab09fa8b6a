// Sky backdrops of the celestial-sphere pass: the Milky Way panorama and the
// module sky sphere, both turned from their J2000 pictures onto the sky of
// the date and place, both fading out as the sky brightens.
#include "app/Units.h"
#include "engine3d/GlObjects.h"
#include "engine3d/render3D.h"
#include "sky/BackdropPictureCache.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLTexture>
#include <QOpenGLTextureBlitter>
#include <QOpenGLVertexArrayObject>
#include <QQuaternion>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

// Camera distances from the Sun, million km: near the solar system, and the edge of the home galaxy.
constexpr double kNearSunDistance = 1e6;
constexpr double kGalaxyDistance = 1e10;
// Index counts drawn from the module-sphere mesh (landscapeMesh2, 20 x 40).
constexpr int kModuleSphereIndices = 1640;
// Largest change of an element of a backdrop's clip matrix for which the kept picture still stands,
// for a sphere of radius 2 (in proportion to the radius for others): with a clip w of about 2, at
// most about a quarter of a pixel across a 1280-pixel view. At the normal rate of time the sky turns
// by that much in about a tenth of a second, so a still view draws the backdrop a few times a second
// instead of every frame.
constexpr float kBackdropMatrixTolerance = 1e-4f;

// Pixels a texel of a backdrop's picture covers at the view's centre from which the backdrop is
// drawn at a smaller size and scaled up (one pixel a texel there), and the smallest share of the
// viewport's sides it is drawn at. The software renderer shades a backdrop's pixels one by one; the
// scaled-up copy of a picture magnified this much keeps its detail down to about a texel (a pattern
// that alternates from one texel to the next comes out smoothed).
constexpr float kBackdropReducedMagnification = 1.5f;
constexpr float kBackdropSmallestScale = 0.25f;

// Fewest pixels a texel of the module sphere's picture must cover on screen, everywhere in view, for
// the picture to be sampled from its full-size level alone: in the planetarium, and in the navigation
// view (its dimmer sphere sampled so where a texel covers down to half a pixel comes out within two
// levels of the nearest pair of levels, and the software renderer computes no level of detail).
constexpr float kMagnifiedTexelPixels = 1.25f;
constexpr float kNavigationTexelPixels = 0.5f;

// Whether every texel of an equirectangular picture of width x height texels, on a sphere around
// the camera with its poles on z, covers at least texelPixels pixels in a perspective view
// along direction (the sphere's axes) of vertical field fieldOfView (rad) over a viewport of
// viewportWidth x viewportHeight pixels. The view's centre has the fewest pixels to a radian; the
// picture's texels crowd towards the poles as 1 / cos(declination) along its rows, so the visible
// point nearest a pole holds the most; no view that shows a pole is magnified.
bool PictureMagnifiedInView(const QVector3D &direction, float fieldOfView, int viewportWidth,
                            int viewportHeight, int width, int height, float texelPixels)
{
    if (!(fieldOfView > 0.0f) || viewportWidth <= 0 || viewportHeight <= 0 || width <= 0 || height <= 0 ||
        direction.isNull())
        return false;
    const float halfTangent = std::tan(fieldOfView / 2.0f);
    const float aspect = float(viewportWidth) / float(viewportHeight);
    const float halfDiagonal = std::atan(halfTangent * std::sqrt(1.0f + aspect * aspect));
    const float fromPole = std::acos(std::min(1.0f, std::abs(direction.normalized().z())));
    const float nearestPole = fromPole - halfDiagonal;
    if (!(nearestPole > 0.0f))
        return false;
    const float pixelsPerRadian = float(viewportHeight) / (2.0f * halfTangent);
    const float texelsPerRadian =
        std::max(float(width) / (units::TwoPiF * std::sin(nearestPole)), float(height) / units::PiF);
    return texelsPerRadian * texelPixels <= pixelsPerRadian;
}

} // namespace

float render3D::BackdropPictureScale(float fieldOfView, int viewportHeight, int pictureWidth,
                                     int pictureHeight)
{
    if (!(fieldOfView > 0.0f) || viewportHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return 1.0f;
    // The picture's detail is that of its equator along its rows and of every column: its rows crowd
    // towards the poles only by repeating their texels.
    const float texelsPerRadian =
        std::max(float(pictureWidth) / units::TwoPiF, float(pictureHeight) / units::PiF);
    // The view's centre has the fewest pixels to a radian.
    const float pixelsPerRadian = float(viewportHeight) / (2.0f * std::tan(fieldOfView / 2.0f));
    const float magnification = pixelsPerRadian / texelsPerRadian;
    if (!(magnification >= kBackdropReducedMagnification))
        return 1.0f;
    return std::max(kBackdropSmallestScale, 1.0f / magnification);
}

float render3D::BackdropPrecessionDegrees(double julianDay)
{
    // 50.29" a year of general precession, counted from the start of 2000, in single precision.
    return (float(julianDay) - 2451544.5f) * 0.013969713f / 365.2422f;
}

float render3D::MilkyWayIntensity(float fieldOfView, int skyBlue, float luminosity)
{
    return (fieldOfView / 0.8f) * std::pow(1.0f - float(skyBlue) / 255.0f, 10.0f) * (luminosity / 10.0f) *
           12.0f;
}

void render3D::ModuleSphereLevels(float fieldOfView, float moduleLuminosity, float vaultLuminosity,
                                  int skyBlue, bool planetarium, bool gradientSky, double sunAltitude,
                                  float &a, float &b)
{
    const float z = fieldOfView < 0.8f ? 1.0f - std::pow(0.8f - fieldOfView, 1.1f) : 1.0f;
    const float l = moduleLuminosity * 1.2f * 0.943f * vaultLuminosity * z;
    const float s = float(skyBlue) / 255.0f;
    if (planetarium) {
        a = l - 1.5f * s;
        b = gradientSky ? std::max(0.0f, std::min(a, float(-(sunAltitude + 0.15) * 30.0))) : a;
    } else {
        a = b = l - s;
    }
}

QMatrix4x4 render3D::SkyBackdropMatrix(bool milkyWay, bool planetarium)
{
    const float p = BackdropPrecessionDegrees(JourJulien);
    const double eclipticPoleRa = 3.0 * units::HalfPi;
    const double eclipticPoleDec = units::HalfPi - Obliquite;
    const QVector3D sceneOffset(float(OrigineScene[0]) * FacteurOrigine,
                                float(OrigineScene[1]) * FacteurOrigine,
                                float(OrigineScene[2]) * FacteurOrigine);
    QMatrix4x4 m;
    if (planetarium) {
        // Precession about the ecliptic pole of the sky of the date.
        const QVector3D e =
            frameState.toScene(SkyFrame::EquatorialOfDate, eclipticPoleRa, eclipticPoleDec, 1.0f);
        m.rotate(-p, -e);
        m.translate(-sceneOffset);
        // Sidereal turn about the celestial pole.
        QVector3D n =
            frameState.toScene(SkyFrame::EquatorialOfDate, units::Pi, units::HalfPi, units::SkyRadiusF);
        n += sceneOffset;
        m.rotate(float(TempsSideralLocal + units::HalfPi) * units::RadiansToDegreesF, -n);
        m.rotate(QQuaternion::fromEulerAngles(
            float(LatitudeObservateur - units::QuarterPi) * units::RadiansToDegreesF, 0.0f, 0.0f));
        if (milkyWay) {
            // The panorama sphere is built in J2000 equatorial axes; a quarter of a right angle about x
            // (with the latitude turn above, the latitude itself) sets its pole on the celestial pole
            // and its right ascension 0 on the hour circle of the sidereal turn.
            m.rotate(QQuaternion::fromEulerAngles(45.0f, 0.0f, 0.0f));
            m.scale(2.0f);
        } else {
            const DefModulesDef &module = ModulesDef.front();
            m.rotate(
                QQuaternion::fromEulerAngles(module.planetarium_EulerAngles_pitch * units::RadiansToDegreesF,
                                             module.planetarium_EulerAngles_yaw * units::RadiansToDegreesF,
                                             module.planetarium_EulerAngles_roll * units::RadiansToDegreesF));
            m.scale(units::SkyRadiusF);
        }
        return m;
    }
    if (milkyWay) {
        // Navigation 3D: the panorama is turned like the stars (StarPosition3D, which holds the
        // precession and the camera pull-back): its axes are the scene points of the three J2000 axes.
        QVector3D x, y, z;
        x = frameState.toScene(SkyFrame::J2000, 0.0f, 0.0f, 1.0f);
        y = frameState.toScene(SkyFrame::J2000, units::HalfPiF, 0.0f, 1.0f);
        z = frameState.toScene(SkyFrame::J2000, 0.0f, units::HalfPiF, 1.0f);
        const QVector3D pullBack(float(pullBackAxis[0]) * pullBackFactor,
                                 float(pullBackAxis[1]) * pullBackFactor,
                                 float(pullBackAxis[2]) * pullBackFactor);
        x += pullBack;
        y += pullBack;
        z += pullBack;
        m = QMatrix4x4(x.x(), y.x(), z.x(), -pullBack.x(), x.y(), y.y(), z.y(), -pullBack.y(), x.z(), y.z(),
                       z.z(), -pullBack.z(), 0.0f, 0.0f, 0.0f, 1.0f);
        m.scale(2.0f);
        return m;
    }
    const QVector3D e = frameState.toSolarSystemAxes(eclipticPoleRa, eclipticPoleDec, 1.0f);
    m.rotate(std::fmod(-p, 360.0f), -e);
    const DefModulesDef &module = ModulesDef.front();
    m.rotate(QQuaternion::fromEulerAngles(module.navigation_EulerAngles_pitch * units::RadiansToDegreesF,
                                          module.navigation_EulerAngles_yaw * units::RadiansToDegreesF,
                                          module.navigation_EulerAngles_roll * units::RadiansToDegreesF));
    return m;
}

bool render3D::MakeMilkyWayMesh()
{
    if (milkyWayMesh.vertexArray)
        return true;
    milkyWayMesh.vertexArray = new QOpenGLVertexArrayObject;
    milkyWayMesh.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    milkyWayMesh.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
    if (uploadSimpleMesh(milkyWayMesh, CelestialVaultArrays(MilkyWayMeshRings, MilkyWayMeshSegments)))
        return true;
    Trace(QStringLiteral("ERROR: Creation MakeCelestialVault"));
    ReleaseMilkyWayMesh();
    return false;
}

void render3D::ReleaseMilkyWayMesh()
{
    if (milkyWayMesh.vertexBuffer)
        milkyWayMesh.vertexBuffer->destroy();
    if (milkyWayMesh.indexBuffer)
        milkyWayMesh.indexBuffer->destroy();
    delete milkyWayMesh.vertexArray;
    delete milkyWayMesh.vertexBuffer;
    delete milkyWayMesh.indexBuffer;
    milkyWayMesh = MeshHandles{};
}

void render3D::ReleaseSkyBackdropObjects()
{
    CheckOpenGLContext(glContext, glSurface);
    ReleaseMilkyWayMesh();
    if (BackdropPictureCache *cache = backdropCache) {
        QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
        if (cache->framebuffer)
            gl->glDeleteFramebuffers(1, &cache->framebuffer);
        if (cache->colour)
            gl->glDeleteTextures(1, &cache->colour);
        delete cache->blitter;
        delete cache;
        backdropCache = nullptr;
    }
    ReleaseConstellationArtworkMesh();
    for (int slot = 0; slot < int(skySurvey.tileSlots.size()); ++slot)
        ClearSkySurveySlot(slot);
}

void render3D::OweFrameColourClear(bool owed)
{
    frameColourOwed = owed;
}

void render3D::PayFrameColourClear()
{
    if (!frameColourOwed)
        return;
    frameColourOwed = false;
    // Cleared whole: the software renderer clears a scissored part by drawing it.
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    if (scissored)
        glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissored)
        glEnable(GL_SCISSOR_TEST);
}

void render3D::DrawSkyBackdrops(const FrameState &frame)
{
    const bool planetarium = frame.planetarium;
    const double cameraDistance = std::sqrt(frame.observerPosition[0] * frame.observerPosition[0] +
                                            frame.observerPosition[1] * frame.observerPosition[1] +
                                            frame.observerPosition[2] * frame.observerPosition[2]);
    bool drawMilkyWay = false, drawModule = false;
    if (planetarium || cameraDistance <= kNearSunDistance) {
        // Without a sky-sphere module nothing is drawn near the Sun, not even the Milky Way.
        if (!modulesLoaded) {
            PayFrameColourClear();
            return;
        }
        if (textured)
            drawModule = homeGalaxy;
        else if (affichervl && milkyWayTexture)
            drawMilkyWay = homeGalaxy;
    } else {
        drawMilkyWay = milkyWayTexture && homeGalaxy && cameraDistance < kGalaxyDistance;
    }

    // The backdrops lie behind everything: the rows of the opaque ground hide them.
    const AboveGroundRows aboveGround(frame.groundRows, frame.width, frame.height);
    if (drawMilkyWay && MakeMilkyWayMesh())
        DrawMilkyWayBackdrop(SkyBackdropMatrix(true, planetarium),
                             MilkyWayIntensity(frame.fieldOfView, skyColor[3], luminositevl));

    if (drawModule && moduleSphereTexture && !ModulesDef.empty() && !cameraBackgroundOn)
        DrawModuleSphere(frame);
    PayFrameColourClear();
}

bool render3D::ModuleSphereMinifiedIn(bool planetarium, int viewportWidth, int viewportHeight,
                                      int pictureWidth, int pictureHeight)
{
    const QMatrix4x4 model = SkyBackdropMatrix(false, planetarium);
    const QVector3D direction = model.inverted().mapVector(sceneCamera.centre - sceneCamera.eye);
    return !PictureMagnifiedInView(direction, FieldOfView, viewportWidth, viewportHeight, pictureWidth,
                                   pictureHeight,
                                   planetarium ? kMagnifiedTexelPixels : kNavigationTexelPixels);
}

void render3D::DrawModuleSphere(const FrameState &frame)
{
    const bool planetarium = frame.planetarium;
    float a = 0.0f, b = 0.0f;
    ModuleSphereLevels(frame.fieldOfView, ModulesDef.front().luminosity, luminositevoute, skyColor[3],
                       planetarium, GradientSky, Planete[0].Hauteur, a, b);
    if (!(a > 0.1f && b > 0.1f && landscapeMesh2.vertexArray && landscapeMesh2.vertexBuffer &&
          landscapeMesh2.indexBuffer))
        return PayFrameColourClear();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    const QMatrix4x4 model = SkyBackdropMatrix(false, planetarium);
    // Linear when magnified everywhere in view, the nearest level pair where minified. When
    // every texel covers more than a pixel the levels are never read, and a filter without
    // them saves the software renderer the level of detail of every pixel (a third of the
    // sphere's cost): the picture is the same.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    moduleSphereMinified = ModuleSphereMinifiedIn(
        planetarium, viewport[2], viewport[3], moduleSphereTexture->width(), moduleSphereTexture->height());
    // A texture made without levels (its storage of one level) is sampled from its picture alone
    // with either filter until the view has read the levels for a minified sphere.
    const QOpenGLTexture::Filter filter =
        moduleSphereMinified ? QOpenGLTexture::NearestMipMapLinear : QOpenGLTexture::Linear;
    if (moduleSphereTexture->minificationFilter() != filter)
        moduleSphereTexture->setMinificationFilter(filter);
    const auto drawSphere = [&](bool multisampledTarget) {
        glActiveTexture(GL_TEXTURE0);
        // In the navigation view the sphere is the first thing drawn over the cleared colour (the
        // panorama is not drawn with it), on the frame or on the kept picture cleared to the same colour:
        // its program blends it over that colour itself.
        const bool overClear = !planetarium && programSkyOverClear.isLinked();
        ShaderProgram &program = overClear ? programSkyOverClear : programBasic;
        program.bind();
        landscapeMesh2.vertexArray->bind();
        landscapeMesh2.vertexBuffer->bind();
        landscapeMesh2.indexBuffer->bind();
        SetBasicVertexAttributes();
        program.setUniformValue("mvp_matrix", frame.mvp);
        program.setUniformValue("mat", model);
        program.setUniformValue("v_diffuse", QVector4D(a, a, a, b));
        if (overClear) {
            glDisable(GL_BLEND);
            program.setUniformValue("params3", QVector4D(filterParams[0], filterParams[1], 0, 0));
            // The cleared colour as the framebuffer holds it, in 8-bit levels.
            auto held = [](float c) { return std::round(std::clamp(c, 0.0f, 1.0f) * 255.0f) / 255.0f; };
            program.setUniformValue("u_under",
                                    QVector3D(held(frame.clearColour[0]), held(frame.clearColour[1]),
                                              held(frame.clearColour[2])));
        }
        moduleSphereTexture->bind();
        // The sphere surrounds the camera: no edge on screen, every sample of a pixel takes the
        // same colour. A multisampled target gets it rasterised once a pixel, as the panorama.
        const bool multisampled = multisampledTarget && glIsEnabled(GL_MULTISAMPLE);
        if (multisampled)
            glDisable(GL_MULTISAMPLE);
        glDrawElements(GLenum(primitiveMode), kModuleSphereIndices, GL_UNSIGNED_SHORT, nullptr);
        if (multisampled)
            glEnable(GL_MULTISAMPLE);
        landscapeMesh2.vertexArray->release();
        if (overClear)
            programBasic.bind();
    };
    // The planetarium keeps its sphere's picture at the size of its detail between frames; the
    // navigation view draws it straight over the cleared colour, unblended, which costs less than
    // a kept picture drawn again and scaled up at each frame of a moving camera.
    if (planetarium) {
        DrawKeptBackdrop(model, QVector4D(a, a, a, b), moduleSphereTexture, drawSphere);
    } else {
        GLint sampleBuffers = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        drawSphere(sampleBuffers > 0);
    }
    glDisable(GL_BLEND);
}

// What a backdrop is drawn into: the framebuffer, its samples, viewport, clear colour, blending and
// the rows drawn, with the sphere's clip matrix, its radius and the size of the kept picture it gets.
struct BackdropTarget {
    GLint framebuffer = 0;
    GLint samples = 0;
    GLint viewport[4] = {};
    float clear[4] = {};
    GLint blend[4] = {};
    GLint rows[4] = {};
    std::array<int, GroundStrips> stripRows{};
    QMatrix4x4 clip;
    float radius = 0.0f;
    int keptWidth = 0;
    int keptHeight = 0;
};

bool render3D::DrawMilkyWayBackdrop(const QMatrix4x4 &model, float k)
{
    // Blended as its draw blends it (the state the kept picture is compared in).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return DrawKeptBackdrop(model, QVector4D(k, k, k, k), milkyWayTexture, [&](bool multisampledTarget) {
        DrawMilkyWaySphere(model, k, multisampledTarget);
    });
}

bool render3D::DrawKeptBackdrop(const QMatrix4x4 &model, const QVector4D &levels, QOpenGLTexture *picture,
                                const std::function<void(bool multisampledTarget)> &draw)
{
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    BackdropTarget target;
    gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target.framebuffer);
    gl->glGetIntegerv(GL_SAMPLE_BUFFERS, &target.samples);
    gl->glGetIntegerv(GL_VIEWPORT, target.viewport);
    gl->glGetFloatv(GL_COLOR_CLEAR_VALUE, target.clear);
    gl->glGetIntegerv(GL_BLEND_SRC_RGB, &target.blend[0]);
    gl->glGetIntegerv(GL_BLEND_DST_RGB, &target.blend[1]);
    gl->glGetIntegerv(GL_BLEND_SRC_ALPHA, &target.blend[2]);
    gl->glGetIntegerv(GL_BLEND_DST_ALPHA, &target.blend[3]);
    target.clip = mvpMatrix * model;
    target.radius = model.mapVector(QVector3D(1.0f, 0.0f, 0.0f)).length();
    // The rows drawn: the scissor box when there is one (the kept picture is put back in the same
    // box), else the whole viewport.
    target.rows[2] = target.viewport[2];
    target.rows[3] = target.viewport[3];
    if (glIsEnabled(GL_SCISSOR_TEST))
        gl->glGetIntegerv(GL_SCISSOR_BOX, target.rows);
    // And in the frame's window, above the ground's top edge alone, strip by strip.
    if (target.viewport[0] == 0 && target.viewport[1] == 0 && target.viewport[2] == frameState.width &&
        target.viewport[3] == frameState.height)
        target.stripRows = frameState.groundStripRows;
    // The sphere has no edge on screen: every sample of a pixel of a multisampled target takes the
    // same colour, the kept picture's.
    const bool keep = backdropCacheEnabled && target.viewport[0] == 0 && target.viewport[1] == 0 &&
                      target.viewport[2] > 0 && target.viewport[3] > 0;
    if (keep) {
        const float scale =
            BackdropPictureScale(FieldOfView, target.viewport[3], picture->width(), picture->height());
        target.keptWidth = std::max(1, int(std::ceil(float(target.viewport[2]) * scale)));
        target.keptHeight = std::max(1, int(std::ceil(float(target.viewport[3]) * scale)));
        const bool stands = KeptBackdropStands(target, levels, picture->textureId());
        if (stands || DrawKeptBackdropPicture(target, levels, picture->textureId(), draw)) {
            // Put back over the rows above the ground (the frame's, or the whole window) of the frame's
            // window, it replaces every pixel the frame's clear would have left: the clear is not owed.
            const int ground = frameState.groundRows;
            const GLint aboveGround[4] = {0, ground, frameState.width, frameState.height - ground};
            if (!(target.stripRows == frameState.groundStripRows &&
                  std::equal(target.rows, target.rows + 4, aboveGround)))
                PayFrameColourClear();
            frameColourOwed = false;
            PutBackBackdropPicture(target);
            return stands;
        }
    }
    PayFrameColourClear();
    draw(target.samples > 0);
    return false;
}

bool render3D::KeptBackdropStands(const BackdropTarget &target, const QVector4D &levels, GLuint texture) const
{
    const BackdropPictureCache *cache = backdropCache;
    const GLint *viewport = target.viewport;
    if (!cache || !cache->valid || cache->width != target.keptWidth || cache->height != target.keptHeight ||
        cache->levels != levels || !std::equal(target.clear, target.clear + 4, cache->clear) ||
        !std::equal(target.blend, target.blend + 4, cache->blend) || cache->filter[0] != filterParams[0] ||
        cache->filter[1] != filterParams[1] || cache->texture != texture ||
        cache->mode != GLenum(primitiveMode) || !std::equal(viewport, viewport + 4, cache->viewport) ||
        !std::equal(target.rows, target.rows + 4, cache->rows) || target.stripRows != cache->stripRows)
        return false;
    float moved = 0.0f;
    const float *a = target.clip.constData(), *b = cache->clipMatrix.constData();
    for (int i = 0; i < 16; ++i)
        moved = std::max(moved, std::abs(a[i] - b[i]));
    return moved <= kBackdropMatrixTolerance * target.radius / 2.0f;
}

void render3D::PutBackBackdropPicture(const BackdropTarget &target)
{
    // Drawn over the whole viewport through the target's own scissor box (the rows above the ground
    // alone), replacing what the clear left, one sample a pixel.
    const BackdropPictureCache *cache = backdropCache;
    const GLboolean blending = glIsEnabled(GL_BLEND), culling = glIsEnabled(GL_CULL_FACE),
                    depthTest = glIsEnabled(GL_DEPTH_TEST);
    const bool multisampled = target.samples > 0 && glIsEnabled(GL_MULTISAMPLE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    if (multisampled)
        glDisable(GL_MULTISAMPLE);
    glActiveTexture(GL_TEXTURE0);
    const QRect viewport(0, 0, target.viewport[2], target.viewport[3]);
    cache->blitter->bind();
    // Above the ground's top edge alone, strip by strip: the ground drawn later covers the rest.
    DrawAboveGroundStrips(target.stripRows, target.viewport[2], target.viewport[3], [&]() {
        cache->blitter->blit(cache->colour, QOpenGLTextureBlitter::targetTransform(viewport, viewport),
                             QOpenGLTextureBlitter::OriginBottomLeft);
    });
    cache->blitter->release();
    if (multisampled)
        glEnable(GL_MULTISAMPLE);
    if (blending)
        glEnable(GL_BLEND);
    if (culling)
        glEnable(GL_CULL_FACE);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    programBasic.bind();
}

void render3D::DrawMilkyWaySphere(const QMatrix4x4 &model, float k, bool multisampledTarget)
{
    programBasic.bind();

    milkyWayMesh.vertexArray->bind();
    milkyWayMesh.vertexBuffer->bind();
    milkyWayMesh.indexBuffer->bind();
    SetBasicVertexAttributes();
    glActiveTexture(GL_TEXTURE0);
    milkyWayTexture->bind();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The sphere is seen from inside in one mode and mirrored in the other: no face is culled.
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    programBasic.setUniformValue("mvp_matrix", mvpMatrix);
    programBasic.setUniformValue("mat", model);
    programBasic.setUniformValue("v_diffuse", QVector4D(k, k, k, k));
    programBasic.setUniformValue("params", QVector4D(0, 0, 0, 0));
    // The panorama surrounds the camera: one smooth picture over the whole window with no edge on
    // screen, so every sample of a pixel would take the same colour. A multisampled target gets it
    // rasterised once a pixel, which the software renderer does for a fraction of the cost.
    const bool multisampled = multisampledTarget && glIsEnabled(GL_MULTISAMPLE);
    if (multisampled)
        glDisable(GL_MULTISAMPLE);
    glDrawElements(GLenum(primitiveMode), MilkyWayMeshRings * (MilkyWayMeshSegments + 1) * 2,
                   GL_UNSIGNED_SHORT, nullptr);
    if (multisampled)
        glEnable(GL_MULTISAMPLE);
    if (culling)
        glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    milkyWayMesh.vertexArray->release();
}

bool render3D::DrawKeptBackdropPicture(const BackdropTarget &target, const QVector4D &levels, GLuint texture,
                                       const std::function<void(bool multisampledTarget)> &draw)
{
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    const GLint *viewport = target.viewport;
    const GLuint framebuffer = GLuint(target.framebuffer);
    BackdropPictureCache *cache = backdropCache;
    if (!cache)
        cache = backdropCache = new BackdropPictureCache;
    cache->valid = false;
    if (!cache->blitter)
        cache->blitter = new QOpenGLTextureBlitter;
    if (!cache->blitter->isCreated() && !cache->blitter->create())
        return false;
    if (cache->width != target.keptWidth || cache->height != target.keptHeight || !cache->framebuffer) {
        if (cache->framebuffer)
            gl->glDeleteFramebuffers(1, &cache->framebuffer);
        if (cache->colour)
            glDeleteTextures(1, &cache->colour);
        // Scaled up with the linear filter; a picture of the viewport's size is copied texel for pixel.
        const GLint filter =
            target.keptWidth == viewport[2] && target.keptHeight == viewport[3] ? GL_NEAREST : GL_LINEAR;
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGenTextures(1, &cache->colour);
        glBindTexture(GL_TEXTURE_2D, cache->colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.keptWidth, target.keptHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, GLuint(bound));
        gl->glGenFramebuffers(1, &cache->framebuffer);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, cache->framebuffer);
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cache->colour, 0);
        const bool complete = gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        cache->width = target.keptWidth;
        cache->height = target.keptHeight;
        if (!complete) {
            gl->glDeleteFramebuffers(1, &cache->framebuffer);
            glDeleteTextures(1, &cache->colour);
            cache->framebuffer = cache->colour = 0;
            return false;
        }
    }
    // Cleared to the target's clear colour, the sphere blended over it as over the target in the rows
    // of the target above the ground's strips at the kept picture's scale, a pixel wider on every side
    // for the scaling's filter.
    const float sx = float(cache->width) / float(viewport[2]), sy = float(cache->height) / float(viewport[3]);
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, cache->framebuffer);
    glViewport(0, 0, cache->width, cache->height);
    // Cleared whole: the software renderer clears a whole framebuffer by its tiles, a box of it by
    // drawing.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // The boxes widened so overlap: the kept picture's columns, each from the lowest row a box widened
    // over it needs, drawn once in boxes of equal rows (the sphere blended twice would come out brighter).
    std::vector<int> bottom(size_t(cache->width), cache->height);
    int top = 0;
    ForEachAboveGroundRun(
        target.stripRows, viewport[2], viewport[3], target.rows, [&](int left, int low, int right, int high) {
            const int x0 = std::max(0, int(std::floor(float(left) * sx)) - 1);
            const int y0 = std::max(0, int(std::floor(float(low) * sy)) - 1);
            const int x1 = std::min(cache->width, int(std::ceil(float(right) * sx)) + 1);
            top = std::max(top, std::min(cache->height, int(std::ceil(float(high) * sy)) + 1));
            for (int x = x0; x < x1; ++x)
                bottom[size_t(x)] = std::min(bottom[size_t(x)], y0);
        });
    for (int x0 = 0; x0 < cache->width;) {
        int x1 = x0 + 1;
        while (x1 < cache->width && bottom[size_t(x1)] == bottom[size_t(x0)])
            ++x1;
        if (bottom[size_t(x0)] < top) {
            glScissor(x0, bottom[size_t(x0)], x1 - x0, top - bottom[size_t(x0)]);
            draw(false);
        }
        x0 = x1;
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissored)
        glDisable(GL_SCISSOR_TEST);
    cache->valid = true;
    cache->clipMatrix = target.clip;
    cache->levels = levels;
    std::copy(target.clear, target.clear + 4, cache->clear);
    std::copy(target.blend, target.blend + 4, cache->blend);
    cache->filter[0] = filterParams[0];
    cache->filter[1] = filterParams[1];
    cache->texture = texture;
    cache->mode = GLenum(primitiveMode);
    std::copy(viewport, viewport + 4, cache->viewport);
    std::copy(target.rows, target.rows + 4, cache->rows);
    cache->stripRows = target.stripRows;
    return true;
}
