// Rules of the space view's model step that need no OpenGL: shape lookup by
// name, brightness and fall-off, the Sun's irradiance, the light of the
// nearest body, the star model's opacity and a model's on-screen size.
#include "solarsystem/SpaceModelRules.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "engine3d/VisibleObject.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/SpaceViewKinds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace
{

// Albedo of Mercury .. the Moon (bodies 1 to 10).
constexpr std::array<float, 10> kPlanetAlbedo = {0.11f, 0.75f, 0.30f, 0.25f, 0.52f,
                                                 0.47f, 0.51f, 0.41f, 0.30f, 0.12f};
constexpr float kOtherAlbedo = 0.3f;

// Brightness floors and fixed values of the model step.
constexpr float kBrightnessFloor = 0.3f;
constexpr float kOccultedBrightness = 0.01f;
constexpr float kStarModelBrightness = 0.6f;
constexpr float kOtherKindBrightness = 0.2f;
constexpr float kCappedBrightness = 1.0f;
constexpr float kMaxAttenuation = 4.0f;

// luminosity / (distance in AU)^e with e clamped to 0..4, at least the floor (single precision).
float attenuated(float luminosity, float attenuation, double distance)
{
    // An exponent of 0 gives a divisor of 1, so the luminosity does not fall off with distance.
    const float e = std::clamp(attenuation, 0.0f, kMaxAttenuation);
    float value = luminosity;
    // A zero or negative distance skips the division and keeps the full luminosity.
    if (distance > 0.0) {
        const float au = float(distance / units::MillionKmPerAU);
        value = luminosity / std::pow(au, e);
    }
    // With luminosity 1 and exponent 2, a distance of 2 AU gives 0.25, which is raised to 0.3.
    return std::max(kBrightnessFloor, value);
}

// A zero vector stays zero instead of dividing by zero.
QVector3D unitAtLeast(const QVector3D &v)
{
    return v / std::max(v.length(), 1e-9f);
}

} // namespace

// Returns the index of the first enabled match, ignoring case, or -1 when there is none.
std::int64_t FindShapeByName(const std::vector<DefShape3D> &shapes, const QString &name)
{
    for (std::size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i].enabled && shapes[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return std::int64_t(i);
    return -1;
}

float BodyLightAlbedo(int body)
{
    // The range test keeps the table index within 0..9.
    if (body >= BodyMercury && body <= BodyMoon)
        return kPlanetAlbedo[std::size_t(body - BodyMercury)];
    return kOtherAlbedo;
}

float SpaceModelBrightness(TYPE kind, bool starModel, float luminosity, float attenuation, double distance,
                           bool occulted, bool freeBrightness)
{
    const spaceviewkinds::Row &row = spaceviewkinds::Of(kind);
    float brightness = kOtherKindBrightness;
    // Must be tested first, because the next branch also accepts moon shapes.
    if (row.moonShape && starModel) {
        brightness = kStarModelBrightness;
    } else if (row.smallBody || row.moonShape) {
        brightness = attenuated(luminosity, attenuation, distance);
    } else if (row.placedObject) {
        // The occulted value bypasses the floor, so it can drop below 0.3.
        brightness = occulted ? kOccultedBrightness : attenuated(luminosity, attenuation, distance);
    }
    if (!freeBrightness)
        brightness = std::min(brightness, kCappedBrightness);
    return brightness;
}

float SolarIrradianceFactor(double distance, bool occulted)
{
    if (occulted)
        return 0.0f;
    if (distance > 0.0) {
        const double au = distance / units::MillionKmPerAU;
        // The cap holds the factor at 1 inside 1 AU; at 2 AU it is 0.25.
        return float(std::min(1.0, 1.0 / (au * au)));
    }
    return 1.0f;
}

PlanetLight ComputePlanetLight(const QVector3D &modelCentre, const QVector3D &sunCentre,
                               const QVector3D *bodyCentres, const float *bodyRadii, int count,
                               float irradiance, bool environment)
{
    PlanetLight light;
    light.irradiance = irradiance;
    if (!environment || !bodyCentres || !bodyRadii)
        return light;
    int best = -1;
    float bestGap = 1e30f;
    for (int i = 0; i < count; ++i) {
        const float r = bodyRadii[i];
        // Written as a negation so that a NaN radius is skipped too.
        if (!(r > 0.0f))
            continue;
        const float D = (bodyCentres[i] - modelCentre).length();
        // A body centred on the model gives no direction for its light.
        if (!(D > 1e-9f))
            continue;
        // Compares gaps to the surface, not the centre: radius 10 at distance 12 (gap 2) beats
        // radius 1 at distance 5 (gap 4). On a tie the lower index stays.
        if (D - r < bestGap) {
            bestGap = D - r;
            best = i;
        }
    }
    if (best < 0)
        return light;
    const QVector3D fromBody = unitAtLeast(modelCentre - bodyCentres[best]);
    const QVector3D toSun = unitAtLeast(sunCentre - modelCentre);
    // 1 when the model is on the body's sunward side, 0.5 at a right angle, 0 behind the body.
    const float phase = (1.0f + QVector3D::dotProduct(fromBody, toSun)) / 2.0f;
    light.active = true;
    light.centre = bodyCentres[best];
    light.radius = bodyRadii[best];
    // The array index doubles as the body number here, so both arrays must follow the body
    // numbering.
    light.intensity = BodyLightAlbedo(best) * phase * irradiance;
    return light;
}

float StarModelOpacity(double apparentDiameter)
{
    // A negative base with exponent 1.5 would give NaN.
    const double a = std::max(apparentDiameter, 0.0);
    // A diameter of 0.25 gives about 0.2; full opacity comes near 0.725.
    return float(std::clamp(1.62 * std::pow(a, 1.5), 0.0, 1.0));
}

float ModelPixelSize(const QMatrix4x4 &viewProjection, float r, float d, int viewportHeight)
{
    // At or behind the camera the size counts as unbounded, which also avoids dividing by zero.
    if (!(d > 1e-6f))
        return std::numeric_limits<float>::infinity();
    return std::fabs(viewProjection(1, 1)) * r / d * 0.5f * float(viewportHeight);
}
