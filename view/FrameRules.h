#pragma once
// Rules of the graphics tick and the frame that need no widget and no GL: the
// redraw decision, the slow-display offer, the sky background colour with the
// glare of the Sun, the Moon and the planets, the landscape opacity, the lens
// flare size and strength, the frame-rate measurement and the switch of the
// debug overlay. The view feeds them its state; tests feed them tables.
#include "astro/TYPE.h"

#include <QMatrix4x4>
#include <QString>
#include <QVector3D>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

// Colours of the gradient sky for a Sun altitude (degrees): zenith, horizon, Sun band and fourth
// colour, red, green, blue each 0..1; twilight may be null.
void SkyColorsForSunAltitude(double zenith[3], double horizon[3], double sunBand[3], double fourth[3],
                             double *twilight, double altitude);

namespace frame
{

// ---------------------------------------------------------------------------------------------
// Redraw decision of the graphics tick.
// ---------------------------------------------------------------------------------------------

// What one graphics tick sees when it decides whether a frame is needed.
struct RedrawInputs {
    bool managerExists = false;     // the screen manager exists
    bool boxShown = false;          // a box is shown
    bool presentationShown = false; // the home box is shown
    int slideVelocity = 0;          // 0 at rest, > 0 a box slides in, < 0 one slides out
    bool configurationPageShown = false;
    bool observationPageShown = false;
    bool fontPageShown = false;
    bool redrawRequest = false; // the screen manager asks for a frame
    int modes = 1;              // menu layout (MODES)
    bool touchMenuShown = false;
    double informationDeltaX = 0.0; // "mouseDeltaX" of AnchorInformations (width drag)
    quint64 images = 0;             // graphics ticks since the last reset, before this one's increment
    bool forceRedraw = false;       // a date step asks for a frame
    quint64 completedTicks = 0;     // graphics ticks completed since the process started
    bool closing = false;
    bool sceneReady = true; // false while a frame is being built
};

// The four box flags as seen by the previous tick (boxShown, configuration, observation and
// font pages); one per process, starting false.
struct RedrawMemory {
    std::array<bool, 4> previous{};
};

struct RedrawOutcome {
    bool redrawNeeded = true;        // this tick's redraw decision
    int divisor = 3;                 // images modulo this gives the regular frames
    bool clearRedrawRequest = false; // the manager's request was served
    bool repaint = false;            // a repaint is requested on this tick
};

inline RedrawOutcome DecideRedraw(const RedrawInputs &in, RedrawMemory &memory)
{
    RedrawOutcome out;
    if (in.managerExists) {
        if (in.boxShown || in.presentationShown)
            out.redrawNeeded = false;
        if (in.slideVelocity != 0)
            out.redrawNeeded = false;
        const std::array<bool, 4> now = {in.boxShown, in.configurationPageShown, in.observationPageShown,
                                         in.fontPageShown};
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] != memory.previous[i]) {
                out.redrawNeeded = true;
                memory.previous[i] = now[i];
            }
        if (in.redrawRequest) {
            out.redrawNeeded = true;
            out.clearRedrawRequest = true;
        }
        if ((in.modes == 4 || in.modes == 8) && in.touchMenuShown) {
            out.redrawNeeded = false;
            out.divisor = 2;
        }
        if (in.slideVelocity < 0)
            out.redrawNeeded = true;
        else if (in.informationDeltaX != 0.0)
            out.redrawNeeded = true;
    }
    out.repaint = (out.redrawNeeded || in.images % quint64(out.divisor) == 0 || in.forceRedraw) &&
                  in.completedTicks > 1 && !in.closing && in.sceneReady;
    return out;
}

// The forcing reason of the rule raised on this tick (a date step, a box flag changed since the
// previous tick, a request of the screen manager, a box sliding out, a drag of the information box's
// width), as opposed to its regular cadence: its name in the debugging traces, null when none. Read
// before DecideRedraw, which remembers the box flags.
inline const char *RedrawForced(const RedrawInputs &in, const RedrawMemory &memory)
{
    if (in.forceRedraw)
        return "date step";
    if (!in.managerExists)
        return nullptr;
    const std::array<bool, 4> now = {in.boxShown, in.configurationPageShown, in.observationPageShown,
                                     in.fontPageShown};
    if (now != memory.previous)
        return "box shown or closed";
    if (in.redrawRequest)
        return "screens' request";
    if (in.slideVelocity < 0)
        return "box sliding out";
    return in.informationDeltaX != 0.0 ? "information box width" : nullptr;
}

