// The atmosphere shell built on the CPU: its limb geometry against the tangent
// cone of a sphere, its resolution and ring counts, and the day side, glint,
// fade-in and sink-in rules of its colours.
#include "TestSupport.h"

#include "engine3d/render3D.h"
#include "solarsystem/AtmosphereShell.h"

#include <QtTest>

#include <cmath>

namespace
{

// Packed colour of red, green, blue (alpha lowest byte, then red, green, blue).
std::uint32_t packed(int r, int g, int b, int a = 255)
{
    return std::uint32_t(a) | std::uint32_t(r) << 8 | std::uint32_t(g) << 16 | std::uint32_t(b) << 24;
}

// A shell of the Earth's table row: the body ahead of the camera along +z at distance D (shell radii).
AtmosphereShellInput earthShell(float D, float size)
{
    AtmosphereShellInput in;
    in.limbColour = ScaleColorBytes(255, 122, 158, 218, 0.5f);
    in.outerColour = packed(55, 55, 80, 50);
    in.centre = QVector3D(0, 0, D);
    in.sunDirection = QVector3D(1, 0, 0);
    in.thickness = 0.01f;
    in.size = size;
    return in;
}

QVector3D vertexPosition(const AtmosphereShellMesh &mesh, int ring, int i)
{
    const float *v = &mesh.vertices[size_t((ring * mesh.segments + i) * AtmosphereShellVertexFloats)];
    return QVector3D(v[0], v[1], v[2]);
}

float vertexAlpha(const AtmosphereShellMesh &mesh, int ring, int i)
{
    return mesh.vertices[size_t((ring * mesh.segments + i) * AtmosphereShellVertexFloats + 6)];
}

} // namespace

class AtmosphereShellTest : public QObject
{
    Q_OBJECT
  private slots:
    // The first ring lies on the circle where the tangents from the camera touch the globe: radius
    // sqrt(1 - 1/D^2) at 1/D from the centre, each limb radius perpendicular to its line of sight.
    void limbOnTheTangentCone_data()
    {
        QTest::addColumn<float>("distance");
        QTest::addColumn<QQuaternion>("rotation");
        QTest::newRow("far, unrotated") << 30.0f << QQuaternion();
        QTest::newRow("near, tilted") << 1.6f << QQuaternion::fromAxisAndAngle(1, 2, 3, 40);
        QTest::newRow("grazing") << 1.02f << QQuaternion::fromAxisAndAngle(0, 1, 0, 90);
    }
    void limbOnTheTangentCone()
    {
        QFETCH(float, distance);
        QFETCH(QQuaternion, rotation);
        AtmosphereShellInput in = earthShell(distance, 30.0f);
        in.centre = QVector3D(0.3f, -0.2f, 1.0f).normalized() * distance;
        in.rotation = rotation;
        AtmosphereShellMesh mesh;
        QVERIFY(BuildAtmosphereShell(in, mesh));
        const float rf0 = 1.0f - 0.05f * in.thickness;
        for (int i = 0; i < mesh.segments; ++i) {
            const QVector3D limb = (vertexPosition(mesh, 0, i) - in.centre) / rf0;
            QCOMPARE_NEAR(limb.length(), 1.0f, 1e-4f);
            // Tangent: the limb radius is perpendicular to the camera's line of sight to the limb.
            QCOMPARE_NEAR(QVector3D::dotProduct(limb, (in.centre + limb).normalized()), 0.0f, 2e-4f);
        }
        // Every direction of the circle is used once: the ring's centroid is on the view axis at 1/D.
        QVector3D sum;
        for (int i = 0; i < mesh.segments; ++i)
            sum += (vertexPosition(mesh, 0, i) - in.centre) / rf0;
        sum /= float(mesh.segments);
        QCOMPARE_NEAR(sum.length(), 1.0f / distance, 1e-4f);
        QCOMPARE_NEAR(QVector3D::dotProduct(sum.normalized(), -in.centre.normalized()), 1.0f, 1e-4f);
    }

