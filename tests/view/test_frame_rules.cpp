// Rules of the graphics tick and the frame without a display: the redraw
// decision over a run of ticks, the slow-display offer, the sky background
// colour of a dark planetarium sky and of the gradient sky, the flare
// strength, the landscape opacity, the frame-rate measurement and the debug
// overlay switch.
#include "TestSupport.h"
#include "app/Units.h"
#include "view/FrameRules.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <QtTest>

using namespace frame;

class FrameRulesTest : public QObject
{
    Q_OBJECT

    // A tick well after the start, nothing on screen.
    static RedrawInputs idle()
    {
        RedrawInputs in;
        in.managerExists = true;
        in.completedTicks = 10;
        in.images = 10;
        return in;
    }

  private slots:
    void redrawRule_data()
    {
        QTest::addColumn<int>("tweak");
        QTest::addColumn<quint64>("images");
        QTest::addColumn<bool>("repaint");
        // tweak: 0 nothing, 1 box shown (flag already seen), 2 home box, 3 touch menu mode 4,
        // 4 touch menu mode 1, 5 box sliding in, 6 box sliding out, 7 width drag, 8 date step,
        // 9 manager redraw request, 10 closing, 11 frame being built, 12 first tick, 13 second tick,
        // 14 third tick, 15 no manager, 16 box flag changes on this tick, 17 touch menu mode 8.
        QTest::newRow("nothing shown: every tick") << 0 << quint64(7) << true;
        QTest::newRow("box shown, images 9 (multiple of 3)") << 1 << quint64(9) << true;
        QTest::newRow("box shown, images 10") << 1 << quint64(10) << false;
        QTest::newRow("box shown, images 11") << 1 << quint64(11) << false;
        QTest::newRow("home box shown, images 12") << 2 << quint64(12) << true;
        QTest::newRow("home box shown, images 13") << 2 << quint64(13) << false;
        QTest::newRow("touch menu, mode 4, images 10 (even)") << 3 << quint64(10) << true;
        QTest::newRow("touch menu, mode 4, images 11") << 3 << quint64(11) << false;
        QTest::newRow("touch menu, mode 8, images 14") << 17 << quint64(14) << true;
        QTest::newRow("touch menu, mode 1 keeps every tick") << 4 << quint64(11) << true;
        QTest::newRow("box sliding in, images 10") << 5 << quint64(10) << false;
        QTest::newRow("box sliding out, images 10") << 6 << quint64(10) << true;
        QTest::newRow("info width drag, images 10") << 7 << quint64(10) << true;
        QTest::newRow("date step, images 10") << 8 << quint64(10) << true;
        QTest::newRow("manager request, images 10") << 9 << quint64(10) << true;
        QTest::newRow("closing") << 10 << quint64(9) << false;
        QTest::newRow("frame being built") << 11 << quint64(9) << false;
        QTest::newRow("first tick of the process") << 12 << quint64(0) << false;
        QTest::newRow("second tick of the process") << 13 << quint64(1) << false;
        QTest::newRow("third tick of the process") << 14 << quint64(2) << true;
        QTest::newRow("no screen manager") << 15 << quint64(10) << true;
        QTest::newRow("box opens on this tick, images 10") << 16 << quint64(10) << true;
    }
    void redrawRule()
    {
        QFETCH(int, tweak);
        QFETCH(quint64, images);
        QFETCH(bool, repaint);
        RedrawInputs in = idle();
        in.images = images;
        RedrawMemory memory;
        switch (tweak) {
        case 1:
            in.boxShown = true;
            memory.previous[0] = true;
            break;
        case 2:
            in.presentationShown = true;
            break;
        case 3:
            in.modes = 4;
            in.touchMenuShown = true;
            break;
        case 17:
            in.modes = 8;
            in.touchMenuShown = true;
            in.boxShown = true;
            memory.previous[0] = true;
            break;
        case 4:
            in.modes = 1;
            in.touchMenuShown = true;
            break;
        case 5:
            in.boxShown = true;
            memory.previous[0] = true;
            in.slideVelocity = 20;
            break;
        case 6:
            in.boxShown = true;
            memory.previous[0] = true;
            in.slideVelocity = -20;
            break;
        case 7:
            in.boxShown = true;
            memory.previous[0] = true;
            in.informationDeltaX = -3.0;
            break;
        case 8:
            in.boxShown = true;
            memory.previous[0] = true;
            in.forceRedraw = true;
            break;
        case 9:
            in.boxShown = true;
            memory.previous[0] = true;
            in.redrawRequest = true;
            break;
        case 10:
            in.closing = true;
            break;
        case 11:
            in.sceneReady = false;
            break;
        case 12:
            in.completedTicks = 0;
            break;
        case 13:
            in.completedTicks = 1;
            break;
        case 14:
            in.completedTicks = 2;
            break;
        case 15:
            in.managerExists = false;
            in.boxShown = true;
            break;
        case 16:
            in.boxShown = true;
            break;
        default:
            break;
        }
        const RedrawOutcome out = DecideRedraw(in, memory);
        QCOMPARE(out.repaint, repaint);
        QCOMPARE(out.clearRedrawRequest, tweak == 9);
    }

