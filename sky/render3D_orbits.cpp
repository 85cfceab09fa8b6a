// Orbits of the planets and natural satellites on the sky: in the planetarium
// sampled and placed in the observer's horizon coordinates, in navigation 3D
// drawn point by point when near and sampled when far, with an opacity that
// falls off with the distance from the camera.
#include "app/Units.h"
#include "engine3d/render3D.h"
#include "sky/OrbitSampling.h"

#include <QOpenGLContext>

#include <algorithm>
#include <cmath>

OrbitMethod ChooseOrbitMethod(bool planetarium, bool nearBody)
{
    return !planetarium && nearBody ? OrbitMethod::EveryPoint : OrbitMethod::Sampled;
}

bool OrbitBodyIsNear(int body, double distance)
{
    return body <= 9 ? distance <= 50.0 : distance <= 0.2;
}

int PlanetariumOrbitStride(float fieldOfView)
{
    return std::clamp(int(std::trunc(15.0f * fieldOfView)), 2, 13);
}

int NavigationOrbitStride(float L)
{
    if (L < 10.0f)
        return 10;
    if (L < 300.0f)
        return 8;
    if (L < 600.0f)
        return 5;
    return 2;
}

std::vector<int> OrbitSampleIndices(int count, int stride)
{
    std::vector<int> out;
    if (count <= 0 || stride <= 0)
        return out;
    for (int m = 0; m <= count + 19; m += stride)
        out.push_back(m < count ? m : 0);
    return out;
}

int OrbitDistanceAlpha(double length, double largest)
{
    const double f = std::clamp(1.0 - length / largest + 0.4, 0.0, 1.0);
    return int(std::trunc(f * 255.0));
}

namespace
{

quint32 packColour(int alpha, quint8 r, quint8 g, quint8 b)
{
    return quint32(quint8(alpha)) | (quint32(r) << 8) | (quint32(g) << 16) | (quint32(b) << 24);
}

// Byte divided by the counter, nearest integer, ties to even.
quint8 dividedByte(int value, qint32 counter)
{
    return quint8(std::clamp(std::nearbyint(float(value) / float(counter)), 0.0f, 255.0f));
}

} // namespace

