// Planetarium-view pass: the second pass of a planetarium frame. It lists the
// solar-system objects in view, draws them farthest first, then their labels,
// the twilight glow, the landscape, the cardinal points and the horizon line,
// inside the seeing capture when the field of view is very narrow.
#include "app/Units.h"
#include "astro/ListedSatelliteModel.h"
#include "astro/TYPE.h"
#include "engine3d/GlObjects.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"
#include "sky/SkyLabelKinds.h"

#include <QObject>
#include <QOpenGLBuffer>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <cmath>

namespace
{

// Widest field of view (rad) with the seeing effect, and the divisor of its ramp (single precision).
constexpr float SeeingWidestField = 0.0349f;
constexpr float SeeingRampWidth = 0.0349f - 0.00087f;
// Fields of view (rad) above which the planetary satellites leave the list, and above which the bodies
// are tested against the window instead of a cone.
constexpr float MoonsWidestField = 0.3f;
constexpr float BodyConeWidestField = 0.5f;
// Slots of the chosen-object index tables per kind.
constexpr std::size_t ChosenSlotsPerKind = 10000;
// Distance of the locked exoplanet: it always sorts first.
constexpr double ExoplanetDistance = 1e30;

double length3(double x, double y, double z)
{
    return std::sqrt(x * x + y * y + z * z);
}

} // namespace

float render3D::TwilightGlowOpacity(double sunAltitude)
{
    return std::clamp(float(0.45 - 4.0 * std::fabs(sunAltitude + 0.1)), 0.0f, 1.0f);
}

float render3D::SeeingIntensity(float fieldOfView)
{
    if (!(fieldOfView < SeeingWidestField))
        return 0.0f;
    const float t = (SeeingWidestField - fieldOfView) / SeeingRampWidth;
    if (t > 1.0f)
        return 1.0f;
    return t * t * (3.0f - 2.0f * t);
}

QString render3D::SeeingLogLine(float fieldOfView, float intensity, bool redirected)
{
    return QStringLiteral("Seeing : fov=%1°, intensité=%2, redirection FBO %3")
        .arg(double(fieldOfView) * units::RadiansToDegrees, 0, 'f', 3)
        .arg(double(intensity), 0, 'f', 2)
        .arg(redirected ? QStringLiteral("OK") : QStringLiteral("ÉCHEC"));
}

qint64 render3D::CollectVisibleObjects(const FrameState &frame, std::vector<VisibleObject> &list)
{
    const size_t start = list.size();
    const float r = units::SkyRadiusF;
    const float fov = frame.fieldOfView;
    auto direction = [&](double altitude, double azimuth) {
        QVector3D v;
        v = frame.toScene(SkyFrame::Horizontal, azimuth, altitude, r);
        return v;
    };
    auto inWindow = [&](const QVector3D &v) {
        float window[2];
        return ProjectToWindow(window, v);
    };
    const DefPlanete &earth = Planete[BodyEarth];
    // Bodies 0..39 except the Earth; the planetary satellites only at narrow fields.
    for (int i = 0; i < 40 && size_t(i) < Planete.size(); ++i) {
        if (i == BodyEarth || (i > BodyMoon && fov > MoonsWidestField))
            continue;
        const DefPlanete &body = Planete[size_t(i)];
        const QVector3D v = direction(body.Hauteur, body.Azimut);
        const bool visible =
            fov <= BodyConeWidestField
                ? IsVisible(v, std::max(0.001f, float(2.0 * body.DiametreApparent) + 1.4f * fov))
                : inWindow(v);
        if (visible)
            list.push_back({i, TYPE_BODY, length3(body.X - earth.X, body.Y - earth.Y, body.Z - earth.Z)});
    }
    // Chosen asteroids, comets and satellites: valid table slots only.
    const auto addChosen = [&](const auto &records, const auto &slotTable, TYPE kind) {
        for (std::size_t k = 0; k < ChosenSlotsPerKind; ++k) {
            const std::int64_t n = slotTable[k];
            if (n < 0 || std::size_t(n) >= records.size())
                continue;
            const auto &record = records[std::size_t(n)];
            if (inWindow(direction(record.altitude, record.azimuth)))
                list.push_back({std::int32_t(n), kind, record.observerDistance});
        }
    };
    if (calculer_asteroides && !Asteroides.empty())
        addChosen(Asteroides, IndexListeAsteroides, TYPE_ASTEROID);
    if (calculer_cometes && !Cometes.empty())
        addChosen(Cometes, IndexListeCometes, TYPE_COMET);
    for (std::size_t n = 0; n < ObjetsSupDef.size(); ++n) {
        const DefObjetSup &o = ObjetsSupDef[n];
        if (o.name == QLatin1String("Asteroid") || o.name == QLatin1String("Discovery") ||
            o.name == QLatin1String("Apollo 11") || (o.x == 0.0 && o.y == 0.0 && o.z == 0.0))
            continue;
        if (inWindow(direction(o.altitude, o.azimuth)))
            list.push_back({std::int32_t(n), TYPE_ADDITIONAL_OBJECT, o.observerDistance});
    }
    if (calculer_sondes && !Satellites.empty())
        for (std::size_t k = 0; k < ChosenSlotsPerKind; ++k) {
            QVector3D v;
            const std::int64_t n = PlacedChosenSatellite(k, v);
            if (n >= 0 && inWindow(v))
                list.push_back({std::int32_t(n), TYPE_ARTIFICIAL_SATELLITE,
                                Satellites[std::size_t(n)].observerDistance});
        }
    if (!Exoplanetes.empty() && IndexExoplaneteVerrouillee >= 0 &&
        std::size_t(IndexExoplaneteVerrouillee) < Exoplanetes.size()) {
        const DefExoplanet &x = Exoplanetes[std::size_t(IndexExoplaneteVerrouillee)];
        if (inWindow(direction(x.altitude, x.azimuth)))
            list.push_back({std::int32_t(IndexExoplaneteVerrouillee), TYPE_EXOPLANET, ExoplanetDistance});
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const VisibleObject &a, const VisibleObject &b) { return a.distance > b.distance; });
    return qint64(list.size() - start);
}

