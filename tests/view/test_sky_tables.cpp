// Start-up sky tables: the Gaia zone centres and grid agree with the zone
// numbering the catalogue builder writes its files by, and catalogue stars
// get their published Bayer and Flamsteed designations from BSC5.
#include "TestSupport.h"
#include "app/Units.h"
#include "catalogues/ZoneBuilder.h"
#include "view/GalaxyPlacement.h"
#include "view/SkyTables.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

DefEtoile bsc5Star(qint64 hd, qint64 hr, const char *constellation, int flamsteed, const char *bayer)
{
    DefEtoile s;
    s.hd = hd;
    s.hr = hr;
    std::memcpy(s.constellation, constellation, std::min<size_t>(3, std::strlen(constellation)));
    s.flamsteed = std::uint8_t(flamsteed);
    std::memcpy(s.bayer, bayer, std::min<size_t>(4, std::strlen(bayer)));
    return s;
}

DefStarsLevel1 gaiaStar(qint64 hd, float magnitude)
{
    DefStarsLevel1 s;
    s.hd = hd;
    s.magnitude = magnitude;
    return s;
}

const DefNomEtoile *nameOf(const std::vector<DefNomEtoile> &names, qint64 hd)
{
    for (const DefNomEtoile &n : names)
        if (n.HD == hd)
            return &n;
    return nullptr;
}

} // namespace

class SkyTablesTest : public QObject
{
    Q_OBJECT
  private slots:
    void gaiaPart1Centres_data()
    {
        QTest::addColumn<int>("zone");
        QTest::addColumn<double>("raDegrees");
        QTest::addColumn<double>("decDegrees");
        QTest::newRow("first zone") << 1 << 7.5 << 7.5;
        QTest::newRow("last of the first band") << 24 << 352.5 << 7.5;
        QTest::newRow("second band") << 25 << 360.0 / 44.0 << 22.5;
        QTest::newRow("fifth band") << 81 << 20.0 << 67.5;
        QTest::newRow("north polar cap") << 90 << 60.0 << 82.5;
        QTest::newRow("north polar cap, last") << 92 << 300.0 << 82.5;
        QTest::newRow("first southern zone") << 93 << 7.5 << -7.5;
        QTest::newRow("south polar cap") << 183 << 180.0 << -82.5;
        QTest::newRow("last zone") << 184 << 300.0 << -82.5;
    }
    void gaiaPart1Centres()
    {
        QFETCH(int, zone);
        QFETCH(double, raDegrees);
        QFETCH(double, decDegrees);
        auto table = std::make_unique<std::array<ZoneIndexEntry, 186>>();
        FillGaiaPart1ZoneCentres(*table);
        QCOMPARE_NEAR((*table)[size_t(zone)].centreRa * units::RadiansToDegrees, raDegrees, 1e-9);
        QCOMPARE_NEAR((*table)[size_t(zone)].centreDec * units::RadiansToDegrees, decDegrees, 1e-9);
    }

    // Each centre lies in the zone of that number as the catalogue builder numbers its zone files.
    void gaiaPart1CentresMatchTheZoneFiles()
    {
        auto table = std::make_unique<std::array<ZoneIndexEntry, 186>>();
        FillGaiaPart1ZoneCentres(*table);
        for (int zone = 1; zone <= GaiaPart1ZoneCount; ++zone) {
            const ZoneIndexEntry &e = (*table)[size_t(zone)];
            QCOMPARE(
                GaiaPart1ZoneOf(e.centreRa * units::RadiansToDegrees, e.centreDec * units::RadiansToDegrees),
                zone);
        }
        QCOMPARE((*table)[0].centreRa, 0.0);
        QCOMPARE((*table)[185].centreRa, 0.0);
    }

