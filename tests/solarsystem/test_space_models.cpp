// Rules of the space view's model step without OpenGL: which model entry stands
// for an asteroid, a comet, a moon, a star or a satellite (made on first use from
// the shape lists), the brightness and fall-off of a model, the Sun's irradiance,
// the light reflected by the nearest body and the star model's opacity.
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "catalogues/ObjectKinds.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/NameTables.h"
#include "solarsystem/BodyNeedFlags.h"
#include "solarsystem/SpaceModelRules.h"
#include "solarsystem/SpaceViewKinds.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace testsupport;

namespace
{

constexpr double AU = units::MillionKmPerAU;

// An interface in another language: a few body names translated in the context "QObject".
class OtherLanguage : public QTranslator
{
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "QObject") != 0)
            return {};
        if (qstrcmp(source, "Phobos") == 0)
            return QStringLiteral("Phobos (lune de Mars)");
        if (qstrcmp(source, "Deimos") == 0)
            return QStringLiteral("Déimos");
        return {};
    }
};

DefShape3D shape(const QString &name, float scale = 2.0f, float albedo = 0.25f, float period = 5.27f)
{
    DefShape3D s;
    s.name = name;
    s.scale = scale;
    s.albedo = albedo;
    s.rotationPeriod = period;
    return s;
}

DefObjetSup object(const QString &name)
{
    DefObjetSup o;
    o.name = name;
    return o;
}

// An engine with a data folder holding objects/<file> for the given model files.
struct ModelScene {
    EngineUnderTest engine;
    QTemporaryDir data;

    explicit ModelScene(const QStringList &modelFiles = {})
    {
        engine.RepertoireDonnees = data.path();
        QDir(data.path()).mkpath(QStringLiteral("objects"));
        for (const QString &file : modelFiles) {
            QFile f(data.filePath(QStringLiteral("objects/") + file));
            if (f.open(QIODevice::WriteOnly))
                f.write("v 0 0 0\n");
        }
        engine.bodyNeedFlags[NeedFlag::ShapeModels] = true;
        engine.bodyNeedFlags[NeedFlag::SatelliteModels] = true;
    }
    qint64 entryFor(int index, TYPE kind)
    {
        engine.BuildModelNameIndexes();
        return engine.SpaceViewModelEntry(VisibleObject{index, kind, 0.0});
    }
};

} // namespace

