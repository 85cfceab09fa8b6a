// Paint entry and frame composition: the paint counter and its guards, the
// box geometry handed to the screen manager, then one frame: the camera of the
// frame, the sky background colour with the glare, the gradient dome, the sky
// and solar-system passes, the lens flares, the lock marker, the arrow of the
// find-the-object exercise, the texts and the frame-rate measurement.
#include "view/FrameRules.h"
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "app/Units.h"
#include "engine3d/GlObjects.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "view/ObjectKindScreens.h"
#include "view/SceneStartup.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLDebugLogger>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace
{

// Unit direction of the scene camera.
QVector3D viewDirection(const Camera &camera)
{
    return (camera.centre - camera.eye).normalized();
}

enum class FramePassModes { Both, Planetarium, Navigation3D };

// One pass of a frame, after the frame's start has composed the frame record: the display modes it
// runs in, whether the basic program is bound for it first, whether blending is switched on for it and
// what follows, whether a closing view stops the frame before it, and the pass, handed the record.
struct FramePass {
    FramePassModes modes;
    bool basicProgramFirst;
    bool blendingFirst;
    bool notWhenClosing;
    void (*run)(QOrvalon3View &view, const FrameState &frame);
};

// The passes of a frame in their drawing order: the gradient dome, the sky, the planetarium or the
// navigation-3D pass, the resolve of the multisampled frame, then the flares, markers, billboards,
// icons and texts.
constexpr FramePass FramePasses[] = {
    {FramePassModes::Planetarium, true, false, false,
     [](QOrvalon3View &v, const FrameState &f) {
         if (v.Landscape && v.GradientSky)
             v.DrawSkyDome(f);
     }},
    {FramePassModes::Both, true, false, true,
     [](QOrvalon3View &v, const FrameState &f) { v.DrawCelestialSphere(f); }},
    {FramePassModes::Planetarium, false, false, false,
     [](QOrvalon3View &v, const FrameState &f) { v.DrawPlanetariumView(f, int(f.skyTint)); }},
    {FramePassModes::Navigation3D, false, false, false,
     [](QOrvalon3View &v, const FrameState &f) { v.DrawNavigation3DView(f); }},
    // The planetarium pass resolves the frame itself before its layers without edges; otherwise it is
    // resolved here. What follows (flares, markers, billboards, icons, texts) is textured quads and
    // glyphs: one sample a pixel, blended.
    {FramePassModes::Both, false, false, false,
     [](QOrvalon3View &v, const FrameState &) { v.ResolveFrameSamples(); }},
    {FramePassModes::Both, true, true, false,
     [](QOrvalon3View &v, const FrameState &f) { v.DrawLensFlares(f); }},
    {FramePassModes::Both, false, false, false,
     [](QOrvalon3View &v, const FrameState &f) { v.DrawLockMarker(f); }},
    {FramePassModes::Both, false, false, false,
     [](QOrvalon3View &v, const FrameState &f) { v.DrawFindObjectArrow(f); }},
    {FramePassModes::Both, false, false, false,
     [](QOrvalon3View &v, const FrameState &) { v.UpdateIconActivity(); }},
    {FramePassModes::Navigation3D, false, false, false,
     [](QOrvalon3View &v, const FrameState &f) { v.DrawBillboards(f); }},
    {FramePassModes::Both, false, false, false,
     [](QOrvalon3View &v, const FrameState &) { v.BuildLockText(); }},
    {FramePassModes::Both, false, false, false,
     [](QOrvalon3View &v, const FrameState &) { v.BuildStatusTexts(); }},
    {FramePassModes::Both, false, false, false,
     [](QOrvalon3View &v, const FrameState &frame) { v.DrawIconLayer(frame); }},
    {FramePassModes::Both, false, false, false,
     [](QOrvalon3View &v, const FrameState &) { v.UpdateIconHint(); }},
    {FramePassModes::Both, false, false, false,
     [](QOrvalon3View &v, const FrameState &) { v.UpdatePointerLabelStrip(); }},
    {FramePassModes::Both, false, false, false,
     [](QOrvalon3View &v, const FrameState &) { v.WriteTouchMenuProperties(); }},
    {FramePassModes::Both, false, false, false,
     [](QOrvalon3View &v, const FrameState &frame) { v.DrawFrameRateAndDebugOverlay(frame); }},
    {FramePassModes::Both, false, false, false,
     [](QOrvalon3View &v, const FrameState &) { v.FlushTextQueue(); }},
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Paint entry.
// ---------------------------------------------------------------------------------------------

void QOrvalon3View::paintGL()
{
    ++paintCount;
    QElapsedTimer clock;
    clock.start();
    if (!CheckOpenGLContext(glContext, glSurface))
        return;
    // Nothing of the scene exists before the scene start-up has finished: the catalogues, tables
    // and positions are only half set while it runs (it processes events on its way).
    if (!sceneStarted) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return;
    }

    if (QScreen *s = screen()) {
        const Qt::ScreenOrientation orientation = s->orientation();
        screenOrientation =
            orientation == Qt::PrimaryOrientation ? int(Qt::LandscapeOrientation) : int(orientation);
    }

    if (ClassMenusQML *manager = MenusQML) {
        if (QWindow *native = windowHandle())
            manager->parentWindow = native;
        manager->viewClosing = closing;
        // The boxes are top-level windows: they are placed at the sky's top-left corner on the screen
        // (below the menu bar of layouts 6 and 7).
        const QPoint origin = SkyToGlobal(QPoint(0, 0));
        manager->viewX = origin.x();
        manager->viewY = origin.y();
        manager->viewWidth = LargeurVue;
        manager->viewHeight = manager->boxHeight = HauteurVue;
        manager->boxTopWindowed = 0;
        // The boxes start at the view's top edge on the screen (plus the extra offset) and reach its
        // bottom edge, wherever the window stands on the screen.
        manager->boxTop = origin.y() + manager->margins[0];
        if (isFullScreen()) {
            manager->boxTop = 0;
            manager->margins = {0, 0, 0, 0};
            manager->fullScreen = true;
        } else {
            manager->fullScreen = false;
            if (!isMaximized()) {
                manager->boxTopWindowed = manager->boxTop;
                manager->boxHeight = HauteurVue - manager->margins[0];
            }
        }
    }

    PrepareStillFrame();
    RenderFrame();
    if (!framebufferSamplesLogged && sceneReady) {
        // The samples the frame is drawn with: those of the view's multisampled framebuffer, or of the
        // GL window's own when the frame goes straight into it.
        framebufferSamplesLogged = true;
        GLint samples = multisampledFrame.Samples();
        if (samples == 0)
            glGetIntegerv(GL_SAMPLES, &samples);
        Trace(QStringLiteral("Framebuffer par defaut: samples=%1").arg(samples));
    }
    // What the frame was drawn from: a still picture is drawn again only when it changes.
    FrameDrawn();

    if (images == 1000 && debugLogger && debugLogger->isLogging())
        debugLogger->stopLogging();
    const qint64 ms = clock.elapsed();
    if (ms > 200)
        TraceDiag(QStringLiteral("paintGL slow %1ms images=%2 changingMode=%3")
                      .arg(ms)
                      .arg(images)
                      .arg(changingMode ? 1 : 0));
}

// ---------------------------------------------------------------------------------------------
// Frame composition.
// ---------------------------------------------------------------------------------------------

void QOrvalon3View::RenderFrame()
{
    ComposeFrame();
}

bool QOrvalon3View::ComposeFrame()
{
    // Mode-switch trace.
    static int modeSwitchFrames = 0;
    if (changingMode) {
        ++modeSwitchFrames;
        if (modeSwitchFrames <= 40 || (modeSwitchFrames % 10 == 0 && modeSwitchFrames <= 1000))
            TraceDebug(QStringLiteral("CM f%1 images=%2").arg(modeSwitchFrames).arg(images));
    } else {
        modeSwitchFrames = 0;
    }

    // Luminosities the passes use.
    frameState.luminosity[0] = sceneLuminosity;
    frameState.luminosity[1] = nightFactor * sceneLuminosity;
    CheckOpenGLContext(glContext, glSurface);

    // A mode switch shows a black, transparent clear only.
    if (changingMode) {
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return true;
    }

    // The frame is being built.
    sceneReady = false;
    // The pull-back of a wide field: the computation layer's projections read it, so it is kept there.
    FacteurOrigine = FieldOfView > 0.8f ? (FieldOfView - 0.8f) * 1.9f : 0.0f;
    PrepareFrameCamera();
    const FrameState &frame = ComposeFrameState();

    // Landscape opacity.
    if (Planetarium) {
        // The record's own altitude where the kind's row takes it, else the lock marker's.
        const kindscreens::Row &row = kindscreens::Of(locked.kind);
        double azimuth = 0.0, lockedAltitude = 0.0;
        if (!(row.landscapeFromRecord && locked.index >= 0 && row.markerHorizontal &&
              row.markerHorizontal(*this, locked.index, azimuth, lockedAltitude)))
            lockedAltitude = lockedPlace[3];
        frameState.landscapeOpacity =
            frame::LandscapeAlpha(Landscape, LandscapeTransparency, auto_landscape_transparency,
                                  locked.index != -1 && lockedFollow, lockedAltitude);
    }
    // The rows the opaque ground hides: the sky layers are drawn above them only.
    frameState.groundStripRows = Planetarium ? OpaqueGroundStripRows(frame) : std::array<int, GroundStrips>{};
    frameState.groundRows =
        *std::min_element(frameState.groundStripRows.begin(), frameState.groundStripRows.end());

    // Sky background colour, cleared in the frame's multisampled framebuffer when it has one,
    // otherwise in the GL window's. The multisampled framebuffer has no stencil, and in the planetarium
    // its depth is not cleared either: no pass drawn into it tests or writes depth there (the
    // landscape's model clears the depth it uses itself), and a multisampled fill is four times a
    // plain one. In the GL window's framebuffer depth and stencil are cleared together: the software
    // renderer keeps the stencil bits of every pixel when the depth alone is cleared of a combined
    // buffer, a slower masked fill.
    ComputeSkyBackgroundColour();
    const bool multisampled = BeginFrameSamples(LargeurVue, HauteurVue);
    const float(&clear)[3] = frameState.clearColour;
    glClearColor(clear[0], clear[1], clear[2], 1.f);
    // In the planetarium without the gradient dome (off, or not drawn at night) the sky pass draws
    // first, and its kept sky picture,
    // where it is put back, replaces every pixel the ground leaves: the colour is cleared by that pass
    // where it draws anything else first.
    const bool skyPassFirst = Planetarium && !(Landscape && GradientSky && SkyDomeStrength() > 0.0);
    OweFrameColourClear(skyPassFirst);
    // Cleared whole: the software renderer clears a scissored part by drawing it, at three times
    // the cost.
    const GLbitfield buffers = (skyPassFirst ? 0 : GL_COLOR_BUFFER_BIT) |
                               (multisampled && Planetarium ? 0 : GL_DEPTH_BUFFER_BIT) |
                               (multisampled ? 0 : GL_STENCIL_BUFFER_BIT);
    if (buffers)
        glClear(buffers);

    // Default texture.
    if (whiteTexture)
        whiteTexture->bind();

    // Common GL state (the depth and stencil were cleared with the colour above).
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);

    // The passes in their order; a closing view stops before the sky.
    for (const FramePass &pass : FramePasses) {
        if ((pass.modes == FramePassModes::Planetarium && !Planetarium) ||
            (pass.modes == FramePassModes::Navigation3D && Planetarium))
            continue;
        if (pass.notWhenClosing && closing) {
            PayFrameColourClear();
            ResolveFrameSamples();
            return false;
        }
        if (pass.basicProgramFirst)
            BindBasicProgram();
        if (pass.blendingFirst)
            glEnable(GL_BLEND);
        pass.run(*this, frame);
    }

    sceneReady = true;
    firstFrameDrawn = true;

    MeasureFrameRate();
    return false;
}