    // Segments, rings and buffer sizes by the camera's altitude and the apparent size.
    void resolution_data()
    {
        QTest::addColumn<float>("distance");
        QTest::addColumn<float>("size");
        QTest::addColumn<float>("thickness");
        QTest::addColumn<int>("segments");
        QTest::addColumn<int>("rings");
        QTest::newRow("h 0.1, size above 25 (Jupiter)") << 1.1f << 26.0f << 0.015f << 90 << 6;
        QTest::newRow("far, size 12") << 5.0f << 12.0f << 0.01f << 180 << 3;
        QTest::newRow("h 0.25 exactly") << 1.25f << 4.0f << 0.01f << 180 << 1;
        QTest::newRow("h 0.249: even") << 1.249f << 4.0f << 0.01f << 178 << 1;
        QTest::newRow("within the thickness") << 1.005f << 30.0f << 0.01f << 32 << 18;
        QTest::newRow("on the globe") << 1.0f << 30.0f << 0.03f << 30 << 18;
    }
    void resolution()
    {
        QFETCH(float, distance);
        QFETCH(float, size);
        QFETCH(float, thickness);
        QFETCH(int, segments);
        QFETCH(int, rings);
        AtmosphereShellInput in = earthShell(distance, size);
        in.thickness = thickness;
        AtmosphereShellMesh mesh;
        QVERIFY(BuildAtmosphereShell(in, mesh));
        QCOMPARE(mesh.segments, segments);
        QCOMPARE(mesh.rings, rings);
        QCOMPARE(int(mesh.vertices.size()), (rings + 1) * segments * AtmosphereShellVertexFloats);
        QCOMPARE(int(mesh.indices.size()), 2 * (segments + 1) * rings);
        QVERIFY(mesh.vertices.size() / AtmosphereShellVertexFloats <= 5940);
        // The strip closes each band on direction 0 and never indexes past the vertices.
        QCOMPARE(int(mesh.indices[size_t(2 * segments)]), segments);
        QCOMPARE(int(mesh.indices[size_t(2 * segments + 1)]), 0);
        for (std::uint16_t index : mesh.indices)
            QVERIFY(int(index) < (rings + 1) * segments);
    }

    // Nothing is built without thickness or from inside the globe.
    void nothingToBuild()
    {
        AtmosphereShellMesh mesh;
        AtmosphereShellInput in = earthShell(3.0f, 30.0f);
        in.thickness = 0.0f;
        QVERIFY(!BuildAtmosphereShell(in, mesh));
        QVERIFY(mesh.vertices.empty() && mesh.indices.empty());
        in = earthShell(0.9f, 30.0f);
        QVERIFY(!BuildAtmosphereShell(in, mesh));
        QVERIFY(mesh.vertices.empty());
    }

    // A body under 0.4 degree (size 2 = 0.4 x 5) seen from outside the shell is fully transparent;
    // it fades in until 0.6 degree.
    void fadesInWithTheApparentSize()
    {
        AtmosphereShellMesh mesh;
        QVERIFY(BuildAtmosphereShell(earthShell(50.0f, 1.9f), mesh));
        for (size_t v = 6; v < mesh.vertices.size(); v += AtmosphereShellVertexFloats)
            QCOMPARE(mesh.vertices[v], 0.0f);
        AtmosphereShellInput in = earthShell(50.0f, 3.0f);
        in.sunEffects = false;
        QVERIFY(BuildAtmosphereShell(in, mesh));
        // Ring 0: alpha (a0 + (1 - a0) k (1 - m)) w with a0 = 0, k = 1, m = 0, w = 1.
        QCOMPARE_NEAR(vertexAlpha(mesh, 0, 0), 1.0f, 1e-6f);
        QCOMPARE_NEAR(vertexAlpha(mesh, mesh.rings, 0), 0.0f, 1e-6f);
    }

