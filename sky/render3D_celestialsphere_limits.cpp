// The celestial-sphere pass's per-frame numbers: working limiting magnitudes,
// star brightness scale, Moon glare, the Gaia level ladder and the fade
// counters (no GL).
#include "sky/CelestialSphereLimits.h"

#include <algorithm>
#include <cmath>

// The limit steps at 0.8 rad instead of running on smoothly: just below it the formula gives about
// 9.25, above it 7.5. It then rises as the field narrows, to 11 at 0.1 rad and 13 at 0.05 rad. The
// field must be greater than zero.
float WorkingStarLimitForField(float fieldOfView)
{
    if (fieldOfView > 0.8f)
        return 7.5f;
    return 0.2f / fieldOfView + 9.0f;
}

SkyBrightnessLimits StarBrightnessAndLimits(float fieldOfView, float magnitude0, int skyBlue,
                                            bool planetarium, bool cloudySky, float workingLimit,
                                            float userLimit)
{
    SkyBrightnessLimits out;
    float e = 0.37f * magnitude0 * std::pow(2.0f * fieldOfView, 0.24f);
    if (fieldOfView > 0.8f)
        e *= (fieldOfView - 0.8f) * 0.7f + 1.0f;
    const float b = float(skyBlue) - 7.9f;
    if (planetarium) {
        if (cloudySky)
            e /= 1.5f;
        out.brightnessScale = e / ((b / 150.0f - 0.054f) * 100.0f + 1.0f);
        out.deepSkyLimit = 1.0f / (2.0f * fieldOfView) + 7.0f;
    } else {
        out.brightnessScale = e / (((b + 2.4f) / 150.0f - 0.054f) * 100.0f + 1.0f);
        out.deepSkyLimit = 6.0f;
    }
    out.starLimit = std::min(workingLimit, userLimit);
    return out;
}

float MoonGlareFactor(float fieldOfView, float viewDotMoon, float moonPhase)
{
    // The dot product is floored at zero first because an even power would turn a Moon behind the
    // camera into full glare. The power 1000 confines the effect to a few degrees: the 0.2 cap is
    // reached within about 0.057 rad of the view direction.
    const float g = std::min(0.2f, std::pow(std::max(0.0f, viewDotMoon), 1000.0f));
    return std::max(0.0f, 1.0f - (0.4f / fieldOfView) * g * moonPhase);
}

void ApplyMoonGlare(SkyBrightnessLimits &limits, float factor)
{
    limits.starLimit *= factor;
    limits.deepSkyLimit *= factor;
    limits.brightnessScale = std::max(0.1f, limits.brightnessScale * factor);
}

// Each level is edge-triggered: its actions are issued only in the call that switches its flag on.
// A jump straight to 0.04 rad can pass both level steps in one call and so ask for two position
// refreshes.
GaiaLadderActions StepGaiaLadder(GaiaLevelFlags &flags, float fieldOfView, bool planetarium, bool gaiaPart2,
                                 bool gaiaPart3)
{
    GaiaLadderActions actions;
    const float F = fieldOfView;
    if (F > 0.8f) {
        flags.level2 = flags.level3 = flags.streaming = flags.reloadRequest = flags.zoneSetChanged = false;
    } else {
        if (gaiaPart2 && F <= 0.17f && planetarium) {
            if (!flags.level2) {
                actions.resetZoneSlots = true;
                flags.level2 = true;
                ++actions.positionRefreshes;
            }
            if (!flags.level3 && F < 0.1f) {
                flags.level3 = true;
                flags.reloadRequest = true;
                ++actions.positionRefreshes;
            }
            if (flags.level3 && gaiaPart3) {
                if (!flags.streaming && F < 0.05f)
                    flags.streaming = true;
                if (F > 0.05f)
                    flags.streaming = flags.reloadRequest = false;
            }
        } else {
            flags.level2 = flags.level3 = false;
            if (gaiaPart3 && F > 0.05f)
                flags.streaming = flags.reloadRequest = false;
        }
        if (F > 0.1f)
            flags.level3 = flags.streaming = flags.reloadRequest = false;
    }
    if (!gaiaPart2)
        flags.streaming = flags.level2 = flags.level3 = flags.reloadRequest = flags.zoneSetChanged = false;
    return actions;
}

qint32 DistanceFadeCounter(double cameraDistance)
{
    // Written as a negated comparison so that NaN also gives -1. Otherwise whole millions are
    // counted, 2.5e6 giving 2, and clamping before the cast keeps huge distances within the
    // integer's range.
    if (!(cameraDistance > 1e6))
        return -1;
    return qint32(std::clamp(std::trunc(cameraDistance / 1e6), 0.0, 11.0));
}

bool StepFadeCounter(qint32 &counter, bool on, bool distanceRule)
{
    // The counter moves down one step per call and stops at 1. A counter above FadeHidden is not
    // drawn even when on, and switching off rewinds it only when the distance rule is not in
    // charge.
    if (on && counter <= FadeHidden) {
        if (counter > 1)
            --counter;
        return true;
    }
    if (!on && !distanceRule)
        counter = FadeHidden;
    return false;
}

int GridLabelColourByte(int byte)
{
    return std::min(255, 3 * byte);
}
