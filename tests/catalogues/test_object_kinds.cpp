// The place, size, magnitude and name of an object by kind and index: every
// kind reads its own list, with its own field names and units, and an index
// outside its list (or a kind without a list) is not found.
#include "TestSupport.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "catalogues/FileManager.h"
#include "catalogues/ObjectKinds.h"

#include <QtTest>

#include <memory>
#include <string>

// Fills the lists of a FileManager by hand and checks what ObjectOfKind and the kind table answer
// for them. The general lookup test reads one manager shared by all its rows, built once before
// the first test and released after the last; the horizontal-place and 3D-star tests build their
// own, so nothing they set reaches it. The table test needs no manager, since it looks only at the
// rows behind hasObjectKindRow and objectKind. Where a test has a partner ending in _data, Qt Test
// calls that first and then runs the test once for each row it added.
class TestObjectKinds : public QObject
{
    Q_OBJECT

    std::unique_ptr<FileManager> m;

  private slots:
    // One record of each list at index 1 (index 0 left as loaded), each field a value of its own.
    void initTestCase()
    {
        m = std::make_unique<FileManager>();
        // With two entries, index 1 is the last valid one and index 2 the first past the end,
        // which the not-found rows rely on. Changing a size here means changing those rows too.
        m->GaiaStarsLevel1.resize(2);
        // The star values are sums of powers of two, such as 0.5 and 0.125, so a float holds them
        // exactly and they equal the double literals in the rows once widened.
        m->GaiaStarsLevel1[1].ra = 0.5f;
        m->GaiaStarsLevel1[1].dec = -0.25f;
        m->GaiaStarsLevel1[1].magnitude = 6.5f;
        m->GaiaStarsLevel2.resize(2);
        m->GaiaStarsLevel2[1].ra = 1.5f;
        m->GaiaStarsLevel2[1].dec = 0.75f;
        m->GaiaStarsLevel2[1].magnitude = 9.5f;
        m->GaiaStarsLevel3.resize(2);
        m->GaiaStarsLevel3[1].ra = 2.5f;
        m->GaiaStarsLevel3[1].dec = -0.5f;
        m->GaiaStarsLevel3[1].magnitude = 11.5f;
        // Three tiles make tile 2 the last one. The star sits there at index 1, so its row passes
        // only if tile and star index are each used in their own place, and tile 3 serves as the
        // missing tile.
        m->GaiaTiles.resize(3);
        m->GaiaTiles[2].stars.resize(2);
        m->GaiaTiles[2].stars[1].ra = 3.5f;
        m->GaiaTiles[2].stars[1].dec = 0.125f;
        m->GaiaTiles[2].stars[1].magnitude = 14.5f;
        // Planete needs no resize, its slots exist as soon as the manager does. No name is set for
        // slot 4, yet its row expects "Mars", so the name has to come from somewhere other than
        // these assignments.
        DefPlanete &mars = m->Planete[4];
        mars.X = 10.0, mars.Y = 20.0, mars.Z = 30.0;
        mars.AscensionDroite = 1.25, mars.Declinaison = 0.2;
        mars.DistanceObservateur = 78.0, mars.Diametre = 6779.0, mars.DiametreApparent = 4e-5;
        mars.Magnitude = -1.5f;
        m->Asteroides.resize(2);
        m->Asteroides[1].name = QStringLiteral("(4) Vesta");
        m->Asteroides[1].x = 1.0, m->Asteroides[1].y = 2.0, m->Asteroides[1].z = 3.0;
        m->Asteroides[1].raJ2000 = 0.1, m->Asteroides[1].decJ2000 = 0.2;
        m->Asteroides[1].observerDistance = 300.0, m->Asteroides[1].diameter = 525.0f;
        m->Asteroides[1].magnitude = 6.0f;
        // This is a radius while the facts give the full apparent size, so the row expects 2.0 *
        // double(1.5e-6f). The cast repeats the float's rounding instead of comparing with the
        // decimal 3e-6.
        m->Asteroides[1].angularRadius = 1.5e-6f;
        m->Cometes.resize(2);
        m->Cometes[1].name = QStringLiteral("1P/Halley");
        m->Cometes[1].x = 4.0, m->Cometes[1].y = 5.0, m->Cometes[1].z = 6.0;
        m->Cometes[1].raJ2000 = 0.3, m->Cometes[1].decJ2000 = 0.4;
        m->Cometes[1].observerDistance = 900.0, m->Cometes[1].diameter = 11.0f;
        m->Cometes[1].magnitude = 24.0f;
        m->Cometes[1].angularRadius = 2.5e-7f;
        m->Exoplanetes.resize(2);
        m->Exoplanetes[1].name = QStringLiteral("51 Peg b");
        // No magnitude, distance or diameter is set for the exoplanet, and its row expects 0.0 for
        // each of them.
        m->Exoplanetes[1].raJ2000 = 6.0, m->Exoplanetes[1].decJ2000 = 0.36;
        m->CosmicFlows.resize(2);
        m->CosmicFlows[1].name = QStringLiteral("NGC 224");
        m->CosmicFlows[1].x = 7.0, m->CosmicFlows[1].y = 8.0, m->CosmicFlows[1].z = 9.0;
        // This list's diameter is an angle, not kilometres: the row expects 0.0 for diameterKm and
        // the converted 60.0 as apparentSize.
        m->CosmicFlows[1].cameraDistance = 2.4e19, m->CosmicFlows[1].diameter = 60.0;
        m->ObjetsSupDef.resize(2);
        m->ObjetsSupDef[1].name = QStringLiteral("Voyager 1");
        m->ObjetsSupDef[1].x = 11.0, m->ObjetsSupDef[1].y = 12.0, m->ObjetsSupDef[1].z = 13.0;
        m->ObjetsSupDef[1].raJ2000 = 4.5, m->ObjetsSupDef[1].decJ2000 = 0.2;
        m->ObjetsSupDef[1].observerDistance = 2.4e4, m->ObjetsSupDef[1].diameter = 0.004;
        // Unlike the asteroid's and comet's radius, this field already holds the whole disc, so
        // the row expects 1e-12 unchanged.
        m->ObjetsSupDef[1].apparentDiameter = 1e-12, m->ObjetsSupDef[1].magnitude = 30.0f;
        m->OpenNGCObjects.resize(2);
        m->OpenNGCObjects[1].name = QStringLiteral("NGC 7000");
        m->OpenNGCObjects[1].ra = 5.5f, m->OpenNGCObjects[1].dec = 0.75f,
        m->OpenNGCObjects[1].magnitude = 4.0f;
        m->EDSCObjects.resize(2);
        // EDSC records give their magnitude under visualMagnitude, and the row expects no name for
        // them.
        m->EDSCObjects[1].ra = 0.25f, m->EDSCObjects[1].dec = -1.0f,
        m->EDSCObjects[1].visualMagnitude = 12.5f;
        m->Satellites.resize(2);
        m->Satellites[1].name = QStringLiteral("ISS");
        m->Satellites[1].x = 14.0, m->Satellites[1].y = 15.0, m->Satellites[1].z = 16.0;
        m->Satellites[1].rightAscension = 2.0, m->Satellites[1].declination = -0.3;
        m->Satellites[1].observerDistance = 0.0004, m->Satellites[1].size = 0.1;
        // The standard magnitude differs on purpose from the apparent one set next: a lookup that
        // took this field would give 2.0 where the row expects -1.8.
        m->Satellites[1].apparentRadius = 1e-4, m->Satellites[1].standardMagnitude = 2.0f;
        m->Satellites[1].magnitude = -1.8f; // its apparent magnitude, as the computation step writes it
    }
    void cleanupTestCase() { m.reset(); }

