// Keyframe table of the gradient sky and its interpolation.
#include "view/SkyColours.h"

#include <array>
#include <cstdint>

namespace
{

// Blends four sky colours and a twilight value between neighbouring rows of a constant table, each
// row tied to one Sun altitude. The public function finds the two rows around the altitude, turns
// its place between them into one fraction, and applies that fraction to each colour through the
// mixing helper and to twilight directly.
struct SkyKeyframe {
    double altitude;        // degrees
    std::uint8_t zenith[3]; // red, green, blue
    std::uint8_t horizon[3];
    std::uint8_t sunBand[3];
    std::uint8_t fourth[3];
    double twilight; // 0..1
};

// Ordered by falling Sun altitude. The 6 and 1 degree rows share their colours;
// only the twilight value differs.
constexpr std::array<SkyKeyframe, 11> kSkyKeyframes = {{
    {90.0, {100, 148, 228}, {150, 186, 228}, {150, 183, 226}, {255, 253, 246}, 0.0},
    {45.0, {85, 130, 215}, {140, 180, 225}, {145, 178, 222}, {255, 250, 240}, 0.0},
    {15.0, {79, 123, 211}, {157, 184, 221}, {205, 184, 169}, {255, 237, 210}, 0.0},
    {6.0, {72, 112, 200}, {190, 180, 180}, {250, 190, 120}, {255, 215, 170}, 0.2},
    {1.0, {72, 112, 200}, {190, 180, 180}, {250, 190, 120}, {255, 215, 170}, 0.45},
    {0.0, {60, 95, 180}, {210, 150, 95}, {255, 140, 70}, {255, 170, 110}, 0.5},
    {-1.0, {56, 88, 168}, {186, 138, 102}, {231, 132, 78}, {240, 160, 105}, 0.55},
    {-3.0, {48, 73, 145}, {138, 115, 115}, {183, 115, 95}, {190, 130, 100}, 0.65},
    {-6.0, {35, 50, 110}, {65, 80, 135}, {110, 90, 120}, {120, 95, 110}, 0.8},
    {-12.0, {18, 26, 60}, {32, 42, 80}, {50, 45, 85}, {55, 48, 85}, 1.0},
    {-18.0, {8, 12, 28}, {14, 19, 40}, {20, 22, 45}, {22, 24, 46}, 1.0},
}};

// t is 0 at the upper row and 1 at the lower. Nothing is rounded back to bytes: halfway from 190
// to 210 gives 200 / 255, about 0.784.
void mix(double out[3], const std::uint8_t upper[3], const std::uint8_t lower[3], double t)
{
    for (int c = 0; c < 3; ++c)
        out[c] = (double(upper[c]) + (double(lower[c]) - double(upper[c])) * t) / 255.0;
}

} // namespace

void SkyColorsForSunAltitude(double zenith[3], double horizon[3], double sunBand[3], double fourth[3],
                             double *twilight, double altitude)
{
    const SkyKeyframe *upper = nullptr;
    const SkyKeyframe *lower = nullptr;
    double t = 0.0;
    // At or beyond either end both pointers name one row and t stays 0, which holds the end values
    // and avoids dividing by a zero span.
    if (altitude >= kSkyKeyframes.front().altitude) {
        upper = lower = &kSkyKeyframes.front();
    } else if (altitude <= kSkyKeyframes.back().altitude) {
        upper = lower = &kSkyKeyframes.back();
    } else {
        // First keyframe from 45 degrees down (to -12) at or below the altitude; past -12 the last pair.
        std::size_t k = 1;
        while (k + 1 < kSkyKeyframes.size() && kSkyKeyframes[k].altitude > altitude)
            ++k;
        upper = &kSkyKeyframes[k - 1];
        lower = &kSkyKeyframes[k];
        // Both differences are negative, so t is positive: at 3 degrees the rows are 6 and 1, t =
        // -3 / -5 = 0.6 and twilight = 0.2 + 0.25 * 0.6 = 0.35.
        t = (altitude - upper->altitude) / (lower->altitude - upper->altitude);
    }
    mix(zenith, upper->zenith, lower->zenith, t);
    mix(horizon, upper->horizon, lower->horizon, t);
    mix(sunBand, upper->sunBand, lower->sunBand, t);
    mix(fourth, upper->fourth, lower->fourth, t);
    if (twilight)
        *twilight = upper->twilight + (lower->twilight - upper->twilight) * t;
}
