// Repaints of a still picture: what the frame is drawn from, the rules of the
// frame that need every frame, and the twinkle step of each frame, for the gate
// of FrameRules.h.
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "sky/SkyLabelKinds.h"

#include <QRandomGenerator64>

#include <algorithm>
#include <cmath>
#include <ctime>

frame::StillPictureGate::Inputs QOrvalon3View::FrameStillInputs() const
{
    frame::StillPictureGate::Inputs in;
    frame::InputsSignature s;
    // The camera's place; its orientation and the sky's are measured as a turn in pixels.
    s.Add(sceneCamera.eye);
    s.Add(FieldOfView)
        .Add(aspectRatio)
        .Add(LargeurVue)
        .Add(HauteurVue)
        .Add(chartFlipped)
        .Add(screenOrientation);
    s.Add(sceneLuminosity).Add(screen_luminosity).Add(nightFactor);
    s.Add(locked.index).Add(locked.kind).Add(lockedFollow);
    s.Add(shownEyepieceField).Add(EyepieceFields.size());
    s.Add(Planetarium).Add(ModeMenu).Add(primitiveMode);
    s.Add(lastInteractionMs);
    const QSize size = QWidget::size();
    s.Add(size.width()).Add(size.height());
    // Where the view stands on the screen and its window state: the frame hands them to the screen
    // manager, which places the boxes at the view's corner (a window moved without a resize, or
    // leaving full screen, would otherwise leave the boxes at the old place until the next frame).
    const QPoint origin = SkyToGlobal(QPoint(0, 0));
    s.Add(origin.x()).Add(origin.y()).Add(isFullScreen()).Add(isMaximized());
    in.signature = s.Value();
    in.sky = MatriceCiel;
    in.view = sceneCamera.view;
    in.pixelsPerRadian = frame::PixelsPerRadian(sceneCamera.fov, double(HauteurVue), double(aspectRatio));
    in.twinkle = StarsTwinkle();
    // The chosen artificial satellites the planetarium shows in the window: they cross the sky far
    // faster than it turns. One under the ground of an opaque landscape shows nothing of its moves:
    // under the panorama's horizon line, or where the panorama's opaque ground covers its glow and its
    // label (drawn before the ground).
    if (Planetarium && calculer_sondes && !Satellites.empty()) {
        const bool groundHides = Landscape && landscapeOpacity == 1.0f && FieldOfView > 0.1f;
        const double groundEdge = GroundEdgeAltitude(LandscapeElevation);
        const TextKind labelGlyphs = SkyLabelGlyphs(SkyLabelKindRowOf(SKY_LABEL_SATELLITE));
        // The slots of the chosen names (the table behind them holds room for many more).
        const std::size_t chosen = std::min(ListeSatellites.size(), IndexListeSatellites.size());
        for (std::size_t slot = 0; slot < chosen; ++slot) {
            QVector3D direction;
            const std::int64_t n = PlacedChosenSatellite(slot, direction);
            float window[2];
            if (n < 0 || !ProjectToWindow(window, direction))
                continue;
            const DefSatellites &satellite = Satellites[std::size_t(n)];
            if (groundHides && (satellite.altitude < groundEdge ||
                                GroundHidesWindowArea(SatelliteGlowArea(window[0], window[1]) |
                                                      TextAreaBound(satellite.name, labelGlyphs,
                                                                    window[0] + ObjectLabelOffset,
                                                                    window[1] + ObjectLabelOffset))))
                continue;
            in.moving.push_back({n, direction, !IsNotOcculted(n, TYPE_ARTIFICIAL_SATELLITE)});
        }
    }
    return in;
}

QRectF QOrvalon3View::SatelliteGlowArea(float x, float y)
{
    return QRectF(x - SatelliteGlowReach, y - SatelliteGlowReach, 2.0f * SatelliteGlowReach,
                  2.0f * SatelliteGlowReach);
}

