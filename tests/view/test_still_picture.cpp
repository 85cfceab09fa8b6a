// The gate that holds back the repaints of a still picture: the turn of the
// picture it measures between two frames against known rotations, the pixels a
// turn moves a point by against the projection itself, and the repaints it
// lets through on a clock that stands, on a sky turning at the sidereal rate,
// on a twinkling sky, for an urgent reason, a changed input or an input event,
// and for the points in view that move on their own (artificial satellites);
// the forcing reasons of the redraw rule it reads, the signature of the exact
// inputs and the events that wake it.
#include "view/FrameRules.h"

#include "app/Units.h"

#include <QEvent>
#include <QMatrix4x4>
#include <QVector3D>
#include <QtTest>

#include <cmath>

using namespace frame;

namespace
{

// Sidereal turn of the sky: 360 degrees in 86164.0905 s, radians per second.
constexpr double SiderealRate = units::TwoPi / 86164.0905;

// The planetarium's sky at a sidereal angle (rad) and latitude, scaled as the scene's sky is.
QMatrix4x4 skyAt(double siderealAngle, double latitude = 0.7)
{
    QMatrix4x4 m;
    m.rotate(float(siderealAngle * units::RadiansToDegrees), 0.0f, 1.0f, 0.0f);
    m.rotate(float((units::HalfPi + latitude) * units::RadiansToDegrees), -1.0f, 0.0f, 0.0f);
    m.scale(2.01f);
    return m;
}

// Inputs of a frame of a 1280 x 800 view at field fov whose sky has turned by angle.
StillPictureGate::Inputs inputsAt(double angle, double fov = 0.8, quint64 signature = 7, bool twinkle = false)
{
    StillPictureGate::Inputs in;
    in.signature = signature;
    in.sky = skyAt(angle);
    in.view.lookAt(QVector3D(0, 0, 0), QVector3D(0, 0.2f, 1), QVector3D(0, 1, 0));
    in.pixelsPerRadian = PixelsPerRadian(fov, 800.0, 1.6);
    in.twinkle = twinkle;
    return in;
}

// Drives the gate as the view does: every graphics tick asks for a repaint; an admitted one draws a
// frame (twinkle step first, then the inputs handed back).
struct GateDriver {
    StillPictureGate gate;
    qint64 nowMs = 0;
    int frames = 0;
    int twinkleSteps = 0;

    bool Tick(const StillPictureGate::Inputs &in, bool urgent = false, qint64 stepMs = 20)
    {
        nowMs += stepMs;
        if (!gate.Admit(urgent, in, nowMs))
            return false;
        twinkleSteps += gate.TwinkleStep(in.twinkle, nowMs) ? 1 : 0;
        gate.Drawn(in);
        ++frames;
        return true;
    }
};

} // namespace

class StillPictureTest : public QObject
{
    Q_OBJECT

  private slots:
    void turnAngleOfKnownRotations_data()
    {
        QTest::addColumn<double>("angle"); // rad
        QTest::addColumn<QVector3D>("axis");
        QTest::newRow("a quarter pixel at 0.8 rad") << 1.6e-4 << QVector3D(0, 1, 0);
        QTest::newRow("ten arcseconds, oblique axis") << 4.85e-5 << QVector3D(1, 2, -3);
        QTest::newRow("a degree about x") << units::Pi / 180.0 << QVector3D(1, 0, 0);
        QTest::newRow("half a turn") << 3.0 << QVector3D(0.3f, -1, 0.2f);
    }
    void turnAngleOfKnownRotations()
    {
        QFETCH(double, angle);
        QFETCH(QVector3D, axis);
        const QMatrix4x4 a = skyAt(1.234);
        QMatrix4x4 turn;
        turn.rotate(float(angle * units::RadiansToDegrees), axis);
        QMatrix4x4 b = turn * a;
        // A turn is measured whatever the scale of either matrix.
        b.scale(0.5f);
        const double measured = StillPictureGate::TurnAngle(a, b);
        QVERIFY2(std::abs(measured - angle) <= 1e-3 * angle + 2e-7,
                 qPrintable(QStringLiteral("%1 rad measured, %2 turned").arg(measured).arg(angle)));
        QCOMPARE(StillPictureGate::TurnAngle(a, a), 0.0);
    }

