// CPU construction of the atmosphere shell: limb points of the unit globe seen
// from the camera, rings of vertices from the limb outwards (and, when the
// camera is within the shell's thickness, on towards it), their colours and
// opacities, and the strip indices band by band.
#include "solarsystem/AtmosphereShell.h"

#include "app/Units.h"
#include "engine3d/render3D.h"

#include <algorithm>
#include <cmath>

namespace
{

// One limb direction: the limb vector from the centre (scene axes), its length and the unit
// direction from the camera to the limb point.
struct LimbPoint {
    QVector3D vector;
    float length = 0.0f;
    QVector3D fromCamera;
};

// Red, green and blue (0..1) of a packed colour (alpha in the lowest byte, then red, green, blue).
QVector3D colourChannels(std::uint32_t packed)
{
    return QVector3D(float((packed >> 8) & 0xFF), float((packed >> 16) & 0xFF),
                     float((packed >> 24) & 0xFF)) /
           255.0f;
}

// Limb points of S + 1 directions around the view axis (the last one closes on the first): the circle
// where the tangents from the camera touch the unit globe. local: the shell's centre from the camera
// in the shell's own axes, divided by its semi-axes (its length at least 1).
std::vector<LimbPoint> LimbPoints(const AtmosphereShellInput &in, const QVector3D &local, int S)
{
    const float D = local.length();
    const QVector3D axis = local / D; // camera -> centre
    // Any orthonormal pair perpendicular to the view axis: it only decides where direction 0 lies.
    const QVector3D helper = std::abs(axis.x()) < 0.9f ? QVector3D(1, 0, 0) : QVector3D(0, 1, 0);
    const QVector3D e1 = QVector3D::crossProduct(axis, helper).normalized();
    const QVector3D e2 = QVector3D::crossProduct(axis, e1);
    const float circleRadius = std::sqrt(std::max(0.0f, 1.0f - 1.0f / (D * D)));
    std::vector<LimbPoint> limb(size_t(S) + 1);
    for (int i = 0; i <= S; ++i) {
        const float a = units::TwoPiF * float(i) / float(S);
        const QVector3D onGlobe = -axis / D + circleRadius * (std::cos(a) * e1 + std::sin(a) * e2);
        LimbPoint &p = limb[size_t(i)];
        p.vector = in.rotation.rotatedVector(onGlobe * in.semiAxes);
        p.length = p.vector.length();
        p.fromCamera = (in.centre + p.vector).normalized();
    }
    return limb;
}

// The vertices of the mesh's rings (position, premultiplied colour, opacity): rb rings from the limb
// outwards, then, when the camera is within the shell, the rings on towards apex. Colours: the outer
// colour approaches the limb colour as the camera sinks into the shell; with the sun's effects the
// night side fades out and a glow shows where the sun stands close behind the limb.
void AppendShellVertices(const AtmosphereShellInput &in, const std::vector<LimbPoint> &limb,
                         const QVector3D &apex, int rb, AtmosphereShellMesh &mesh)
{
    const float t = in.thickness;
    const float h = mesh.altitude;
    const int S = mesh.segments;
    const int rings = mesh.rings;
    const bool withinShell = t > h;
    const QVector3D sun = NormalisedLoosely(in.sunDirection);
    // The shell fades in while the apparent diameter grows from 0.4 to 0.6 degree.
    const float k = std::clamp(in.size - 2.0f, 0.0f, 1.0f);
    const QVector3D A = colourChannels(in.limbColour);
    QVector3D B = colourChannels(in.outerColour);
    if (withinShell)
        B = h < 0.0f ? A : A + (B - A) * (h / t);
    const float a0 = withinShell ? 0.75f * (1.0f - h / t) : 0.0f;
    const float q = QVector3D::dotProduct(in.centre.normalized(), sun);
    const float g0 = q >= 0.9f ? 10.0f * (q - 0.9f) : 0.0f;

    mesh.vertices.reserve(size_t(rings + 1) * size_t(S) * AtmosphereShellVertexFloats);
    for (int j = 0; j <= rings; ++j) {
        const float p = std::min(float(j) / float(rb), 1.0f);
        const float m = std::sqrt(p);
        const float inner = 1.0f - 0.05f * t;
        const float rf = inner + ((1.0f + t) - inner) * p;
        const float u = j > rb ? float(j - rb) / float(rings - rb) : 0.0f;
        for (int i = 0; i < S; ++i) {
            const LimbPoint &lp = limb[size_t(i)];
            const QVector3D position = in.centre + rf * ((1.0f - u) * lp.vector + u * apex);
            float w = 1.0f;
            float G = 0.0f;
            if (in.sunEffects) {
                const float c = QVector3D::dotProduct(lp.vector, sun) / lp.length;
                w = c <= -0.2f ? 0.0f : (c < 0.3f ? 2.0f * (0.2f + c) : 1.0f);
                if (g0 > 0.0f) {
                    const QVector3D v = position.normalized();
                    const float d1 = QVector3D::dotProduct(sun, v);
                    const float d2 = QVector3D::dotProduct(lp.fromCamera, v);
                    if (d1 > 0.7f && d2 > 0.98f)
                        G = (d2 - 0.98f) * 50.0f * (3.3333333f * (d1 - 0.7f)) * g0;
                }
            }
            QVector3D colour = A * (1.0f - m) + B * m;
            if (G != 0.0f)
                colour = QVector3D(colour.x() * (1.0f - G) + 0.5f * G, colour.y() * (1.0f - G),
                                   colour.z() * (1.0f - G));
            const float alpha = (a0 + (1.0f - a0) * k * (1.0f - m)) * w;
            mesh.vertices.insert(mesh.vertices.end(),
                                 {position.x(), position.y(), position.z(), colour.x() * alpha,
                                  colour.y() * alpha, colour.z() * alpha, alpha});
        }
    }
}

// One strip: for each band, the pairs (ring b, ring b - 1) around the limb, closed on direction 0.
void AppendShellStrip(AtmosphereShellMesh &mesh)
{
    const int S = mesh.segments;
    const int rings = mesh.rings;
    mesh.indices.reserve(size_t(2 * (S + 1) * rings));
    for (int b = 1; b <= rings; ++b) {
        for (int i = 0; i <= S; ++i) {
            const int around = i % S;
            mesh.indices.push_back(std::uint16_t(b * S + around));
            mesh.indices.push_back(std::uint16_t((b - 1) * S + around));
        }
    }
}

} // namespace