// Slow-display offer: counter is the slow-display counter of the process. True when the question
// is to be asked on this tick.
inline bool SlowDisplayOfferDue(int &counter, bool managerExists, bool anyBoxShown, int starts,
                                float measuredFps, int fpsLimit, bool alreadyOffered)
{
    if (managerExists && anyBoxShown) {
        counter = 0;
        return false;
    }
    ++counter;
    return starts == 1 && counter >= 20 && measuredFps > 0.0f && measuredFps < 15.0f && fpsLimit > 20 &&
           !alreadyOffered;
}

// ---------------------------------------------------------------------------------------------
// Sky background colour.
// ---------------------------------------------------------------------------------------------

// A body seen from the camera for the glare: cosine between the view direction and the body's
// direction, whether it lies inside the cone (or window) the rule asks for, its phase value and
// magnitude.
struct GlareBody {
    float cosine = 0.0f;
    bool inside = false;
    float phase = 1.0f;     // illuminated fraction (Moon, planets)
    float magnitude = 0.0f; // mag (planets)
};

struct SkyBackgroundInputs {
    bool planetarium = true;
    bool gradientSky = false;
    bool landscape = false;
    bool positionsReady = false;
    double sunAltitude = 0.0;                          // rad
    double sunMoonSeparation = 1.0;                    // rad
    float fieldOfView = 0.75f;                         // rad
    float nightSkyLuminosity = 0.0f;                   // "Application Settings/Night sky luminosity"
    std::array<float, 3> navigationColour = {5, 5, 5}; // "Sky color red/green/blue", 0..255
    GlareBody sun;                    // inside: within 1.4 x FieldOfView of the view direction
    GlareBody moon;                   // inside: the same cone
    std::vector<GlareBody> planets;   // Mercury to Pluto without the Earth; inside: in the window
    double observerSunDistance = 0.0; // million km (navigation 3D)
    float sceneLuminosity = 1.0f;
    float screenLuminosity = 1.0f; // "3D Settings/Screen luminosity"
};

struct SkyBackground {
    double colourAltitude = 0.0;    // degrees
    std::array<quint8, 3> zenith{}; // red, green, blue
    std::array<quint8, 3> horizon{};
    quint32 skyTint = 0;                           // four equal bytes
    std::array<float, 3> clear{};                  // glClearColor red, green, blue
    std::array<float, 3> skyLightTint = {1, 1, 1}; // 0.55 x zenith / largest + 0.45
    std::array<float, 3> sunLightTint = {1, 1, 1}; // fourth colour / largest
    float sunTintAmount = 0.0f;
    std::array<float, 3> sunBand = {0, 0, 0}; // gradient Sun-band colour 0..1 (dome)
    float twilight = 0.0f;
    float sunGlareCosine = 0.0f; // cosine of the Sun used by the glare (0 when the landscape rule drops it)
};

SkyBackground ComputeSkyBackground(const SkyBackgroundInputs &in);

// ---------------------------------------------------------------------------------------------
// Field of view as drawn.
// ---------------------------------------------------------------------------------------------

// Angles (degrees) that the window's width and height span on the sky as seen from the sphere's centre
// (the observer), for a perspective of vertical field verticalField (radians, the sign ignored) and
// aspect width / height, its eye pulled back by pullBack behind the centre of a sky sphere of the given
// radius (scene units): a ray from the eye at angle a from the view axis meets the sphere at distance
// t = p cos a + sqrt(r^2 - p^2 sin^2 a), seen from the centre at atan2(t sin a, t cos a - p).
struct DrawnField {
    double widthDegrees = 0.0;
    double heightDegrees = 0.0;
};
DrawnField DrawnFieldOfView(float verticalField, float aspect, float pullBack, float radius);

// ---------------------------------------------------------------------------------------------
// Landscape opacity and flares.
// ---------------------------------------------------------------------------------------------

// Landscape opacity of a planetarium frame (the surface approach clear).
inline float LandscapeAlpha(bool landscape, float transparency, bool automatic, bool lockedAndFollowed,
                            double lockedAltitude)
{
    if (!landscape)
        return 0.0f;
    float alpha = transparency;
    if (automatic && transparency == 1.0f && lockedAndFollowed && lockedAltitude < 0.15) {
        const double a = (lockedAltitude - 0.15) * 5.0 + 1.0;
        alpha = float(a > 0.3 ? a : 0.3);
    }
    return alpha;
}