    // With the Sun beside the body only the day half of the limb shows; no shell where the limb
    // turns away from the Sun by more than the -0.2 cosine.
    void daySideOnly()
    {
        AtmosphereShellMesh mesh;
        const AtmosphereShellInput in = earthShell(50.0f, 3.0f);
        QVERIFY(BuildAtmosphereShell(in, mesh));
        const float rf0 = 1.0f - 0.05f * in.thickness;
        int lit = 0, dark = 0;
        for (int i = 0; i < mesh.segments; ++i) {
            const QVector3D limb = (vertexPosition(mesh, 0, i) - in.centre) / rf0;
            const float c = QVector3D::dotProduct(limb.normalized(), in.sunDirection);
            const float alpha = vertexAlpha(mesh, 0, i);
            if (c <= -0.2f) {
                QCOMPARE(alpha, 0.0f);
                ++dark;
            } else if (c >= 0.3f) {
                QCOMPARE_NEAR(alpha, 1.0f, 1e-5f);
                ++lit;
            } else {
                QCOMPARE_NEAR(alpha, 2.0f * (0.2f + c), 1e-4f);
            }
        }
        QVERIFY(lit > mesh.segments / 4 && dark > mesh.segments / 4);
    }

    // Looking at Venus with the Sun right behind it reddens the limb (the glint); with the Sun
    // behind the camera it does not.
    void glintWithTheSunBehindTheBody()
    {
        // Largest gain of red over green (unpremultiplied) against the same shell without Sun effects.
        auto reddestShift = [](const QVector3D &sun) {
            AtmosphereShellInput in;
            in.limbColour = ScaleColorBytes(255, 200, 187, 151, 0.3f);
            in.outerColour = packed(50, 40, 40, 50);
            in.centre = QVector3D(0, 0, 200.0f);
            in.sunDirection = sun;
            in.thickness = 0.01f;
            in.size = 3.0f;
            AtmosphereShellMesh lit, plain;
            if (!BuildAtmosphereShell(in, lit))
                return -1.0f;
            in.sunEffects = false;
            BuildAtmosphereShell(in, plain);
            float best = 0.0f;
            for (size_t v = 0; v < lit.vertices.size(); v += AtmosphereShellVertexFloats) {
                const float a = lit.vertices[v + 6], b = plain.vertices[v + 6];
                if (a > 1e-3f && b > 1e-3f)
                    best = std::max(best, (lit.vertices[v + 3] - lit.vertices[v + 4]) / a -
                                              (plain.vertices[v + 3] - plain.vertices[v + 4]) / b);
            }
            return best;
        };
        QVERIFY(reddestShift(QVector3D(0, 0, 1)) > 0.1f);
        QVERIFY(reddestShift(QVector3D(0, 0, -1)) < 1e-4f);
    }

    // Within the shell's thickness the outer colour approaches the limb colour and the shell gets a
    // base opacity.
    void sinkingIntoTheShell()
    {
        AtmosphereShellInput in = earthShell(1.005f, 3.0f);
        in.sunEffects = false;
        AtmosphereShellMesh mesh;
        QVERIFY(BuildAtmosphereShell(in, mesh));
        const float h = mesh.altitude, t = in.thickness;
        QCOMPARE_NEAR(h, 0.005f, 1e-5f);
        // Last ring: m = 1, colour B = A + (B0 - A) h / t, alpha a0 = 0.75 (1 - h / t).
        const float a0 = 0.75f * (1.0f - h / t);
        const float *v = &mesh.vertices[size_t(mesh.rings * mesh.segments * AtmosphereShellVertexFloats)];
        QCOMPARE_NEAR(v[6], a0, 1e-4f);
        const float limbBlue = std::round(218 * 0.5f) / 255.0f, outerBlue = 80.0f / 255.0f;
        QCOMPARE_NEAR(v[5] / v[6], limbBlue + (outerBlue - limbBlue) * h / t, 1e-4f);
        // The inner rings close the shell towards the camera: the last ring sits at the apex.
        QVERIFY(vertexPosition(mesh, mesh.rings, 0).length() < vertexPosition(mesh, 0, 0).length());
    }
};

QTEST_GUILESS_MAIN(AtmosphereShellTest)
#include "test_atmosphere_shell.moc"