    void everyKind_data()
    {
        // The order of the columns is the order in which each row streams its values, and each
        // name and type has to agree with a QFETCH in everyKind. That is why the integers are
        // written as 1LL: a plain int would not match a qint64 column.
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<qint64>("tile");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("inScene");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("diameterKm");
        QTest::addColumn<double>("apparentSize");
        QTest::addColumn<double>("magnitude");
        QTest::addColumn<QString>("name");
        // A null string, which compares equal to an empty one, so it stands for a kind that gives
        // no name.
        const QString none;
        // QTest::newRow returns a reference, which a lambda without a declared return type would
        // turn into a copy. Returning the address and dereferencing it at the call streams the
        // values into the real row.
        auto row = [](const char *tag) { return &QTest::newRow(tag); };
        *row("Gaia part 1 star") << TYPE_STAR << 1LL << -1LL << true << false << 0.0 << 0.5 << -0.25 << 0.0
                                 << 0.0 << 0.0 << 6.5 << none;
        *row("Gaia part 2 star") << TYPE_GAIA_PART2_STAR << 1LL << -1LL << true << false << 0.0 << 1.5 << 0.75
                                 << 0.0 << 0.0 << 0.0 << 9.5 << none;
        *row("Gaia part 3 star") << TYPE_GAIA_PART3_STAR << 1LL << -1LL << true << false << 0.0 << 2.5 << -0.5
                                 << 0.0 << 0.0 << 0.0 << 11.5 << none;
        *row("tile star") << TYPE_TILE_STAR << 1LL << 2LL << true << false << 0.0 << 3.5 << 0.125 << 0.0
                          << 0.0 << 0.0 << 14.5 << none;
        *row("body") << TYPE_BODY << 4LL << -1LL << true << true << 10.0 << 1.25 << 0.2 << 78.0 << 6779.0
                     << 4e-5 << -1.5 << QStringLiteral("Mars");
        *row("asteroid") << TYPE_ASTEROID << 1LL << -1LL << true << true << 1.0 << 0.1 << 0.2 << 300.0
                         << 525.0 << 2.0 * double(1.5e-6f) << 6.0 << QStringLiteral("(4) Vesta");
        *row("comet") << TYPE_COMET << 1LL << -1LL << true << true << 4.0 << 0.3 << 0.4 << 900.0 << 11.0
                      << 2.0 * double(2.5e-7f) << 24.0 << QStringLiteral("1P/Halley");
        *row("exoplanet") << TYPE_EXOPLANET << 1LL << -1LL << true << false << 0.0 << 6.0 << 0.36 << 0.0
                          << 0.0 << 0.0 << 0.0 << QStringLiteral("51 Peg b");
        // The galaxy's diameter is kept in arcminutes: 60' is one degree.
        *row("cosmic-flow galaxy") << TYPE_COSMIC_FLOW_GALAXY << 1LL << -1LL << true << true << 7.0 << 0.0
                                   << 0.0 << 2.4e19 << 0.0 << units::DegreesToRadians << 0.0
                                   << QStringLiteral("NGC 224");
        *row("additional object") << TYPE_ADDITIONAL_OBJECT << 1LL << -1LL << true << true << 11.0 << 4.5
                                  << 0.2 << 2.4e4 << 0.004 << 1e-12 << 30.0 << QStringLiteral("Voyager 1");
        *row("OpenNGC object") << TYPE_OPENNGC_OBJECT << 1LL << -1LL << true << false << 0.0 << 5.5 << 0.75
                               << 0.0 << 0.0 << 0.0 << 4.0 << QStringLiteral("NGC 7000");
        *row("EDSC object") << TYPE_EDSC_OBJECT << 1LL << -1LL << true << false << 0.0 << 0.25 << -1.0 << 0.0
                            << 0.0 << 0.0 << 12.5 << none;
        // The satellite keeps its apparent radius: the size is the whole disc.
        *row("artificial satellite") << TYPE_ARTIFICIAL_SATELLITE << 1LL << -1LL << true << true << 14.0
                                     << 2.0 << -0.3 << 0.0004 << 0.1 << 2e-4 << -1.8 << QStringLiteral("ISS");
        *row("constellation") << TYPE_CONSTELLATION << 0LL << -1LL << true << false << 0.0 << 0.0 << 0.0
                              << 0.0 << 0.0 << 0.0 << 0.0 << QStringLiteral("Andromeda");

        // Indices outside their lists, kinds without a list.
        const auto missing = [&](const char *tag, TYPE kind, qint64 index, qint64 tile) {
            *row(tag) << kind << index << tile << false << false << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
                      << 0.0 << none;
        };
        // In these rows all the expected facts are zero or empty, so a lookup that fails must also
        // leave no partial values behind.
        missing("star past the end", TYPE_STAR, 2, -1);
        missing("negative index", TYPE_ASTEROID, -1, -1);
        missing("comet past the end", TYPE_COMET, 2, -1);
        missing("body slot 41", TYPE_BODY, 41, -1);
        // Star index 1 does exist in tile 2, so only the tile number can make this lookup fail.
        missing("tile star of a missing tile", TYPE_TILE_STAR, 1, 3);
        // Tile -1 is what the other kinds pass, and for a tile star it means that there is no list
        // to read.
        missing("tile star of no tile", TYPE_TILE_STAR, 0, -1);
        // Here the tile exists and holds two stars, so the star index 2 is what must be refused.
        missing("tile star past its tile", TYPE_TILE_STAR, 2, 2);
        missing("satellite past the end", TYPE_ARTIFICIAL_SATELLITE, 2, -1);
        // There are 88 constellations, numbered 0 to 87 with Andromeda first, so 88 is the first
        // number past them.
        missing("constellation 88", TYPE_CONSTELLATION, 88, -1);
        missing("no kind", TYPE_NONE, 0, -1);
        // Index 0 would be the first entry of a list, so the refusal comes from the kind and not
        // from the index.
        missing("kind 6", TYPE_SPACE_PROBE, 0, -1);
        missing("kind 8", TYPE_SHAPED_MOON, 0, -1);
        missing("news article", TYPE_NEWS_ARTICLE, 0, -1);
    }
    void everyKind()
    {
        QFETCH(TYPE, kind);
        QFETCH(qint64, index);
        QFETCH(qint64, tile);
        const ObjectFacts f = m->ObjectOfKind(kind, index, tile);
        QFETCH(bool, found);
        // A failed comparison leaves the test function at once, so a wrong found flag is reported
        // before the fields that depend on it.
        QCOMPARE(f.found, found);
        QFETCH(bool, inScene);
        QCOMPARE(f.inScene, inScene);
        QFETCH(double, x);
        QCOMPARE(f.x, x);
        QFETCH(double, ra);
        QCOMPARE(f.ra, ra);
        QFETCH(double, dec);
        QCOMPARE(f.dec, dec);
        QFETCH(double, distance);
        QCOMPARE(f.distance, distance);
        QFETCH(double, diameterKm);
        // The tolerance grows with the size: about 6.8e-9 km for the 6779 km body, but 1e-12 km
        // for diameters of 1 km or less, including zero.
        QCOMPARE_NEAR(f.diameterKm, diameterKm, 1e-12 * std::max(1.0, diameterKm));
        QFETCH(double, apparentSize);
        // The sizes go down to 1e-12 rad, so the tolerance must lie far below that. For the
        // galaxy, at about 0.01745 rad, neighbouring doubles are 3.5e-18 apart, so the value has
        // to match to the last bit.
        QCOMPARE_NEAR(f.apparentSize, apparentSize, 1e-18);
        QFETCH(double, magnitude);
        // Magnitudes stored as floats are compared with decimal literals: -1.8f widened to double
        // is off by about 5e-8, well inside 1e-6.
        QCOMPARE_NEAR(f.magnitude, magnitude, 1e-6);
        QFETCH(QString, name);
        QCOMPARE(f.name, name);
    }

