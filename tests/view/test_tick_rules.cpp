// The calculation tick's rules run through sequences of ticks with a fake clock:
// the re-entry guard, the back-off after an incomplete tick and the dt that
// follows it, the deferred exit, the watchdog, the luminosity fades, the
// deferred save, the presentation-box save, the "realtime" end of tick, the
// frame-rate change and the selection-list compaction.
#include "view/TickRules.h"

#include "TestSupport.h"

#include <QtTest>

#include <stdexcept>

namespace
{

// A tick driver: one TickRules, a clock the test moves, and phases that count what ran.
struct TickBench {
    TickRules rules;
    qint64 nowMs = 1000;
    quint64 images = 200;
    bool changingMode = false;
    bool closing = false;
    int bodies = 0;
    int forcedResets = 0;
    float lastDt = -1.0f;
    std::function<bool(float)> body = [](float) { return true; };

    TickBench()
    {
        rules.clockMs = [this] { return nowMs; };
    }

    TickOutcome tick()
    {
        TickPhases phases;
        phases.closing = [this] { return closing; };
        phases.forcedReset = [this] { ++forcedResets; };
        phases.body = [this](float dt) {
            ++bodies;
            lastDt = dt;
            return body(dt);
        };
        return rules.Run(images, changingMode, phases);
    }
};

} // namespace

class TickRulesTest : public QObject
{
    Q_OBJECT
  private slots:
    void busyGuardRefusesReentry()
    {
        TickBench bench;
        TickOutcome nested = TickOutcome::Completed;
        int nestedBodies = -1;
        bench.body = [&](float) {
            // A message box's event loop runs the timer again while the tick runs.
            nestedBodies = bench.bodies;
            nested = bench.tick();
            return true;
        };
        QCOMPARE(bench.tick(), TickOutcome::Completed);
        QCOMPARE(nested, TickOutcome::Refused);
        QCOMPARE(bench.bodies, 1);
        QCOMPARE(nestedBodies, 1);
        QCOMPARE(bench.rules.tickCount, 1);
        QCOMPARE(bench.rules.completedTicks, qint64(1));
        QVERIFY(!bench.rules.running);
    }

