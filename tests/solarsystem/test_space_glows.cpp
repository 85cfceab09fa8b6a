// Glow sprites of the space view, without drawing: which entries glow, the
// table entry of a magnitude, the opacity that fades the glow as the object grows
// on the screen, and the nearby star's colour with the star colour contrast.
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"

#include <QtTest>

using namespace testsupport;

class SpaceGlowTest : public QObject
{
    Q_OBJECT
  private slots:
    // Entry j of the brightness table is magnitude j / 2; past entry 59 there is no glow.
    void magnitudeTableEntry_data()
    {
        QTest::addColumn<float>("magnitude");
        QTest::addColumn<int>("entry");
        QTest::newRow("29.7 last entry") << 29.7f << 59;
        QTest::newRow("29.75 beyond") << 29.75f << -1;
        QTest::newRow("35 beyond") << 35.0f << -1;
        QTest::newRow("negative") << -26.7f << 0;
        QTest::newRow("zero") << 0.0f << 0;
        QTest::newRow("magnitude 20") << 20.0f << 40;
        QTest::newRow("6.3 rounds up") << 6.3f << 13;
    }
    void magnitudeTableEntry()
    {
        QFETCH(float, magnitude);
        QFETCH(int, entry);
        QCOMPARE(render3D::SpaceGlowTableEntry(magnitude), entry);
        std::array<float, 60> table{};
        for (int j = 0; j < 60; ++j)
            table[size_t(j)] = float(j + 1);
        // The size scales with the distance in the scene; no entry, no size.
        const float expected = entry < 0 ? 0.0f : float(entry + 1) * 0.5f;
        QCOMPARE(render3D::SpaceGlowSizeFromMagnitude(table, magnitude, 0.5), expected);
    }

    // Opacity from the apparent size: 1 - 100 a for points, 1 / (10 a) for the Sun and the
    // nearby star (clamped to 1 when drawn; below 50 the star glow is depth-tested).
    void opacityFromApparentSize_data()
    {
        QTest::addColumn<bool>("star");
        QTest::addColumn<float>("apparentSize");
        QTest::addColumn<float>("opacity");
        QTest::newRow("asteroid 0.005 rad") << false << 0.005f << 0.5f;
        QTest::newRow("asteroid 0.01 rad: none") << false << 0.01f << 0.0f;
        QTest::newRow("asteroid 0.02 rad: none") << false << 0.02f << -1.0f;
        QTest::newRow("Sun 0.001 rad") << true << 0.001f << 100.0f;
        QTest::newRow("Sun 0.05 rad") << true << 0.05f << 2.0f;
        QTest::newRow("Sun 0.5 rad") << true << 0.5f << 0.2f;
    }
    void opacityFromApparentSize()
    {
        QFETCH(bool, star);
        QFETCH(float, apparentSize);
        QFETCH(float, opacity);
        QCOMPARE_NEAR(render3D::SpaceGlowOpacity(star, apparentSize), opacity,
                      1e-4 * std::max(1.0f, opacity));
    }