struct FlareShape {
    float size = 0.0f;     // h
    float strength = 0.0f; // alpha x 255 before rounding
};

// Size and strength of the lens flares; d the cosine of the Sun from the view direction,
// sunDistance the observer's distance from the Sun (million km, navigation 3D).
FlareShape LensFlareShape(bool planetarium, float d, double sunDistance);

// ---------------------------------------------------------------------------------------------
// Frame-rate measurement.
// ---------------------------------------------------------------------------------------------

struct FpsMeter {
    int frames = 0;        // frames counted since the last measurement
    qint64 lastStamp = -1; // ms; -1 until the first frame
    int measurements = 0;  // measurement counter
    float measured = 0.0f; // measuredFps
    float smoothed = 0.0f; // smoothedFps
    float maximum = 0.0f;  // maxFps
};

// One counted frame at nowMs; true when the log line "FPS: ..." is due on this frame.
bool FpsFrame(FpsMeter &meter, qint64 nowMs, quint64 images);

// ---------------------------------------------------------------------------------------------
// On-screen texts.
// ---------------------------------------------------------------------------------------------

// Object name under the pointer: when to pick, when the label is produced, shown and cleared.
struct PointerPick {
    std::optional<TYPE> kind;         // kind of the pick (none while no pick was made)
    std::array<qint64, 17> indexes{}; // index outputs of the pick (-1 preset)
    qint64 index = -1;                // the picked object's index in its kind's list (-1 none)
    bool operator==(const PointerPick &other) const
    {
        return kind == other.kind && indexes == other.indexes && index == other.index;
    }
};

struct PointerLabelInputs {
    bool managerExists = false;
    bool boxShown = false;
    bool newsBoxShown = false;
    bool stripExists = false;    // the information strip window exists
    bool overStrip = false;      // pointer y + box top is at least the strip window's top
    int idleIconFrames = 0;      // frames without icon activity
    qint64 sinceMouseMoveMs = 0; // ms since the last mouse move
    double x = 0, y = 0;         // pointer, window pixels
};

struct PointerLabelOutcome {
    bool pick = false;     // the caller picks at the pointer (then calls Picked)
    bool closeBox = false; // close the text box
    bool showBox = false;  // show the label in the text box
};

// State of the rule, one per process: the previous pick, the place of the last label, the previous
// label and the frames it has lasted.
struct PointerLabelRule {
    PointerPick previousPick;
    double labelX = -1e9, labelY = -1e9;
    QString previousLabel;
    int frames = 0;

    // First half of a frame: whether to pick.
    bool ShouldPick(const PointerLabelInputs &in) const
    {
        return in.idleIconFrames > 5 && in.sinceMouseMoveMs >= 1000 && !(in.x == labelX && in.y == labelY) &&
               in.managerExists && !in.boxShown && in.stripExists && !in.overStrip;
    }
    // A pick made this frame: true when it repeats the previous one (the label is then produced and
    // the pointer place remembered).
    bool Picked(const PointerPick &pick, const PointerLabelInputs &in)
    {
        const bool stable = pick == previousPick;
        if (stable) {
            labelX = in.x;
            labelY = in.y;
        }
        previousPick = pick;
        return stable;
    }
    // Second half of a frame, with the label as it stands after the pick (label may be cleared).
    PointerLabelOutcome Finish(const PointerLabelInputs &in, bool picked, QString &label)
    {
        PointerLabelOutcome out;
        if (!picked && in.managerExists && in.stripExists && in.overStrip)
            label.clear();
        if (!label.isEmpty() && in.sinceMouseMoveMs > 3000) {
            label.clear();
            out.closeBox = true;
        }
        if (label == previousLabel) {
            ++frames;
        } else {
            if (label.isEmpty())
                out.closeBox = true;
            previousLabel = label;
            frames = 1;
        }
        out.showBox =
            !label.isEmpty() && in.managerExists && !in.boxShown && !in.newsBoxShown && frames == 10;
        return out;
    }
};

// Debug overlay switch from the value of "OVDBG_THR_HUD" (unset: null): off for "0" or, lower-cased,
// "off"; on otherwise.
bool DebugOverlayOn(const char *value);

