// The least of the interaction services that the tick, the frame and the
// command handlers call to switch the display mode and to set the clock to
// now; the interaction subsystem brings the rest of the mode switch (the
// camera of each mode, the screens and the journeys it stops).
#include "view/Orvalon3View.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "view/DateStepping.h"

#include <QDateTime>

void QOrvalon3View::ModeSwitch()
{
    // The only writer of "Application Settings/Planetarium".
    Planetarium = !Planetarium;
    changingMode = true;
    iconsHideRequest = true;
    images = 0;
    sceneLuminosity = 0.0f;
    iconHint.clear();
    sensorViewPaused = false;
    journeyPending = -1;
    FieldOfView = 0.75f;
    UpdateProjection(aspectRatio, 0.0f, 0.0f);
    if (Planetarium) {
        lockedIndex = -1;
        lockedFollow = lockedCenterOnce = false;
        LookTowards(units::Pi + 0.01, 0.2);
    } else {
        LockOn(3, TYPE_BODY);
    }
    CalculPositions(Planetarium, images, lockedIndex, TYPE(lockedType), false, mvpMatrix,
                    UtiliserFichiersEphemerides);
}

void QOrvalon3View::SetCurrentTime()
{
    SetDateFieldsFromClock(*this, QDateTime::currentDateTime());
    observationJd = JulianDayOfDateFields(*this);
    timeBaseMs = elapsedClock.isValid() ? double(elapsedClock.elapsed()) : 0.0;
    timeBaseJd = observationJd;
}
