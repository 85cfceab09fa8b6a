// Gradient sky colours from the Sun's altitude: the keyframes themselves, the
// clamps beyond the table, and linear interpolation between two keyframes.
#include "TestSupport.h"
#include "view/SkyColours.h"

#include <QtTest>

#include <array>
#include <cmath>

namespace
{

// Checks SkyColorsForSunAltitude against expected colours at chosen Sun altitudes. skyAt gathers
// the four colour triples and the twilight value of one call into a Sky, which the data-driven
// tests then compare field by field. Expected colours are written as bytes and divided by 255 to
// match the 0 to 1 results. Twilight starts at -1, outside the expected range of 0 to 1, so a call
// that left it unwritten would fail the comparison.
struct Sky {
    std::array<double, 3> zenith{}, horizon{}, sunBand{}, fourth{};
    double twilight = -1.0;
};

Sky skyAt(double altitude)
{
    Sky s;
    SkyColorsForSunAltitude(s.zenith.data(), s.horizon.data(), s.sunBand.data(), s.fourth.data(), &s.twilight,
                            altitude);
    return s;
}

using Rgb = std::array<int, 3>;

} // namespace

// addColumn and QFETCH need Rgb to be known to Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand at global scope, and it takes the alias because the comma in
// std::array<int, 3> would split the macro argument.
Q_DECLARE_METATYPE(Rgb)

class SkyColoursTest : public QObject
{
    Q_OBJECT
  private slots:
    // At a keyframe (and beyond the ends) the row's bytes / 255 come out exactly.
    void keyframes_data()
    {
        // Each row streams its values in this column order and with these exact types; an int
        // where a double is declared is rejected at run time, hence 90.0 and not 90.
        QTest::addColumn<double>("altitude");
        QTest::addColumn<Rgb>("zenith");
        QTest::addColumn<Rgb>("horizon");
        QTest::addColumn<Rgb>("sunBand");
        QTest::addColumn<Rgb>("fourth");
        QTest::addColumn<double>("twilight");
        QTest::newRow("zenith 90") << 90.0 << Rgb{100, 148, 228} << Rgb{150, 186, 228} << Rgb{150, 183, 226}
                                   << Rgb{255, 253, 246} << 0.0;
        QTest::newRow("above the table") << 100.0 << Rgb{100, 148, 228} << Rgb{150, 186, 228}
                                         << Rgb{150, 183, 226} << Rgb{255, 253, 246} << 0.0;
        QTest::newRow("45") << 45.0 << Rgb{85, 130, 215} << Rgb{140, 180, 225} << Rgb{145, 178, 222}
                            << Rgb{255, 250, 240} << 0.0;
        QTest::newRow("15") << 15.0 << Rgb{79, 123, 211} << Rgb{157, 184, 221} << Rgb{205, 184, 169}
                            << Rgb{255, 237, 210} << 0.0;
        QTest::newRow("6") << 6.0 << Rgb{72, 112, 200} << Rgb{190, 180, 180} << Rgb{250, 190, 120}
                           << Rgb{255, 215, 170} << 0.2;
        // Same colours as the row at 6, so between the two only twilight moves, from 0.2 to 0.45.
        QTest::newRow("1") << 1.0 << Rgb{72, 112, 200} << Rgb{190, 180, 180} << Rgb{250, 190, 120}
                           << Rgb{255, 215, 170} << 0.45;
        QTest::newRow("horizon 0") << 0.0 << Rgb{60, 95, 180} << Rgb{210, 150, 95} << Rgb{255, 140, 70}
                                   << Rgb{255, 170, 110} << 0.5;
        QTest::newRow("-1") << -1.0 << Rgb{56, 88, 168} << Rgb{186, 138, 102} << Rgb{231, 132, 78}
                            << Rgb{240, 160, 105} << 0.55;
        QTest::newRow("-3") << -3.0 << Rgb{48, 73, 145} << Rgb{138, 115, 115} << Rgb{183, 115, 95}
                            << Rgb{190, 130, 100} << 0.65;
        QTest::newRow("civil -6") << -6.0 << Rgb{35, 50, 110} << Rgb{65, 80, 135} << Rgb{110, 90, 120}
                                  << Rgb{120, 95, 110} << 0.8;
        QTest::newRow("nautical -12")
            << -12.0 << Rgb{18, 26, 60} << Rgb{32, 42, 80} << Rgb{50, 45, 85} << Rgb{55, 48, 85} << 1.0;
        QTest::newRow("astronomical -18")
            << -18.0 << Rgb{8, 12, 28} << Rgb{14, 19, 40} << Rgb{20, 22, 45} << Rgb{22, 24, 46} << 1.0;
        QTest::newRow("below the table")
            << -30.0 << Rgb{8, 12, 28} << Rgb{14, 19, 40} << Rgb{20, 22, 45} << Rgb{22, 24, 46} << 1.0;
    }
    void keyframes()
    {
        QFETCH(double, altitude);
        QFETCH(Rgb, zenith);
        QFETCH(Rgb, horizon);
        QFETCH(Rgb, sunBand);
        QFETCH(Rgb, fourth);
        QFETCH(double, twilight);
        const Sky s = skyAt(altitude);
        for (int c = 0; c < 3; ++c) {
            // Dividing by 255.0 keeps the expected value in floating point; integer division would
            // turn a byte of 100 into 0.
            QCOMPARE_NEAR(s.zenith[c], zenith[c] / 255.0, 1e-12);
            QCOMPARE_NEAR(s.horizon[c], horizon[c] / 255.0, 1e-12);
            QCOMPARE_NEAR(s.sunBand[c], sunBand[c] / 255.0, 1e-12);
            QCOMPARE_NEAR(s.fourth[c], fourth[c] / 255.0, 1e-12);
        }
        QCOMPARE_NEAR(s.twilight, twilight, 1e-12);
    }