// ---------------------------------------------------------------------------------------------
// Still picture.
// ---------------------------------------------------------------------------------------------

// Repaints of a picture that stands still. The redraw rule of the graphics
// tick asks for a frame on every tick while no box is shown; on the software
// renderer one frame of the sky costs tens of milliseconds of processor time,
// so drawing the same picture fifty times a second keeps cores busy with
// nothing moving. This gate sits after the redraw rule (which it does not
// change) and lets a repaint through only when something a user can see has
// changed since the last drawn frame, decided from the frame's inputs:
// - a forcing reason of the rule (box flag change, screen manager request,
//   box sliding out, width drag, date step) or a frame-counted rule still
//   counting (the caller's "urgent");
// - an input event on the view (Wake);
// - an exact input of the frame (window, field of view, luminosity, lock,
//   display mode, camera place...) differs;
// - the sky or the camera has turned by a pixel or more at the place of the
//   screen where a turn moves a point the most: the running clock turns the
//   sky by 15 arcseconds a second, a pixel of a 1280 x 800 view at the default
//   field of view (0.8 rad) is 133 arcseconds in its corners, so a still sky
//   on a running clock is drawn about once every nine seconds, each time its
//   stars have crossed a pixel;
// - a point in view that moves across the sky on its own (a chosen artificial
//   satellite, which crosses the sky in minutes) has moved by a pixel, has
//   come into view or left it, or was hidden or shown by a body in front;
// - the stars twinkle and a twinkle step is due: every TwinkleStepMs where a
//   frame costs little, less often where it costs much (a software renderer
//   spends a tenth of a second of processor or more on a full frame), so that
//   the frames drawn only for the twinkle take at most TwinkleShare of one core.
class StillPictureGate
{
  public:
    // Turn of the picture (pixels) that makes a new frame.
    static constexpr double TurnPixels = 1.0;
    // Interval between two twinkle steps (ms): the eye sees the bright stars flicker at about ten
    // changes a second; a faster frame rate keeps the twinkle of the step.
    static constexpr qint64 TwinkleStepMs = 100;
    // Share of one core that the frames drawn only for the twinkle of a still picture may take, and
    // the longest interval between two of them (ms).
    static constexpr double TwinkleShare = 0.005;
    static constexpr qint64 TwinkleLongestStepMs = 10000;

    // A point in view that moves across the sky on its own.
    struct MovingPoint {
        qint64 id = 0;       // which point (the same point keeps its id from frame to frame)
        QVector3D direction; // scene direction, any length
        bool hidden = false; // a body stands in front of it
    };

    // What a frame is drawn from.
    struct Inputs {
        quint64 signature = 0;      // hash of the exact inputs (InputsSignature)
        QMatrix4x4 sky;             // orientation of the sky in the scene (rotation times any scale)
        QMatrix4x4 view;            // orientation of the camera (rotation part of the view matrix)
        double pixelsPerRadian = 0; // largest motion on the screen of a turn of one radian (PixelsPerRadian)
        bool twinkle = false;       // the bright stars twinkle in this frame
        std::vector<MovingPoint> moving; // the points in view that move on their own, in a stable order
    };

    // Why a repaint goes through, in the order the gate tries them (None: it is held back).
    enum class Reason { None, Urgent, Woken, FirstFrame, Inputs, Turned, Moved, Twinkle };
    // The reason's name in the debugging traces ("turned", "moved"...).
    static const char *ReasonName(Reason reason);

    // Graphics tick on which the redraw rule requests a repaint. urgent: a forcing reason of the rule
    // or a frame-counted rule still counting; nowMs: a monotonic clock. True when the repaint is to
    // be asked of the view; LastReason() then says why.
    bool Admit(bool urgent, const Inputs &in, qint64 nowMs)
    {
        reason = urgent                                              ? Reason::Urgent
                 : woken                                             ? Reason::Woken
                 : !haveDrawn                                        ? Reason::FirstFrame
                 : in.signature != drawn.signature                   ? Reason::Inputs
                 : TurnedPixels(in) >= TurnPixels                    ? Reason::Turned
                 : MovedPixels(in) >= TurnPixels                     ? Reason::Moved
                 : TwinkleDue(in.twinkle, nowMs, stillTwinkleStepMs) ? Reason::Twinkle
                                                                     : Reason::None;
        still = reason == Reason::None;
        return !still;
    }
    // The reason of the last Admit.
    Reason LastReason() const { return reason; }

