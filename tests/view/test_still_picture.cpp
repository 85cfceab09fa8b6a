// The gate that thins the repaints of a still picture: when the picture counts
// as still, how often it is drawn then, which frames repeat the twinkle and are
// compared, and what wakes it (a changed input, an urgent reason, a changed or
// unreadable picture, an input event); the forcing reasons of the redraw rule
// it reads, the pixel hash and the events that wake it.
#include "view/FrameRules.h"

#include <QEvent>
#include <QtTest>

#include <vector>

using namespace frame;

namespace
{

constexpr quint64 Inputs = 0x1234;

// Drives the gate as the view does: a repaint requested at nowMs, then (when admitted) a frame drawn
// whose pixels hash to picture. Returns whether the frame was drawn.
struct GateDriver {
    StillPictureGate gate;
    qint64 nowMs = 0;
    std::vector<StillPictureGate::FramePlan> plans; // plans of the drawn frames

    bool Tick(quint64 picture, bool urgent = false, quint64 inputs = Inputs, qint64 stepMs = 20,
              bool readable = true)
    {
        nowMs += stepMs;
        if (!gate.Admit(urgent, inputs, nowMs))
            return false;
        const StillPictureGate::FramePlan plan = gate.NextFrame();
        plans.push_back(plan);
        gate.Drawn(plan.hashPicture && readable ? picture : 0, plan.hashPicture && readable, nowMs);
        return true;
    }
    // Ticks until the gate counts the picture as still (at most count ticks).
    bool SettleOn(quint64 picture, int count = 10)
    {
        for (int i = 0; i < count && !gate.Still(); ++i)
            Tick(picture);
        return gate.Still();
    }
};

} // namespace

class StillPictureTest : public QObject
{
    Q_OBJECT

  private slots:
    void calmPictureBecomesStillThenThinned()
    {
        GateDriver d;
        // First frame: new inputs, drawn, not compared.
        QVERIFY(d.Tick(1));
        QVERIFY(!d.plans.back().hashPicture);
        // Reference frame, then frames that repeat its twinkle and are compared.
        QVERIFY(d.Tick(1));
        QVERIFY(d.plans.back().hashPicture);
        QVERIFY(!d.plans.back().repeatTwinkle);
        QVERIFY(d.Tick(1));
        QVERIFY(d.plans.back().repeatTwinkle);
        QVERIFY(!d.gate.Still());
        QVERIFY(d.Tick(1));
        QVERIFY(d.gate.Still());
        // Still: one frame per probe interval, which the 20 ms ticks reach on every 13th tick (260 ms).
        int drawn = 0;
        for (int i = 0; i < 100; ++i) // 2 s
            drawn += d.Tick(1) ? 1 : 0;
        QCOMPARE(drawn, 100 / 13);
        QVERIFY(d.gate.Still());
    }

    void probesTwinkleAndCheckOneInFour()
    {
        GateDriver d;
        QVERIFY(d.SettleOn(7));
        d.plans.clear();
        for (int i = 0; i < 200 && d.plans.size() < 8; ++i)
            d.Tick(7);
        QCOMPARE(d.plans.size(), size_t(8));
        for (size_t k = 0; k < d.plans.size(); ++k) {
            const int phase = int(k) % StillPictureGate::ProbesPerCheck;
            // New twinkle on every probe but the check, which repeats the one of its reference.
            QCOMPARE(d.plans[k].repeatTwinkle, phase == StillPictureGate::ProbesPerCheck - 1);
            QCOMPARE(d.plans[k].hashPicture, phase >= StillPictureGate::ProbesPerCheck - 2);
        }
        QVERIFY(d.gate.Still());
    }

    void changedCheckFrameWakes()
    {
        GateDriver d;
        QVERIFY(d.SettleOn(7));
        // A texture arrived: the reference probe and the check differ.
        quint64 picture = 7;
        for (int i = 0; i < 200 && d.gate.Still(); ++i) {
            const bool drawn = d.Tick(picture);
            if (drawn && d.plans.back().hashPicture && !d.plans.back().repeatTwinkle)
                picture = 8;
        }
        QVERIFY(!d.gate.Still());
        // Every repaint goes through again.
        QVERIFY(d.Tick(8));
        QVERIFY(d.Tick(8));
    }