    void gaiaPart23Grid()
    {
        auto table = std::make_unique<std::array<ZoneIndexEntry, 3162>>();
        QCOMPARE(FillGaiaPart23ZoneGrid(*table), GaiaPart23ZoneCount);
        // Southernmost band: 3 zones centred at dec -88.2 degrees.
        QCOMPARE((*table)[1].cellCount, 3.0);
        QCOMPARE_NEAR((*table)[1].centreDec * units::RadiansToDegrees, -88.2, 1e-9);
        QCOMPARE_NEAR((*table)[1].centreRa * units::RadiansToDegrees, 60.0, 1e-9);
        QCOMPARE((*table)[3160].cellCount, 3.0);
        QCOMPARE_NEAR((*table)[3160].centreDec * units::RadiansToDegrees, 88.2, 1e-9);
        QCOMPARE((*table)[3161].cellCount, 0.0);
        for (int zone = 1; zone <= GaiaPart23ZoneCount; ++zone) {
            const ZoneIndexEntry &e = (*table)[size_t(zone)];
            QCOMPARE(
                GaiaPart23ZoneOf(e.centreRa * units::RadiansToDegrees, e.centreDec * units::RadiansToDegrees),
                zone);
        }
    }

    void greekLetters_data()
    {
        QTest::addColumn<QByteArray>("bayer");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("index");
        QTest::newRow("alpha") << QByteArray("Alp ") << int('a') << 0;
        QTest::newRow("alpha 1") << QByteArray("Alp1") << int('a') << 0;
        QTest::newRow("beta") << QByteArray("Bet ") << int('b') << 1;
        QTest::newRow("mu, two letters") << QByteArray("Mu  ") << int('m') << 11;
        QTest::newRow("pi, two letters") << QByteArray("Pi 2") << int('p') << 15;
        QTest::newRow("chi as the catalogue writes it") << QByteArray("Chi ") << int('c') << 21;
        QTest::newRow("omega") << QByteArray("Ome ") << int('w') << 23;
        QTest::newRow("no letter") << QByteArray("    ") << 0 << -1;
        QTest::newRow("lower case") << QByteArray("alp ") << 0 << -1;
        QTest::newRow("unknown") << QByteArray("Xyz ") << 0 << -1;
    }
    void greekLetters()
    {
        QFETCH(QByteArray, bayer);
        QFETCH(int, code);
        QFETCH(int, index);
        int letter = 99;
        QCOMPARE(int(GreekLetterCode(bayer.constData(), &letter)), code);
        QCOMPARE(letter, index);
    }

    // Betelgeuse (HD 39801) is alpha and 58 Orionis; 61 Cygni (HD 201091) has no Bayer letter and no
    // proper name; Rigel (HD 34085) is beta and 19 Orionis.
    void designationsFromBSC5()
    {
        std::vector<DefNomEtoile> names = StarProperNames;
        const size_t namesBefore = names.size();
        QVERIFY(nameOf(names, 39801));
        QVERIFY(!nameOf(names, 201091));
        const std::vector<DefEtoile> bsc5 = {
            bsc5Star(34085, 1713, "Ori", 19, "Bet "),
            bsc5Star(39801, 2061, "Ori", 58, "Alp "),
            bsc5Star(201091, 8085, "Cyg", 61, "    "),
            bsc5Star(39801, 9999, "Cyg", 7, "Ome "), // duplicate HD: the first record keeps it
            bsc5Star(0, 9998, "And", 3, "Gam "),     // no HD number
        };
        const std::vector<DefStarsLevel1> gaia = {
            gaiaStar(39801, 0.42f), gaiaStar(201091, 4.77f), gaiaStar(34085, 5.0f),
            gaiaStar(34085, 4.99f), gaiaStar(0, 1.0f),       gaiaStar(12345, 2.0f),
        };
        std::vector<StarDesignation> designations;
        DeriveStarDesignations(bsc5, gaia, designations, names);
        QCOMPARE(designations.size(), gaia.size());
        QCOMPARE(int(designations[0].flamsteed), 58);
        QCOMPARE(designations[0].greekLetter, 'a');
        QCOMPARE(int(designations[1].flamsteed), 61);
        QCOMPARE(designations[1].greekLetter, char(0));
        QCOMPARE(int(designations[2].flamsteed), 0); // magnitude exactly 5.0: none
        QCOMPARE(int(designations[3].flamsteed), 19);
        QCOMPARE(designations[3].greekLetter, 'b');
        QCOMPARE(int(designations[4].flamsteed), 0); // no HD number: not matched to a BSC5 star without one
        QCOMPARE(int(designations[5].flamsteed), 0);

        const DefNomEtoile *betelgeuse = nameOf(names, 39801);
        QCOMPARE(betelgeuse->Nom, QStringLiteral("Betelgeuse"));
        QCOMPARE(betelgeuse->Bayer, QStringLiteral("Alpha Hunter (Alpha Orionis)"));
        QCOMPARE(betelgeuse->Flamsteed, QStringLiteral("58 Hunter (58 Orionis)"));
        const DefNomEtoile *cygni = nameOf(names, 201091);
        QVERIFY(cygni);
        QVERIFY(cygni->Nom.isEmpty());
        QVERIFY(cygni->Bayer.isEmpty());
        QCOMPARE(cygni->Flamsteed, QStringLiteral("61 Swan (61 Cygni)"));
        // Rigel has a proper-name record or gets one; either way both designations.
        const DefNomEtoile *rigel = nameOf(names, 34085);
        QVERIFY(rigel);
        QCOMPARE(rigel->Bayer, QStringLiteral("Beta Hunter (Beta Orionis)"));
        QCOMPARE(rigel->Flamsteed, QStringLiteral("19 Hunter (19 Orionis)"));
        // 61 Cygni always, Rigel only when the list had no record of it: nothing else appended.
        QVERIFY(names.size() == namesBefore + 1 || names.size() == namesBefore + 2);
    }

