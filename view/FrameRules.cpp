/*
 * Computes per-frame display values from plain inputs: sky and clear colours, the field really
 * seen, the lens flare, the frame rate and the debug switch. The sky colour is built in a fixed
 * order: base colour, glare and night light, limits and tint, then horizon and clear colour. Two
 * versions of it run side by side, one with floors for the brightness laws and one without for the
 * planetarium's drawn background. Only the frame-rate meter carries state between calls, and the
 * caller owns it.
 */
#include "view/FrameRules.h"

#include "app/Units.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace frame
{

namespace
{

// Rec. 709 weights, which add up to 1, so a grey keeps its own value.
double luminance(const double c[3])
{
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

double largest(const double c[3])
{
    return std::max({c[0], c[1], c[2]});
}

// Base colour of the sky, 0..255, and the gradient sky's tints; zenith and horizon receive the
// gradient's colours.
void baseColour(const SkyBackgroundInputs &in, bool gradient, double a, SkyBackground &out, double &red,
                double &green, double &blue, double (&zenith)[3], double (&horizon)[3])
{
    double band[3] = {0, 0, 0}, fourth[3] = {0, 0, 0};
    double twilight = 0.0;
    if (gradient) {
        SkyColorsForSunAltitude(zenith, horizon, band, fourth, &twilight, a);
        // Darkens the base below 10 degrees: at altitude 0 all three channels lose 100 and red
        // becomes about -32. Negative values are allowed here, and the caller limits them.
        const double lower = a < 10.0 ? (10.0 - a) * 10.0 : 0.0;
        red = 67.64706 - lower;
        green = 84.117645 - lower;
        blue = 147.64705 - lower;
        const double zMax = largest(zenith);
        const double fMax = largest(fourth);
        for (int i = 0; i < 3; ++i) {
            // Scaled by the largest channel, so that one gets 1 and a channel of 0 gets 0.45. A
            // black zenith gives a neutral 1 instead of a division by zero.
            out.skyLightTint[size_t(i)] = float(zMax > 0.0 ? 0.55 * zenith[i] / zMax + 0.45 : 1.0);
            out.sunLightTint[size_t(i)] = float(fMax > 0.0 ? fourth[i] / fMax : 1.0);
            out.sunBand[size_t(i)] = float(band[i]);
        }
        const double smallest = std::min({out.sunLightTint[0], out.sunLightTint[1], out.sunLightTint[2]});
        // The more coloured the light, the stronger the tint: a smallest channel of 0.8 gives
        // 0.38, and one below about 0.47 gives the full 1.
        double saturation = std::min(1.0, (1.0 - smallest) * 1.9);
        if (a > 0.0)
            saturation *= std::max(0.0, 1.0 - a / 25.0);
        // Fades the tint in between -0.2 and -0.05 rad of Sun altitude. The step above fades it
        // out again towards 25 degrees.
        saturation *= std::clamp((a * units::DegreesToRadians + 0.2) / 0.15, 0.0, 1.0);
        out.sunTintAmount = float(saturation);
        out.twilight = float(twilight);
    } else if (!in.planetarium) {
        red = in.navigationColour[0];
        green = in.navigationColour[1];
        blue = in.navigationColour[2];
    }
}

// Glare of the Sun, the Moon and the planets, then the night-sky light n (0..255).
void addGlare(const SkyBackgroundInputs &in, double n, SkyBackground &out, double &red, double &green,
              double &blue, double (&drawn)[3])
{
    const double fov = in.fieldOfView;
    if (in.positionsReady) {
        double glare = 0.0;
        if (in.planetarium) {
            const double cap = in.gradientSky ? 20.0 : 10.0;
            // With a landscape drawn, a Sun at or below 0.1 rad (about 5.7 degrees) adds no glare,
            // and sunGlareCosine keeps its default.
            const bool sunHidden = in.landscape && in.sunAltitude <= 0.1;
            if (!sunHidden) {
                out.sunGlareCosine = in.sun.cosine;
                // Glare grows as the field narrows: a centred Sun gives 2 at 0.5 rad and reaches
                // the cap of 10 at 0.1 rad.
                if (in.sun.cosine > 0.0f && in.sun.inside)
                    glare += std::min(cap, double(in.sun.cosine) * in.sun.cosine / fov);
            }
            if (in.moon.cosine > 0.0f && in.moon.inside)
                glare +=
                    std::min(cap, double(in.moon.cosine) * in.moon.cosine / fov * std::fabs(in.moon.phase));
            // Planets count only in fields under 0.02 rad. The factor (0.02 - fov) starts from 0
            // there, so their glare does not jump in while zooming.
            if (fov < 0.02)
                for (const GlareBody &p : in.planets)
                    if (p.cosine > 0.0f && p.inside) {
                        // Brighter planets weigh more: magnitude -4 gives 0.6 and magnitude 1
                        // gives 0.1. Exactly -5 would divide by zero and gets 1.
                        const double k = p.magnitude == -5.0f ? 1.0 : 0.6 / (double(p.magnitude) + 5.0);
                        glare += std::min(5.0, double(p.cosine) * p.cosine * 2000.0 * (0.02 - fov) *
                                                   std::fabs(p.phase) * k);
                    }
            red += glare + 1.1 * n;
            green += glare + n;
            blue += glare + n;
            // The drawn colour receives the same light as the floored one, so the two differ only
            // by their floors and limits.
            drawn[0] += glare + 1.1 * n;
            drawn[1] += glare + n;
            drawn[2] += glare + n;
        } else {
            out.sunGlareCosine = in.sun.cosine;
            // In navigation the glare falls with the distance from the Sun, for example 600 / 60 =
            // 10 for a centred Sun at distance 60. A distance of 0 or less takes the cap of 20
            // without dividing.
            if (in.sun.cosine > 0.0f && in.sun.inside && in.observerSunDistance > 0.0)
                glare =
                    std::min(20.0, double(in.sun.cosine) * in.sun.cosine * 600.0 / in.observerSunDistance);
            else if (in.sun.cosine > 0.0f && in.sun.inside)
                glare = 20.0;
            red += glare;
            green += glare;
            blue += glare;
        }
    }
}

// Limits and the zenith tint of the gradient sky; returns the grey level.
double limitAndTint(bool gradient, const double (&zenith)[3], double &red, double &green, double &blue,
                    double (&drawn)[3])
{
    red = std::min(red, 255.0);
    green = std::min(green, 255.0);
    blue = std::min(blue, 255.0);
    double grey = 0.0;
    // The grey level stays 30 above red, so it is 40 at the floor of 10 and has no jump there.
    if (red < 10.0) {
        red = 10.0;
        grey = 40.0;
    } else {
        grey = red + 30.0;
    }
    green = std::max(green, 10.0);
    blue = std::max(blue, 20.0);
    for (double &c : drawn)
        c = std::min(c, 255.0);
    // The zenith tint: red and green turned towards the hue of the zenith colour, the luminance kept.
    const auto tint = [&](double &r, double &g, double b) {
        const double zl = luminance(zenith);
        const double zB = zl > 0.0 ? zenith[2] / zl : 0.0;
        const double L = 0.2126 * r + 0.7152 * g;
        // Without blue or luminance there is no hue to turn to, and the divisions below need both
        // above zero.
        if (!(b > 0.0) || !(zB > 1e-6) || !(L > 0.0))
            return;
        const double zR = zenith[0] / zl, zG = zenith[1] / zl;
        // Red and green are scaled by the zenith's ratios to blue, then both by L / L2 to restore
        // their luminance. With zenith (0.2, 0.4, 0.8), r = g = 100 first become 25 and 50, then
        // about 56 and 113. Blue is not changed.
        const double r2 = r * zR / zB, g2 = g * zG / zB;
        const double L2 = 0.2126 * r2 + 0.7152 * g2;
        if (L2 > 0.0) {
            r = std::clamp(r2 * L / L2, 0.0, 255.0);
            g = std::clamp(g2 * L / L2, 0.0, 255.0);
        }
    };
    if (gradient) {
        tint(red, green, blue);
        tint(drawn[0], drawn[1], drawn[2]);
    }
    return grey;
}

// Horizon colour, from the zenith colour or the gradient's horizon and the night-sky light n.
void horizonColour(const SkyBackgroundInputs &in, double a, double n, const double (&horizon)[3], double red,
                   double green, double blue, SkyBackground &out)
{
    // Without the gradient sky the horizon simply takes the zenith colour, apart from its own
    // floors.
    double hr = red, hg = green, hb = blue;
    if (in.gradientSky) {
        if (in.planetarium) {
            hr = horizon[0] * 255.0 / 1.7 + 1.5 * n;
            hg = horizon[1] * 255.0 / 1.7 + n;
            hb = horizon[2] * 255.0 / 1.7 + n;
        } else {
            // The constants are the values of the polynomials at 7 and -17.2 degrees, so the
            // colour does not jump at either end. Red at 7 is (4.279412 - 0.446075) x 7 +
            // 101.16666, about 128. Change them together.
            if (a > 7.0) {
                hr = 128.00002;
                hg = 70.0;
                hb = 70.000015;
            } else if (a < -17.2) {
                hr = 8.708366;
                hg = 4.4566307;
                hb = 8.076546;
            } else {
                hr = (4.279412 - 0.063725 * a) * a + 101.16666;
                hg = (2.704832 - 3.5014e-4 * a) * a + 51.083332;
                hb = (1.683824 - 0.085784 * a) * a + 62.41666;
            }
            hr /= 1.7;
            hg /= 1.7;
            hb /= 1.7;
        }
    }
    hr = std::min(hr, 255.0);
    hg = std::min(hg, 255.0);
    hb = std::min(hb, 255.0);
    out.horizon = {quint8(std::max(20.0, hr)), quint8(std::max(20.0, hg)), quint8(std::max(21.0, hb))};
}

} // namespace

SkyBackground ComputeSkyBackground(const SkyBackgroundInputs &in)
{
    SkyBackground out;
    // The gradient colours apply to the planetarium only; in navigation gradientSky affects just
    // the horizon.
    const bool gradient = in.planetarium && in.gradientSky;
    const double separation = in.sunMoonSeparation;

    // Colour altitude, degrees; a solar eclipse darkens the sky.
    double a = gradient ? (in.sunAltitude + 0.09) * units::RadiansToDegrees
                        : in.sunAltitude * units::RadiansToDegrees;
    // As the Moon closes on a Sun that is up, the colour altitude drops as if the Sun were
    // setting: 7 degrees at a separation of 0.1 rad, 0 at 0.03 and -20 at 0.01.
    if (separation < 0.1 && a > 0.0)
        a = 10.0 - 0.3 / separation;
    out.colourAltitude = a;

    // Base colour, 0..255.
    double red = 10, green = 10, blue = 10;
    double zenith[3] = {0, 0, 0}, horizon[3] = {0, 0, 0};
    baseColour(in, gradient, a, out, red, green, blue, zenith, horizon);
    // The drawn background of the planetarium follows the colour without the floors below: they keep
    // the sky blue level of the brightness laws at 20 or more, and would leave the night sky at
    // (17, 17, 34) on the screen, never black.
    double drawn[3] = {std::max(red, 0.0), std::max(green, 0.0), std::max(blue, 0.0)};
    // These floors must follow the copy into drawn, or the drawn sky could not reach black.
    red = std::max(red, 10.0);
    green = std::max(green, 10.0);
    blue = std::max(blue, 10.0);

    // Glare of the Sun, the Moon and the planets, then the night-sky light.
    const double n = 255.0 * in.nightSkyLuminosity;
    addGlare(in, n, out, red, green, blue, drawn);

    // Limits, grey level and the zenith tint of the gradient sky.
    const double grey = limitAndTint(gradient, zenith, red, green, blue, drawn);

    // Zenith bytes and the tint handed to the planetarium pass.
    out.zenith = {quint8(red), quint8(green), quint8(blue)};
    const quint32 t = grey > 255.0 ? 255u : quint32(std::max(10.0, 100.0 - (100.0 - grey) * 1.8));
    out.skyTint = t | (t << 8) | (t << 16) | (t << 24);

    horizonColour(in, a, n, horizon, red, green, blue, out);

    // Clear colour.
    double factor =
        1.7 * (in.screenLuminosity != 0.0f ? double(in.sceneLuminosity) / in.screenLuminosity : 1.0);
    // Dims the background away from the Sun. The two rules meet at 1e6 / d = 0.3, where both give
    // 0.8; at d = 1e7 the factor is 0.6.
    if (!in.planetarium) {
        const double d = in.observerSunDistance;
        if (d <= 0.0 || 1e6 / d > 0.3)
            factor *= 0.8;
        else
            factor *= 1e6 / d + 0.5;
    }
    // The planetarium clears with the unfloored colour, navigation with the zenith bytes.
    for (size_t i = 0; i < 3; ++i)
        out.clear[i] = float((in.planetarium ? drawn[i] : double(out.zenith[i])) / 255.0 * factor);
    return out;
}

// Follows a ray from an eye set pullBack behind the centre of a sphere of the given radius to
// where it meets the sphere, and measures that point's angle from the centre. With pullBack 0 the
// angle is unchanged; with pullBack equal to radius it doubles.
DrawnField DrawnFieldOfView(float verticalField, float aspect, float pullBack, float radius)
{
    const double p = double(pullBack), r = double(radius);
    const auto seen = [&](double a) {
        const double s = std::sin(a), c = std::cos(a);
        // A ray that misses the sphere has a negative root; 0 takes its point nearest the centre
        // instead of NaN.
        const double t = p * c + std::sqrt(std::max(0.0, r * r - p * p * s * s));
        return std::atan2(t * s, t * c - p);
    };
    const double half = std::abs(double(verticalField)) / 2.0;
    DrawnField out;
    out.heightDegrees = 2.0 * seen(half) * units::RadiansToDegrees;
    // The aspect ratio applies to the tangent of the half angle on the flat screen, so it comes
    // before the mapping to the sphere.
    out.widthDegrees = 2.0 * seen(std::atan(double(aspect) * std::tan(half))) * units::RadiansToDegrees;
    return out;
}

FlareShape LensFlareShape(bool planetarium, float d, double sunDistance)
{
    FlareShape out;
    if (planetarium) {
        out.size = float(std::max(0.0, 0.5 * std::pow(0.5 + double(d), 3.0)));
    } else {
        const double base = double(d) + 0.6;
        // A negative base with a fractional power would be NaN, so it gives size 0, as does a
        // distance of 0 or less.
        const double h = base > 0.0 && sunDistance > 0.0 ? 230.0 * std::pow(base, 1.2) / sunDistance : 0.0;
        out.size = float(std::min(4.0, std::max(0.0, h)));
    }
    const double s = 120.0 - std::sqrt(1000.0 * (1.0 - std::pow(double(d), 6.0)));
    // A d beyond 1 either way makes the root NaN. It has to be caught first, because NaN fails the
    // comparisons below and would end up with the full strength.
    if (s < 0.0 || std::isnan(s))
        out.strength = 0.0f;
    else if (planetarium)
        out.strength = s <= 30.0 ? float(double(int(s)) / 1.8) : 16.666668f;
    else
        out.strength = s <= 80.0 ? float(double(int(s)) / 1.8) : 44.444447f;
    return out;
}

// Measures once every five frames and returns true only when the caller should log the rate. A
// negative lastStamp marks a meter not yet started.
bool FpsFrame(FpsMeter &meter, qint64 nowMs, quint64 images)
{
    if (meter.lastStamp < 0)
        meter.lastStamp = nowMs;
    ++meter.frames;
    if (meter.frames <= 4)
        return false;
    bool log = false;
    const double dt = double(nowMs - meter.lastStamp) * 0.001;
    // Five frames within one millisecond tick give no rate; the window is dropped and a new one
    // begins.
    if (dt != 0.0) {
        const double raw = 5.0 / dt;
        // Each window moves the average a fifth of the way: from 60, a raw rate of 50 gives 58.
        // The first measurement is taken whole.
        const float value =
            meter.smoothed != 0.0f ? float(meter.smoothed + (raw - meter.smoothed) / 5.0) : float(raw);
        meter.measured = value;
        meter.smoothed = value;
        // The first 200 images are left out, so start-up peaks do not set the maximum.
        if (value > meter.maximum && images > 200)
            meter.maximum = value;
        // After more than 20 measurements the shown rate is cut to a whole number and the count
        // starts again. The log also needs an image count divisible by 50 at that moment, so many
        // rounds pass without one.
        if (images > 20 && meter.measurements > 20 && value >= 0.0f) {
            log = images % 50 == 0;
            meter.measured = float(int(meter.smoothed));
            meter.measurements = 0;
        }
        ++meter.measurements;
    }
    meter.frames = 0;
    meter.lastStamp = nowMs;
    return log;
}

bool DebugOverlayOn(const char *value)
{
    // A missing value leaves the overlay on; only "0" or "off", in any letter case, turns it off.
    if (!value)
        return true;
    const QByteArray v(value);
    return !(v == "0" || v.toLower() == "off");
}

} // namespace frame