void QOrvalon3View::PrepareFrameCamera()
{
    if (LargeurVue <= 0 || HauteurVue <= 0) {
        const qreal ratio = devicePixelRatioF();
        LargeurVue = std::max(1, int(width() * ratio));
        HauteurVue = std::max(1, int(height() * ratio));
    }
    aspectRatio = float(LargeurVue) / float(HauteurVue);
    UpdateProjection(aspectRatio, 0.0f, 0.0f);
    // The survey and Gaia tile centres follow the sky place under the window centre (J2000, whole
    // degrees) found by the previous frame's sky pass.
    const double raDeg = units::Fold360(std::round(viewCentreRa * units::RadiansToDegrees));
    const double decDeg = std::round(viewCentreDec * units::RadiansToDegrees);
    skySurveyCentre[0] = raDeg;
    skySurveyCentre[1] = decDeg;
    gaiaTileCentreRaDeg = raDeg;
    gaiaTileCentreDecDeg = decDeg;
}

void QOrvalon3View::ComputeSkyBackgroundColour()
{
    frame::SkyBackgroundInputs in;
    in.planetarium = Planetarium;
    in.gradientSky = GradientSky;
    in.landscape = Landscape;
    in.positionsReady = positionsReady;
    const DefPlanete &sun = Planete[BodySun];
    in.sunAltitude = sun.Hauteur;
    in.sunMoonSeparation = SeparationSoleilLune;
    in.fieldOfView = FieldOfView;
    in.nightSkyLuminosity = skyluminosity;
    in.navigationColour = {float(SkyColorRed), float(SkyColorGreen), float(SkyColorBlue)};
    in.observerSunDistance = CameraDistanceFromSun();
    in.sceneLuminosity = sceneLuminosity;
    in.screenLuminosity = screen_luminosity;

    const QVector3D look = viewDirection(sceneCamera);
    const float cone = 1.4f * FieldOfView;
    const auto horizontalBody = [&](int n, bool cone14) {
        frame::GlareBody b;
        const DefPlanete &p = Planete[size_t(n)];
        QVector3D v;
        v = frameState.toScene(SkyFrame::Horizontal, p.Azimut, p.Hauteur, units::SkyRadiusF);
        b.cosine = QVector3D::dotProduct(look, v.normalized());
        b.inside = IsVisible(v, cone14 ? cone : 0.0f);
        b.phase = p.Phase;
        b.magnitude = p.Magnitude;
        return b;
    };
    if (positionsReady) {
        if (Planetarium) {
            in.sun = horizontalBody(BodySun, true);
            in.moon = horizontalBody(BodyMoon, true);
            // The eclipsed Moon lights the sky only with the light it keeps.
            in.moon.phase *= float(MoonLightInShadow);
            if (FieldOfView < 0.02f)
                for (int n = BodyMercury; n <= BodyPluto; ++n)
                    if (n != BodyEarth)
                        in.planets.push_back(horizontalBody(n, false));
        } else {
            const QVector3D v = BodyScenePosition(BodySun);
            in.sun.cosine = QVector3D::dotProduct(look, v.normalized());
            in.sun.inside = IsVisible(v.normalized() * units::SkyRadiusF, cone);
        }
    }
    const frame::SkyBackground out = frame::ComputeSkyBackground(in);
    FrameState &f = frameState;
    f.skyTint = out.skyTint;
    f.sunGlareCosine = out.sunGlareCosine;
    f.twilight = out.twilight;
    f.skyColor[0] = 0;
    f.horizonColor[0] = 255;
    for (size_t i = 0; i < 3; ++i) {
        f.clearColour[i] = out.clear[i];
        f.sunBandColour[i] = out.sunBand[i];
        f.skyColor[i + 1] = out.zenith[i];
        f.horizonColor[i + 1] = out.horizon[i];
        f.skyLightTint[i] = out.skyLightTint[i];
        f.sunLightTint[i] = out.sunLightTint[i];
    }
    f.sunTintAmount = out.sunTintAmount;
}