    // The horizontal place of the last step, for the kinds whose records keep one (each record its own
    // pair of values); the catalogue stars and deep-sky objects, galaxies and constellations keep none.
    void horizontalPlaces_data()
    {
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<double>("altitude");
        // No two of the expected pairs are alike, so a kind that read another kind's list would
        // return a pair that fails its row.
        QTest::newRow("body") << TYPE_BODY << true << 0.5 << 0.25;
        QTest::newRow("asteroid") << TYPE_ASTEROID << true << 1.5 << -0.25;
        QTest::newRow("comet") << TYPE_COMET << true << 2.5 << 0.75;
        QTest::newRow("exoplanet") << TYPE_EXOPLANET << true << 3.5 << -0.75;
        QTest::newRow("additional object") << TYPE_ADDITIONAL_OBJECT << true << 4.5 << 1.25;
        QTest::newRow("artificial satellite") << TYPE_ARTIFICIAL_SATELLITE << true << 5.5 << -1.25;
        QTest::newRow("Gaia part 1 star") << TYPE_STAR << false << 0.0 << 0.0;
        QTest::newRow("OpenNGC object") << TYPE_OPENNGC_OBJECT << false << 0.0 << 0.0;
        QTest::newRow("cosmic-flow galaxy") << TYPE_COSMIC_FLOW_GALAXY << false << 0.0 << 0.0;
        QTest::newRow("constellation") << TYPE_CONSTELLATION << false << 0.0 << 0.0;
    }
    void horizontalPlaces()
    {
        QFETCH(TYPE, kind);
        QFETCH(bool, horizontal);
        QFETCH(double, azimuth);
        QFETCH(double, altitude);
        FileManager files;
        // These three lists are given an index 1 but no horizontal values, so the object is found
        // and only the horizontal flag tells it apart. The constellation row needs no list filled
        // here.
        files.GaiaStarsLevel1.resize(2);
        files.OpenNGCObjects.resize(2);
        files.CosmicFlows.resize(2);
        files.Planete[1].Azimut = 0.5, files.Planete[1].Hauteur = 0.25;
        files.Asteroides.resize(2);
        files.Asteroides[1].azimuth = 1.5, files.Asteroides[1].altitude = -0.25;
        files.Cometes.resize(2);
        files.Cometes[1].azimuth = 2.5, files.Cometes[1].altitude = 0.75;
        files.Exoplanetes.resize(2);
        files.Exoplanetes[1].azimuth = 3.5, files.Exoplanetes[1].altitude = -0.75;
        files.ObjetsSupDef.resize(2);
        files.ObjetsSupDef[1].azimuth = 4.5, files.ObjetsSupDef[1].altitude = 1.25;
        files.Satellites.resize(2);
        files.Satellites[1].azimuth = 5.5, files.Satellites[1].altitude = -1.25;
        const ObjectFacts f = files.ObjectOfKind(kind, 1);
        // Without this check, an object that was not found could pass the rows that expect no
        // horizontal place, as those also expect false and zeros.
        QVERIFY(f.found);
        QCOMPARE(f.horizontal, horizontal);
        QCOMPARE(f.azimuth, azimuth);
        QCOMPARE(f.altitude, altitude);
    }

