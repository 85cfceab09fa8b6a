// The textured body classes, their registry and the texture worker against
// real OpenGL textures made from tiny pictures: which file lands in which
// slot under each option, what stands in for a missing map (the one rule of
// the body maps), a map sent in slices after its plain map, what a missing
// context leaves,
// how the registry creates, keeps and deletes bodies as the need flags change
// (and releases their GL textures), the Sun and star sprites, and the texture
// worker's slots with their release on the GUI thread before the worker dies
// on its own thread.
#include "BodyTestFixtures.h"
#include "RenderTestFixture.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/ChargementTextureWorker.h"
#include "solarsystem/TextureManager.h"

#include <QOpenGLTexture>
#include <QThread>
#include <QtTest>

#include <functional>

using namespace testsupport;
using namespace bodytests;

namespace
{

// What each slot holds (slotContent: the base name of its file, a plain map, "" for an empty slot).
template <int N> QStringList slotNames(const CelestialBodyWithSlots<N> &body)
{
    QStringList names;
    for (QOpenGLTexture *texture : body.textures)
        names << slotContent(texture);
    return names;
}

// The same once the body's maps read meanwhile have been sent into their slots.
template <int N> QStringList sentSlotNames(CelestialBodyWithSlots<N> &body)
{
    if (!sendAllMaps(body.mapLoads))
        return {QStringLiteral("maps still pending")};
    return slotNames(body);
}

const QString Grey = QStringLiteral("plain(128,128,128,255)");
const QString Flat = QStringLiteral("plain(128,128,255,255)");
const QString Black = QStringLiteral("plain(0,0,0,255)");
const QString Clear = QStringLiteral("plain(0,0,0,0)");

template <int N> std::vector<GLuint> textureIds(const CelestialBodyWithSlots<N> &body)
{
    std::vector<GLuint> ids;
    for (QOpenGLTexture *texture : body.textures)
        if (texture)
            ids.push_back(texture->textureId());
    return ids;
}

BodyNeedFlags flagsOf(std::initializer_list<int> set)
{
    BodyNeedFlags flags{};
    for (int f : set)
        flags[size_t(f)] = true;
    return flags;
}

} // namespace

class BodiesTest : public QObject
{
    Q_OBJECT

    RenderFixture fixture;
    QOpenGLContext *context() { return &fixture.target.context; }
    QSurface *surface() { return &fixture.target.surface; }
    bool isTexture(GLuint id) { return context()->functions()->glIsTexture(id) == GL_TRUE; }

    // SyncBodies with folder choice 2, no DDS, ring mipmaps, the given options, and the maps it started
    // sent into their slots.
    void sync(CelestialBodyRegistry &registry, const TextureFolder &folder, const BodyNeedFlags &flags,
              bool planetarium = false, bool atmospheres = true, bool reflection = true)
    {
        QVERIFY(registry.SyncBodies(2, false, reflection, atmospheres, flags, planetarium, true,
                                    folder.path(), 0, context(), surface()));
        QVERIFY(sendAllMaps(registry));
    }

  private slots:
    void initTestCase() { QVERIFY(fixture.makeContext(4, 1)); }