void render3D::DrawOrbits()
{
    qint32 &counter = fadeCounters[FADE_ORBITS];
    if (!AfficherOrbites || counter > 10 || Vec3dLength(PositionObservateur) >= 1e6)
        return;
    if (counter > 1)
        --counter;
    // Satellite orbits take part in depth testing in navigation 3D (left enabled afterwards).
    const bool depthTest = !Planetarium && QOpenGLContext::currentContext();
    if (depthTest)
        glEnable(GL_DEPTH_TEST);

    const float F = FieldOfView;
    const double C[3] = {PositionObservateur[0], PositionObservateur[1], PositionObservateur[2]};
    // Scene vector of a heliocentric point relative to the camera (the scene's x axis is reversed).
    auto sceneVector = [&](const Vector3d &P) {
        return QVector3D(float(-(P.x - C[0])), float(P.y - C[1]), float(P.z - C[2]));
    };
    auto toWindow = [&](const QVector3D &v, float out[2]) {
        const QVector3D n = mvpMatrix.map(v);
        out[0] = n.x();
        out[1] = n.y();
        NdcToWindow(out);
    };
    const quint32 orbit = LabelStyles[LABEL_ORBITS].color;
    const int orbitR = int((orbit >> 8) & 0xFF), orbitG = int((orbit >> 16) & 0xFF),
              orbitB = int((orbit >> 24) & 0xFF);

    for (int k = 1; k <= 39 && size_t(k) < Planete.size(); ++k) {
        if (Planetarium && k == 3)
            continue;
        const DefPlanete &body = Planete[size_t(k)];
        const std::vector<Vector3d> &points = body.Orbite;
        if (points.empty())
            continue;
        const double d = body.DistanceObservateur;
        quint8 R, G, B;
        const bool windowSpace = k <= 9;
        if (k <= 9) {
            const quint32 c =
                DivideColorBytes(255, quint8(orbitR), quint8(orbitG), quint8(orbitB), float(counter));
            R = quint8((c >> 8) & 0xFF);
            G = quint8((c >> 16) & 0xFF);
            B = quint8((c >> 24) & 0xFF);
        } else {
            if (d > 20.0)
                continue;
            R = dividedByte(std::max(0, orbitR - 20), counter);
            G = dividedByte(std::max(0, orbitG - 20), counter);
            B = dividedByte(std::max(0, orbitB - 20), counter);
        }
        const bool nearBody = OrbitBodyIsNear(k, d);
        double D = 1e-38;
        for (size_t i = 0; i < points.size(); i += 3)
            D = std::max(D, double(sceneVector(points[i]).length()));
        const int count = int(points.size());

        if (ChooseOrbitMethod(Planetarium, nearBody) == OrbitMethod::EveryPoint) {
            for (int i = 0; i + 1 < count; ++i) {
                const QVector3D a = sceneVector(points[size_t(i)]), b = sceneVector(points[size_t(i + 1)]);
                const bool va = IsVisible(a, F), vb = IsVisible(b, F);
                if (!va && !vb)
                    continue;
                float wa[2], wb[2];
                toWindow(a, wa);
                toWindow(b, wb);
                if (!(va && vb))
                    continue;
                const quint32 colour = packColour(OrbitDistanceAlpha(a.length(), D), R, G, B);
                if (windowSpace)
                    SkyLineEmit(colour, false, true, false, false, wa[0], wa[1], wb[0], wb[1], {}, {}, false);
                else
                    SkyLineEmit(colour, false, false, true, false, 0, 0, 0, 0, a, b, false);
            }
            continue;
        }

        if (Planetarium) {
            const int stride = PlanetariumOrbitStride(F);
            const DefPlanete &earth = Planete[3];
            const double w = std::max(0.5, double(F) / (0.4 * std::cos(viewCentreAltitude)));
            bool havePrevious = false, previousInView = false;
            double previousAz = 0, previousAlt = 0;
            for (int index : OrbitSampleIndices(count, stride)) {
                const Vector3d &P = points[size_t(index)];
                const double vx = (P.x - earth.X) / units::MillionKmPerAU;
                const double vy = (P.y - earth.Y) / units::MillionKmPerAU;
                const double vz = (P.z - earth.Z) / units::MillionKmPerAU;
                const double r = std::sqrt(vx * vx + vy * vy + vz * vz);
                double az = 0, alt = 0;
                bool inView = false;
                if (r > 0.0) {
                    const double latitude = std::asin(vz / r);
                    double longitude = vy != 0.0 ? std::atan(vx / vy) : std::copysign(units::HalfPi, vx);
                    if (vy < 0.0)
                        longitude += units::Pi;
                    double ra = 0, dec = 0;
                    EcliptiqueVersEquatorial(ra, dec, longitude, latitude);
                    CorrectionPrecession(ra, dec, false);
                    EquatorialVersHorizontal(az, alt, true, TempsSideralLocal, ra, dec);
                    inView =
                        ReplierAngle(viewCentreAzimuth + az) <= w && std::abs(alt - viewCentreAltitude) <= w;
                }
                if (havePrevious && inView && previousInView)
                    SkyLineEmit(packColour(100, R, G, B), true, false, false, false, az, alt, previousAz,
                                previousAlt, {}, {}, false);
                havePrevious = true;
                previousInView = inView;
                previousAz = az;
                previousAlt = alt;
            }
            continue;
        }

        // Navigation 3D, far body: sampled with a stride from the window distance of the last step.
        bool havePrevious = false;
        QVector3D previous;
        float previousWindow[2] = {0, 0};
        int m = 0;
        while (m <= count + 19) {
            const Vector3d &P = points[size_t(m < count ? m : 0)];
            const QVector3D full = sceneVector(P);
            QVector3D a = full;
            const float length = a.length();
            if (length >= 1.0f)
                a = a / length;
            else if (length <= 1e-4f)
                a = length > 0.0f ? a / length * 1e-4f : QVector3D(0, 0, 1e-4f);
            float window[2];
            toWindow(a, window);
            if (havePrevious && IsVisible(a, 1.3f * F) && IsVisible(previous, 1.3f * F)) {
                const quint32 colour = packColour(OrbitDistanceAlpha(full.length(), D), R, G, B);
                if (windowSpace)
                    SkyLineEmit(colour, false, true, false, false, window[0], window[1], previousWindow[0],
                                previousWindow[1], {}, {}, false);
                else
                    SkyLineEmit(colour, false, false, true, false, 0, 0, 0, 0, a, previous, false);
            }
            int stride = 10;
            if (havePrevious)
                stride = NavigationOrbitStride(
                    std::hypot(window[0] - previousWindow[0], window[1] - previousWindow[1]));
            havePrevious = true;
            previous = a;
            previousWindow[0] = window[0];
            previousWindow[1] = window[1];
            m += stride;
        }
    }
    SkyLineFlush();
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
}
