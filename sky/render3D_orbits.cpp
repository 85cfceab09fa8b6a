// Orbits of the planets, the natural satellites and the chosen asteroids and
// comets on the sky: in the planetarium
// sampled and placed in the observer's horizon coordinates, in navigation 3D
// drawn point by point when near and sampled when far, with an opacity that
// falls off with the distance from the camera.
#include "app/Units.h"
#include "engine3d/render3D.h"
#include "sky/OrbitSampling.h"

#include <QOpenGLContext>

#include <algorithm>
#include <cmath>
#include <utility>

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

std::vector<int> OrbitSampleIndices(int count, int stride, bool closed)
{
    std::vector<int> out;
    if (count <= 0 || stride <= 0)
        return out;
    if (!closed) {
        for (int m = 0; m < count; m += stride)
            out.push_back(m);
        if (out.back() != count - 1)
            out.push_back(count - 1);
        return out;
    }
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

// One orbit draw: the camera, the field and the colour of the orbit's line.
struct OrbitDraw {
    render3D &view;
    float F;                  // field of view
    double C[3];              // camera, million km, heliocentric
    quint8 R, G, B;           // orbit colour
    bool windowSpace = false; // planets: lines in window coordinates, else in the scene
    double D = 1e-38;         // largest camera distance of the sampled points, scene units
    bool closed = true;       // an ellipse (else the open arc of a parabola or hyperbola)

    // Scene vector of a heliocentric point relative to the camera (the scene's x axis is reversed).
    QVector3D sceneVector(const Vector3d &P) const
    {
        return QVector3D(float(-(P.x - C[0])), float(P.y - C[1]), float(P.z - C[2]));
    }
    void toWindow(const QVector3D &v, float out[2]) const
    {
        const QVector3D n = view.mvpMatrix.map(v);
        out[0] = n.x();
        out[1] = n.y();
        view.NdcToWindow(out);
    }
    // A segment whose far end is at distance length: in window space for the planets, else in the scene.
    void segment(double length, const float wa[2], const float wb[2], const QVector3D &a,
                 const QVector3D &b) const
    {
        const quint32 colour = packColour(OrbitDistanceAlpha(length, D), R, G, B);
        if (windowSpace)
            view.SkyLineWindow(colour, wa[0], wa[1], wb[0], wb[1]);
        else
            view.SkyLineScene(colour, a, b);
    }
};

// Navigation 3D, near body: every segment with both ends in view.
void drawOrbitEveryPoint(const OrbitDraw &o, const std::vector<Vector3d> &points)
{
    const int count = int(points.size());
    for (int i = 0; i + 1 < count; ++i) {
        const QVector3D a = o.sceneVector(points[size_t(i)]), b = o.sceneVector(points[size_t(i + 1)]);
        const bool va = o.view.IsVisible(a, o.F), vb = o.view.IsVisible(b, o.F);
        if (!va && !vb)
            continue;
        float wa[2], wb[2];
        o.toWindow(a, wa);
        o.toWindow(b, wb);
        if (!(va && vb))
            continue;
        o.segment(a.length(), wa, wb, a, b);
    }
}

// Planetarium: sampled points placed in the observer's horizon coordinates, joined where both are in view.
void drawPlanetariumOrbit(const OrbitDraw &o, const std::vector<Vector3d> &points)
{
    render3D &view = o.view;
    const int count = int(points.size());
    const int stride = PlanetariumOrbitStride(o.F);
    const DefPlanete &earth = view.Planete[3];
    const double w = std::max(0.5, double(o.F) / (0.4 * std::cos(view.viewCentreAltitude)));
    bool havePrevious = false, previousInView = false;
    double previousAz = 0, previousAlt = 0;
    for (int index : OrbitSampleIndices(count, stride, o.closed)) {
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
            view.EcliptiqueVersEquatorial(ra, dec, longitude, latitude);
            view.frameState.convert(SkyFrame::J2000, SkyFrame::Horizontal, ra, dec);
            az = ra;
            alt = dec;
            inView = view.ReplierAngle(view.viewCentreAzimuth + az) <= w &&
                     std::abs(alt - view.viewCentreAltitude) <= w;
        }
        if (havePrevious && inView && previousInView)
            view.SkyLineIn(view.frameState, SkyFrame::Horizontal, packColour(100, o.R, o.G, o.B), az, alt,
                           previousAz, previousAlt);
        havePrevious = true;
        previousInView = inView;
        previousAz = az;
        previousAlt = alt;
    }
}

