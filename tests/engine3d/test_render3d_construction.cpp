// A freshly built rendering layer: locked on the Earth with nothing selected,
// its flags, empty texture tables, icon bars and sky point tables, and the
// first values it gives to the settings kept by the lower layers.
#include "RenderTestFixture.h"

#include <QSettings>
#include <QTemporaryDir>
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
        QCOMPARE(engine.locked.index, qint64(3));
        QCOMPARE(engine.locked.zone, -1);
        QCOMPARE(engine.locked.kind, TYPE_BODY);
        QCOMPARE(engine.selected.index, qint64(-1));
        QCOMPARE(engine.selected.kind, TYPE_NONE);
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

    // The rendering layer gives every setting the first value of the settings table: its settings save
    // key for key as the table's do (the observer's place aside, which the view's start sets).
    void settingsFirstValues()
    {
        QTemporaryDir folder;
        EngineUnderTest engine;
        QCOMPARE(engine.SauvegardeCFG(folder.filePath("engine.ini")), 0);
        FileManager table;
        table.InitSettingsDefaults();
        QCOMPARE(table.SauvegardeCFG(folder.filePath("table.ini")), 0);
        const QSettings fromEngine(folder.filePath("engine.ini"), QSettings::IniFormat);
        const QSettings fromTable(folder.filePath("table.ini"), QSettings::IniFormat);
        QCOMPARE(fromEngine.allKeys().size(), fromTable.allKeys().size());
        QStringList differences;
        for (const QString &key : fromTable.allKeys())
            if (key != QLatin1String("Observation Settings/Latitude") &&
                key != QLatin1String("Observation Settings/Longitude") &&
                fromEngine.value(key).toString() != fromTable.value(key).toString())
                differences << QStringLiteral("%1: engine %2, table %3")
                                   .arg(key, fromEngine.value(key).toString(),
                                        fromTable.value(key).toString());
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
        // A few that once differed from the table.
        QVERIFY(engine.GradientSky);
        QVERIFY(engine.calculer_cometes && engine.calculer_asteroides);
        QVERIFY(engine.Daylight);
    }
};

QTEST_GUILESS_MAIN(Render3DConstructionTest)
#include "test_render3d_construction.moc"
