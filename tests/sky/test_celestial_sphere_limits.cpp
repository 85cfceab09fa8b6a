// The celestial-sphere pass's per-frame decisions: working limiting magnitude
// by field of view, brightness scale and deep-sky limit by mode, the Moon
// glare, the Gaia level ladder over a zoom in and out, and the fade counters
// with the distance rule of navigation 3D.
#include "TestSupport.h"
#include "sky/CelestialSphereLimits.h"

#include <QtTest>

class CelestialSphereLimitsTest : public QObject
{
    Q_OBJECT
  private slots:
    void workingStarLimit_data()
    {
        QTest::addColumn<float>("fov");
        QTest::addColumn<float>("userLimit");
        QTest::addColumn<float>("expected");
        QTest::newRow("0.8: 9.25") << 0.8f << 22.0f << 9.25f;
        QTest::newRow("just above 0.8: 7.5") << 0.8001f << 22.0f << 7.5f;
        QTest::newRow("0.1: 11") << 0.1f << 22.0f << 11.0f;
        QTest::newRow("0.02: 19") << 0.02f << 22.0f << 19.0f;
        QTest::newRow("user limit 6 at 0.5") << 0.5f << 6.0f << 6.0f;
        QTest::newRow("user limit 6 at 1.2") << 1.2f << 6.0f << 6.0f;
    }
    void workingStarLimit()
    {
        QFETCH(float, fov);
        QFETCH(float, userLimit);
        QFETCH(float, expected);
        const SkyBrightnessLimits l =
            StarBrightnessAndLimits(fov, 20.0f, 20, true, false, WorkingStarLimitForField(fov), userLimit);
        QCOMPARE_NEAR(l.starLimit, expected, 1e-4);
    }

    void brightnessScale_data()
    {
        QTest::addColumn<float>("fov");
        QTest::addColumn<int>("blue");
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<bool>("cloudy");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("deepSky");
        // e = 0.37 x 20 x (2 fov)^0.24, b = blue - 7.9
        const double e08 = 7.4 * std::pow(1.6, 0.24);
        QTest::newRow("planetarium 0.8")
            << 0.8f << 20 << true << false << e08 / ((12.1 / 150 - 0.054) * 100 + 1) << 1.0 / 1.6 + 7.0;
        QTest::newRow("planetarium cloudy")
            << 0.8f << 20 << true << true << e08 / 1.5 / ((12.1 / 150 - 0.054) * 100 + 1) << 1.0 / 1.6 + 7.0;
        QTest::newRow("navigation 0.8")
            << 0.8f << 20 << false << false << e08 / ((14.5 / 150 - 0.054) * 100 + 1) << 6.0;
        const double e12 = 7.4 * std::pow(2.4, 0.24) * (0.4 * 0.7 + 1);
        QTest::newRow("planetarium 1.2, bright sky")
            << 1.2f << 200 << true << false << e12 / ((192.1 / 150 - 0.054) * 100 + 1) << 1.0 / 2.4 + 7.0;
    }
    void brightnessScale()
    {
        QFETCH(float, fov);
        QFETCH(int, blue);
        QFETCH(bool, planetarium);
        QFETCH(bool, cloudy);
        QFETCH(double, scale);
        QFETCH(double, deepSky);
        const SkyBrightnessLimits l =
            StarBrightnessAndLimits(fov, 20.0f, blue, planetarium, cloudy, 7.5f, 22.0f);
        QCOMPARE_NEAR(l.brightnessScale, scale, 1e-4 * scale);
        QCOMPARE_NEAR(l.deepSkyLimit, deepSky, 1e-4);
    }

    // Moon centred in a 0.1 rad field at phase 1: g = 1 capped at 0.2, f = 1 - 4 x 0.2 = 0.2.
    void moonGlare()
    {
        QCOMPARE_NEAR(MoonGlareFactor(0.1f, 1.0f, 1.0f), 0.2, 1e-6);
        QCOMPARE_NEAR(MoonGlareFactor(0.1f, 1.0f, 0.5f), 0.6, 1e-6);
        QCOMPARE_NEAR(MoonGlareFactor(0.05f, 1.0f, 1.0f), 0.0, 1e-6); // at least 0
        // 0.1 rad off the centre: cos^1000 = e^-5, a faint glare; 0.2 rad off: none.
        QCOMPARE_NEAR(MoonGlareFactor(0.1f, std::cos(0.1f), 1.0f),
                      1.0 - 4.0 * std::pow(std::cos(0.1), 1000.0), 1e-4);
        QCOMPARE_NEAR(MoonGlareFactor(0.1f, std::cos(0.2f), 1.0f), 1.0, 1e-6);
        SkyBrightnessLimits l{1.0f, 11.0f, 12.0f};
        ApplyMoonGlare(l, 0.2f);
        QCOMPARE_NEAR(l.starLimit, 2.2, 1e-5);
        QCOMPARE_NEAR(l.deepSkyLimit, 2.4, 1e-5);
        QCOMPARE_NEAR(l.brightnessScale, 0.2, 1e-6);
        ApplyMoonGlare(l, 0.0f);
        QCOMPARE_NEAR(l.brightnessScale, 0.1, 1e-6); // never below 0.1
    }