std::int64_t render3D::PlacedChosenSatellite(std::size_t slot, QVector3D &direction) const
{
    if (!calculer_sondes || slot >= IndexListeSatellites.size())
        return -1;
    const std::int64_t n = IndexListeSatellites[slot];
    if (n < 0 || std::size_t(n) >= Satellites.size())
        return -1;
    const auto &s = Satellites[std::size_t(n)];
    if (s.noradResult == SatelliteIntegrationPending || (s.x == 0.0 && s.y == 0.0 && s.z == 0.0))
        return -1;
    direction = frameState.toScene(SkyFrame::Horizontal, s.azimuth, s.altitude, units::SkyRadiusF);
    return n;
}

void render3D::DrawCardinalPoints(const FrameState &frame)
{
    if (!ShowCardinalPoints)
        return;
    static const char *const letters[4] = {
        QT_TRANSLATE_NOOP("QObject", "N"), QT_TRANSLATE_NOOP("QObject", "E"),
        QT_TRANSLATE_NOOP("QObject", "S"), QT_TRANSLATE_NOOP("QObject", "W")};
    const float width = float(frame.width), height = float(frame.height);
    for (int i = 0; i < 4; ++i) {
        QVector3D v;
        v = frame.toScene(SkyFrame::Horizontal, double(i) * units::Pi / 2.0, 0.01, units::SkyRadiusF);
        const QVector3D ndc = frame.mvp.map(v);
        const float x = (1.0f + ndc.x()) * 0.5f * width;
        const float y = (1.0f - ndc.y()) * 0.5f * height;
        if (!(x > -50.0f && y > -50.0f && x < width + 50.0f && y < height + 50.0f))
            continue;
        if (!IsVisible(v, 1.4f * frame.fieldOfView))
            continue;
        const QString letter = QObject::tr(letters[i]);
        if (UnderScreenBars(letter, TEXT_CARDINAL_POINTS, x, y))
            continue;
        DrawText(letter, LabelStyles[LABEL_CARDINAL_POINTS].color, TEXT_CARDINAL_POINTS, TYPE_NONE, 0, x, y,
                 0, 0, 0, 1.0f, false);
    }
}