bool BuildAtmosphereShell(const AtmosphereShellInput &in, AtmosphereShellMesh &mesh)
{
    mesh = AtmosphereShellMesh();
    const float t = in.thickness;
    if (t == 0.0f)
        return false;

    // View geometry in the shell's own axes.
    const QQuaternion toShell = in.rotation.conjugated();
    const QVector3D local = toShell.rotatedVector(in.centre) / in.semiAxes;
    const float D = local.length();
    const float h = D - 1.0f;
    mesh.altitude = h;
    // Inside the globe the tangent from the camera does not exist: nothing to draw.
    if (D < 1.0f)
        return false;
    // Resolution: fewer segments as the camera nears the globe.
    int S = 180;
    if (h < 0.25f)
        S = (std::max(0, int(std::trunc(4.0f * 150.0f * h))) + 30) & ~1;
    const int truncatedSize = int(std::trunc(in.size));
    const int rb = truncatedSize > 24 ? 6 : truncatedSize / 5 + 1;
    const bool withinShell = t > h;
    const int rings = withinShell ? rb + 12 : rb;
    mesh.segments = S;
    mesh.rings = rings;
    mesh.unfadedRings = rb;

    const std::vector<LimbPoint> limb = LimbPoints(in, local, S);

    // Apex of the inner rings: along the view axis, just beyond the shell.
    const QVector3D apex =
        (limb[0].vector + limb[size_t(S / 2)].vector).normalized() * ((1.0f + 2.0f * t) * limb[0].length);
    AppendShellVertices(in, limb, apex, rb, mesh);
    AppendShellStrip(mesh);
    return true;
}