    void pixelsPerRadianBoundsTheProjection_data()
    {
        QTest::addColumn<double>("fov");
        QTest::newRow("default field") << 0.8;
        QTest::newRow("120 degrees") << 120.0 * units::DegreesToRadians;
        QTest::newRow("telescope field") << 0.01;
    }
    void pixelsPerRadianBoundsTheProjection()
    {
        // The motion of points all over a 1280 x 800 window under small turns about many axes,
        // through the projection itself: none moves further than the bound, and the corners come
        // close to it.
        QFETCH(double, fov);
        const double w = 1280, h = 800, turnAngle = 1e-5;
        QMatrix4x4 projection;
        projection.perspective(float(fov * units::RadiansToDegrees), float(w / h), 0.001f, 10.0f);
        const auto toWindow = [&](const QVector3D &p) {
            const QVector3D ndc = projection.map(p);
            return QPointF((ndc.x() + 1) / 2 * w, (1 - ndc.y()) / 2 * h);
        };
        const double bound = PixelsPerRadian(fov, h, w / h);
        double largest = 0;
        for (int ix = 0; ix <= 8; ++ix)
            for (int iy = 0; iy <= 8; ++iy) {
                // The direction under the window point (ix / 8, iy / 8).
                const QVector3D ndc(float(ix / 4.0 - 1), float(iy / 4.0 - 1), 0.5f);
                const QVector3D point = projection.inverted().map(ndc).normalized();
                for (const QVector3D &axis : {QVector3D(1, 0, 0), QVector3D(0, 1, 0), QVector3D(0, 0, 1),
                                              QVector3D(1, 1, 0), QVector3D(0, 1, 1), QVector3D(1, -1, 1)}) {
                    QMatrix4x4 turn;
                    turn.rotate(float(turnAngle * units::RadiansToDegrees), axis);
                    const QPointF d = toWindow(turn.map(point)) - toWindow(point);
                    largest = std::max(largest, std::hypot(d.x(), d.y()) / turnAngle);
                }
            }
        QVERIFY2(largest <= bound * 1.01 && largest >= bound * 0.85,
                 qPrintable(QStringLiteral("largest %1 px/rad, bound %2").arg(largest).arg(bound)));
    }

    void repaintsOfAStillSky_data()
    {
        QTest::addColumn<double>("rate"); // sky turn, rad/s
        QTest::addColumn<double>("fov");  // rad
        QTest::addColumn<bool>("twinkle");
        QTest::addColumn<int>("lowest"); // frames over 60 s of 20 ms ticks
        QTest::addColumn<int>("highest");
        // The clock stands: nothing is drawn again.
        QTest::newRow("clock standing") << 0.0 << 0.8 << false << 0 << 0;
        // Real time at the default field: a pixel every 1 / (1548 px/rad x 7.29e-5 rad/s) = 8.86 s,
        // 6.8 frames a minute.
        QTest::newRow("real time, 0.8 rad") << SiderealRate << 0.8 << false << 6 << 7;
        // At 120 degrees the corners are stretched: 2697 px/rad, a pixel every 5.09 s, 11.8 frames a
        // minute.
        QTest::newRow("real time, 120 degrees")
            << SiderealRate << 120.0 * units::DegreesToRadians << false << 11 << 12;
        // Ten times faster: a pixel every 44.3 ticks, drawn on the 45th, 66.7 frames a minute.
        QTest::newRow("ten times real time") << 10 * SiderealRate << 0.8 << false << 66 << 67;
        // Twinkling: ten steps a second, each a frame, whatever the sky does.
        QTest::newRow("twinkle, clock standing") << 0.0 << 0.8 << true << 599 << 601;
        // A clock fast enough to turn the sky by a pixel on every tick: every tick draws.
        QTest::newRow("sky turning every tick") << 1000 * SiderealRate << 0.8 << false << 3000 << 3000;
    }
    void repaintsOfAStillSky()
    {
        QFETCH(double, rate);
        QFETCH(double, fov);
        QFETCH(bool, twinkle);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        GateDriver d;
        QVERIFY(d.Tick(inputsAt(0.0, fov, 7, twinkle))); // the first frame
        d.frames = 0;
        double worst = 0;
        for (int i = 1; i <= 3000; ++i) {
            const StillPictureGate::Inputs in = inputsAt(rate * i * 0.02, fov, 7, twinkle);
            const double turned = d.gate.TurnedPixels(in);
            if (d.Tick(in))
                worst = std::max(worst, turned);
            else
                QVERIFY2(turned < StillPictureGate::TurnPixels, qPrintable(QString::number(turned)));
        }
        QVERIFY2(d.frames >= lowest && d.frames <= highest, qPrintable(QString::number(d.frames)));
        // A frame is drawn as soon as the turn reaches a pixel, not a tick of the sky later.
        QVERIFY2(worst < StillPictureGate::TurnPixels + rate * 0.02 * PixelsPerRadian(fov, 800, 1.6) + 1e-3,
                 qPrintable(QString::number(worst)));
    }