double QOrvalon3View::GroundEdgeAltitude(float landscapeElevation)
{
    // The panorama, of radius 2 about the eye, stands lifted by 5 - elevation / 10 scene units: its
    // horizon line is seen at that angle; the ground's edge is drawn soft over a few degrees.
    constexpr double panoramaRadius = 2.0, softEdge = 3.0 * units::DegreesToRadians;
    return std::atan2(5.0 - double(landscapeElevation) / 10.0, panoramaRadius) - softEdge;
}

const char *QOrvalon3View::CountingFrameRule() const
{
    // The start-up frames, a mode switch, a journey and a lesson move the picture or count frames of
    // their own.
    if (!firstFrameDrawn || images_depuis_debut <= 60)
        return "start-up";
    if (changingMode)
        return "mode switch";
    if (journeyPending != -1)
        return "journey";
    if (LancerLeCours)
        return "lesson";
    // A running clock in navigation 3D: the bodies turn and move in ways the sky's turn does not
    // measure. (In the planetarium the chosen artificial satellites in view are measured by the gate.)
    if (animationRunning && !Planetarium)
        return "3D clock";
    // The scene luminosity is fading towards its setting.
    if (sceneLuminosity != screen_luminosity)
        return "luminosity";
    // A left drag turns the sky at each move of the pointer, a turn the gate sees; between two moves
    // the picture stands. The name under the pointer, the icon hint and picking wait for the release.
    if (leftHeld && viewDragged)
        return nullptr;
    // The name under the pointer waits for the pointer's rest (1 s), counts ten frames before its box
    // and is cleared 3 s after the last move; the icon hint counts fifty frames; picking waits on
    // five frames without icon activity. (lastInteractionMs stays 0 until the first interaction.)
    const qint64 now = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
    if ((lastInteractionMs > 0 && now - lastInteractionMs < 4000) || ticksSinceMouseMove < 200)
        return "pointer";
    if (!pointerLabel.isEmpty() && pointerLabelRule.frames <= 10)
        return "pointer label";
    if (!iconHint.isEmpty() && iconHintState.lastShown != iconHint)
        return "icon hint";
    return idleIconFrames <= 5 ? "icon picking" : nullptr;
}

void QOrvalon3View::TraceRedrawReason(const char *forced, const char *counting,
                                      const frame::StillPictureGate::Inputs &in)
{
    if (!DebugTracesOn())
        return;
    using Gate = frame::StillPictureGate;
    const Gate::Reason reason = stillPicture.LastReason();
    QString line =
        QStringLiteral("Redraw %1: %2").arg(paintCount + 1).arg(QLatin1String(Gate::ReasonName(reason)));
    if (reason == Gate::Reason::Urgent)
        line += QStringLiteral(" (%1)").arg(QLatin1String(forced ? forced : counting));
    else if (reason == Gate::Reason::Turned)
        line += QStringLiteral(" %1 px").arg(stillPicture.TurnedPixels(in), 0, 'f', 2);
    else if (reason == Gate::Reason::Moved)
        line += QStringLiteral(" %1 px, %2 in view")
                    .arg(stillPicture.MovedPixels(in), 0, 'f', 2)
                    .arg(in.moving.size());
    TraceDebug(line);
}

namespace
{
// Processor time (ms) the process has used, all its threads together (the software renderer draws on
// threads of its own).
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
} // namespace

void QOrvalon3View::PrepareStillFrame()
{
    const qint64 now = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
    if (stillPicture.TwinkleStep(StarsTwinkle(), now))
        twinkleSeed = QRandomGenerator64::global()->generate64();
    frameStartCpuMs = ProcessCpuMs();
}

void QOrvalon3View::FrameSwapped()
{
    if (frameStartCpuMs < 0.0)
        return;
    stillPicture.FrameCost(ProcessCpuMs() - frameStartCpuMs);
    frameStartCpuMs = -1.0;
}

void QOrvalon3View::FrameDrawn()
{
    stillPicture.Drawn(FrameStillInputs());
    drawnPlacesJd = placesJd;
}
