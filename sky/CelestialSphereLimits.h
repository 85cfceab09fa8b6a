#pragma once
// Per-frame decisions of the celestial-sphere pass that need no GL: the
// working limiting magnitudes and star brightness scale from the field of
// view and the sky colour, the Moon glare, the Gaia level ladder, the fade
// counters and the distance fading of navigation 3D.
#include "catalogues/LabelCategories.h"

#include <QtGlobal>

#include <array>

// Working star limiting magnitude before any cap (mag) for a field of view (rad): 7.5 above
// 0.8 rad, else 0.2 / fov + 9.
float WorkingStarLimitForField(float fieldOfView);

// Star brightness scale and working limits of one frame.
struct SkyBrightnessLimits {
    float brightnessScale = 1.0f; // brightness of a magnitude-0 star
    float starLimit = 7.5f;       // mag, working star limiting magnitude
    float deepSkyLimit = 6.0f;    // mag, working deep-sky limiting magnitude
};

// Brightness scale and limits before the Moon glare: fov rad, magnitude0 the "Magnitude0" setting,
// skyBlue the blue byte of the sky background (20..255), workingLimit the limit of the ladder
// step, userLimit the "Star magnitude limit" setting (mag).
SkyBrightnessLimits StarBrightnessAndLimits(float fieldOfView, float magnitude0, int skyBlue,
                                            bool planetarium, bool cloudySky, float workingLimit,
                                            float userLimit);

// Moon glare factor f (0..1) for a Moon inside the glare cone: viewDotMoon the cosine between the
// viewing direction and the Moon's direction, phase the illuminated fraction 0..1.
float MoonGlareFactor(float fieldOfView, float viewDotMoon, float moonPhase);

// Applies the glare factor f to the limits (limits multiplied, scale at least 0.1).
void ApplyMoonGlare(SkyBrightnessLimits &limits, float factor);

// Gaia level flags kept from frame to frame.
struct GaiaLevelFlags {
    bool level2 = false;         // Gaia part 2 zones shown
    bool level3 = false;         // Gaia part 3 zones shown
    bool streaming = false;      // cached Gaia tiles shown
    bool reloadRequest = false;  // the zones pass reloads its zones
    bool zoneSetChanged = false; // written by the zones pass
};

// What the pass must do after a ladder step.
struct GaiaLadderActions {
    bool resetZoneSlots = false; // set every visible-zone slot to -1 (part 2 came on)
    int positionRefreshes = 0;   // full position computations to run now (0..2)
};

// One frame of the Gaia level ladder (fov rad; the "Gaia part 2" and "Gaia part 3" settings).
GaiaLadderActions StepGaiaLadder(GaiaLevelFlags &flags, float fieldOfView, bool planetarium, bool gaiaPart2,
                                 bool gaiaPart3);

// Fade counter of the distance-faded elements for a camera distance (million km): trunc(d / 1e6)
// in 0..11 when d exceeds 1e6, -1 when the distance rule is not in force.
qint32 DistanceFadeCounter(double cameraDistance);

// One frame of an element's counter: while on and at most 10, lowered by one down to 1 and true
// (draw); while off, set to 10 unless the distance rule holds; false when the element is not drawn.
bool StepFadeCounter(qint32 &counter, bool on, bool distanceRule);

// Grid label colour byte: three times the setting's byte, saturated at 255.
int GridLabelColourByte(int byte);

// Packed colour (alpha 255) of a grid label: red, green and blue of the setting tripled and
// saturated at 255, all four bytes divided by the grid's fade counter (nearest, ties to even).
quint32 GridLabelColour(quint32 settingColour, qint32 counter);

// Packed colour of a star, deep-sky or constellation label: the setting's four bytes times
// colourFactor, then alpha 255 and the scaled red, green and blue divided by counter / opacity.
quint32 SkyLabelColour(quint32 settingColour, float colourFactor, qint32 counter, float opacity);