    // Every kind has its own row in the data layer's kind table, under a name no other row has; a
    // kind whose records are kept names a kind that reads them from its list.
    void everyKindHasItsRow_data()
    {
        QTest::addColumn<TYPE>("kind");
        // The rows come from AllKinds, so a kind added there is tested without touching this file.
        for (const TYPE kind : AllKinds)
            QTest::addRow("kind %d", kindCode(kind)) << kind;
    }
    void everyKindHasItsRow()
    {
        QFETCH(TYPE, kind);
        // Checked before objectKind is asked for the row, so a missing kind stops here with a
        // message that says where to add it.
        QVERIFY2(hasObjectKindRow(kind), "the kind has no row in catalogues/ObjectKinds.cpp");
        const ObjectKindRow &row = objectKind(kind);
        // Guards against a lookup that hands back another kind's row.
        QCOMPARE(row.kind, kind);
        QVERIFY(row.name && *row.name);
        // The loop meets the kind itself as well, so a unique name counts exactly 1 and a shared
        // one 2 or more. The comparison through std::string is on the text, not on the pointers.
        int sameName = 0;
        for (const TYPE other : AllKinds)
            sameName += std::string(objectKind(other).name) == row.name ? 1 : 0;
        QCOMPARE(sameName, 1);
        // Together with the next check this rules out chains: the kind named here must have a
        // reader, and a kind with a reader must name itself, so one step always reaches the list.
        if (row.recordKind != TYPE_NONE)
            QVERIFY(objectKind(row.recordKind).facts != nullptr);
        if (row.facts)
            QCOMPARE(row.recordKind, kind);
    }