class SpaceModelsTest : public QObject
{
    Q_OBJECT
  private slots:
    // Brightness of a model by kind, luminosity, fall-off exponent and distance from the Sun.
    void brightness_data()
    {
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<bool>("star");
        QTest::addColumn<float>("luminosity");
        QTest::addColumn<float>("attenuation");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("occulted");
        QTest::addColumn<bool>("free");
        QTest::addColumn<float>("expected");
        const TYPE object = TYPE_ADDITIONAL_OBJECT;
        QTest::newRow("object at 2 AU, e 2, luminosity 2")
            << object << false << 2.0f << 2.0f << 2 * AU << false << false << 0.5f;
        QTest::newRow("the same with luminosity 0.4: floor")
            << object << false << 0.4f << 2.0f << 2 * AU << false << false << 0.3f;
        QTest::newRow("0.5 AU, luminosity 1: capped")
            << object << false << 1.0f << 2.0f << 0.5 * AU << false << false << 1.0f;
        QTest::newRow("0.5 AU, luminosity 1: free")
            << object << false << 1.0f << 2.0f << 0.5 * AU << false << true << 4.0f;
        QTest::newRow("hidden spacecraft")
            << object << false << 2.0f << 2.0f << 2 * AU << true << true << 0.01f;
        QTest::newRow("hidden satellite")
            << TYPE_ARTIFICIAL_SATELLITE << false << 2.0f << 0.0f << 1 * AU << true << false << 0.01f;
        QTest::newRow("satellite at 1 AU")
            << TYPE_ARTIFICIAL_SATELLITE << false << 0.8f << 2.0f << 1 * AU << false << false << 0.8f;
        QTest::newRow("asteroid: occultation not asked")
            << TYPE_ASTEROID << false << 2.0f << 2.0f << 2 * AU << true << false << 0.5f;
        QTest::newRow("comet: exponent clamped to 4")
            << TYPE_COMET << false << 32.0f << 6.0f << 2 * AU << false << true << 2.0f;
        QTest::newRow("negative exponent: no fall-off")
            << TYPE_COMET << false << 0.8f << -1.0f << 3 * AU << false << false << 0.8f;
        QTest::newRow("moon shape at 1.5 AU, e 0.5") << TYPE_SHAPED_MOON << false << 1.5f << 0.5f << 1.5 * AU
                                                     << false << true << float(1.5 / std::sqrt(1.5));
        QTest::newRow("star model") << TYPE_SHAPED_MOON << true << 5.0f << 2.0f << 0.0 << false << false
                                    << 0.6f;
        QTest::newRow("other kind") << TYPE_BODY << false << 5.0f << 2.0f << 1 * AU << false << false << 0.2f;
        QTest::newRow("no distance yet: no fall-off")
            << object << false << 0.7f << 2.0f << 0.0 << false << false << 0.7f;
    }
    void brightness()
    {
        QFETCH(TYPE, kind);
        QFETCH(bool, star);
        QFETCH(float, luminosity);
        QFETCH(float, attenuation);
        QFETCH(double, distance);
        QFETCH(bool, occulted);
        QFETCH(bool, free);
        QFETCH(float, expected);
        const float b = SpaceModelBrightness(kind, star, luminosity, attenuation, distance, occulted, free);
        QVERIFY(std::isfinite(b));
        QCOMPARE_NEAR(b, expected, 1e-5f);
    }