    // A run of ticks: a box opens at tick 20 and closes at tick 40; the frames come on every tick,
    // then on multiples of 3 with one forced frame at each flag change.
    void redrawRunWithABox()
    {
        RedrawMemory memory;
        QList<quint64> drawn;
        for (quint64 tick = 0; tick < 50; ++tick) {
            RedrawInputs in = idle();
            in.completedTicks = tick;
            in.images = tick;
            in.boxShown = tick >= 20 && tick < 40;
            if (DecideRedraw(in, memory).repaint)
                drawn << tick;
        }
        QList<quint64> expected;
        for (quint64 t = 2; t < 20; ++t)
            expected << t;
        expected << 20 << 21 << 24 << 27 << 30 << 33 << 36 << 39;
        for (quint64 t = 40; t < 50; ++t)
            expected << t;
        QCOMPARE(drawn, expected);
    }

    void slowDisplayOffer()
    {
        // First start, 12 frames per second, limit 25: asked on the twentieth tick without a box.
        int counter = 0;
        int askedAt = -1;
        for (int tick = 1; tick <= 30 && askedAt < 0; ++tick)
            if (SlowDisplayOfferDue(counter, true, false, 1, 12.0f, 25, false))
                askedAt = tick;
        QCOMPARE(askedAt, 20);
        // Already asked (Yes or No): never again.
        QVERIFY(!SlowDisplayOfferDue(counter, true, false, 1, 12.0f, 25, true));
        // Not asked: rate exactly 15, rate not measured, limit 20, a later start.
        for (const auto &c : {std::tuple{15.0f, 25, 1}, std::tuple{0.0f, 25, 1}, std::tuple{12.0f, 20, 1},
                              std::tuple{12.0f, 25, 2}}) {
            counter = 30;
            QVERIFY(!SlowDisplayOfferDue(counter, true, false, std::get<2>(c), std::get<0>(c), std::get<1>(c),
                                         false));
        }
        // A box resets the count.
        counter = 25;
        QVERIFY(!SlowDisplayOfferDue(counter, true, true, 1, 12.0f, 25, false));
        QCOMPARE(counter, 0);
    }

