// Rules of the calculation tick that need no widget (see TickRules.h).
#include "view/TickRules.h"

#include <algorithm>
#include <cmath>

namespace
{

// Clears the running mark on every way out of a tick, an exception included.
struct RunningMark {
    bool &running;
    ~RunningMark() { running = false; }
};

} // namespace

TickOutcome TickRules::Run(quint64 images, bool &changingMode, const TickPhases &phases)
{
    // Guard: a nested event loop that runs the timer again gets nothing.
    if (running)
        return TickOutcome::Refused;
    running = true;
    const RunningMark mark{running};
    const auto now = [this] { return clockMs ? clockMs() : qint64(0); };

    // First-tick values.
    if (!firstTickDone) {
        firstTickDone = true;
        dtReferenceMs = now();
        if (phases.firstTick)
            phases.firstTick();
    }
    // Tick-start copies.
    if (phases.startCopies)
        phases.startCopies();
    // Closing.
    if (phases.closing && phases.closing())
        return TickOutcome::Closing;
    // Watchdog.
    if (WatchChangingMode(images, changingMode) && phases.forcedReset)
        phases.forcedReset();
    // Back-off.
    if (BackOff())
        return TickOutcome::Skipped;
    // The tick counts.
    ++tickCount;
    // What comes before the time step.
    if (phases.beforeTimeStep)
        phases.beforeTimeStep();
    // The time step: dt since the end of the last complete tick, in single precision.
    incomplete = true;
    const float dt = float(now() - dtReferenceMs) * 0.001f;
    lastDt = dt;
    if (phases.body && !phases.body(dt))
        return TickOutcome::LeftEarly;
    // The reference of the next dt.
    dtReferenceMs = now();
    // What comes after it.
    if (phases.afterReference)
        phases.afterReference();
    // End.
    ++completedTicks;
    incomplete = false;
    return TickOutcome::Completed;
}

bool TickRules::WatchChangingMode(quint64 images, bool &changingMode)
{
    if (images > 100) {
        changingMode = false;
        changingModeTicks = 0;
        return false;
    }
    if (changingMode) {
        if (++changingModeTicks > 1000) {
            changingMode = false;
            changingModeTicks = 0;
            return true;
        }
        return false;
    }
    changingModeTicks = 0;
    return false;
}

bool TickRules::BackOff()
{
    if (!incomplete)
        return false;
    if (skipCounter <= 100) {
        ++skipCounter;
        return true;
    }
    incomplete = false;
    skipCounter = 0;
    return false;
}

float TickRules::NextLuminosity(const LuminosityInputs &in)
{
    if (in.dimming) {
        const float floor = std::max(in.target - 0.6f, 0.1f);
        const float next = in.current - 0.1f;
        return next < floor ? floor : next;
    }
    if (in.changingMode)
        return in.current;
    if (in.target <= in.current || in.homeBoxShown)
        return in.target;
    // The step may pass the target; the next tick sets it to the target.
    return in.current + 0.15f;
}

bool TickRules::PresentationSwitchedOn(bool showPresentation)
{
    const bool switchedOn = showPresentation && !showPresentationCopy;
    showPresentationCopy = showPresentation;
    return switchedOn;
}

float TickRules::ArtworkZoomFactor(float fieldOfView)
{
    const float f = std::pow(2.0f * fieldOfView / 0.3f, 0.7f) / 1.3895814f;
    return std::min(1.0f, std::max(0.0f, f));
}

qint64 SelectionLengthSum(const std::vector<QString> &names)
{
    qint64 sum = 0;
    for (const QString &name : names)
        sum += name.size();
    return sum;
}