    // Before a frame is drawn at nowMs: true when it takes a new twinkle (the step is then counted).
    bool TwinkleStep(bool twinkle, qint64 nowMs)
    {
        if (!TwinkleDue(twinkle, nowMs))
            return false;
        lastTwinkleMs = nowMs;
        twinkled = true;
        return true;
    }

    // Processor time (ms, all threads) that the last frame cost, from the start of its drawing to its
    // buffer swap: sets the interval of the frames drawn only for the twinkle.
    void FrameCost(double cpuMs)
    {
        const double step = std::max(cpuMs, 0.0) / TwinkleShare;
        stillTwinkleStepMs = step >= double(TwinkleLongestStepMs)
                                 ? TwinkleLongestStepMs
                                 : std::max(TwinkleStepMs, qint64(std::ceil(step)));
    }
    // Interval (ms) between two frames drawn only for the twinkle.
    qint64 StillTwinkleStepMs() const { return stillTwinkleStepMs; }

    // A frame was drawn from in.
    void Drawn(const Inputs &in)
    {
        drawn = in;
        haveDrawn = true;
        woken = false;
    }

    // Something the inputs may not show happened (a pointer, key, wheel, touch or window event):
    // the next repaint goes through.
    void Wake()
    {
        woken = true;
        still = false;
    }

    // Pixels by which the picture of in has turned since the last drawn frame (sky or camera,
    // whichever turned more).
    double TurnedPixels(const Inputs &in) const
    {
        if (!haveDrawn)
            return 0.0;
        return std::max(TurnAngle(in.sky, drawn.sky), TurnAngle(in.view, drawn.view)) * in.pixelsPerRadian;
    }

    // Pixels by which the points of in that move on their own have moved since the last drawn frame
    // (the one that moved most); infinite when a point came into view or left it, or was hidden or
    // shown.
    double MovedPixels(const Inputs &in) const;

    // The last repaint of the redraw rule was held back: the picture stands still.
    bool Still() const { return still; }

    // Angle (rad) between the orientations given by the upper 3 x 3 of two matrices, each a rotation
    // times a positive scale.
    static double TurnAngle(const QMatrix4x4 &a, const QMatrix4x4 &b);

  private:
    bool TwinkleDue(bool twinkle, qint64 nowMs, qint64 stepMs = TwinkleStepMs) const
    {
        return twinkle && (!twinkled || nowMs - lastTwinkleMs >= stepMs);
    }

    Inputs drawn;                              // inputs of the last drawn frame
    bool haveDrawn = false;                    // a frame was drawn
    bool woken = false;                        // an event asked for the next repaint
    bool still = false;                        // the last repaint was held back
    Reason reason = Reason::None;              // why the last repaint went through
    bool twinkled = false;                     // a twinkle step was taken
    qint64 lastTwinkleMs = 0;                  // clock of the last twinkle step
    qint64 stillTwinkleStepMs = TwinkleStepMs; // interval of the frames drawn only for the twinkle (ms)
};

// Largest motion (pixels) on the screen of a sky point when the picture turns by one radian, for a
// perspective of vertical field fieldOfView (rad, either sign), heightPixels tall and aspect wide
// per high: the focal length in pixels, stretched in the corners by 1 + tan^2 of their angle from
// the axis.
double PixelsPerRadian(double fieldOfView, double heightPixels, double aspect);

// True for the events a user makes over the sky: pointer, wheel, key, touch, tablet and native
// gestures. eventType: a QEvent::Type value.
bool IsUserInputEvent(int eventType);

// True for the events of the view that may change what its next frame shows without changing the
// frame's inputs first (pointer, wheel, key, touch, tablet, enter and leave, show, resize): they
// wake the gate. eventType: a QEvent::Type value.
bool EventWakesStillPicture(int eventType);

// Hash of a few values of the frame's inputs, folded one after the other.
class InputsSignature
{
  public:
    InputsSignature &Add(const void *data, std::size_t bytes);
    template <class T> InputsSignature &Add(const T &value) { return Add(&value, sizeof(T)); }
    quint64 Value() const { return hash; }

  private:
    quint64 hash = 1469598103934665603ull;
};

} // namespace frame