    // A night sky of the planetarium without the gradient: (10, 10, 10), then 1.1 n, n, n of the
    // night-sky light (n = 255 x 0.01) and blue raised to 20 in the zenith bytes; the drawn clear colour
    // is 1.7 x the colour before that floor.
    void darkPlanetariumSky()
    {
        SkyBackgroundInputs in;
        in.planetarium = true;
        in.gradientSky = false;
        in.landscape = true;
        in.positionsReady = true;
        in.sunAltitude = -0.6;
        in.nightSkyLuminosity = 0.01f;
        in.sceneLuminosity = in.screenLuminosity = 2.1f;
        const SkyBackground out = ComputeSkyBackground(in);
        QCOMPARE(int(out.zenith[0]), 12); // 10 + 2.805
        QCOMPARE(int(out.zenith[1]), 12); // 10 + 2.55
        QCOMPARE(int(out.zenith[2]), 20);
        QCOMPARE_NEAR(out.clear[0] * 255.0, (10 + 2.805) * 1.7, 1e-3);
        QCOMPARE_NEAR(out.clear[2] * 255.0, (10 + 2.55) * 1.7, 1e-3);
        // Grey level 42: tint max(10, 100 - 58 x 1.8) = 10 in every byte.
        QCOMPARE(out.skyTint, 0x0A0A0A0Au);
        // Horizon from the zenith values, at least (20, 20, 21).
        QCOMPARE(int(out.horizon[0]), 20);
        QCOMPARE(int(out.horizon[2]), 21);

        // The Sun in view, 0.3 rad up, cosine 0.9, field 0.75 rad: + min(10, 0.81 / 0.75) = 1.08.
        in.sunAltitude = 0.3;
        in.sun.cosine = 0.9f;
        in.sun.inside = true;
        const SkyBackground glare = ComputeSkyBackground(in);
        QCOMPARE(int(glare.zenith[1]), int(10 + 2.55 + 0.81 / 0.75));
        // Capped at 10 without the gradient when the field is narrow.
        in.fieldOfView = 0.01f;
        QCOMPARE(int(ComputeSkyBackground(in).zenith[1]), int(10 + 2.55 + 10));
        // The landscape hides a Sun up to 0.1 rad.
        in.sunAltitude = 0.1;
        QCOMPARE(int(ComputeSkyBackground(in).zenith[1]), 12);
        QCOMPARE(ComputeSkyBackground(in).sunGlareCosine, 0.0f);
    }

    // The gradient sky at astronomical night (the Sun 35 degrees down, the Moon down): the base
    // colour is lowered far below 0, so the drawn background is the night-sky light alone, (2.8, 2.55,
    // 2.55) tinted towards the zenith colour of the -18 degree keyframe (8, 12, 28) with its luminance
    // kept, times 1.7: under 8 levels in every channel. The zenith bytes the brightness laws read keep
    // their floors (blue 20).
    void blackNightSky_data()
    {
        QTest::addColumn<float>("nightLight");
        QTest::addColumn<int>("ceiling"); // largest channel of the clear colour, levels
        QTest::newRow("default night-sky light") << 0.01f << 8;
        QTest::newRow("no night-sky light") << 0.0f << 0;
        QTest::newRow("a bright night sky") << 0.05f << 40;
    }
    void blackNightSky()
    {
        QFETCH(float, nightLight);
        QFETCH(int, ceiling);
        SkyBackgroundInputs in;
        in.planetarium = true;
        in.gradientSky = true;
        in.landscape = true;
        in.positionsReady = true;
        in.sunAltitude = -35.0 * units::DegreesToRadians;
        in.nightSkyLuminosity = nightLight;
        in.sceneLuminosity = in.screenLuminosity = 2.1f;
        const SkyBackground out = ComputeSkyBackground(in);
        QVERIFY(out.zenith[2] >= 20);
        const float largest = std::max({out.clear[0], out.clear[1], out.clear[2]}) * 255.0f;
        QVERIFY2(largest <= float(ceiling), qPrintable(QString::number(largest)));
        if (nightLight > 0.0f) {
            QVERIFY(largest > float(ceiling) / 4.0f); // the setting still lifts it
            QVERIFY(out.clear[2] > out.clear[0]);     // a blue night, never a grey one
        }
    }