double QOrvalon3View::SkyDomeStrength() const
{
    const DefPlanete &sun = Planete[BodySun];
    double k = (0.2 + sun.Hauteur) * 30.0;
    if (SeparationSoleilLune < 0.1 && sun.Hauteur > 0.0)
        k -= 0.71 / SeparationSoleilLune;
    return k;
}

void QOrvalon3View::DrawSkyDome(const FrameState &frame)
{
    // The dome is the hemisphere mesh (drawn from inside), coloured by the sky program; the white
    // texture is its texture.
    if (!whiteTexture || !hemisphereMesh.vertexArray || !hemisphereMesh.vertexBuffer ||
        !hemisphereMesh.indexBuffer)
        return;
    if (!(SkyDomeStrength() > 0.0))
        return;
    const DefPlanete &sun = Planete[BodySun];
    glActiveTexture(GL_TEXTURE0);
    programAtmosphere.bind();
    hemisphereMesh.vertexArray->bind();
    if (!hemisphereMesh.vertexBuffer->bind() || !hemisphereMesh.indexBuffer->bind()) {
        hemisphereMesh.vertexArray->release();
        BindBasicProgram();
        return;
    }
    programAtmosphere.enableAttributeArray(0);
    programAtmosphere.setAttributeBuffer(0, GL_FLOAT, 0, 3, int(sizeof(SimpleVertex)));
    const QVector3D offset{float(OrigineScene[0]), float(OrigineScene[1]), float(OrigineScene[2])};
    QMatrix4x4 model;
    model.translate(-offset * wideFieldShift);
    model.rotate(90.0f, 1.0f, 0.0f, 0.0f);
    model.scale(2.0f);
    // The Sun's direction in the scene axes (the shader compares directions: the pull-back taken off).
    QVector3D sunDirection =
        frame.toScene(SkyFrame::EquatorialOfDate, sun.AscensionDroite, sun.Declinaison, 1.0f);
    sunDirection += offset * wideFieldShift;
    // The observer stands just above the dome's centre, along the dome's own vertical (its z axis
    // before the quarter turn): the shader measures elevations from that point and along that axis.
    const QVector3D observer = model.map(QVector3D(0.0f, 0.0f, 0.0063605f / 2.0f));
    programAtmosphere.setUniformValue("M", model);
    programAtmosphere.setUniformValue("MVP", sceneMatrix * model);
    programAtmosphere.setUniformValue("viewPos", observer);
    programAtmosphere.setUniformValue("sunPos", sunDirection);
    programAtmosphere.setUniformValue("lum", 1.0f);
    programAtmosphere.setUniformValue("colorZenith",
                                      QVector3D(skyColor[1], skyColor[2], skyColor[3]) / 255.0f);
    programAtmosphere.setUniformValue("colorHorizon",
                                      QVector3D(horizonColor[1], horizonColor[2], horizonColor[3]) / 255.0f);
    programAtmosphere.setUniformValue(
        "colorSunBand",
        QVector3D(frameState.sunBandColour[0], frameState.sunBandColour[1], frameState.sunBandColour[2]));
    programAtmosphere.setUniformValue("twilightT", frameState.twilight);
    whiteTexture->bind();
    const AboveGroundRows aboveGround(frame.groundRows, frame.width, frame.height);
    glDrawElements(GLenum(primitiveMode), 420, GL_UNSIGNED_SHORT, nullptr);
    hemisphereMesh.vertexArray->release();
    BindBasicProgram();
}