    void whatDrawsAStillPictureAgain_data()
    {
        QTest::addColumn<int>("change"); // 0 nothing, 1 urgent, 2 input changed, 3 event, 4 camera turned
        QTest::addColumn<int>("frames"); // frames over the next 50 ticks
        QTest::newRow("nothing") << 0 << 0;
        QTest::newRow("urgent on every tick") << 1 << 50;
        QTest::newRow("an exact input changed once") << 2 << 1;
        QTest::newRow("an input event") << 3 << 1;
        QTest::newRow("the camera turned by a pixel") << 4 << 1;
    }
    void whatDrawsAStillPictureAgain()
    {
        QFETCH(int, change);
        QFETCH(int, frames);
        GateDriver d;
        StillPictureGate::Inputs in = inputsAt(0.0);
        QVERIFY(d.Tick(in));
        QVERIFY(!d.Tick(in));
        QVERIFY(d.gate.Still());
        d.frames = 0;
        if (change == 2)
            in.signature = 8;
        if (change == 3)
            d.gate.Wake();
        if (change == 4) {
            QMatrix4x4 turn;
            turn.rotate(float(1.0 / in.pixelsPerRadian * units::RadiansToDegrees), 0, 1, 0);
            in.view = turn * in.view;
        }
        for (int i = 0; i < 50; ++i)
            d.Tick(in, change == 1);
        QCOMPARE(d.frames, frames);
    }