    void irradiance_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("occulted");
        QTest::addColumn<float>("expected");
        QTest::newRow("hidden") << 1 * AU << true << 0.0f;
        QTest::newRow("no distance") << 0.0 << false << 1.0f;
        QTest::newRow("inside 1 AU") << 0.5 * AU << false << 1.0f;
        QTest::newRow("2 AU") << 2 * AU << false << 0.25f;
        QTest::newRow("Saturn, 9.5 AU") << 9.5 * AU << false << float(1.0 / (9.5 * 9.5));
    }
    void irradiance()
    {
        QFETCH(double, distance);
        QFETCH(bool, occulted);
        QFETCH(float, expected);
        QCOMPARE_NEAR(SolarIrradianceFactor(distance, occulted), expected, 1e-6f);
    }

    // The light of the nearest body: its day side lights a probe between it and the Sun in full,
    // its night side not at all; the albedo of the body and the irradiance scale it.
    void planetLight_data()
    {
        QTest::addColumn<QVector3D>("probe");
        QTest::addColumn<float>("irradiance");
        QTest::addColumn<bool>("environment");
        QTest::addColumn<int>("body");
        QTest::addColumn<float>("intensity");
        // The Sun at the scene origin, the Earth 100 units away along +x (radius 0.5), Mars farther
        // along -x (radius 2), Jupiter at (-100, 8, 0) (radius 6); Mercury at (0, 50, 0) with radius 0.1.
        QTest::newRow("between Sun and Earth, day side")
            << QVector3D(98, 0, 0) << 1.0f << true << int(BodyEarth) << 0.30f;
        QTest::newRow("behind the Earth, night side")
            << QVector3D(102, 0, 0) << 1.0f << true << int(BodyEarth) << 0.0f;
        QTest::newRow("above the terminator")
            << QVector3D(100, 2, 0) << 1.0f << true << int(BodyEarth) << 0.147f;
        QTest::newRow("day side at half irradiance")
            << QVector3D(98, 0, 0) << 0.5f << true << int(BodyEarth) << 0.15f;
        QTest::newRow("hidden object: no light")
            << QVector3D(98, 0, 0) << 0.0f << true << int(BodyEarth) << 0.0f;
        QTest::newRow("Mars, day side") << QVector3D(-105, 0, 0) << 1.0f << true << int(BodyMars) << 0.25f;
        // Mars's centre is nearer (6) but Jupiter's surface is (2.94 against 4).
        QTest::newRow("nearest surface, not nearest centre")
            << QVector3D(-104, 0, 0) << 1.0f << true << int(BodyJupiter) << 0.1437f;
        QTest::newRow("Mercury near the pole line")
            << QVector3D(0, 49, 0) << 1.0f << true << int(BodyMercury) << 0.11f;
        QTest::newRow("object without environment") << QVector3D(98, 0, 0) << 1.0f << false << -1 << 0.0f;
    }
    void planetLight()
    {
        QFETCH(QVector3D, probe);
        QFETCH(float, irradiance);
        QFETCH(bool, environment);
        QFETCH(int, body);
        QFETCH(float, intensity);
        std::array<QVector3D, BodyCount> centres;
        std::array<float, BodyCount> radii{};
        radii[BodySun] = 0.7f; // the Sun's own light is no reflected light: its night side faces the probe
        centres[BodyEarth] = QVector3D(100, 0, 0);
        radii[BodyEarth] = 0.5f;
        centres[BodyMars] = QVector3D(-110, 0, 0);
        radii[BodyMars] = 2.0f;
        centres[BodyJupiter] = QVector3D(-100, 8, 0);
        radii[BodyJupiter] = 6.0f;
        centres[BodyMercury] = QVector3D(0, 50, 0);
        radii[BodyMercury] = 0.1f;
        const PlanetLight light = ComputePlanetLight(probe, QVector3D(0, 0, 0), centres.data(), radii.data(),
                                                     BodyCount, irradiance, environment);
        QCOMPARE(light.irradiance, irradiance);
        QCOMPARE(light.active, body >= 0);
        if (body < 0) {
            QCOMPARE(light.radius, -1.0f);
            QCOMPARE(light.intensity, 0.0f);
            return;
        }
        QCOMPARE(light.centre, centres[size_t(body)]);
        QCOMPARE(light.radius, radii[size_t(body)]);
        QCOMPARE_NEAR(light.intensity, intensity, 1e-3f);
    }

    void albedoTable()
    {
        const float expected[] = {0.3f,  0.11f, 0.75f, 0.30f, 0.25f, 0.52f,
                                  0.47f, 0.51f, 0.41f, 0.30f, 0.12f, 0.3f};
        for (int i = 0; i <= 11; ++i)
            QCOMPARE(BodyLightAlbedo(i), expected[i]);
        QCOMPARE(BodyLightAlbedo(BodyChosenStar), 0.3f);
    }

    void starModelOpacity()
    {
        QCOMPARE_NEAR(StarModelOpacity(0.5), 0.5728f, 1e-3f);
        QCOMPARE_NEAR(StarModelOpacity(0.0093), 0.00145f, 2e-5f);
        QCOMPARE(StarModelOpacity(2.0), 1.0f);
        QCOMPARE(StarModelOpacity(0.0), 0.0f);
    }

    void pixelSize()
    {
        QMatrix4x4 projection;
        projection.perspective(90.0f, 1.0f, 0.001f, 10.0f); // element (1, 1) = 1
        QCOMPARE_NEAR(ModelPixelSize(projection, 0.01f, 1.0f, 400), 2.0f, 1e-5f);
        QCOMPARE_NEAR(ModelPixelSize(projection, 0.05f, 2.0f, 400), 5.0f, 1e-5f);
        QVERIFY(std::isinf(ModelPixelSize(projection, 0.01f, 0.0f, 400)));
    }

    // The space view's row of a kind and the data layer's agree on its records: a kind modelled from its
    // shape has a shape list and the model field that names it; a kind oriented, drawn as a globe or
    // haloed as a body slot keeps body slots; a placed kind reads its record's facts.
    void spaceViewRowsReadTheirRecords_data()
    {
        QTest::addColumn<TYPE>("kind");
        for (const TYPE kind : AllKinds)
            QTest::addRow("%s", objectKind(kind).name) << kind;
    }
    void spaceViewRowsReadTheirRecords()
    {
        QFETCH(TYPE, kind);
        const spaceviewkinds::Row &row = spaceviewkinds::Of(kind);
        const ObjectKindRow &records = objectKind(kind);
        if (row.model == spaceviewkinds::SmallBodyModel)
            QVERIFY(records.shapes && records.shapeModelOf);
        if (row.bodyOrientation || row.globe || row.slotHalo)
            QVERIFY(IsBodySlot(kind));
        if (row.place)
            QVERIFY(objectKind(records.recordKind).facts);
    }

    // An asteroid whose name matches a shape record without regard to case gets one model entry,
    // named "Asteroid" and the asteroid's own name, filled from the shape and asked to be loaded.
    void asteroidShapeMakesOneEntry()
    {
        ModelScene scene({QStringLiteral("(1) ceres.ply"), QStringLiteral("(1) ceres.obj")});
        EngineUnderTest &e = scene.engine;
        e.ObjetsSupDef.push_back(object(QStringLiteral("Asteroid")));
        e.Asteroides.resize(3);
        e.Asteroides[2].name = QStringLiteral("(1) Ceres");
        DefShape3D unavailable = shape(QStringLiteral("(1) Ceres"), 9.0f);
        unavailable.enabled = false;
        e.AsteroidShapes = {shape(QStringLiteral("(4) vesta")), unavailable,
                            shape(QStringLiteral("(1) ceres"))};

        const qint64 m = scene.entryFor(2, TYPE_ASTEROID);
        QCOMPARE(m, qint64(1));
        QCOMPARE(e.ObjetsSupDef.size(), size_t(2));
        const DefObjetSup &o = e.ObjetsSupDef[1];
        QCOMPARE(o.name, QStringLiteral("Asteroid(1) Ceres"));
        QCOMPARE(o.mesh, QStringLiteral("(1) ceres.ply")); // the .ply before the .obj
        QCOMPARE(o.scale, 2.0);
        QCOMPARE(o.luminosity_mesh, 0.25f);
        QCOMPARE(o.spin, double(5.27f));
        QCOMPARE(o.axisRotation, double(-1.5707964f));
        QVERIFY(o.direct);
        QVERIFY(o.meshWanted);
        QVERIFY(!o.meshReady);
        QCOMPARE(o.asteroidIndex, std::int64_t(2));
        QCOMPARE(o.cometIndex, std::int64_t(-1));
        QVERIFY(!e.ObjetsSupDef[0].meshWanted); // the generic model is not asked for

        // The next frame finds the same entry, also by another capitalisation in the list.
        e.ObjetsSupDef[1].meshWanted = false;
        QCOMPARE(scene.entryFor(2, TYPE_ASTEROID), qint64(1));
        QCOMPARE(e.ObjetsSupDef.size(), size_t(2));
        QVERIFY(!e.ObjetsSupDef[1].meshWanted);
    }

    void cometShapeNameUsesHyphens()
    {
        ModelScene scene({QStringLiteral("67P-Churyumov-Gerasimenko.obj")});
        EngineUnderTest &e = scene.engine;
        e.Cometes.resize(1);
        e.Cometes[0].name = QStringLiteral("67P/Churyumov-Gerasimenko");
        e.CometShapes = {shape(QStringLiteral("67P-Churyumov-Gerasimenko"), 1.0f, 0.06f)};
        const qint64 m = scene.entryFor(0, TYPE_COMET);
        QCOMPARE(m, qint64(0));
        QCOMPARE(e.ObjetsSupDef[0].name, QStringLiteral("Asteroid67P-Churyumov-Gerasimenko"));
        QCOMPARE(e.ObjetsSupDef[0].mesh, QStringLiteral("67P-Churyumov-Gerasimenko.obj"));
        QCOMPARE(e.ObjetsSupDef[0].cometIndex, std::int64_t(0));
        QCOMPARE(e.ObjetsSupDef[0].asteroidIndex, std::int64_t(-1));
        QCOMPARE(e.ObjetsSupDef[0].luminosity_mesh, 0.06f);
    }

    // Without a shape record the generic "Asteroid" model (exact name) stands in and is asked for;
    // without need flag 37 no model at all.
    void genericAsteroidModel_data()
    {
        QTest::addColumn<bool>("needed");
        QTest::addColumn<QString>("genericName");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("generic model") << true << QStringLiteral("Asteroid") << qint64(1);
        QTest::newRow("other capitalisation is not it") << true << QStringLiteral("asteroid") << qint64(-1);
        QTest::newRow("shape models not needed") << false << QStringLiteral("Asteroid") << qint64(-1);
    }
    void genericAsteroidModel()
    {
        QFETCH(bool, needed);
        QFETCH(QString, genericName);
        QFETCH(qint64, expected);
        ModelScene scene;
        EngineUnderTest &e = scene.engine;
        e.bodyNeedFlags[NeedFlag::ShapeModels] = needed;
        e.ObjetsSupDef = {object(QStringLiteral("Voyager 1")), object(genericName)};
        e.Asteroides.resize(1);
        e.Asteroides[0].name = QStringLiteral("(99942) Apophis");
        e.AsteroidShapes = {shape(QStringLiteral("(433) Eros"))};
        QCOMPARE(scene.entryFor(0, TYPE_ASTEROID), expected);
        QCOMPARE(e.ObjetsSupDef.size(), size_t(2));
        QCOMPARE(e.ObjetsSupDef[1].meshWanted, expected == 1);
    }

    // Satellites take their own model (name without regard to case), else "amsat7", and none
    // without need flag 38.
    void satelliteModel_data()
    {
        QTest::addColumn<QString>("satellite");
        QTest::addColumn<bool>("needed");
        QTest::addColumn<bool>("withAmsat");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("own model") << QStringLiteral("TIANGONG") << true << true << qint64(1);
        QTest::newRow("amsat7 for the others") << QStringLiteral("NOAA 19") << true << true << qint64(2);
        QTest::newRow("no model at all") << QStringLiteral("NOAA 19") << true << false << qint64(-1);
        QTest::newRow("satellite models not needed")
            << QStringLiteral("TIANGONG") << false << true << qint64(-1);
    }
    void satelliteModel()
    {
        QFETCH(QString, satellite);
        QFETCH(bool, needed);
        QFETCH(bool, withAmsat);
        QFETCH(qint64, expected);
        ModelScene scene;
        EngineUnderTest &e = scene.engine;
        e.bodyNeedFlags[NeedFlag::SatelliteModels] = needed;
        e.ObjetsSupDef = {object(QStringLiteral("Hubble")), object(QStringLiteral("Tiangong")),
                          object(withAmsat ? QStringLiteral("Amsat7") : QStringLiteral("Other"))};
        e.Satellites.resize(1);
        e.Satellites[0].name = satellite;
        QCOMPARE(scene.entryFor(0, TYPE_ARTIFICIAL_SATELLITE), expected);
    }

    // The Sun and the chosen star drawn with a sprite take the star model, marked loaded and as a
    // star model; additional objects are their own model.
    void starAndObjectEntries()
    {
        ModelScene scene;
        EngineUnderTest &e = scene.engine;
        e.ObjetsSupDef = {object(QStringLiteral("Voyager 1")), object(QStringLiteral("Star3D"))};
        for (int body : {int(BodySun), int(BodyChosenStar)}) {
            e.ObjetsSupDef[1].meshReady = e.ObjetsSupDef[1].meshSpaceViewFlag = false;
            QCOMPARE(scene.entryFor(body, TYPE_SHAPED_MOON), qint64(1));
            QVERIFY(e.ObjetsSupDef[1].meshReady);
            QVERIFY(e.ObjetsSupDef[1].meshSpaceViewFlag);
        }
        QCOMPARE(scene.entryFor(0, TYPE_ADDITIONAL_OBJECT), qint64(0));
        QCOMPARE(scene.entryFor(BodyMars, TYPE_BODY), qint64(-1));
        QCOMPARE(scene.entryFor(0, TYPE_COSMIC_FLOW_GALAXY), qint64(-1));
        // Indexes outside their lists give no model.
        QCOMPARE(scene.entryFor(5, TYPE_ASTEROID), qint64(-1));
        QCOMPARE(scene.entryFor(5, TYPE_ARTIFICIAL_SATELLITE), qint64(-1));
        QCOMPARE(scene.entryFor(BodyCount, TYPE_SHAPED_MOON), qint64(-1));
        QCOMPARE(e.ObjetsSupDef.size(), size_t(2));
    }

    // In a translated interface the draw list makes Phobos kind 8 by its untranslated name, and the
    // model step finds its shape model by that same name: the moon keeps its model (a kind-8 entry
    // has no globe to fall back on).
    void moonModelFoundInAnyLanguage_data()
    {
        QTest::addColumn<bool>("translated");
        QTest::newRow("English") << false;
        QTest::newRow("another language") << true;
    }
    void moonModelFoundInAnyLanguage()
    {
        QFETCH(bool, translated);
        OtherLanguage language;
        if (translated)
            QVERIFY(QCoreApplication::installTranslator(&language));
        QCOMPARE(TranslateTableText(BodyNames[BodyPhobos]) != BodyNames[BodyPhobos], translated);

        ModelScene scene({QStringLiteral("PHOBOS.obj")});
        EngineUnderTest &e = scene.engine;
        e.sceneCamera.LookAt(QVector3D(0, 0, 0), QVector3D(0, 0, 1), QVector3D(0, 1, 0));
        e.FieldOfView = 0.8f;
        for (auto &body : e.Planete)
            body.X = 3e6;
        e.Planete[BodyEarth].Diametre = 12742.0;
        e.Planete[BodyPhobos].X = 0.0;
        e.Planete[BodyPhobos].Z = 0.01;
        e.Planete[BodyPhobos].Magnitude = 3.0f;
        e.Planete[BodyPhobos].Diametre = 22.5;
        e.MoonShapes = {shape(QStringLiteral("deimos")), shape(QStringLiteral("PHOBOS"), 1.0f, 0.07f)};
        std::vector<VisibleObject> list;
        e.CollectSpaceViewObjects(e.ComposeFrameState(), list, {}, true, false);
        const auto phobos = std::find_if(list.begin(), list.end(),
                                         [](const VisibleObject &v) { return v.index == BodyPhobos; });
        QVERIFY(phobos != list.end());
        QCOMPARE(phobos->kind, TYPE_SHAPED_MOON);
        QCOMPARE(e.Planete[BodyPhobos].IndexOrientation, 1);

        const qint64 m = scene.entryFor(BodyPhobos, TYPE_SHAPED_MOON);
        QCOMPARE(m, qint64(0));
        QCOMPARE(e.ObjetsSupDef[0].name, QStringLiteral("PlanetPhobos"));
        QCOMPARE(e.ObjetsSupDef[0].mesh, QStringLiteral("PHOBOS.obj"));
        QVERIFY(e.ObjetsSupDef[0].meshWanted);
        QCOMPARE(e.ObjetsSupDef[0].luminosity_mesh, 0.07f);
        // The next frame, still in that language, finds the same entry.
        QCOMPARE(scene.entryFor(BodyPhobos, TYPE_SHAPED_MOON), qint64(0));
        QCOMPARE(e.ObjetsSupDef.size(), size_t(1));
        if (translated)
            QCoreApplication::removeTranslator(&language);
    }
};

QTEST_MAIN(SpaceModelsTest)
#include "test_space_models.moc"