    // Gradient sky by day: the base lowered below a colour altitude of 10 degrees; a solar eclipse
    // (separation below 0.1 rad, Sun up) takes the altitude to 10 - 0.3 / separation.
    void gradientSkyAltitude()
    {
        SkyBackgroundInputs in;
        in.planetarium = true;
        in.gradientSky = true;
        in.sunAltitude = -5.0 * units::DegreesToRadians;
        const SkyBackground dusk = ComputeSkyBackground(in);
        QCOMPARE_NEAR(dusk.colourAltitude, (-5.0 * units::DegreesToRadians + 0.09) * units::RadiansToDegrees,
                      1e-9);
        QCOMPARE_NEAR(dusk.colourAltitude, 0.157, 1e-3);
        in.sunAltitude = 0.5;
        in.sunMoonSeparation = 0.05;
        QCOMPARE_NEAR(ComputeSkyBackground(in).colourAltitude, 10.0 - 0.3 / 0.05, 1e-9);
        // Exactly 0.1 rad is no eclipse.
        in.sunMoonSeparation = 0.1;
        QCOMPARE_NEAR(ComputeSkyBackground(in).colourAltitude, (0.5 + 0.09) * units::RadiansToDegrees, 1e-9);
        // A high Sun: full base blue 147 re-tinted, the blue kept.
        in.sunAltitude = 1.0;
        const SkyBackground day = ComputeSkyBackground(in);
        QCOMPARE(int(day.zenith[2]), 147);
        QVERIFY(day.zenith[0] < day.zenith[1] && day.zenith[1] < day.zenith[2]);
    }

    void flareStrength()
    {
        // Looking straight at the Sun: s = 120, above the caps.
        QCOMPARE(LensFlareShape(true, 1.0f, 0.0).strength, 16.666668f);
        QCOMPARE(LensFlareShape(false, 1.0f, 150.0).strength, 44.444447f);
        QCOMPARE_NEAR(LensFlareShape(true, 1.0f, 0.0).size, 0.5 * 1.5 * 1.5 * 1.5, 1e-6);
        // d = 0: s = 120 - sqrt(1000) = 88.4: over 30 in the planetarium, over 80 in navigation 3D.
        QCOMPARE(LensFlareShape(true, 0.0f, 0.0).strength, 16.666668f);
        // Facing away (d = -1): d^6 = 1, s = 120 again.
        QCOMPARE(LensFlareShape(false, -1.0f, 150.0).strength, 44.444447f);
        // A distance of 150 million km: 230 x 1.6^1.2 / 150 = 2.70.
        QCOMPARE_NEAR(LensFlareShape(false, 1.0f, 150.0).size, 230.0 * std::pow(1.6, 1.2) / 150.0, 1e-4);
        QCOMPARE(LensFlareShape(false, 1.0f, 10.0).size, 4.0f);
    }

    void landscapeOpacity()
    {
        QCOMPARE(LandscapeAlpha(false, 1.0f, true, true, -1.0), 0.0f);
        QCOMPARE(LandscapeAlpha(true, 0.7f, true, true, -1.0), 0.7f);
        QCOMPARE(LandscapeAlpha(true, 1.0f, true, false, -1.0), 1.0f);
        QCOMPARE_NEAR(LandscapeAlpha(true, 1.0f, true, true, 0.05), 0.5, 1e-6);
        QCOMPARE(LandscapeAlpha(true, 1.0f, true, true, -1.0), 0.3f);
    }

    // Every fifth frame measures: 5 frames in 100 ms are 50 frames per second; the next
    // measurement smooths a fifth of the way.
    void frameRate()
    {
        FpsMeter meter;
        qint64 now = 1000;
        for (int i = 0; i < 5; ++i)
            FpsFrame(meter, now += (i == 0 ? 0 : 25), 10);
        QCOMPARE(meter.measured, 50.0f);
        for (int i = 0; i < 5; ++i)
            FpsFrame(meter, now += 20, 10);
        QCOMPARE_NEAR(meter.smoothed, 50.0 + (50.0 - 50.0) / 5.0, 1e-4);
        QCOMPARE(meter.maximum, 0.0f); // images not above 200
        // The log line comes on a multiple of 50 once more than 20 measurements were made.
        bool logged = false;
        for (int m = 0; m < 30 && !logged; ++m)
            for (int i = 0; i < 5; ++i)
                logged = FpsFrame(meter, now += 20, 250) || logged;
        QVERIFY(logged);
        QCOMPARE(meter.maximum > 0.0f, true);
    }

