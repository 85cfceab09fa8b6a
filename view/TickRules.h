#pragma once
// Rules of the 20 ms calculation tick that need no widget: the re-entry guard,
// the back-off after a tick that did not reach its end, the changingMode
// watchdog, the dt reference, the luminosity fade, the deferred save and the
// presentation-box save, the selection-list compaction and the zoom factor of
// the centred constellation. One TickRules object per view holds what the tick
// keeps from one call to the next (the values a single tick function would keep
// in function-static variables), so two views never share them.
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Luminosity inputs of one tick.
struct LuminosityInputs {
    float current = 1.0f;      // scene luminosity now
    float target = 1.0f;       // "3D Settings/Screen luminosity"
    bool dimming = false;      // MODES 5, screen manager up, touch menu shown, home box not shown
    bool homeBoxShown = false; // the home box is shown
    bool changingMode = false; // a mode switch runs: the luminosity is left alone (unless dimming)
};

// What one call of TickRules::Run did.
enum class TickOutcome {
    Refused,   // a tick was already running (nested event loop): nothing touched
    Closing,   // the view is closing: nothing else ran
    Skipped,   // back-off after an incomplete tick: returned at once
    LeftEarly, // the body left before the end (deferred exit): the incomplete flag stays set
    Completed  // the tick reached its end
};

// The phases of one tick that the view supplies, in the order Run calls them.
struct TickPhases {
    std::function<void()> firstTick;      // first-tick copies of settings (once per view)
    std::function<void()> startCopies;    // tick-start copies of settings
    std::function<bool()> closing;        // true when the view is closing
    std::function<void()> forcedReset;    // the watchdog cleared changingMode (log it)
    std::function<void()> beforeTimeStep; // what comes before the time step
    // The tick's body, after dt: false when the tick leaves early and stays incomplete.
    std::function<bool(float dtSeconds)> body;
    std::function<void()> afterReference; // after the dt reference is renewed
};

class TickRules
{
  public:
    // Clock of the dt reference, milliseconds (the view's elapsedClock).
    std::function<qint64()> clockMs;

    // One tick: guard, first-tick values, closing, watchdog, back-off, tick count, the phases, the dt
    // reference and the end. changingMode is the view's flag, images its graphics-tick count. An
    // exception thrown by a phase leaves the tick unfinished: the running mark is cleared, the
    // incomplete flag stays set, and the exception goes on to the caller.
    TickOutcome Run(quint64 images, bool &changingMode, const TickPhases &phases);

    // --- Guard
    bool running = false; // a tick runs

    // --- First tick
    bool firstTickDone = false;
    qint64 dtReferenceMs = 0; // clock at the end of the last complete tick (first value: first tick)

    // --- Watchdog
    // Clears changingMode after more than 100 images, forces it off after 1000 ticks; true when the
    // forced reset happened at this call.
    bool WatchChangingMode(quint64 images, bool &changingMode);
    qint32 changingModeTicks = 0; // ticks with changingMode set

    // --- Back-off
    // True when the tick returns at once: the 101 ticks after an incomplete one.
    bool BackOff();
    qint32 skipCounter = 0;  // ticks skipped since the incomplete one
    bool incomplete = false; // the last tick that started its time step did not reach its end

    // --- Counters
    qint32 tickCount = 0;      // ticks that passed the back-off
    qint64 completedTicks = 0; // ticks that reached their end
    float lastDt = 0.0f;       // seconds handed to the time step by the last tick

    // --- Luminosity: the next scene luminosity.
    static float NextLuminosity(const LuminosityInputs &in);

    // --- Deferred save: due when requested and images is a multiple of 20.
    static bool SaveDue(bool requested, quint64 images) { return requested && images % 20 == 0; }

    // --- Frame rate: the graphics timer interval (ms) after "Animation Settings/FPS limit"
    // changed from previous to current; -1 when the timer is left alone (unchanged, or 0 and below).
    static int GraphicsTimerInterval(int previous, int current)
    {
        return current != previous && current > 0 ? 1000 / current : -1;
    }

    // --- Presentation box
    // True once when "Divers/Show presentation box" turns on after the stored copy (taken at the first
    // tick) was off; the copy follows the value, so the file is written once per transition.
    bool PresentationSwitchedOn(bool showPresentation);
    bool showPresentationCopy = false;
    bool useEdscCopy = false;      // "Application Settings/Use EDSC" at the first tick, then followed
    bool highTexturesCopy = false; // "3D Settings/Android-iOS high textures" at the first tick, then followed

    // --- Centred constellation
    qint32 previousConstellation = -1; // constellation centred at the previous tick
    // Zoom factor of the artwork opacity: min(1, max(0, (2 fov / 0.3)^0.7 / 1.3895814)), fov radians.
    static float ArtworkZoomFactor(float fieldOfView);
};

// Name-length sum of a selection list (compared before and after the screen commands).
qint64 SelectionLengthSum(const std::vector<QString> &names);

// Values the star-level step of the tick keeps from one tick to the next, one set per view.
struct StarLevelState {
    bool started = false;                // the values below were taken
    float fieldOfView = 0.0f;            // rad
    float scale = 0.0f;                  // brightness scale s
    float magnitude0 = 0.0f;             // "Application Settings/Magnitude0"
    float contrast = 0.0f;               // "Application Settings/Stars contrast"
    bool planetarium = false;            // starts opposite to "Application Settings/Planetarium"
    bool gradientSky = false;            // starts opposite to "Application Settings/Gradient sky"
    bool cloudySky = false;              // starts opposite to "Application Settings/Cloudy sky"
    double centreRa = 0.0;               // rad, view centre at the last "moved" recomputation
    double centreDec = 0.0;              // rad
    std::array<double, 186> zoneScale{}; // per Gaia part-1 zone 1..184: scale it was computed at (-100: redo)
    bool recomputeAll = false;           // full level-1 recomputation at this tick
    bool recompute23 = false;            // recompute levels 2 to 4
};