    void constellationLabelPlaces()
    {
        std::array<DefConstellation, 88> table = ConstellationNames;
        const int orion = ConstellationRowOf("Ori");
        QVERIFY(orion >= 0);
        QCOMPARE(table[size_t(orion)].NomLatin, QStringLiteral("Orion"));
        QCOMPARE(ConstellationRowOf("   "), -1);
        const double ra = table[size_t(orion)].AscensionDroite, dec = table[size_t(orion)].Declinaison;
        ConvertConstellationLabelPlaces(table);
        QCOMPARE_NEAR(table[size_t(orion)].AscensionDroite, ra * units::Pi / 12.0, 1e-12);
        QCOMPARE_NEAR(table[size_t(orion)].Declinaison, dec * units::Pi / 180.0, 1e-12);
    }

    // B1950.0 equatorial places of galactic directions (IAU 1958 system): the celestial north pole is
    // at l = 123, b = 27.4; the galactic centre at RA 17h 42m 26.6s, Dec -28 deg 55'; the galactic
    // north pole at RA 12h 49m, Dec +27.4.
    void galacticToEquatorial_data()
    {
        QTest::addColumn<double>("l");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("galactic centre") << 0.0 << 0.0 << 265.6108 << -28.9167 << 0.005;
        QTest::newRow("galactic north pole") << 0.0 << 90.0 << 192.25 << 27.4 << 1e-6;
    }
    void galacticToEquatorial()
    {
        QFETCH(double, l);
        QFETCH(double, b);
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(double, tolerance);
        double outRa = -1, outDec = -1;
        GalactiqueVersEquatorial(l, b, outRa, outDec);
        QCOMPARE_NEAR(outRa, ra, tolerance);
        QCOMPARE_NEAR(outDec, dec, tolerance);
    }
    void celestialPoleFromGalactic()
    {
        double ra = -1, dec = -1;
        GalactiqueVersEquatorial(123.0, 27.4, ra, dec);
        QCOMPARE_NEAR(dec, 90.0, 1e-4); // l = 123, b = 27.4 are rounded values
        QVERIFY(ra >= 0.0 && ra <= 360.0);
    }

    void galaxyDistance()
    {
        // Exactly 10 units (1e13 million km): no jitter whatever the draw.
        QCOMPARE(GalaxySceneDistance(10.0, 3.0, 0), 1e13);
        QCOMPARE(GalaxySceneDistance(10.0, 3.0, 2147483647), 1e13);
        // Beyond: up to one uncertainty either way.
        QCOMPARE_NEAR(GalaxySceneDistance(20.0, 2.0, 2147483647), 2.2e13, 1.0);
        QCOMPARE_NEAR(GalaxySceneDistance(20.0, 2.0, 0), 1.8e13, 1.0);
        QCOMPARE_NEAR(GalaxySceneDistance(20.0, 2.0, 1073741823), 2e13, 2e3);
    }
};

QTEST_GUILESS_MAIN(SkyTablesTest)
#include "test_sky_tables.moc"