void QOrvalon3View::DrawLensFlares(const FrameState &frame)
{
    const DefPlanete &sun = Planete[BodySun];
    // In the planetarium, no flare while the Moon's disc overlaps the Sun's (degrees between their
    // centres): the flares would be drawn over the Moon.
    const double discsTouch = Planetarium ? (sun.DiametreApparent + Planete[BodyMoon].DiametreApparent) /
                                                2.0 * units::RadiansToDegrees
                                          : 0.0;
    if (!positionsReady || !ShowLensFlares || SeparationSoleilLune <= std::max(0.1, discsTouch) ||
        !(!Planetarium || sun.Hauteur > 0.0))
        return;
    glBlendFunc(GL_ONE, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    QVector3D sunPoint;
    double sunDistance = CameraDistanceFromSun();
    if (Planetarium) {
        sunPoint = frame.toScene(SkyFrame::Horizontal, sun.Azimut, sun.Hauteur, 2.0f);
    } else {
        sunPoint = BodyScenePosition(BodySun).normalized() * 2.0f;
    }
    const frame::FlareShape shape =
        frame::LensFlareShape(Planetarium, frameState.sunGlareCosine, sunDistance);
    if (!IsVisible(sunPoint, frame.fieldOfView) || !lensTexture || !lens2Texture ||
        frame.fieldOfView >= 1.2f || (Planetarium && wideFieldShift >= 0.54f) || !IsSunVisible()) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        return;
    }
    const QVector3D s = sceneMatrix.map(sunPoint);
    const QVector2D S((s.x() + 1.0f) * 0.5f * float(LargeurVue), (1.0f - s.y()) * 0.5f * float(HauteurVue));
    const QVector2D C(float(LargeurVue) / 2.0f, float(HauteurVue) / 2.0f);
    const float alpha = float(qRound(shape.strength)) / 255.0f;
    struct Quad {
        QVector2D at;
        float size;
        QOpenGLTexture *texture;
        QVector3D colour;
    };
    const QVector3D first = QVector3D(17, 11, 11) / 255.0f, second = QVector3D(22, 17, 17) / 255.0f;
    const Quad quads[4] = {{C + (C - S) / 6.0f, shape.size, lensTexture, first},
                           {C + (S - C) / 3.0f, shape.size / 2.0f, lensTexture, first},
                           {C + (S - C) / 4.0f, shape.size, lens2Texture, second},
                           {C + (C - S) / 4.0f, shape.size / 2.0f, lens2Texture, second}};
    BindBasicProgram();
    programBasic.setUniformValue("mvp_matrix", sceneMatrix);
    for (const Quad &q : quads) {
        const QVector3D place = frame.windowDirection(q.at.x(), q.at.y());
        QMatrix4x4 mat;
        mat.translate(place.normalized() * 2.0f);
        mat.scale(q.size);
        mat = mat * sceneCamera.inverseView;
        programBasic.setUniformValue("mat", mat);
        programBasic.setUniformValue("v_diffuse", QVector4D(q.colour, alpha));
        q.texture->bind();
        glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, nullptr); // the unit quad: 4 indices, a strip
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void QOrvalon3View::BindOverlayIcon(QOpenGLTexture &icon)
{
    BindMenuProgram();
    glDisable(GL_DEPTH_TEST);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    icon.bind();
}

void QOrvalon3View::DrawLockMarker(const FrameState &frame)
{
    if (!lockMarkerShown || !(!LancerLeCours || findObjectExercise) || !pointerIconTexture)
        return;
    BindOverlayIcon(*pointerIconTexture);

    // Window position of the lock.
    double ra = lockedPlace[0], dec = lockedPlace[1];
    if (!Planetarium && !Etoiles3D.empty() && CameraDistanceFromSun() > 1e6)
        frame.convert(SkyFrame::EquatorialOfDate, SkyFrame::J2000, ra, dec);
    float window[2] = {0, 0};
    bool inView = false;
    const auto horizontal = [&](double azimuth, double altitude) {
        return frame.toWindow(SkyFrame::Horizontal, azimuth, altitude, window);
    };
    if (Planetarium && locked.index != -1) {
        const qint64 n = std::max<qint64>(0, locked.index);
        const kindscreens::Row &row = kindscreens::Of(locked.kind);
        double azimuth = 0.0, altitude = 0.0;
        if (row.markerAtLockPointer)
            // A followed lock is marked where the tick's lock pointer finds it now, as the kinds with a
            // record are marked at their records' places of the date: the place the object menu stored
            // is that of the moment it was opened.
            inView = lockedFollow && LockPointerFound()
                         ? horizontal(lockPointerAzimuth, lockPointerAltitude)
                         : frame.toWindow(SkyFrame::Horizontal, lockedPlace[2], lockedPlace[3], window);
        else if (row.markerHorizontal)
            inView = row.markerHorizontal(*this, n, azimuth, altitude) && horizontal(azimuth, altitude);
        else
            inView = frame.toWindow(SkyFrame::J2000, ra, dec, window);
    } else {
        inView = frame.toWindow(SkyFrame::J2000, ra, dec, window);
    }
    if (!inView) {
        BindBasicProgram();
        return;
    }
    QVector3D v = frame.windowDirection(window[0], window[1]);
    v.normalize();
    // The marker pulses with the 20 ms calculation ticks.
    const double ticks = double(elapsedClock.isValid() ? elapsedClock.elapsed() : 0) / 20.0;
    const float s = float((0.1 * std::sin(0.5 * ticks) + 1.6) * frame.fieldOfView);
    QMatrix4x4 model;
    if (!Planetarium && journeyPending != -1)
        model.rotate(float(5.0 * ticks), QVector3D(journeyAxis[0], journeyAxis[1], journeyAxis[2]));
    programMenu.setUniformValue("mvp_matrix", sceneMatrix);
    programMenu.setUniformValue("billboard_matrix", model * sceneCamera.inverseView);
    programMenu.setUniformValue("vect", QVector4D(v / s, 1.0f / s));
    programMenu.setUniformValue("params3", QVector4D(1.0f, nightFactor, 0.0f, 0.0f));
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, nullptr); // the unit quad: 4 indices, a strip
    BindBasicProgram();
}

