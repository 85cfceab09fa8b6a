// A freshly built rendering layer: locked on the Earth with nothing selected,
// its flags, empty texture tables, icon bars and sky point tables, and the
// first values it gives to the settings kept by the lower layers.
#include "RenderTestFixture.h"

#include <QtTest>

#include <functional>

using namespace testsupport;

class Render3DConstructionTest : public QObject
{
    Q_OBJECT
  private slots:
    void startValues()
    {
        EngineUnderTest engine;
        QCOMPARE(engine.lockedIndex, qint64(3));
        QCOMPARE(engine.lockedZone, -1);
        QCOMPARE(engine.lockedType, 5);
        QCOMPARE(engine.selectedIndex, qint64(-1));
        QCOMPARE(engine.selectedType, 0);
        QVERIFY(engine.tessellationAvailable);
        QVERIFY(!engine.seeingDisabled);
        QCOMPARE(engine.maxTextureSize, 0);
        QVERIFY(!engine.bodyRegistry && !engine.debugLogger);
        QCOMPARE(engine.shadowBias, 0.002f);
        QCOMPARE(engine.primitiveMode, 5);
        for (int level = 0; level < 4; ++level) {
            const int rows = 8 << level;
            QCOMPARE(int(engine.colourTileTextures[size_t(level)].size()), rows * rows * 2);
            QVERIFY(std::all_of(engine.reliefTileTextures[size_t(level)].begin(),
                                engine.reliefTileTextures[size_t(level)].end(), [](auto *t) { return !t; }));
        }
    }

    void iconBarsAndSkyPointTables()
    {
        EngineUnderTest engine;
        QCOMPARE(engine.navigationIcons.size() + engine.toolsIcons.size() + engine.displayIcons.size(),
                 size_t(63));
        QCOMPARE(engine.lessonIcons.size(), size_t(4));
        QCOMPARE(engine.fullBarIcons.size(), size_t(33));
        for (const DefIcon &icon : engine.fullBarIcons) {
            QVERIFY(!icon.pressed && !icon.visible && icon.texture.isEmpty() && icon.hint.isEmpty() &&
                    !icon.glTexture);
            QCOMPARE(icon.slot, 0);
        }
        QCOMPARE(engine.equatorPoints.size(), size_t(721));
        QCOMPARE(engine.eclipticPoints.size(), size_t(721));
        QCOMPARE(engine.raDecGridPoints.size(), size_t(50));
        QCOMPARE(engine.raDecGridPoints[0].size(), size_t(30));
        QCOMPARE(engine.azAltGridPoints.size(), size_t(50));
        QCOMPARE(engine.azAltGridPoints[49].size(), size_t(25));
        QCOMPARE(engine.equatorPoints[720].rightAscension, 0.0);
        QVERIFY(engine.equatorPoints[720].text.isEmpty());
    }

    // Settings whose first value differs from the lower layers' own defaults among them.
    void settingsFirstValues()
    {
        EngineUnderTest engine;
        const std::pair<const char *, bool> expected[] = {
            {"Compute comets position", true},
            {"Compute asteroids position", true},
            {"Show comets", true},
            {"Show asteroids", true},
            {"Show orbits", false},
            {"Show news on maps", true},
            {"Show AR Grid", false},
            {"Show AZ Grid", false},
            {"Deep Sky Objects pictures", true},
            {"Deep Sky Objects graphics", false},
            {"Show alert about time zone", true},
            {"Gradient sky", false},
            {"Real time cloud map", true},
            {"Cloudy sky", false},
            {"Reduction of displayed items", false},
            {"Atmospheres", true},
            {"Wire", false},
            {"LensFlares", true},
            {"Cloud shadows", true},
            {"Cast Shadows", true},
            {"Reflection", true},
            {"Virtual reality Planetarium", false},
            {"Virtual reality Solar System", false},
            {"FPS", false},
            {"UniversalTime", false},
            {"Real time", true},
            {"GPS", true},
            {"Daylight", true},
            {"Use weather server", false},
            {"Use Proxy", false},
            {"Ascom", true},
            {"invert", true},
        };
        const bool actual[] = {engine.calculer_cometes,
                               engine.calculer_asteroides,
                               engine.afficher_cometes,
                               engine.afficher_asteroides,
                               engine.AfficherOrbites,
                               engine.NewsOnMap,
                               engine.ShowRaDecGrid,
                               engine.ShowAzAltGrid,
                               engine.DeepSkyPictures,
                               engine.DeepSkyGraphics,
                               engine.ShowTimeZoneAlert,
                               engine.GradientSky,
                               engine.RealTimeCloudMap,
                               engine.cielnuageux,
                               engine.vision_centrale,
                               engine.Atmospheres,
                               engine.Wire,
                               engine.ShowLensFlares,
                               engine.CloudShadows,
                               engine.CastShadows,
                               engine.Reflection,
                               engine.VirtualRealityPlanetarium,
                               engine.VirtualRealitySolarSystem,
                               engine.ShowFPS,
                               engine.heuresTU,
                               engine.RealTime,
                               engine.UseGps,
                               engine.Daylight,
                               engine.UseWeatherServer,
                               engine.UseProxy,
                               engine.Ascom,
                               engine.invert_camera};
        static_assert(std::size(expected) == std::size(actual));
        for (size_t i = 0; i < std::size(expected); ++i)
            QVERIFY2(actual[i] == expected[i].second, expected[i].first);
    }
};

QTEST_GUILESS_MAIN(Render3DConstructionTest)
#include "test_render3d_construction.moc"