    // Which entries glow, and from what.
    void glowSources_data()
    {
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("source");
        QTest::addColumn<float>("magnitude");
        QTest::newRow("Sun") << TYPE_BODY << int(BodySun) << 2 << 0.0f;
        QTest::newRow("Sun as the star model") << TYPE_SHAPED_MOON << int(BodySun) << 2 << 0.0f;
        QTest::newRow("nearby star") << TYPE_BODY << int(BodyChosenStar) << 3 << 0.0f;
        QTest::newRow("nearby star model") << TYPE_SHAPED_MOON << int(BodyChosenStar) << 3 << 0.0f;
        QTest::newRow("Mars") << TYPE_BODY << int(BodyMars) << 1 << 1.5f;
        QTest::newRow("Moon") << TYPE_BODY << int(BodyMoon) << 0 << 0.0f;
        QTest::newRow("moon with shape model") << TYPE_SHAPED_MOON << int(BodyPhoebe) << 0 << 0.0f;
        QTest::newRow("body without absolute magnitude") << TYPE_BODY << int(BodyTelesto) << 0 << 0.0f;
        QTest::newRow("asteroid") << TYPE_ASTEROID << 0 << 1 << 12.5f;
        QTest::newRow("comet") << TYPE_COMET << 0 << 1 << 9.0f;
        QTest::newRow("object of 0.5 km") << TYPE_ADDITIONAL_OBJECT << 0 << 1 << 20.0f;
        QTest::newRow("object of 5 km") << TYPE_ADDITIONAL_OBJECT << 1 << 1 << 14.0f;
        QTest::newRow("satellite") << TYPE_ARTIFICIAL_SATELLITE << 0 << 1 << 20.0f;
        QTest::newRow("galaxy") << TYPE_COSMIC_FLOW_GALAXY << 0 << 0 << 0.0f;
    }
    void glowSources()
    {
        QFETCH(TYPE, kind);
        QFETCH(int, index);
        QFETCH(int, source);
        QFETCH(float, magnitude);
        EngineUnderTest e;
        e.Planete[BodyMars].Magnitude = 1.5f;
        e.Planete[BodyMars].MagnitudeAbsolue = -1.52f;
        e.Planete[BodyTelesto].MagnitudeAbsolue = 100.0f;
        e.Planete[BodyTelesto].Magnitude = 18.0f;
        e.Asteroides.resize(1);
        e.Asteroides[0].magnitude = 12.5f;
        e.Asteroides[0].angularRadius = 0.0025f;
        e.Cometes.resize(1);
        e.Cometes[0].magnitude = 9.0f;
        e.ObjetsSupDef.resize(2);
        e.ObjetsSupDef[0].diameter = 0.5;
        e.ObjetsSupDef[0].magnitude = 8.0f;
        e.ObjetsSupDef[1].diameter = 5.0;
        e.ObjetsSupDef[1].magnitude = 14.0f;
        e.Satellites.resize(1);
        e.Satellites[0].apparentRadius = 1e-4;
        const render3D::SpaceGlowSource glow = e.SpaceGlowSourceFor(VisibleObject{index, kind, 1.0});
        QCOMPARE(glow.source, source);
        if (source == 1)
            QCOMPARE(glow.magnitude, magnitude);
        if (kind == TYPE_ASTEROID) // whole disc from the angular radius: opacity 0.5
            QCOMPARE_NEAR(render3D::SpaceGlowOpacity(false, glow.apparentSize), 0.5, 1e-6);
        if (kind == TYPE_ADDITIONAL_OBJECT && index == 0) // glows as a magnitude-20 point
            QCOMPARE(render3D::SpaceGlowTableEntry(glow.magnitude), 40);
    }

    // The Sun's glow shrinks with the square root of the distance and widens again far out.
    void starGlowSizes()
    {
        QCOMPARE_NEAR(render3D::SunGlowSize(149.6f), 400.0 / std::sqrt(149.6) + 1.182 * 149.6e-6, 1e-5);
        QCOMPARE_NEAR(render3D::SunGlowSize(1e6f), 0.4 + 1.182, 1e-5);
        QCOMPARE_NEAR(render3D::NearbyStarGlowSize(4.0e7f), 400.0 / std::sqrt(4.0e7), 1e-7);
    }

    // The nearby star's colour: the class colour, its saturation raised by the contrast with the
    // sum of the components kept, times the opacity; letters in any case, unknown ones grey.
    void nearbyStarColour_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<float>("contrast");
        QTest::addColumn<float>("opacity");
        QTest::addColumn<QVector4D>("colour");
        const float k = 2.2f / 1.4f;
        QTest::newRow("K, contrast 0") << 'K' << 0.0f << 0.5f << QVector4D(0.45f, 0.345f, 0.305f, 0.5f);
        QTest::newRow("K, contrast 1")
            << 'K' << 1.0f << 1.0f << QVector4D(0.8f * k, 0.38f * k, 0.22f * k, 1.0f);
        QTest::newRow("k lower case")
            << 'k' << 1.0f << 0.5f << QVector4D(0.4f * k, 0.19f * k, 0.11f * k, 0.5f);
        QTest::newRow("O, contrast 1")
            << 'O' << 1.0f << 1.0f
            << QVector4D(0.4f * 2.39f / 1.78f, 0.38f * 2.39f / 1.78f, 1.0f * 2.39f / 1.78f, 1.0f);
        QTest::newRow("unknown letter") << 'X' << 1.0f << 1.0f << QVector4D(0.8f, 0.8f, 0.8f, 1.0f);
        QTest::newRow("blank") << ' ' << 0.4f << 1.0f << QVector4D(0.8f, 0.8f, 0.8f, 1.0f);
    }
    void nearbyStarColour()
    {
        QFETCH(char, letter);
        QFETCH(float, contrast);
        QFETCH(float, opacity);
        QFETCH(QVector4D, colour);
        const QVector4D c = render3D::NearbyStarGlowColour(letter, contrast, opacity);
        for (int k = 0; k < 4; ++k)
            QCOMPARE_NEAR(c[k], colour[k], 1e-5);
    }
};

QTEST_GUILESS_MAIN(SpaceGlowTest)
#include "test_space_glows.moc"