void QOrvalon3View::DrawFindObjectArrow(const FrameState &frame)
{
    if (!findObjectExercise || !backIconTexture || !Planetarium)
        return;
    BindOverlayIcon(*backIconTexture);

    float P[2] = {0, 0};
    frame.toWindow(SkyFrame::J2000, lockedPlace[0], lockedPlace[1], P);
    float targetAzimuth = 0.0f, targetAltitude = 0.0f;
    EquatorialVersHorizontalSortieF(targetAzimuth, targetAltitude, false, TempsSideralLocal, lockedPlace[0],
                                    lockedPlace[1]);
    targetAzimuth = -targetAzimuth;
    const float cx = float(LargeurVue) / 2.0f, cy = float(HauteurVue) / 2.0f;
    const float dx = P[0] - cx, dy = P[1] - cy;
    double theta = dx != 0.0f ? std::atan(dy / dx) : (dy >= 0 ? units::HalfPi : -units::HalfPi);
    theta = dx < 0.0f ? units::Pi - theta : -theta;
    // Found: told once, in the lesson's box and aloud, and the step no longer waits.
    if (std::sqrt(dx * dx + dy * dy) < 50.0f && findObjectPending) {
        MarkLessonObjectFound();
        if (LancerLeCours) {
            const QString found = tr("Congratulations !");
            if (MenusQML && MenusQML->messageBox.IsUp() && MenusQML->anchorBoite)
                MenusQML->anchorBoite->setProperty("texte", found);
            if (speechEnabled && textToSpeech)
                QMetaObject::invokeMethod(textToSpeech, "say", Q_ARG(QString, found));
        }
    }
    QVector3D v;
    double centreAzimuth = 0.0, centreAltitude = 0.0;
    frame.fromWindow(SkyFrame::Horizontal, cx, cy, centreAzimuth, centreAltitude, &v);
    v.normalize();
    // Both azimuths in the window's sense, the other way round.
    const double h1 = float(centreAltitude), h2 = targetAltitude, a1 = float(-centreAzimuth),
                 a2 = targetAzimuth;
    const double sigma = units::AngularSeparation({a1, h1}, {a2, h2});
    if (sigma < units::HalfPi)
        theta += units::Pi;
    const float s = float((0.1 * std::sin(0.5 * double(images)) + 10.0) * frame.fieldOfView);
    QMatrix4x4 model;
    model.rotate(float(theta * units::RadiansToDegrees), -v);
    programMenu.setUniformValue("mvp_matrix", sceneMatrix);
    programMenu.setUniformValue("billboard_matrix", model * sceneCamera.inverseView);
    programMenu.setUniformValue("vect", QVector4D(v / s, 1.0f / s));
    programMenu.setUniformValue("params3", QVector4D(1.0f, nightFactor, 0.0f, 0.0f));
    programMenu.setUniformValue("v_diffuse", QVector4D(1.0f, 0.0f, 0.0f, 1.0f));
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, nullptr); // the unit quad: 4 indices, a strip
    BindBasicProgram();
}