    void backOffAfterAThrowingTick()
    {
        TickBench bench;
        QCOMPARE(bench.tick(), TickOutcome::Completed); // reference at 1000 ms
        bench.nowMs += 20;
        bench.body = [](float) -> bool { throw std::runtime_error("step failed"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, bench.tick());
        QVERIFY(!bench.rules.running);
        QVERIFY(bench.rules.incomplete);
        bench.body = [](float) { return true; };
        const int bodiesBefore = bench.bodies;
        for (int i = 1; i <= 101; ++i) {
            bench.nowMs += 20;
            QCOMPARE(bench.tick(), TickOutcome::Skipped);
        }
        QCOMPARE(bench.bodies, bodiesBefore);
        bench.nowMs += 20;
        QCOMPARE(bench.tick(), TickOutcome::Completed);
        // dt covers the whole pause since the last complete tick: 103 periods of 20 ms.
        QCOMPARE_NEAR(bench.lastDt, 103 * 0.020f, 1e-4f);
        QVERIFY(!bench.rules.incomplete);
        QCOMPARE(bench.rules.skipCounter, 0);
        // And the next one runs at once with a plain period.
        bench.nowMs += 20;
        QCOMPARE(bench.tick(), TickOutcome::Completed);
        QCOMPARE_NEAR(bench.lastDt, 0.020f, 1e-6f);
    }

    void deferredExitLeavesTheTickIncomplete()
    {
        TickBench bench;
        QCOMPARE(bench.tick(), TickOutcome::Completed);
        const qint64 reference = bench.rules.dtReferenceMs;
        bench.nowMs += 20;
        bench.body = [](float) { return false; }; // exit served: the view closes
        QCOMPARE(bench.tick(), TickOutcome::LeftEarly);
        QVERIFY(bench.rules.incomplete);
        QCOMPARE(bench.rules.dtReferenceMs, reference);
        QCOMPARE(bench.rules.completedTicks, qint64(1));
        bench.body = [](float) { return true; };
        QCOMPARE(bench.tick(), TickOutcome::Skipped);
    }

    void closingLeavesAtOnce()
    {
        TickBench bench;
        bench.closing = true;
        QCOMPARE(bench.tick(), TickOutcome::Closing);
        QCOMPARE(bench.bodies, 0);
        QCOMPARE(bench.rules.tickCount, 0);
        QVERIFY(!bench.rules.running);
    }

    void watchdogForcesChangingModeOffOnce()
    {
        TickBench bench;
        bench.images = 50; // fewer than 101 images since the switch: the watchdog counts
        bench.changingMode = true;
        for (int i = 1; i <= 1000; ++i) {
            bench.tick();
            QVERIFY2(bench.changingMode, qPrintable(QString::number(i)));
        }
        QCOMPARE(bench.forcedResets, 0);
        bench.tick(); // the 1001st
        QVERIFY(!bench.changingMode);
        QCOMPARE(bench.forcedResets, 1);
        QCOMPARE(bench.rules.changingModeTicks, 0);
        for (int i = 0; i < 2000; ++i)
            bench.tick();
        QCOMPARE(bench.forcedResets, 1);
    }

    void watchdogClearsSilentlyAfterHundredImages()
    {
        TickBench bench;
        bench.images = 101;
        bench.changingMode = true;
        bench.tick();
        QVERIFY(!bench.changingMode);
        QCOMPARE(bench.forcedResets, 0);
    }

    void luminosity_data()
    {
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("target");
        QTest::addColumn<bool>("dimming");
        QTest::addColumn<QList<float>>("sequence");
        QTest::newRow("raised 1.0 -> 1.2") << 1.0f << 1.2f << false << QList<float>{1.15f, 1.30f, 1.2f, 1.2f};
        QTest::newRow("lowered at once") << 2.0f << 1.0f << false << QList<float>{1.0f, 1.0f};
        QTest::newRow("touch menu dims to 0.4")
            << 1.0f << 1.0f << true << QList<float>{0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.4f, 0.4f};
        QTest::newRow("touch menu dims to 0.1")
            << 0.5f << 0.5f << true << QList<float>{0.4f, 0.3f, 0.2f, 0.1f, 0.1f};
        QTest::newRow("dimming from below the floor") << 0.0f << 1.0f << true << QList<float>{0.4f, 0.4f};
    }
    void luminosity()
    {
        QFETCH(float, start);
        QFETCH(float, target);
        QFETCH(bool, dimming);
        QFETCH(QList<float>, sequence);
        LuminosityInputs in;
        in.current = start;
        in.target = target;
        in.dimming = dimming;
        for (float expected : sequence) {
            in.current = TickRules::NextLuminosity(in);
            QCOMPARE_NEAR(in.current, expected, 1e-5f);
        }
    }

    void luminosityHeldDuringAModeSwitchAndSetByTheHomeBox()
    {
        LuminosityInputs in;
        in.current = 0.0f;
        in.target = 1.0f;
        in.changingMode = true;
        QCOMPARE(TickRules::NextLuminosity(in), 0.0f);
        in.changingMode = false;
        in.homeBoxShown = true;
        QCOMPARE(TickRules::NextLuminosity(in), 1.0f);
    }

    void deferredSaveAtTheNextMultipleOfTwenty()
    {
        // Requested while images is 41: written at 60, once.
        bool requested = true;
        quint64 writtenAt = 0;
        int writes = 0;
        for (quint64 images = 41; images <= 100; ++images)
            if (TickRules::SaveDue(requested, images)) {
                requested = false;
                writtenAt = images;
                ++writes;
            }
        QCOMPARE(writtenAt, quint64(60));
        QCOMPARE(writes, 1);
        // A mode switch resets images to 0, which is a multiple of 20.
        QVERIFY(TickRules::SaveDue(true, 0));
        QVERIFY(!TickRules::SaveDue(false, 60));
    }

    void presentationBoxWritesOncePerSwitch()
    {
        TickRules rules;
        rules.showPresentationCopy = false; // off at the first tick
        int writes = 0;
        const bool values[] = {false, true, true, true, true, false, false, true, true};
        for (bool value : values)
            writes += rules.PresentationSwitchedOn(value) ? 1 : 0;
        QCOMPARE(writes, 2);
    }

    void frameRateChange_data()
    {
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("interval");
        QTest::newRow("100 -> 30") << 100 << 30 << 33;
        QTest::newRow("100 -> 0 keeps the timer") << 100 << 0 << -1;
        QTest::newRow("unchanged") << 60 << 60 << -1;
        QTest::newRow("30 -> 100") << 30 << 100 << 10;
    }
    void frameRateChange()
    {
        QFETCH(int, previous);
        QFETCH(int, current);
        QFETCH(int, interval);
        QCOMPARE(TickRules::GraphicsTimerInterval(previous, current), interval);
    }

    void selectionLengthSum()
    {
        // The tick compares this sum before and after the pages' step to see a list changed.
        QCOMPARE(SelectionLengthSum({"ISS", "HST"}), qint64(6));
        QCOMPARE(SelectionLengthSum({}), qint64(0));
    }

    void artworkZoomFactor()
    {
        // (2 fov / 0.3)^0.7 / 1.3895814 reaches 1 at fov = 0.3 rad.
        QCOMPARE_NEAR(TickRules::ArtworkZoomFactor(0.3f), 1.0f, 1e-5f);
        QCOMPARE(TickRules::ArtworkZoomFactor(1.0f), 1.0f);
        QCOMPARE_NEAR(TickRules::ArtworkZoomFactor(0.15f), 1.0f / 1.3895814f, 1e-5f);
        QCOMPARE(TickRules::ArtworkZoomFactor(0.0f), 0.0f);
    }
};

QTEST_GUILESS_MAIN(TickRulesTest)
#include "test_tick_rules.moc"
