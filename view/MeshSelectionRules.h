#pragma once
// Rules of the view's mesh selection that need no GL and no widget: which of
// the 40 body-need flags a scene sets from the display mode, the camera
// distances and the lock, and which additional-object models are wanted.
#include "astro/DefObjetSup.h"
#include "astro/TYPE.h"
#include "solarsystem/BodyNeedFlags.h"

#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// Flags after the reset that opens every selection: all clear except Mimas (19);
// the Sun (0) and the second Sun flag (39) kept when the 3D star module is installed.
BodyNeedFlags ResetBodyNeedFlags(bool star3dInstalled);

// What the body-flag selection reads of the scene.
struct BodyFlagInputs {
    bool planetarium = true;           // "Application Settings/Planetarium"
    float fieldOfView = 0.75f;         // rad
    std::array<bool, 41> bodyInView{}; // planetarium: Planete slot within FieldOfView + 0.1 of the view axis
    std::array<double, 41>
        bodyDistance{};               // navigation 3D: Planete slot distance from the viewpoint, million km
    qint64 lockedIndex = -1;          // lock target index (-1 none)
    TYPE lockedType = TYPE_NONE;      // kind of the lock target
    bool star3dInstalled = false;     // the "star3d" module is installed
    double observerSunDistance = 0.0; // million km, viewpoint from the Sun
    bool showMilkyWay = false;        // "Application Settings/Show Milky Way"
    bool asteroidClose = false;       // a listed asteroid is within 0.01 million km
    bool cometClose = false;          // a listed comet is within 0.01 million km
    bool satelliteClose = false;      // a listed artificial satellite is within 0.0001 million km
};

// The 40 flags of one selection (reset, then the rules of the display mode).
BodyNeedFlags SelectBodyNeedFlags(const BodyFlagInputs &in);

// The flags the body registry is synchronised with, from the scene's flags: until the first frame is
// shown none of the registry's bodies (the sky comes first; the maps are uploaded at the next graphics
// tick and a missing map skips its sphere until then); in the planetarium no Mimas map unless Pluto's
// globe is wanted, since no pass of the planetarium draws with it. Flags that govern no body pass
// unchanged.
BodyNeedFlags RegistryNeedFlags(const BodyNeedFlags &scene, bool planetarium, bool firstFrameShown);

// True when one of the first count indexes of a display list (negative entries and entries not
// below size skipped, at most 10000 read) names a record whose distanceOf (million km) is below
// threshold.
bool AnyListedCloserThan(const qint64 *indexes, std::size_t count, std::size_t size,
                         const std::function<double(std::size_t)> &distanceOf, double threshold);

// What the model selection reads besides the object list.
struct ModelSelectionInputs {
    bool journeyRunning = false; // journeyPending is not -1
    qint64 lockedIndex = -1;
    TYPE lockedType = TYPE_NONE;
    bool firstFrameDrawn = false;
    bool shapeModelsNeeded = false;     // body flag 37
    bool satelliteModelsNeeded = false; // body flag 38
    bool modelLoadArmed = false;        // an object was just selected
};

// The models the scene wants (by distance, journey, lock, the shape and satellite model flags): wanted
// gets one flag per object (true: its model is wanted; every earlier flag cleared). Returns the repaint
// count the model load delay is to be set to when the rules ask for one (the last rule that asks wins),
// none otherwise.
std::optional<qint64> SelectWantedModels(const std::vector<DefObjetSup> &objects,
                                         const ModelSelectionInputs &in, std::vector<bool> &wanted);