    // Between two keyframes every component moves linearly, unquantised.
    void between_data()
    {
        QTest::addColumn<double>("altitude");
        QTest::addColumn<double>("zenithRed"); // bytes, unquantised
        QTest::addColumn<double>("horizonGreen");
        QTest::addColumn<double>("sunBandBlue");
        QTest::addColumn<double>("twilight");
        // 3.5 lies between the 6 and 1 degree rows, which share their colours.
        QTest::newRow("3.5") << 3.5 << 72.0 << 180.0 << 120.0 << 0.325;
        // -15 halfway between -12 and -18.
        QTest::newRow("-15") << -15.0 << 13.0 << 30.5 << 65.0 << 1.0;
        // 67.5 halfway between 90 and 45.
        QTest::newRow("67.5") << 67.5 << 92.5 << 183.0 << 224.0 << 0.0;
        // -0.25: a quarter of the way from 0 to -1.
        QTest::newRow("-0.25") << -0.25 << 59.0 << 147.0 << 72.0 << 0.5125;
        // 30: halfway between 45 and 15.
        QTest::newRow("30") << 30.0 << 82.0 << 182.0 << 195.5 << 0.0;
        // -4.5: halfway between -3 and -6.
        QTest::newRow("-4.5") << -4.5 << 41.5 << 97.5 << 107.5 << 0.725;
    }
    void between()
    {
        QFETCH(double, altitude);
        QFETCH(double, zenithRed);
        QFETCH(double, horizonGreen);
        QFETCH(double, sunBandBlue);
        QFETCH(double, twilight);
        const Sky s = skyAt(altitude);
        // One channel from each of three colours is compared. At -0.25 the weight is 0.25 between
        // the rows at 0 and -1: zenith red 60 - 0.25 * 4 = 59, horizon green 150 - 0.25 * 12 =
        // 147, sun band blue 70 + 0.25 * 8 = 72, twilight 0.5 + 0.25 * 0.05 = 0.5125.
        QCOMPARE_NEAR(s.zenith[0], zenithRed / 255.0, 1e-12);
        QCOMPARE_NEAR(s.horizon[1], horizonGreen / 255.0, 1e-12);
        QCOMPARE_NEAR(s.sunBand[2], sunBandBlue / 255.0, 1e-12);
        QCOMPARE_NEAR(s.twilight, twilight, 1e-12);
    }

    // Continuity across the keyframes and no twilight write through a null pointer.
    void continuousAndNullTwilight()
    {
        // The steepest zenith slope in the rows above, 20 bytes over the degree from 1 to 0, moves
        // a channel by less than 2e-10 across the 2e-9 gap. The 1e-8 limit therefore passes a
        // continuous curve, while a jump of a single byte, about 0.004, fails.
        for (double a : {45.0, 15.0, 6.0, 1.0, 0.0, -1.0, -3.0, -6.0, -12.0}) {
            const Sky above = skyAt(a + 1e-9), below = skyAt(a - 1e-9);
            for (int c = 0; c < 3; ++c)
                QVERIFY(std::abs(above.zenith[c] - below.zenith[c]) < 1e-8);
            QVERIFY(std::abs(above.twilight - below.twilight) < 1e-8);
        }
        double z[3], h[3], b[3], f[3];
        // With twilight left out the colours must still be filled; zenith red is halfway between
        // 18 at -12 and 8 at -18.
        SkyColorsForSunAltitude(z, h, b, f, nullptr, -15.0);
        QCOMPARE_NEAR(z[0], 13.0 / 255.0, 1e-12);
    }
};

QTEST_GUILESS_MAIN(SkyColoursTest)
#include "test_sky_colours.moc"