// Navigation 3D, far body: sampled with a stride from the window distance of the last step.
void drawNavigationOrbit(const OrbitDraw &o, const std::vector<Vector3d> &points)
{
    const int count = int(points.size());
    bool havePrevious = false;
    QVector3D previous;
    float previousWindow[2] = {0, 0};
    int m = 0;
    bool ended = false;
    while (o.closed ? m <= count + 19 : !ended) {
        int index = m < count ? m : 0;
        if (!o.closed && m >= count - 1) {
            index = count - 1;
            ended = true;
        }
        const Vector3d &P = points[size_t(index)];
        const QVector3D full = o.sceneVector(P);
        QVector3D a = full;
        const float length = a.length();
        if (length >= 1.0f)
            a = a / length;
        else if (length <= 1e-4f)
            a = length > 0.0f ? a / length * 1e-4f : QVector3D(0, 0, 1e-4f);
        float window[2];
        o.toWindow(a, window);
        if (havePrevious && o.view.IsVisible(a, 1.3f * o.F) && o.view.IsVisible(previous, 1.3f * o.F))
            o.segment(full.length(), window, previousWindow, a, previous);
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

} // namespace

void render3D::DrawOrbits(const FrameState &frame)
{
    if (!AfficherOrbites || Vec3dLength(frame.observerPosition) >= 1e6)
        return;
    const qint32 counter = FadeInStep(FADE_ORBITS);
    if (counter == 0)
        return;
    // Satellite orbits take part in depth testing in navigation 3D (left enabled afterwards).
    const bool depthTest = !frame.planetarium && QOpenGLContext::currentContext();
    if (depthTest)
        glEnable(GL_DEPTH_TEST);

    const quint32 orbit = LabelStyles[LABEL_ORBITS].color;
    const int orbitR = int((orbit >> 8) & 0xFF), orbitG = int((orbit >> 16) & 0xFF),
              orbitB = int((orbit >> 24) & 0xFF);
    // The lines of the planets, and of the chosen asteroids and comets, in window space and at full colour.
    const quint32 planetColour =
        DivideColorBytes(255, quint8(orbitR), quint8(orbitG), quint8(orbitB), float(counter));
    const auto newDraw = [this, &frame] {
        return OrbitDraw{
            .view = *this,
            .F = frame.fieldOfView,
            .C = {frame.observerPosition[0], frame.observerPosition[1], frame.observerPosition[2]},
            .R = 0,
            .G = 0,
            .B = 0};
    };
    const auto usePlanetColour = [planetColour](OrbitDraw &o) {
        o.windowSpace = true;
        o.R = quint8((planetColour >> 8) & 0xFF);
        o.G = quint8((planetColour >> 16) & 0xFF);
        o.B = quint8((planetColour >> 24) & 0xFF);
    };
    const auto drawLine = [this, &frame](OrbitDraw &o, const std::vector<Vector3d> &points, bool nearBody) {
        for (size_t i = 0; i < points.size(); i += 3)
            o.D = std::max(o.D, double(o.sceneVector(points[i]).length()));
        if (ChooseOrbitMethod(frame.planetarium, nearBody) == OrbitMethod::EveryPoint)
            drawOrbitEveryPoint(o, points);
        else if (frame.planetarium)
            drawPlanetariumOrbit(o, points);
        else
            drawNavigationOrbit(o, points);
    };
    for (int k = 1; k <= 39 && size_t(k) < Planete.size(); ++k) {
        if (frame.planetarium && k == 3)
            continue;
        const DefPlanete &body = Planete[size_t(k)];
        const std::vector<Vector3d> &points = body.Orbite;
        if (points.empty())
            continue;
        const double d = body.DistanceObservateur;
        OrbitDraw o = newDraw();
        if (k <= 9) {
            usePlanetColour(o);
        } else {
            if (d > 20.0)
                continue;
            o.R = dividedByte(std::max(0, orbitR - 20), counter);
            o.G = dividedByte(std::max(0, orbitG - 20), counter);
            o.B = dividedByte(std::max(0, orbitB - 20), counter);
        }
        drawLine(o, points, OrbitBodyIsNear(k, d));
    }
    const auto drawSmallBody = [&](const auto &record) {
        if (record.orbit.empty())
            return;
        OrbitDraw o = newDraw();
        usePlanetColour(o);
        o.closed = record.orbitClosed;
        // Near by the planets' rule.
        drawLine(o, record.orbit, OrbitBodyIsNear(BodyPluto, record.observerDistance));
    };
    if (calculer_asteroides)
        ForEachListed(ListeAsteroides.size(), IndexListeAsteroides, std::as_const(Asteroides), drawSmallBody);
    if (calculer_cometes)
        ForEachListed(ListeCometes.size(), IndexListeCometes, std::as_const(Cometes), drawSmallBody);
    SkyLineFlush();
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
}