    // The pointer stops over Jupiter: nothing is picked during the first second, the label comes
    // once the pick has been the same twice, the text box shows it when it has lasted ten frames,
    // and both go three seconds after the last move. Over the strip the label is cleared.
    void pointerLabelTiming()
    {
        PointerLabelRule rule;
        PointerPick jupiter;
        jupiter.kind = TYPE_BODY;
        jupiter.indexes.fill(-1);
        jupiter.indexes[6] = 5;
        PointerLabelInputs in;
        in.managerExists = in.stripExists = true;
        in.idleIconFrames = 10;
        in.x = 100;
        in.y = 100;
        QString label;
        int firstPick = -1, labelFrame = -1, shownFrame = -1, closedFrame = -1;
        for (int f = 0; f <= 200; ++f) {
            in.sinceMouseMoveMs = qint64(f) * 20;
            bool picked = false;
            if (rule.ShouldPick(in)) {
                picked = true;
                if (firstPick < 0)
                    firstPick = f;
                if (rule.Picked(jupiter, in))
                    label = QStringLiteral("Jupiter");
            }
            if (!label.isEmpty() && labelFrame < 0)
                labelFrame = f;
            const PointerLabelOutcome out = rule.Finish(in, picked, label);
            if (out.showBox) {
                QCOMPARE(shownFrame, -1); // once
                shownFrame = f;
            }
            if (out.closeBox && labelFrame >= 0 && closedFrame < 0)
                closedFrame = f;
        }
        QCOMPARE(firstPick, 50);    // 1000 ms after the move
        QCOMPARE(labelFrame, 51);   // the second, identical pick
        QCOMPARE(shownFrame, 60);   // ten frames of the same label
        QCOMPARE(closedFrame, 151); // more than 3000 ms after the move
        QVERIFY(label.isEmpty());

        // Over the strip: no pick, and the label is cleared at once.
        label = QStringLiteral("Jupiter");
        in.sinceMouseMoveMs = 1500;
        in.overStrip = true;
        in.x = 10;
        QVERIFY(!rule.ShouldPick(in));
        rule.Finish(in, false, label);
        QVERIFY(label.isEmpty());
    }

    void debugOverlaySwitch_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("unset");
        QTest::addColumn<bool>("on");
        QTest::newRow("unset") << QByteArray() << true << true;
        QTest::newRow("empty") << QByteArray("") << false << true;
        QTest::newRow("0") << QByteArray("0") << false << false;
        QTest::newRow("00") << QByteArray("00") << false << true;
        QTest::newRow("off") << QByteArray("off") << false << false;
        QTest::newRow("OFF") << QByteArray("OFF") << false << false;
        QTest::newRow("on") << QByteArray("on") << false << true;
    }
    void debugOverlaySwitch()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, unset);
        QFETCH(bool, on);
        QCOMPARE(DebugOverlayOn(unset ? nullptr : value.constData()), on);
    }

    // The keyframe table of the gradient sky: an exact keyframe, between two keyframes, the ends.
    void gradientColours()
    {
        double z[3], h[3], b[3], f[3], t = -1;
        SkyColorsForSunAltitude(z, h, b, f, &t, 3.5);
        QCOMPARE_NEAR(z[0], 72.0 / 255.0, 1e-12);
        QCOMPARE_NEAR(t, 0.325, 1e-12);
        SkyColorsForSunAltitude(z, h, b, f, &t, -15.0);
        QCOMPARE_NEAR(z[0], 13.0 / 255.0, 1e-12);
        QCOMPARE_NEAR(t, 1.0, 1e-12);
        SkyColorsForSunAltitude(z, h, b, f, &t, 100.0);
        QCOMPARE_NEAR(z[2], 228.0 / 255.0, 1e-12);
        SkyColorsForSunAltitude(z, h, b, f, nullptr, -6.0);
        QCOMPARE_NEAR(h[2], 135.0 / 255.0, 1e-12);
    }
};

QTEST_GUILESS_MAIN(FrameRulesTest)
#include "test_frame_rules.moc"