    // A star is the 3D list's record once that list is filled: a place in the scene, the camera
    // distance and the magnitude seen from the camera.
    void starOfThe3DList()
    {
        FileManager files;
        // The sizes differ so that index 1 lies in both lists and index 3 in the catalogue list
        // alone. Falling back to the catalogue for index 3 would mix two numberings, so the lookup
        // must fail.
        files.GaiaStarsLevel1.resize(4);
        files.Etoiles3D.resize(2);
        files.Etoiles3D[1].x = -5.0, files.Etoiles3D[1].y = 6.0, files.Etoiles3D[1].z = 7.0;
        files.Etoiles3D[1].distance = 4.1e7f;
        files.Etoiles3D[1].apparentMagnitude = 0.03f;
        const ObjectFacts f = files.ObjectOfKind(TYPE_STAR, 1);
        QVERIFY(f.found && f.inScene);
        QCOMPARE(f.x, -5.0);
        QCOMPARE(f.z, 7.0);
        // The fields are floats, so the expected values pass through float too: 0.03f widened to
        // double is not the double 0.03.
        QCOMPARE(f.distance, double(4.1e7f));
        QCOMPARE(f.magnitude, double(0.03f));
        // Index 3 is inside the catalogue list but not the 3D one.
        QVERIFY(!files.ObjectOfKind(TYPE_STAR, 3).found);
    }
};

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestObjectKinds)
#include "test_object_kinds.moc"