    void wakers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("changed inputs") << 0;
        QTest::newRow("urgent reason") << 1;
        QTest::newRow("input event") << 2;
    }
    void wakers()
    {
        QFETCH(int, kind);
        GateDriver d;
        QVERIFY(d.SettleOn(3));
        if (kind == 2)
            d.gate.Wake();
        // The very next tick is drawn, and so are the following ones, until the picture settles.
        QVERIFY(d.Tick(3, kind == 1, kind == 0 ? Inputs + 1 : Inputs, 1));
        QVERIFY(!d.gate.Still());
        QVERIFY(d.Tick(3, kind == 1, kind == 0 ? Inputs + 1 : Inputs, 1));
        QVERIFY(!d.gate.Still());
    }

    void neverStill_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("every frame differs with the same twinkle") << 0;
        QTest::newRow("pixels cannot be read") << 1;
        QTest::newRow("inputs change on every tick") << 2;
        QTest::newRow("a rule counts frames") << 3;
    }
    void neverStill()
    {
        QFETCH(int, kind);
        GateDriver d;
        for (int i = 0; i < 100; ++i) {
            const quint64 picture = kind == 0 ? quint64(i) : 5;
            QVERIFY(d.Tick(picture, kind == 3, kind == 2 ? Inputs + quint64(i) : Inputs, 20, kind != 1));
            QVERIFY(!d.gate.Still());
        }
    }

    void redrawForcedReasons_data()
    {
        QTest::addColumn<int>("tweak");
        QTest::addColumn<bool>("forced");
        // tweak: 0 nothing, 1 date step, 2 manager request, 3 box flag changed, 4 box shown and
        // already seen, 5 box sliding out, 6 box sliding in, 7 width drag, 8 no manager,
        // 9 no manager with a date step, 10 font page opened.
        QTest::newRow("nothing") << 0 << false;
        QTest::newRow("date step") << 1 << true;
        QTest::newRow("manager request") << 2 << true;
        QTest::newRow("box flag changed") << 3 << true;
        QTest::newRow("box shown, already seen") << 4 << false;
        QTest::newRow("box sliding out") << 5 << true;
        QTest::newRow("box sliding in") << 6 << false;
        QTest::newRow("width drag") << 7 << true;
        QTest::newRow("no manager") << 8 << false;
        QTest::newRow("no manager, date step") << 9 << true;
        QTest::newRow("font page opened") << 10 << true;
    }
    void redrawForcedReasons()
    {
        QFETCH(int, tweak);
        QFETCH(bool, forced);
        RedrawInputs in;
        in.managerExists = tweak != 8 && tweak != 9;
        in.completedTicks = 10;
        in.images = 10;
        RedrawMemory memory;
        switch (tweak) {
        case 1:
        case 9:
            in.forceRedraw = true;
            break;
        case 2:
            in.redrawRequest = true;
            break;
        case 3:
            in.boxShown = true;
            break;
        case 4:
            in.boxShown = true;
            memory.previous[0] = true;
            break;
        case 5:
            in.slideVelocity = -20;
            break;
        case 6:
            in.slideVelocity = 20;
            break;
        case 7:
            in.informationDeltaX = 3.0;
            break;
        case 10:
            in.fontPageShown = true;
            break;
        default:
            break;
        }
        QCOMPARE(RedrawForced(in, memory), forced);
    }

    void pictureHashSeesEveryByte()
    {
        std::vector<unsigned char> pixels(1280 * 4 * 3 + 7, 17);
        const quint64 base = HashPicture(pixels.data(), pixels.size());
        QCOMPARE(HashPicture(pixels.data(), pixels.size()), base);
        for (const size_t at :
             {size_t(0), size_t(31), size_t(32), pixels.size() / 2, pixels.size() - 8, pixels.size() - 1}) {
            pixels[at] ^= 1;
            QVERIFY2(HashPicture(pixels.data(), pixels.size()) != base, qPrintable(QString::number(at)));
            pixels[at] ^= 1;
        }
        // Two pixels swapped is another picture.
        pixels[4] = 200;
        const quint64 one = HashPicture(pixels.data(), pixels.size());
        pixels[4] = 17;
        pixels[8] = 200;
        QVERIFY(HashPicture(pixels.data(), pixels.size()) != one);
        // The length counts.
        QVERIFY(HashPicture(pixels.data(), pixels.size() - 1) != HashPicture(pixels.data(), pixels.size()));
    }

    void inputsSignatureOrderAndValues()
    {
        const quint64 a = InputsSignature().Add(1.0f).Add(2.0f).Value();
        QCOMPARE(InputsSignature().Add(1.0f).Add(2.0f).Value(), a);
        QVERIFY(InputsSignature().Add(2.0f).Add(1.0f).Value() != a);
        QVERIFY(InputsSignature().Add(1.0f).Add(2.0000002f).Value() != a);
    }

    void eventsThatWake_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("wakes");
        QTest::newRow("mouse move") << int(QEvent::MouseMove) << true;
        QTest::newRow("mouse press") << int(QEvent::MouseButtonPress) << true;
        QTest::newRow("wheel") << int(QEvent::Wheel) << true;
        QTest::newRow("key press") << int(QEvent::KeyPress) << true;
        QTest::newRow("touch update") << int(QEvent::TouchUpdate) << true;
        QTest::newRow("resize") << int(QEvent::Resize) << true;
        QTest::newRow("leave") << int(QEvent::Leave) << true;
        QTest::newRow("timer") << int(QEvent::Timer) << false;
        QTest::newRow("paint") << int(QEvent::Paint) << false;
        QTest::newRow("update request") << int(QEvent::UpdateRequest) << false;
    }
    void eventsThatWake()
    {
        QFETCH(int, type);
        QFETCH(bool, wakes);
        QCOMPARE(EventWakesStillPicture(type), wakes);
    }
};

QTEST_MAIN(StillPictureTest)
#include "test_still_picture.moc"
