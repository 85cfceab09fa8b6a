// Catalogue galaxies in the space view: the reduction of their Hubble types to
// the disc pictures, and their opacity by distance.
#include "TestSupport.h"

#include "solarsystem/GalaxyAppearance.h"

#include <QtTest>

// Checks how a Hubble type becomes a disc picture and how opacity follows distance, as
// table-driven Qt tests in which each _data slot supplies the rows for the slot of the same name.
// A type string is first reduced by NormaliseGalaxyType, and the short form then goes to
// GalaxyDiscOf with an array telling which pictures are loaded. A result of -1 means that no disc
// is drawn. The opacity rows are independent of the type and depend on the distance and a
// home-galaxy flag.
class GalaxyAppearanceTest : public QObject
{
    Q_OBJECT
  private slots:
    void discOfType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("normalised");
        // The disc column is int, so enum values are cast in the rows: QTest expects each value to
        // have exactly the type of its column.
        QTest::addColumn<int>("disc");
        QTest::newRow("SBab cut to SBa") << "SBab"
                                         << "SBa" << int(GalaxyDiscSBa);
        QTest::newRow("Sab") << "Sab"
                             << "Sa" << int(GalaxyDiscSa);
        // The letter after the parentheses is lost in the cut, so this type ends as Sb and not as
        // Sc.
        QTest::newRow("SAB(rs)c cut to SAB: Sb") << "SAB(rs)c"
                                                 << "Sb" << int(GalaxyDiscSb);
        QTest::newRow("Scd") << "Scd"
                             << "Sc" << int(GalaxyDiscSc);
        QTest::newRow("SBc") << "SBc"
                             << "SBc" << int(GalaxyDiscSBc);
        QTest::newRow("SB matches nothing") << "SB"
                                            << "SB" << -1;
        QTest::newRow("SBm irregular") << "SBm"
                                       << "I" << -1;
        QTest::newRow("Im irregular") << "Im"
                                      << "I" << -1;
        QTest::newRow("E elliptical") << "E3"
                                      << "E" << -1;
        QTest::newRow("S0 lenticular") << "S0-a"
                                       << "E" << -1;
        // Without the bar, the m type falls to E, whereas SBm above gives I; neither has a disc.
        QTest::newRow("Sm") << "Sm"
                            << "E" << -1;
        QTest::newRow("empty") << ""
                               << "" << -1;
        QTest::newRow("case-sensitive") << "sbc"
                                        << "sbc" << -1;
    }
    void discOfType()
    {
        QFETCH(QString, type);
        QFETCH(QString, normalised);
        QFETCH(int, disc);
        std::array<bool, GalaxyDiscCount> all;
        all.fill(true);
        QCOMPARE(NormaliseGalaxyType(type), normalised);
        QCOMPARE(GalaxyDiscOf(NormaliseGalaxyType(type), all), disc);
    }

    // A type whose picture is missing is not drawn.
    void missingPicture()
    {
        std::array<bool, GalaxyDiscCount> loaded;
        loaded.fill(true);
        // Only one picture is missing: SBc must give -1 instead of falling back on another disc,
        // while Sb keeps its own index.
        loaded[GalaxyDiscSBc] = false;
        QCOMPARE(GalaxyDiscOf("SBc", loaded), -1);
        QCOMPARE(GalaxyDiscOf("Sb", loaded), int(GalaxyDiscSb));
    }

    void opacity_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("home");
        QTest::addColumn<float>("opacity");
        QTest::newRow("4e12") << 4e12 << false << 1.0f;
        QTest::newRow("near") << 1e9 << false << 1.0f;
        QTest::newRow("far: never under 0.4") << 1e15 << false << 0.4f;
        // 100 x (4e12 / 2.5e13)^2.8 = 0.5894
        QTest::newRow("2.5e13") << 2.5e13 << false << float(100.0 * std::pow(4e12 / 2.5e13, 2.8));
        // The home flag reverses the trend: opacity rises with distance, from 0.325 at 5e10 to 1
        // at 2e11, where another galaxy is already opaque at 1e9.
        QTest::newRow("home galaxy fading in") << 5e10 << true << 0.325f;
        QTest::newRow("home galaxy full") << 2e11 << true << 1.0f;
    }
    void opacity()
    {
        QFETCH(double, distance);
        QFETCH(bool, home);
        QFETCH(float, opacity);
        QCOMPARE_NEAR(GalaxyOpacity(distance, home), opacity, 1e-5f);
    }
};

QTEST_GUILESS_MAIN(GalaxyAppearanceTest)
#include "test_galaxy_appearance.moc"