    // Slot contents of each class under its options: the file per slot, in slot order.
    void slotsFollowTheOptions()
    {
        const TextureFolder folder;
        const QString d = folder.path();
        QOpenGLContext *c = context();
        QSurface *s = surface();
        struct Case {
            const char *row;
            std::function<QStringList()> make;
            QStringList expected;
        };
        auto names = [](auto *body) {
            const std::unique_ptr<std::remove_pointer_t<decltype(body)>> owner(body);
            return sentSlotNames(*body);
        };
        const std::vector<Case> cases = {
            {"Earth, reflection and atmospheres",
             [&] { return names(new Earth3D(d, 2, false, true, true, 0, c, s)); },
             {"earth", "earthnight", "earthnormal", "earthspecular", "cloudshi", "cloudtop"}},
            {"Earth without reflection or atmospheres",
             [&] { return names(new Earth3D(d, 2, false, false, false, 0, c, s)); },
             {"earth", "earthnight", "earthnormal", "", "", ""}},
            {"Mercury, planetarium",
             [&] { return names(new Mercury3D(d, 2, false, true, 0, c, s)); },
             {"mercury", ""}},
            {"Mercury, navigation",
             [&] { return names(new Mercury3D(d, 2, false, false, 0, c, s)); },
             {"mercury", "mercurybump"}},
            {"Venus, atmospheres", [&] { return names(new Venus3D(d, 2, false, true, 0, c, s)); }, {"venus"}},
            {"Venus, no atmospheres",
             [&] { return names(new Venus3D(d, 2, false, false, 0, c, s)); },
             {"venus2"}},
            {"Mars, planetarium",
             [&] { return names(new Mars3D(d, 2, false, true, 0, c, s)); },
             {"mars", ""}},
            {"Mars, navigation",
             [&] { return names(new Mars3D(d, 2, false, false, 0, c, s)); },
             {"mars", "mars-normalmap_2k"}},
            {"Saturn",
             [&] { return names(new Saturn3D(d, 2, false, true, 0, c, s)); },
             {"saturn", "saturn-rings"}},
            {"Pluto, planetarium",
             [&] { return names(new Pluto3D(d, 2, false, true, 0, c, s)); },
             {"pluto", ""}},
            {"Pluto, navigation",
             [&] { return names(new Pluto3D(d, 2, false, false, 0, c, s)); },
             {"pluto", "plutobump1k"}},
            {"Moon (third slot always empty)",
             [&] { return names(new Moon3D(d, 2, false, 0, c, s)); },
             {"moon", "moonbump1k", ""}},
            {"Io", [&] { return names(new Io3D(d, 2, false, 0, c, s)); }, {"io", "io_normal"}},
            {"Callisto",
             [&] { return names(new Callisto3D(d, 2, false, 0, c, s)); },
             {"callisto", "callisto_bump"}},
            {"Titan, atmospheres",
             [&] { return names(new Titan3D(d, 2, false, true, 0, c, s)); },
             {"titan-clouds"}},
            {"Titan, no atmospheres",
             [&] { return names(new Titan3D(d, 2, false, false, 0, c, s)); },
             {"titan"}},
            {"Jupiter", [&] { return names(new Jupiter3D(d, 2, false, 0, c, s)); }, {"jupiter"}},
            {"Umbriel", [&] { return names(new Umbriel3D(d, 2, false, 0, c, s)); }, {"umbriel"}},
        };
        for (const Case &test : cases) {
            const QStringList got = test.make();
            QVERIFY2(got == test.expected,
                     qPrintable(QStringLiteral("%1: got [%2], expected [%3]")
                                    .arg(QLatin1String(test.row), got.join(','), test.expected.join(','))));
        }
    }

    // Every class: its name and kind, IsReady whatever was loaded, and its colour map found.
    void everyClassNamedAndReady()
    {
        const TextureFolder folder;
        CelestialBodyRegistry registry;
        BodyNeedFlags all;
        all.fill(true);
        sync(registry, folder, all);
        const QStringList expectedNames = {"Earth",  "",         "Mercury",  "Venus",   "Mars",   "Jupiter",
                                           "Saturn", "Uranus",   "Neptune",  "Pluto",   "Moon",   "Io",
                                           "Europa", "Ganymede", "Callisto", "Mimas",   "Titan",  "Enceladus",
                                           "Ariel",  "Dione",    "Iapetus",  "Miranda", "Oberon", "Rhea",
                                           "Tethys", "Titania",  "Triton",   "Umbriel"};
        for (int p = 0; p < CelestialBodyRegistry::PositionCount; ++p) {
            if (p == CelestialBodyRegistry::SunPosition) {
                QVERIFY(registry.sun);
                continue;
            }
            CelestialBody *body = registry.Body(p);
            QVERIFY2(body, qPrintable(expectedNames[p]));
            QCOMPARE(body->name, expectedNames[p]);
            QVERIFY(body->IsReady());
            const int expectedKind = p == CelestialBodyRegistry::PlutoPosition ? 3 : p <= 8 ? 1 : 2;
            QCOMPARE(body->kind, expectedKind);
        }
        // A body whose files are all missing is ready too, with the plain map of its surface.
        const TextureFolder emptyFolder;
        QDir(emptyFolder.textures()).removeRecursively();
        Jupiter3D bare(emptyFolder.path(), 2, false, 0, context(), surface());
        QVERIFY(bare.IsReady());
        QCOMPARE(sentSlotNames(bare), QStringList({Grey}));
    }

