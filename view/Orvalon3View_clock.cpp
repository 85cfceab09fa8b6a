// The simulated clock's state: the observing instant, the time base the running clock counts from,
// whether the clock runs, real time and the steps of the step animation. This file is the one writer of
// these members: the time-speed commands, the date commands and pages, the lessons, the probes and the
// tick change them through these functions.
#include "view/Orvalon3View.h"

void QOrvalon3View::SetObservationJd(double jd)
{
    observationJd = jd;
}

void QOrvalon3View::SetTimeBase(double ms, double jd)
{
    timeBaseMs = ms;
    timeBaseJd = jd;
}

void QOrvalon3View::SetTimeAnimating(bool running)
{
    timeAnimating = running;
}

void QOrvalon3View::SetRealTime(bool on)
{
    RealTime = on;
}

void QOrvalon3View::SetAnimationStepCount(qint32 steps)
{
    animationStepCount = steps;
}