    void movingPointsInView_data()
    {
        QTest::addColumn<double>("rate"); // rad/s the point moves across the sky by
        QTest::addColumn<int>("change");  // at tick 1000: 0 nothing, 1 a second point comes into view,
                                          // 2 the point leaves the view, 3 a body hides the point
        QTest::addColumn<int>("lowest");  // frames over 3000 ticks (60 s) of a sky that stands
        QTest::addColumn<int>("highest");
        // 1.08 pixel a tick at 0.8 rad (1549 px/rad): a low satellite crossing the sky draws every tick.
        QTest::newRow("low satellite, two degrees a second") << units::Pi / 90.0 << 0 << 3000 << 3000;
        // 0.062 pixel a second: a pixel every 16.1 s.
        QTest::newRow("slow drift") << 4e-5 << 0 << 3 << 3;
        QTest::newRow("standing point") << 0.0 << 0 << 0 << 0;
        QTest::newRow("a second point comes into view") << 0.0 << 1 << 1 << 1;
        QTest::newRow("the point leaves the view") << 0.0 << 2 << 1 << 1;
        QTest::newRow("a body hides the point") << 0.0 << 3 << 1 << 1;
    }
    void movingPointsInView()
    {
        QFETCH(double, rate);
        QFETCH(int, change);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        GateDriver d;
        // A point in view moving along the horizon of the scene, on a sky that does not turn.
        const auto at = [&](int tick) {
            StillPictureGate::Inputs in = inputsAt(0.0);
            const double angle = 0.3 + rate * tick * 0.02;
            StillPictureGate::MovingPoint point{
                42, QVector3D(float(std::sin(angle)), 0.1f, float(std::cos(angle))) * 2.0f};
            if (change == 3 && tick >= 1000)
                point.hidden = true;
            if (!(change == 2 && tick >= 1000))
                in.moving.push_back(point);
            if (change == 1 && tick >= 1000)
                in.moving.push_back({43, QVector3D(0.2f, 0.2f, 1.0f), false});
            return in;
        };
        QVERIFY(d.Tick(at(0)));
        d.frames = 0;
        for (int i = 1; i <= 3000; ++i) {
            const StillPictureGate::Inputs in = at(i);
            const double moved = d.gate.MovedPixels(in);
            if (!d.Tick(in))
                QVERIFY2(moved < StillPictureGate::TurnPixels, qPrintable(QString::number(moved)));
            else
                QVERIFY2(moved >= StillPictureGate::TurnPixels, qPrintable(QString::number(moved)));
        }
        QVERIFY2(d.frames >= lowest && d.frames <= highest, qPrintable(QString::number(d.frames)));
        QVERIFY(d.gate.Still() == (rate < 1e-3));
    }

    void twinkleStepsAtItsOwnRate()
    {
        // Frames drawn on every 20 ms tick (a moving view) take a new twinkle every 100 ms only.
        GateDriver d;
        const StillPictureGate::Inputs in = inputsAt(0.0, 0.8, 7, true);
        for (int i = 0; i < 500; ++i) // 10 s
            QVERIFY(d.Tick(in, true));
        QCOMPARE(d.frames, 500);
        QCOMPARE(d.twinkleSteps, 100);
        // Without twinkle no step is ever taken.
        GateDriver plain;
        for (int i = 0; i < 50; ++i)
            plain.Tick(inputsAt(0.0), true);
        QCOMPARE(plain.twinkleSteps, 0);
    }

    // A still, twinkling sky is drawn again for its twinkle as often as the frames' cost allows: at
    // most a two-hundredth of a core, ten times a second at the most, once in ten seconds at the least.
    // A moving view, drawn on every tick anyway, keeps its ten twinkle steps a second.
    void twinkleOfAStillSkyFollowsTheFrameCost_data()
    {
        QTest::addColumn<double>("costMs"); // processor time of one frame, -1: none measured
        QTest::addColumn<int>("frames");    // frames of a standing clock over 60 s
        QTest::newRow("no frame measured yet") << -1.0 << 600;
        QTest::newRow("a cheap frame (0.25 ms)") << 0.25 << 600;
        QTest::newRow("1 ms: every 200 ms") << 1.0 << 300;
        QTest::newRow("software renderer, 30 ms: every 6 s") << 30.0 << 10;
        QTest::newRow("software renderer, 90 ms: every 10 s") << 90.0 << 6;
    }
    void twinkleOfAStillSkyFollowsTheFrameCost()
    {
        QFETCH(double, costMs);
        QFETCH(int, frames);
        GateDriver still;
        const StillPictureGate::Inputs in = inputsAt(0.0, 0.8, 7, true);
        QVERIFY(still.Tick(in));
        if (costMs >= 0)
            still.gate.FrameCost(costMs);
        still.frames = 0;
        for (int i = 0; i < 3000; ++i) // 60 s
            still.Tick(in);
        QVERIFY2(std::abs(still.frames - frames) <= 1, qPrintable(QString::number(still.frames)));

        GateDriver moving;
        moving.gate.FrameCost(std::max(costMs, 0.0));
        for (int i = 0; i < 500; ++i) // 10 s
            QVERIFY(moving.Tick(in, true));
        QCOMPARE(moving.twinkleSteps, 100);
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
        QCOMPARE(RedrawForced(in, memory) != nullptr, forced);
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