    // A missing map never leaves a body without its globe: the body's other map of the same kind stands in
    // for it, else the plain map of its kind (for good); the other slots are loaded. The cloud layers alone
    // have none: the Earth is drawn without them.
    void missingMapsFallBack_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("content");
        QTest::newRow("Titan's clouds: its surface")
            << QStringList{"titan-clouds.jpg"} << "Titan, atmospheres" << QStringList{"titan"};
        QTest::newRow("Titan's surface: its clouds")
            << QStringList{"titan.jpg"} << "Titan, no atmospheres" << QStringList{"titan-clouds"};
        QTest::newRow("both Titan maps: grey")
            << QStringList{"titan.jpg", "titan-clouds.jpg"} << "Titan, atmospheres" << QStringList{Grey};
        QTest::newRow("Venus's clouds: its surface")
            << QStringList{"venus.jpg"} << "Venus, atmospheres" << QStringList{"venus2"};
        QTest::newRow("Venus's surface: its clouds")
            << QStringList{"venus2.jpg"} << "Venus, no atmospheres" << QStringList{"venus"};
        QTest::newRow("Jupiter: grey") << QStringList{"jupiter.jpg"} << "Jupiter" << QStringList{Grey};
        QTest::newRow("Mars's normal map: flat")
            << QStringList{"mars-normalmap_2k.png"} << "Mars" << QStringList{"mars", Flat};
        QTest::newRow("Io's normal map: flat")
            << QStringList{"io_normal.jpg"} << "Io" << QStringList{"io", Flat};
        QTest::newRow("the Moon's relief: flat")
            << QStringList{"moonbump1k.jpg"} << "Moon" << QStringList{"moon", Flat, ""};
        QTest::newRow("Callisto's relief: flat")
            << QStringList{"callisto_bump.jpg"} << "Callisto" << QStringList{"callisto", Flat};
        QTest::newRow("Saturn's rings: clear")
            << QStringList{"saturn-rings.png"} << "Saturn" << QStringList{"saturn", Clear};
        QTest::newRow("the Earth's lights and mask: none")
            << QStringList{"earthnight.jpg", "earthspecular.jpg"} << "Earth"
            << QStringList{"earth", Black, "earthnormal", Black, "cloudshi", "cloudtop"};
        QTest::newRow("the Earth's high clouds: none drawn")
            << QStringList{"cloudshi.jpg"} << "Earth"
            << QStringList{"earth", "earthnight", "earthnormal", "earthspecular", "", "cloudtop"};
        QTest::newRow("the Sun: grey")
            << QStringList{"sun.jpg"} << "Sun"
            << QStringList{Grey, "ostar", "bstar", "fstar", "gstar", "kstar", "mstar"};
    }
    void missingMapsFallBack()
    {
        QFETCH(QStringList, missing);
        QFETCH(QString, body);
        QFETCH(QStringList, content);
        const TextureFolder folder;
        for (const QString &file : missing)
            folder.remove(file);
        const QString d = folder.path();
        QOpenGLContext *c = context();
        QSurface *s = surface();
        const std::map<QString, std::function<QStringList()>> makers = {
            {"Titan, atmospheres",
             [&] {
                 Titan3D b(d, 2, false, true, 0, c, s);
                 return sentSlotNames(b);
             }},
            {"Titan, no atmospheres",
             [&] {
                 Titan3D b(d, 2, false, false, 0, c, s);
                 return sentSlotNames(b);
             }},
            {"Venus, atmospheres",
             [&] {
                 Venus3D b(d, 2, false, true, 0, c, s);
                 return sentSlotNames(b);
             }},
            {"Venus, no atmospheres",
             [&] {
                 Venus3D b(d, 2, false, false, 0, c, s);
                 return sentSlotNames(b);
             }},
            {"Jupiter",
             [&] {
                 Jupiter3D b(d, 2, false, 0, c, s);
                 return sentSlotNames(b);
             }},
            {"Mars",
             [&] {
                 Mars3D b(d, 2, false, false, 0, c, s);
                 return sentSlotNames(b);
             }},
            {"Io",
             [&] {
                 Io3D b(d, 2, false, 0, c, s);
                 return sentSlotNames(b);
             }},
            {"Moon",
             [&] {
                 Moon3D b(d, 2, false, 0, c, s);
                 return sentSlotNames(b);
             }},
            {"Callisto",
             [&] {
                 Callisto3D b(d, 2, false, 0, c, s);
                 return sentSlotNames(b);
             }},
            {"Saturn",
             [&] {
                 Saturn3D b(d, 2, false, true, 0, c, s);
                 return sentSlotNames(b);
             }},
            {"Earth",
             [&] {
                 Earth3D b(d, 2, false, true, true, 0, c, s);
                 return sentSlotNames(b);
             }},
            {"Sun",
             [&] {
                 SunTextures sun(d, 2, false, 0, c, s);
                 if (!sendAllMaps(sun.mapLoads))
                     return QStringList{"maps still pending"};
                 QStringList names;
                 for (QOpenGLTexture *texture : sun.textures)
                     names << slotContent(texture);
                 return names;
             }},
        };
        QCOMPARE(makers.at(body)(), content);
    }

    // Until its picture has been read and sent whole the slot holds the plain map of the map's kind; the
    // picture is sent a slice at a time, at most the budget of a call (and one row), and arrives whole:
    // its own colour at its first level and at its last, one texel.
    void aMapArrivesInSlicesAfterItsPlainMap()
    {
        const TextureFolder folder;
        QImage picture(256, 128, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 10));
        QVERIFY(picture.save(folder.textures() + QStringLiteral("/jupiter.jpg"), nullptr, 100));
        Jupiter3D jupiter(folder.path(), 2, false, 0, context(), surface());
        QCOMPARE(slotNames(jupiter), QStringList({Grey}));
        QOpenGLTexture *plain = jupiter.textures[Jupiter3D::ColourMap];
        constexpr qint64 Budget = 4096, Row = 256 * 4;
        std::vector<qint64> slices;
        QDeadlineTimer deadline(60000);
        while (jupiter.mapLoads.Pending() > 0 && !deadline.hasExpired()) {
            QCOMPARE(jupiter.textures[Jupiter3D::ColourMap], plain);
            qint64 budget = Budget;
            jupiter.mapLoads.Send(budget);
            if (budget != Budget)
                slices.push_back(Budget - budget);
            else
                QTest::qWait(2);
        }
        QCOMPARE(jupiter.mapLoads.Pending(), 0);
        QOpenGLTexture *map = jupiter.textures[Jupiter3D::ColourMap];
        QVERIFY(map && map != plain);
        QCOMPARE(map->width(), 256);
        // The picture and its mipmap chain: 256 x 128 x 4 bytes x (1 + 1/4 + 1/16 + ...) and the last rows.
        qint64 sent = 0;
        for (qint64 slice : slices) {
            QVERIFY2(slice <= Budget + Row, qPrintable(QString::number(slice)));
            sent += slice;
        }
        QVERIFY2(sent >= 256 * 128 * 4 * 4 / 3, qPrintable(QString::number(sent)));
        QVERIFY2(qint64(slices.size()) >= sent / (Budget + Row), qPrintable(QString::number(slices.size())));
        const QColor first = firstTexel(map);
        QVERIFY2(std::abs(first.red() - 200) <= 8 && std::abs(first.green() - 40) <= 8 &&
                     std::abs(first.blue() - 10) <= 8,
                 qPrintable(first.name()));
        QCOMPARE(map->mipLevels(), 9);
        const QColor last = firstTexel(map, 8);
        QVERIFY2(std::abs(last.red() - 200) <= 8 && std::abs(last.green() - 40) <= 8 &&
                     std::abs(last.blue() - 10) <= 8,
                 qPrintable(last.name()));
    }

    // A missing file leaves the plain map of its kind in its slot and the other slots loaded; no context at
    // all leaves every slot empty; the body exists either way.
    void missingFileOrContext()
    {
        const TextureFolder folder;
        folder.remove(QStringLiteral("earthnight.jpg"));
        {
            Earth3D earth(folder.path(), 2, false, true, true, 0, context(), surface());
            QCOMPARE(sentSlotNames(earth),
                     QStringList({"earth", Black, "earthnormal", "earthspecular", "cloudshi", "cloudtop"}));
        }
        Io3D noContext(folder.path(), 2, false, 0, nullptr, nullptr);
        QCOMPARE(slotNames(noContext), QStringList({"", ""}));
        QCOMPARE(noContext.mapLoads.Pending(), 0);
        QVERIFY(context()->makeCurrent(surface()));
    }

    // The cloud layers: reloaded in place with atmospheres, untouched without; found under the data path or
    // its textures folder.
    void cloudLayers()
    {
        const TextureFolder folder;
        Earth3D earth(folder.path(), 2, false, false, true, 0, context(), surface());
        QVERIFY(sendAllMaps(earth.mapLoads));
        QOpenGLTexture *high = earth.textures[Earth3D::CloudHighMap];
        QVERIFY(high);
        const GLuint highId = high->textureId();
        earth.LoadCloudTextures(false, false, folder.path(), 0, context(), surface());
        QCOMPARE(earth.textures[Earth3D::CloudHighMap], high);
        QVERIFY(isTexture(highId));
        // A new map put directly under the data path is taken first; the old texture is released.
        QImage fresh(40, 4, QImage::Format_RGB32);
        fresh.fill(Qt::white);
        QVERIFY(fresh.save(folder.path() + QStringLiteral("/cloudshi.jpg")));
        earth.LoadCloudTextures(true, false, folder.path(), 0, context(), surface());
        QVERIFY(!isTexture(highId));
        QVERIFY(sendAllMaps(earth.mapLoads));
        QVERIFY(earth.textures[Earth3D::CloudHighMap]);
        QCOMPARE(earth.textures[Earth3D::CloudHighMap]->width(), 40);
        QVERIFY(!isTexture(highId));
        QCOMPARE(TextureFolder::NameOfWidth(earth.textures[Earth3D::CloudTopMap]->width()),
                 QStringLiteral("cloudtop"));
    }

    // The registry brings its positions in line with the flags: creates, keeps the same object, deletes and
    // releases its textures; flag 39 alone keeps the Sun's textures; an option change reaches a body only
    // when it is made again.
    void registryFollowsTheFlags()
    {
        const TextureFolder folder;
        CelestialBodyRegistry registry;
        sync(registry, folder, flagsOf({NeedFlag::Earth, NeedFlag::Saturn, NeedFlag::Mimas, NeedFlag::Venus}),
             false, false);
        for (int p = 0; p < CelestialBodyRegistry::PositionCount; ++p) {
            const bool expected =
                p == CelestialBodyRegistry::EarthPosition || p == CelestialBodyRegistry::SaturnPosition ||
                p == CelestialBodyRegistry::MimasPosition || p == CelestialBodyRegistry::VenusPosition;
            QCOMPARE(registry.Body(p) != nullptr, expected);
        }
        QVERIFY(!registry.sun);
        Earth3D *earth = registry.earth;
        Saturn3D *saturn = registry.saturn;
        const std::vector<GLuint> earthIds = textureIds(*earth);
        QVERIFY(!earthIds.empty());

        // The same flags again, even with other options: nothing is made, deleted or reloaded.
        sync(registry, folder, flagsOf({NeedFlag::Earth, NeedFlag::Saturn, NeedFlag::Mimas, NeedFlag::Venus}),
             false, true);
        QCOMPARE(registry.earth, earth);
        QCOMPARE(registry.saturn, saturn);
        QCOMPARE(slotNames(*registry.venus), QStringList({"venus2"}));

        // Flag 3 cleared: the Earth goes, with its textures.
        sync(registry, folder, flagsOf({NeedFlag::Saturn, NeedFlag::Mimas, NeedFlag::Venus}), false, true);
        QVERIFY(!registry.earth);
        QCOMPARE(registry.saturn, saturn);
        for (GLuint id : earthIds)
            QVERIFY(!isTexture(id));

        // Venus cleared and set again: made with the options of that call.
        sync(registry, folder, flagsOf({NeedFlag::Mimas}), false, true);
        QVERIFY(!registry.venus);
        sync(registry, folder, flagsOf({NeedFlag::Mimas, NeedFlag::Venus, NeedFlag::Earth}), false, true,
             false);
        QCOMPARE(slotNames(*registry.venus), QStringList({"venus"}));
        QCOMPARE(slotNames(*registry.earth)[Earth3D::SpecularMap], QString());

        // The Sun's textures: kept by a star drawn in 3D, dropped when neither flag is set.
        sync(registry, folder, flagsOf({NeedFlag::Star3D}));
        QVERIFY(registry.sun);
        SunTextures *sun = registry.sun;
        sync(registry, folder, flagsOf({NeedFlag::Sun}));
        QCOMPARE(registry.sun, sun);
        sync(registry, folder, flagsOf({}));
        QVERIFY(!registry.sun);
        for (int p = 0; p < CelestialBodyRegistry::PositionCount; ++p)
            QVERIFY(!registry.Body(p));
    }

    // Destroying a full registry releases every texture of every object.
    void registryDestructionReleasesEverything()
    {
        const TextureFolder folder;
        std::vector<GLuint> ids;
        {
            CelestialBodyRegistry registry;
            BodyNeedFlags all;
            all.fill(true);
            sync(registry, folder, all);
            for (int p = 0; p < CelestialBodyRegistry::PositionCount; ++p) {
                if (p == CelestialBodyRegistry::SunPosition) {
                    for (QOpenGLTexture *t : registry.sun->textures)
                        if (t)
                            ids.push_back(t->textureId());
                    continue;
                }
                // Every class derives from one slot holder; walk the slots through the generic view.
                CelestialBody *body = registry.Body(p);
                QVERIFY(body);
                auto collect = [&](auto *typed) {
                    if (typed)
                        for (GLuint id : textureIds(*typed))
                            ids.push_back(id);
                };
                collect(dynamic_cast<CelestialBodyWithSlots<1> *>(body));
                collect(dynamic_cast<CelestialBodyWithSlots<2> *>(body));
                collect(dynamic_cast<CelestialBodyWithSlots<3> *>(body));
                collect(dynamic_cast<CelestialBodyWithSlots<6> *>(body));
            }
            // 27 bodies: 6 + 2 x 6 + 3 (one empty) + 19 x 1 textures present; the Sun and six sprites.
            QCOMPARE(int(ids.size()), 6 + 12 + 2 + 19 + 7);
            for (GLuint id : ids)
                QVERIFY(isTexture(id));
        }
        for (GLuint id : ids)
            QVERIFY(!isTexture(id));
    }

    // The star sprites load only when "textures/ostar.jpg" exists; the Sun's texture always.
    void sunTexturesAndSprites()
    {
        const TextureFolder folder;
        {
            SunTextures all(folder.path(), 2, false, 0, context(), surface());
            QVERIFY(sendAllMaps(all.mapLoads));
            for (QOpenGLTexture *t : all.textures)
                QVERIFY(t);
            QCOMPARE(TextureFolder::NameOfWidth(all.textures[SunTextures::MStar]->width()),
                     QStringLiteral("mstar"));
            QVERIFY(all.Holds(all.textures[SunTextures::GStar]));
            QVERIFY(!all.Holds(nullptr));
        }
        folder.remove(QStringLiteral("ostar.jpg"));
        SunTextures sunOnly(folder.path(), 2, false, 0, context(), surface());
        QVERIFY(sendAllMaps(sunOnly.mapLoads));
        QCOMPARE(TextureFolder::NameOfWidth(sunOnly.textures[SunTextures::SunMap]->width()),
                 QStringLiteral("sun"));
        for (int slot = SunTextures::OStar; slot <= SunTextures::MStar; ++slot)
            QVERIFY(!sunOnly.textures[size_t(slot)]);
    }

    // The checking layer refuses a missing or invalid context, with its messages.
    void textureManagerChecks()
    {
        QTest::ignoreMessage(QtDebugMsg, "[TextureManager] OpenGL context does not exist!");
        QVERIFY(!TextureManager::CheckContext(nullptr, surface()));
        QOpenGLContext invalid; // never created
        QTest::ignoreMessage(QtDebugMsg, "[TextureManager] OpenGL context is not valid!");
        QVERIFY(!TextureManager::CheckContext(&invalid, surface()));
        QVERIFY(TextureManager::CheckContext(context(), surface()));
    }

    // Worker slots: a load fills its slot and returns true; a missing file leaves it null and returns false;
    // the ready flags are true again after each load; the destructor, run with the context current,
    // deletes what is left.
    void workerSlots()
    {
        const TextureFolder folder;
        const QString file = folder.textures() + QStringLiteral("/moon.jpg");
        auto *worker = new ChargementTextureWorker;
        QVERIFY(worker->ready1 && worker->ready2 && worker->ready3);
        QVERIFY(worker->ChargerTexture3(context(), surface(), 0, true, QString(), file, QString(), 2, false,
                                        0, 0, 0, false));
        QVERIFY(worker->texture3 && worker->ready3);
        QCOMPARE(TextureFolder::NameOfWidth(worker->texture3->width()), QStringLiteral("moon"));
        QVERIFY(!worker->ChargerTexture2(context(), surface(), 0, true, QString(),
                                         file + QStringLiteral(".none"), QString(), 2, false, 0, 0, 0,
                                         false));
        QVERIFY(!worker->texture2 && worker->ready2);
        QVERIFY(worker->ChargerTexture1(context(), surface(), 0, true, folder.path(), "io", "jpg", 2, false,
                                        0, 0, 0, false));
        // The display takes slot 3 over.
        std::unique_ptr<QOpenGLTexture> taken(worker->texture3);
        worker->texture3 = nullptr;
        const GLuint left = worker->texture1->textureId();
        QSignalSpy finished(worker, &ChargementTextureWorker::finished);
        worker->Finish();
        QCOMPARE(finished.count(), 1);
        delete worker;
        QVERIFY(!isTexture(left));
        QVERIFY(isTexture(taken->textureId()));
    }

    // The worker on its own thread: its slots are released on the GUI thread, with the view's context,
    // before its deferred deletion there, which then touches no GL object.
    void workerReleasedOnTheGuiThreadBeforeItsThreadDeletesIt()
    {
        const TextureFolder folder;
        auto *thread = new QThread;
        auto *worker = new ChargementTextureWorker;
        worker->moveToThread(thread);
        QThread *deletedOn = nullptr;
        connect(worker, &QObject::destroyed, [&deletedOn] { deletedOn = QThread::currentThread(); });
        thread->start();
        // Loads run on the GUI thread all the same.
        QVERIFY(worker->ChargerTexture1(context(), surface(), 0, true, folder.path(), "io", "jpg", 2, false,
                                        0, 0, 0, false));
        QVERIFY(worker->ChargerTexture2(context(), surface(), 0, true, folder.path(), "moon", "jpg", 2, false,
                                        0, 0, 0, false));
        const GLuint ids[2] = {worker->texture1->textureId(), worker->texture2->textureId()};
        // Another context current: the release makes the worker's own context current first.
        QOffscreenSurface otherSurface;
        otherSurface.create();
        QOpenGLContext other;
        QVERIFY(other.create());
        QVERIFY(other.makeCurrent(&otherSurface));
        QVERIFY(worker->ReleaseTextures(context(), surface()));
        QCOMPARE(QOpenGLContext::currentContext(), context());
        QVERIFY(!worker->texture1 && !worker->texture2 && !worker->texture3);
        for (GLuint id : ids)
            QVERIFY(!isTexture(id));
        QVERIFY(worker->ReleaseTextures()); // nothing left: nothing to do
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QOpenGLTexture")));
        // As the view's destructor does: deferred deletion, then the thread asked to quit and waited for.
        worker->deleteLater();
        thread->quit();
        QVERIFY(thread->wait(5000));
        QCOMPARE(deletedOn, thread);
        delete thread;
    }

    // A worker left with a texture and deleted on its thread logs the leftover instead of deleting a GL
    // name without its context; the name stays valid in the view's context.
    void workerDeletedOffThreadTouchesNoGlObject()
    {
        const TextureFolder folder;
        const LogCapture log;
        auto *thread = new QThread;
        auto *worker = new ChargementTextureWorker;
        worker->moveToThread(thread);
        QThread *deletedOn = nullptr;
        connect(worker, &QObject::destroyed, [&deletedOn] { deletedOn = QThread::currentThread(); });
        thread->start();
        QVERIFY(worker->ChargerTexture3(context(), surface(), 0, true, folder.path(), "io", "jpg", 2, false,
                                        0, 0, 0, false));
        const GLuint id = worker->texture3->textureId();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("without a current context")));
        // As the view's destructor does: deferred deletion, then the thread asked to quit and waited for.
        worker->deleteLater();
        thread->quit();
        QVERIFY(thread->wait(5000));
        QCOMPARE(deletedOn, thread);
        delete thread;
        QCOMPARE(
            log.count(QStringLiteral("ERROR: ChargementTextureWorker: 1 texture(s) left without the OpenGL "
                                     "context")),
            1);
        QVERIFY(context()->makeCurrent(surface()));
        QVERIFY(isTexture(id));
    }
};

QTEST_MAIN(BodiesTest)
#include "gltest_bodies.moc"