    // The ladder frame by frame: "fov mode part2 part3 -> level2 level3 streaming reload refreshes".
    // The reload request set with part 3 is cleared in the same frame while the field exceeds 0.05
    // with part 3 on, so it survives only a jump straight below 0.05 (or with part 3 off).
    void gaiaLadder_data()
    {
        QTest::addColumn<QString>("frames");
        QTest::newRow("zoom in and out, both parts on") << "1.0 P 1 1 -> 0 0 0 0 0;"
                                                           "0.17 P 1 1 -> 1 0 0 0 1;"
                                                           "0.12 P 1 1 -> 1 0 0 0 0;"
                                                           "0.099 P 1 1 -> 1 1 0 0 1;"
                                                           "0.06 P 1 1 -> 1 1 0 0 0;"
                                                           "0.049 P 1 1 -> 1 1 1 0 0;"
                                                           "0.05 P 1 1 -> 1 1 1 0 0;"
                                                           "0.051 P 1 1 -> 1 1 0 0 0;"
                                                           "0.09 P 1 1 -> 1 1 0 0 0;"
                                                           "0.11 P 1 1 -> 1 0 0 0 0;"
                                                           "0.5 P 1 1 -> 0 0 0 0 0;";
        QTest::newRow("straight to 0.04 switches part 2 and part 3 in one frame")
            << "0.04 P 1 1 -> 1 1 1 1 2;";
        QTest::newRow("part 2 stays on until above 0.8")
            << "0.15 P 1 0 -> 1 0 0 0 1; 0.8 P 1 0 -> 0 0 0 0 0;";
        QTest::newRow("part 3 off: no streaming") << "0.04 P 1 0 -> 1 1 0 1 2; 0.03 P 1 0 -> 1 1 0 1 0;";
        QTest::newRow("part 2 setting off clears everything")
            << "0.04 P 1 1 -> 1 1 1 1 2; 0.04 P 0 1 -> 0 0 0 0 0;";
        QTest::newRow("navigation 3D never switches part 2 on") << "0.04 N 1 1 -> 0 0 0 0 0;";
        QTest::newRow("navigation 3D then clears the levels")
            << "0.04 P 1 1 -> 1 1 1 1 2; 0.04 N 1 1 -> 0 0 1 1 0; 0.06 N 1 1 -> 0 0 0 0 0;";
    }
    void gaiaLadder()
    {
        QFETCH(QString, frames);
        GaiaLevelFlags flags;
        int n = 0;
        for (const QString &frame : frames.split(';', Qt::SkipEmptyParts)) {
            const QStringList sides = frame.split(QStringLiteral("->"));
            const QStringList in = sides[0].simplified().split(' ');
            const QStringList out = sides[1].simplified().split(' ');
            flags.zoneSetChanged = true; // the zones pass may have set it
            const bool level2Before = flags.level2;
            const GaiaLadderActions a = StepGaiaLadder(flags, in[0].toFloat(), in[1] == QStringLiteral("P"),
                                                       in[2] == "1", in[3] == "1");
            const QString got = QStringLiteral("%1 %2 %3 %4 %5")
                                    .arg(int(flags.level2))
                                    .arg(int(flags.level3))
                                    .arg(int(flags.streaming))
                                    .arg(int(flags.reloadRequest))
                                    .arg(a.positionRefreshes);
            QVERIFY2(got == out.join(' '),
                     qPrintable(QStringLiteral("frame %1 (%2): got %3").arg(n).arg(frame, got)));
            QCOMPARE(a.resetZoneSlots, !level2Before && flags.level2);
            ++n;
        }
    }

    // Distance fading in navigation 3D: counter trunc(d / 1e6) in 0..11; the element lowers it first.
    void distanceFading_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("drawnWith"); // counter used for drawing, 0 = hidden
        QTest::newRow("inside 1e6: no rule") << 5e5 << -1 << 1;
        QTest::newRow("2e6: full colour") << 2e6 << 2 << 1;
        QTest::newRow("3.4e6: half colour") << 3.4e6 << 3 << 2;
        QTest::newRow("1.05e7: one ninth") << 1.05e7 << 10 << 9;
        QTest::newRow("1.1e7: hidden") << 1.1e7 << 11 << 0;
        QTest::newRow("1e9: hidden") << 1e9 << 11 << 0;
    }
    void distanceFading()
    {
        QFETCH(double, distance);
        QFETCH(int, counter);
        QFETCH(int, drawnWith);
        QCOMPARE(DistanceFadeCounter(distance), counter);
        qint32 c = counter < 0 ? 1 : counter;
        const bool drawn = StepFadeCounter(c, true, counter >= 0);
        QCOMPARE(drawn ? c : 0, drawnWith);
        // A switched-off element keeps the distance counter while the rule holds, else goes to 10.
        qint32 off = counter < 0 ? 3 : counter;
        StepFadeCounter(off, false, counter >= 0);
        QCOMPARE(off, counter < 0 ? FadeHidden : counter);
    }

    // Switched on at 10, an element fades in over nine frames: 9, 8, ..., 1, 1.
    void fadeIn()
    {
        qint32 c = FadeHidden;
        QList<int> seen;
        for (int i = 0; i < 10; ++i) {
            QVERIFY(StepFadeCounter(c, true, false));
            seen << c;
        }
        QCOMPARE(seen, QList<int>({9, 8, 7, 6, 5, 4, 3, 2, 1, 1}));
        QVERIFY(!StepFadeCounter(c, false, false));
        QCOMPARE(c, FadeHidden);
    }
};

QTEST_GUILESS_MAIN(CelestialSphereLimitsTest)
#include "test_celestial_sphere_limits.moc"
