// Observing aids of the planetarium drawn with the sky lines: the true field
// of the chosen eyepiece as a circle and the chosen camera sensor as a
// rectangle around the window centre, the square of the Gaia tile marker and
// the squares of up to four sky-survey frames.
#include "app/Units.h"
#include "engine3d/render3D.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr quint32 kGrey = 0xFFu | (100u << 8) | (100u << 16) | (100u << 24);
constexpr quint32 kBlue = 0xFFu | (255u << 24);
constexpr quint32 kRed = 0xFFu | (255u << 8);

} // namespace

float render3D::EyepieceTrueField(const DefEyepieceField &entry)
{
    if (!entry.eyepieceDescription.isEmpty()) {
        // A zero or missing focal length gives no field rather than an infinite or undefined circle.
        if (!(entry.eyepieceFocalLength > 0.0f) || !(entry.telescopeFocalLength > 0.0f))
            return 0.0f;
        const float field = entry.apparentField / (entry.telescopeFocalLength / entry.eyepieceFocalLength);
        return std::isfinite(field) && field > 0.0f ? field : 0.0f;
    }
    return entry.othersDiameter > 0.0f && std::isfinite(entry.othersDiameter) ? entry.othersDiameter : 0.0f;
}

void render3D::DrawEyepieceOverlay(const FrameState &frame)
{
    if (!frame.planetarium || selectedEyepiece < 0 || size_t(selectedEyepiece) >= EyepieceFields.size())
        return;
    const DefEyepieceField &entry = EyepieceFields[size_t(selectedEyepiece)];
    const float F = frame.fieldOfView;
    const double cx = frame.width / 2.0, cy = frame.height / 2.0;
    double azimuth = 0.0, altitude = 0.0;
    frame.fromWindow(SkyFrame::Horizontal, cx, cy, azimuth, altitude);
    // The window's sense of azimuth, the other way round.
    const float A = float(units::FoldTwoPi(-azimuth)), h = float(altitude);

    if (!(entry.eyepieceDescription.isEmpty() && entry.othersDescription.isEmpty())) {
        const float r = EyepieceTrueField(entry) / 2.0f * units::DegreesToRadiansF;
        const float cosH = std::cos(h);
        const float e = cosH == 0.0f ? 1.0f : 1.0f / cosH;
        const int n = F > 0.0f ? int(std::trunc(16.0f / F)) : 0;
        for (int j = 0; r > 0.0f && j < n; ++j) {
            const float t0 = units::TwoPiF * float(j) / float(n);
            const float t1 = units::TwoPiF * float(j + 1) / float(n);
            SkyLineIn(frame, SkyFrame::Horizontal, kGrey, e * r * std::cos(t0) - A, r * std::sin(t0) + h,
                      e * r * std::cos(t1) - A, r * std::sin(t1) + h);
        }
    }

    if (!entry.ccdDescription.isEmpty()) {
        float p = 0.0f;
        if (entry.ccdMount == 1) {
            // Window angle of the celestial north at the window centre, single precision.
            const float sinPhi = float(SinLatitude), cosPhi = float(CosLatitude);
            const float sinD = cosPhi * std::cos(h) * std::cos(A) + std::sin(h) * sinPhi;
            const float d = std::asin(std::fmax(-1.0f, std::fmin(1.0f, sinD)));
            float H = 0.0f;
            if (sinD == 1.0f || sinD == -1.0f) {
                H = 0.0f;
            } else if (sinPhi == 1.0f || sinPhi == -1.0f) {
                H = A;
            } else {
                float q = (std::sin(h) - sinD * sinPhi) / (cosPhi * std::cos(d));
                q = std::fmax(-1.0f, std::fmin(1.0f, q));
                H = std::acos(q);
            }
            if (std::sin(A) >= 0.0f)
                H = units::TwoPiF - H;
            float a = float(frame.localSiderealTime) - H;
            if (a < 0.0f)
                a += units::TwoPiF;
            a -= 0.05f;
            float A2 = 0.0f, h2 = 0.0f;
            EquatorialVersHorizontalF(A2, h2, true, frame.localSiderealTime, a, d);
            const float dh = h2 - h;
            p = dh != 0.0f ? std::atan((A2 - A) / dh) : units::HalfPiF;
            if (dh < 0.0f)
                p += units::PiF;
            p = units::FoldTwoPiF(p + units::HalfPiF);
        }
        // The sensor sizes are field angles in degrees: k turns a degree into half its extent in window
        // pixels at the window centre (the scene projection's pixels per radian).
        const float pixelsPerRadian = float(frame.height) / 2.0f / std::tan(F / 2.0f);
        const float k = -pixelsPerRadian * units::DegreesToRadiansF / 2.0f;
        const float ux = k * entry.ccdWidth * std::cos(p), uy = -k * entry.ccdWidth * std::sin(p);
        const float vx = k * entry.ccdHeight * std::sin(p), vy = k * entry.ccdHeight * std::cos(p);
        const float c[2] = {float(cx), float(cy)};
        const float P[4][2] = {{c[0] + ux + vx, c[1] + uy + vy},
                               {c[0] - ux + vx, c[1] - uy + vy},
                               {c[0] - ux - vx, c[1] - uy - vy},
                               {c[0] + ux - vx, c[1] + uy - vy}};
        for (int i = 0; i < 4; ++i) {
            const float *a = P[i], *b = P[(i + 1) % 4];
            SkyLineWindow(kGrey, a[0], a[1], b[0], b[1]);
        }
    }
    SkyLineFlush();
}

void render3D::DrawSurveyFrames(const FrameState &frame)
{
    if (!frame.planetarium || frame.fieldOfView > 0.05f)
        return;
    auto square = [this, &frame](double raDeg, double decDeg, double half, quint32 colour, bool flushLast) {
        const double k = units::DegreesToRadians;
        const double ra0 = (raDeg - half) * k, ra1 = (raDeg + half) * k;
        const double dec0 = (decDeg - half) * k, dec1 = (decDeg + half) * k;
        SkyLineIn(frame, SkyFrame::J2000, colour, ra0, dec0, ra1, dec0);
        SkyLineIn(frame, SkyFrame::J2000, colour, ra1, dec0, ra1, dec1);
        SkyLineIn(frame, SkyFrame::J2000, colour, ra1, dec1, ra0, dec1);
        SkyLineIn(frame, SkyFrame::J2000, colour, ra0, dec1, ra0, dec0);
        if (flushLast)
            SkyLineFlush();
    };
    if (GaiaPart3 && gaiaMarkerShown)
        square(gaiaMarkerRa, gaiaMarkerDec, 0.49, kBlue, true);
    if (dss && std::any_of(surveyFrameShown.begin(), surveyFrameShown.end(), [](bool b) { return b; })) {
        for (size_t slot = 0; slot < 4; ++slot)
            if (surveyFrameShown[slot])
                square(surveyFrameRa[slot], surveyFrameDec[slot], 0.495, kRed, false);
        SkyLineFlush();
    }
}
