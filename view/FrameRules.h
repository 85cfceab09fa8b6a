#pragma once
// Rules of the graphics tick and the frame that need no widget and no GL: the
// redraw decision, the slow-display offer, the sky background colour with the
// glare of the Sun, the Moon and the planets, the landscape opacity, the lens
// flare size and strength, the frame-rate measurement and the switch of the
// debug overlay. The view feeds them its state; tests feed them tables.
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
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

// True when one of the rule's forcing reasons is raised on this tick (a box flag changed since the
// previous tick, a request of the screen manager, a box sliding out, a drag of the information box's
// width, a date step), as opposed to its regular cadence. Read before DecideRedraw, which
// remembers the box flags.
inline bool RedrawForced(const RedrawInputs &in, const RedrawMemory &memory)
{
    if (in.forceRedraw)
        return true;
    if (!in.managerExists)
        return false;
    const std::array<bool, 4> now = {in.boxShown, in.configurationPageShown, in.observationPageShown,
                                     in.fontPageShown};
    return now != memory.previous || in.redrawRequest || in.slideVelocity < 0 || in.informationDeltaX != 0.0;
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
    std::array<float, 3> zenithGradient = {0, 0, 0};
    std::array<float, 3> horizonGradient = {0, 0, 0};
    float twilight = 0.0f;
    float sunGlareCosine = 0.0f; // cosine of the Sun used by the glare (0 when the landscape rule drops it)
};

SkyBackground ComputeSkyBackground(const SkyBackgroundInputs &in);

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
    qint32 kind = -1;                 // TYPE code of the pick (-1 preset)
    std::array<qint64, 17> indexes{}; // index outputs of the pick (-1 preset)
    bool operator==(const PointerPick &other) const { return kind == other.kind && indexes == other.indexes; }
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
// so drawing the same picture fifty times a second keeps several cores busy
// with nothing moving. This gate sits after the redraw rule (which it does not
// change) and lets fewer of its repaints through only while the picture is
// known to stand still:
// - the frame's inputs (camera, time, window, luminosity, pointer, lock) are
//   the same as at the last drawn frame, no frame-counted rule of the frame is
//   still counting, and no forcing reason of the rule (box flag change,
//   screen manager request, box sliding out, width drag, date step) is raised;
// - and frames drawn with the same twinkle of the bright stars came out pixel
//   for pixel the same.
// Then one frame every ProbeIntervalMs is still drawn, with a new twinkle, so
// that the stars go on twinkling and a change the inputs do not show (a tile
// or a texture that arrived) is on screen within that interval; one of these
// frames in ProbesPerCheck repeats the twinkle of the one before and is
// compared with it: a difference sends every repaint through again. Any input
// event on the view, a changed input or a forcing reason does so at once.
class StillPictureGate
{
  public:
    // Frames equal to the first calm frame (drawn with its twinkle) before the picture counts as still.
    static constexpr int IdenticalFramesNeeded = 2;
    // Interval between two frames drawn while the picture stands still (ms).
    static constexpr qint64 ProbeIntervalMs = 250;
    // One frame in this many of a still picture is a check (the twinkle of the frame before, compared).
    static constexpr int ProbesPerCheck = 4;

    // What the next frame does.
    struct FramePlan {
        bool repeatTwinkle = false; // draw the twinkle of the previous frame (otherwise a new one)
        bool hashPicture = false;   // read the drawn pixels back and hand their hash to Drawn
    };

    // Graphics tick on which the redraw rule requests a repaint. urgent: a forcing reason of the rule
    // or a frame-counted rule still counting; inputs: signature of the frame's inputs now; nowMs: a
    // monotonic clock. True when the repaint is to be asked of the widget.
    bool Admit(bool urgent, quint64 inputs, qint64 nowMs)
    {
        pendingInputs = inputs;
        calm = !urgent && inputs == drawnInputs;
        if (!calm) {
            Wake();
            return true;
        }
        return !still || nowMs - lastDrawnMs >= ProbeIntervalMs;
    }

    // Before a frame is drawn: its plan (remembered for Drawn).
    FramePlan NextFrame()
    {
        plan = FramePlan{};
        if (!calm)
            return plan;
        if (!still) {
            // A reference frame, then frames with its twinkle compared with it.
            plan.repeatTwinkle = havePicture;
            plan.hashPicture = true;
        } else {
            const int phase = probes % ProbesPerCheck;
            plan.hashPicture = phase >= ProbesPerCheck - 2;
            plan.repeatTwinkle = phase == ProbesPerCheck - 1;
        }
        return plan;
    }

    // A frame was drawn at nowMs with the plan of NextFrame. pictureHash: hash of its pixels when
    // hashed (a frame whose pixels were asked for but could not be read counts as changed).
    void Drawn(quint64 pictureHash, bool hashed, qint64 nowMs)
    {
        lastDrawnMs = nowMs;
        drawnInputs = pendingInputs;
        if (!calm || (plan.hashPicture && !hashed)) {
            Wake();
            return;
        }
        if (!still) {
            if (havePicture && plan.repeatTwinkle && pictureHash == lastPicture) {
                if (++identicalFrames >= IdenticalFramesNeeded) {
                    still = true;
                    probes = 0;
                }
            } else {
                lastPicture = pictureHash;
                havePicture = true;
                identicalFrames = 0;
            }
            return;
        }
        if (plan.repeatTwinkle && pictureHash != lastPicture) {
            Wake();
            return;
        }
        if (plan.hashPicture)
            lastPicture = pictureHash;
        ++probes;
    }

    // Something the inputs may not show happened (a pointer, key, wheel, touch or window event):
    // every repaint goes through until the picture is found still again.
    void Wake()
    {
        still = false;
        calm = false;
        havePicture = false;
        identicalFrames = 0;
    }

    // The picture stands still: repaints are thinned.
    bool Still() const { return still; }
    // Plan of the frame being drawn.
    const FramePlan &Plan() const { return plan; }

  private:
    quint64 pendingInputs = 0; // inputs at the latest admitted repaint
    quint64 drawnInputs = 0;   // inputs of the last drawn frame
    quint64 lastPicture = 0;   // pixel hash of the reference frame
    bool havePicture = false;  // lastPicture belongs to the present inputs and twinkle
    bool calm = false;         // the frame to draw has the inputs of the last drawn one
    bool still = false;
    int identicalFrames = 0;
    int probes = 0; // frames drawn since the picture was found still
    qint64 lastDrawnMs = 0;
    FramePlan plan;
};

// True for the events of the view that may change what its next frame shows without changing the
// frame's inputs first (pointer, wheel, key, touch, tablet, enter and leave, show, resize): they
// wake the gate. eventType: a QEvent::Type value.
bool EventWakesStillPicture(int eventType);

// Hash of a frame's pixels (any byte count; a change of any byte changes it).
quint64 HashPicture(const void *data, std::size_t bytes);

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