void QOrvalon3View::MeasureFrameRate()
{
    ClassMenusQML *manager = MenusQML;
    if (!manager || manager->presentationShown || manager->boxShown || manager->downloadsShown)
        return;
    // While the picture stands still its repaints are thinned: the rate of those frames says nothing
    // of the display's speed (it would offer to lighten a fast display). The measurement starts again
    // when every frame is drawn again.
    if (stillPicture.Still()) {
        fpsMeter.frames = 0;
        fpsMeter.lastStamp = -1;
        return;
    }
    const qint64 now = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
    if (frame::FpsFrame(fpsMeter, now, images))
        Trace(QStringLiteral("FPS: %1, FPS max: %2  JD: %3")
                  .arg(qint64(fpsMeter.smoothed))
                  .arg(qint64(fpsMeter.maximum))
                  .arg(JourJulien, 15, 'f', 6));
    measuredFps = fpsMeter.measured;
    smoothedFps = fpsMeter.smoothed;
    maxFps = fpsMeter.maximum;
}

void QOrvalon3View::SetScreenOrientation(int orientation)
{
    screenOrientation = orientation;
}

void QOrvalon3View::SetViewportSize(int width, int height)
{
    LargeurVue = width;
    HauteurVue = height;
    aspectRatio = scenestartup::ViewportAspect(width, height);
}