void render3D::DrawTwilightGlow(const FrameState &frame)
{
    if (!(frame.planetarium && GradientSky && Landscape) || !haloMesh.vertexArray || !haloMesh.vertexBuffer ||
        !haloMesh.indexBuffer || !halo2Texture)
        return;
    // Out of twilight the glow has no opacity: drawn with the text's source-alpha blending it would
    // change no pixel, yet the software renderer would shade the whole window for it.
    const float opacity = TwilightGlowOpacity(Planete[0].Hauteur);
    if (!(opacity > 0.0f))
        return;
    glEnable(GL_BLEND);
    haloMesh.vertexArray->bind();
    if (haloMesh.vertexBuffer->bind() && haloMesh.indexBuffer->bind()) {
        SetBasicVertexAttributes();
        QMatrix4x4 model;
        const float k = FacteurOrigine;
        model.translate(-k * float(OrigineScene[0]), -k * float(OrigineScene[1]),
                        -k * float(OrigineScene[2]));
        const double azimuth = units::FoldTwoPi(Planete[0].Azimut);
        model.rotate(float(azimuth * units::RadiansToDegrees), 0.0f, 1.0f, 0.0f);
        model.rotate(90.0f, 1.0f, 0.0f, 0.0f);
        model.scale(2.0f);
        programBasic.setUniformValue("mvp_matrix", frame.mvp);
        programBasic.setUniformValue("mat", model);
        programBasic.setUniformValue("v_diffuse", QVector4D(0.6f, 0.36f, 0.36f, opacity));
        glActiveTexture(GL_TEXTURE0);
        halo2Texture->bind();
        const AboveGroundRows aboveGround(frame.groundRows, frame.width, frame.height);
        glDrawElements(Wire ? GL_LINE_STRIP : GL_TRIANGLE_STRIP, 22, GL_UNSIGNED_SHORT, nullptr);
    }
    haloMesh.vertexArray->release();
    glDisable(GL_BLEND);
}

void render3D::DrawPlanetariumView(const FrameState &frame, int landscapeArgument)
{
    // Labels appended from here on are this pass's; the shadow bookkeeping starts afresh.
    const size_t firstLabel = skyLabels.size();
    ResetShadowFrame();
    CheckOpenGLContext(glContext, glSurface);

    // Seeing decision. The line is logged once, on the first frame where the capture is actually
    // attempted: a frame where the effect is merely not wanted is not a failure and is not reported.
    seeingIntensity = 0.0f;
    seeingRedirected = false;
    if (frame.planetarium && GradientSky) {
        const bool wanted = !cameraBackgroundOn && !VirtualRealityPlanetarium && !seeingDisabled &&
                            !seeingCaptureFailed && frame.fieldOfView < SeeingWidestField;
        if (wanted) {
            seeingIntensity = SeeingIntensity(frame.fieldOfView);
            if (seeingIntensity > 0.001f) {
                seeingRedirected = BeginSeeingCapture(frame.width, frame.height);
                if (!seeingLogged) {
                    Trace(SeeingLogLine(frame.fieldOfView, seeingIntensity, seeingRedirected), 0);
                    seeingLogged = true;
                }
            }
        }
    }

    // Visible objects, farthest first; each globe is turned on its own rotation axis.
    std::vector<VisibleObject> list;
    list.reserve(400);
    const qint64 count = CollectVisibleObjects(frame, list);
    DrawVisibleObjects(frame, list, count);

    // The layers from here on are glyphs and textured pictures without edges to smooth (the labels,
    // the twilight glow, the landscape panorama, the cardinal points): the multisampled frame is
    // resolved before them and they are drawn one sample a pixel. Not when a layer with edges is still
    // to come (the horizon line without the landscape, the landscape's model) or while the seeing
    // effect captures the pass: the frame is then resolved after the pass.
    const bool landscapeModelDrawn =
        Landscape && frame.fieldOfView < 1.1f && m_landscapeModel && m_landscapeModel->displayed;
    if (!seeingRedirected && Landscape && !landscapeModelDrawn)
        ResolveFrameSamples();

    // Labels of this pass.
    HideOverlappingLabels();
    for (size_t i = firstLabel; i < skyLabels.size(); ++i) {
        const SkyLabel &label = skyLabels[i];
        const SkyLabelKindRow &row = SkyLabelKindRowOf(label.type);
        if (!(label.alpha > 0.3f) || row.pass != SkyLabelPass::ObjectLabels)
            continue;
        const quint32 colour =
            ScaleColorBytes(label.colour[0], label.colour[1], label.colour[2], label.colour[3], label.alpha);
        DrawText(label.text, colour, SkyLabelGlyphs(row), row.objectKind, label.objectIndex, label.x, label.y,
                 0, 0, 0, label.alpha, false);
    }
    FlushTextQueue();

    // Twilight glow, landscape, cardinal points, horizon.
    DrawTwilightGlow(frame);
    BindBasicProgram();
    DrawLandscape3D(frame, landscapeArgument);
    DrawCardinalPoints(frame);
    FlushTextQueue();
    DrawHorizonLine(frame);

    // Seeing composition with its running clock.
    if (seeingRedirected) {
        const qint64 now = viewClock.isValid() ? viewClock.elapsed() : 0;
        if (seeingLastReadingMs >= 0)
            seeingClockMs += double(std::clamp<qint64>(now - seeingLastReadingMs, 0, 250));
        seeingLastReadingMs = now;
        ComposeSeeing(seeingIntensity, float(std::fmod(seeingClockMs, 8.64e7) * 0.001));
    }
}
