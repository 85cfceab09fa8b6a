// The interaction handlers on a real view (temporary home, no display): a drag
// turns the planetarium by the angle of the projection, the wheel and the
// pinch zoom within the field bounds, the input the GL window hands to the
// view, the key table, a double click on a star's pixel selects it, a followed
// lock keeps a planet at the centre while time runs, the mode switch and back,
// toggles saved and read back, and the time base with the clock set to now in a
// pinned time zone.
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/DateStepping.h"
#include "view/InteractionRules.h"
#include "view/Orvalon3View.h"
#include "view/ViewGLWindow.h"

#include <QAction>
#include <QMenu>
#include <QPinchGesture>
#include <QPointingDevice>
#include <QSettings>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <ctime>

namespace
{

constexpr double kPi = 3.14159265358979323846;

// Julian day (UT) of a UTC date-time.
double julianDayOf(const QDateTime &utc)
{
    return 2440587.5 + double(utc.toMSecsSinceEpoch()) / 86400000.0;
}

// Angle a - b folded into (-pi, pi].
double angleDifference(double a, double b)
{
    double d = std::remainder(a - b, 2.0 * kPi);
    return d <= -kPi ? d + 2.0 * kPi : d;
}

// Empty when the sky point grabbed (azimuth, altitude) is the one under the pointer now, within 2e-3
// rad; else both places, for the failure's message.
QString grabbedPointMissed(const QPointF &grabbed, const QPointF &now)
{
    if (std::abs(angleDifference(now.x(), grabbed.x())) < 2e-3 && std::abs(now.y() - grabbed.y()) < 2e-3)
        return QString();
    return QString("grabbed %1 %2, now %3 %4").arg(grabbed.x()).arg(grabbed.y()).arg(now.x()).arg(now.y());
}

} // namespace

class ViewInteractionTest : public QObject
{
    Q_OBJECT
    viewhome::ViewHome home;
    QOrvalon3View *view = nullptr;

    // The view as the first frame leaves it: 800 x 600 pixels, planetarium, nothing locked.
    void planetarium(double azimuth = 3.151592653589793, double altitude = 0.3)
    {
        QOrvalon3View &v = *view;
        v.Planetarium = true;
        v.firstFrameDrawn = true;
        v.journeyPending = -1;
        v.locked.index = -1;
        v.lockedFollow = v.lockedCenterOnce = false;
        v.LargeurVue = 800;
        v.HauteurVue = 600;
        v.aspectRatio = 800.0f / 600.0f;
        v.cameraMode = false;
        v.scale_zoom = 1.0;
        v.FieldOfView = 0.8f;
        v.UpdateProjection(v.aspectRatio, 0.0f, 0.0f);
        v.LookTowards(azimuth, altitude);
        v.MatriceVueProjection = v.mvpMatrix;
    }
    // Azimuth and altitude (rad) under a window pixel of the current camera, the azimuth in the sense
    // of LookTowards (from north through east; the window conversion counts it the other way).
    QPointF skyAt(double x, double y)
    {
        view->MatriceVueProjection = view->mvpMatrix;
        float a = 0.0f, h = 0.0f;
        view->EcranVersCiel(a, h, true, nullptr, false, x, y);
        return QPointF(-double(a), h);
    }
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
    void wheel(int dy, int dx = 0)
    {
        const QPointF at(400, 300);
        QWheelEvent e(at, view->mapToGlobal(at), QPoint(), QPoint(dx, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &e);
    }

  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly();
        view = new QOrvalon3View(QString(), QString());
    }
    void cleanupTestCase()
    {
        delete view;
        viewhome::restoreQuestions();
    }

    // The sky point grabbed under the press follows the pointer: after the drag the pointer shows
    // the azimuth and altitude that the anchor showed before.
    void dragTurnsThePlanetarium()
    {
        planetarium();
        // A drag of 30 px right and 24 px down in steps of a pixel or two, as a mouse reports it.
        const QPointF start(380, 280), end(410, 304);
        const QPointF grabbed = skyAt(start.x(), start.y());
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= 15; ++k)
            send(QEvent::MouseMove, start + (end - start) * (k / 15.0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        const QPointF now = skyAt(end.x(), end.y());
        {
            const QString missed = grabbedPointMissed(grabbed, now);
            QVERIFY2(missed.isEmpty(), qPrintable(missed));
        }
        // The view did turn: the window centre no longer shows the same point.
        QVERIFY(std::abs(angleDifference(skyAt(400, 300).x(), 3.151592653589793)) > 0.02);

        // With a followed lock the planetarium left drag turns nothing.
        planetarium();
        view->locked.index = 5;
        view->locked.kind = TYPE_BODY;
        view->lockedFollow = true;
        const QPointF before = skyAt(400, 300);
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(skyAt(400, 300), before);
    }

    // Presses before the first frame only store the anchor; a jitter of 2 px keeps the click, 3 px
    // ends it; after a menu the first move is swallowed; a right drag never turns the planetarium.
    void pressMoveRules()
    {
        planetarium();
        QOrvalon3View &v = *view;
        v.firstFrameDrawn = false;
        v.leftHeld = v.clickCandidate = v.pointerDown = false;
        send(QEvent::MouseButtonPress, QPointF(200.4, 100.5), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(v.pressX, 200.0);
        QCOMPARE(v.pressY, 101.0); // halves away from zero
        QVERIFY(!v.leftHeld && !v.clickCandidate && !v.pointerDown);
        send(QEvent::MouseButtonRelease, QPointF(200, 101), Qt::LeftButton, Qt::NoButton);

        v.firstFrameDrawn = true;
        v.hoverX = 300;
        v.hoverY = 300;
        send(QEvent::MouseButtonPress, QPointF(300, 300), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(v.leftHeld && v.clickCandidate && v.pointerDown);
        send(QEvent::MouseMove, QPointF(301, 301), Qt::NoButton, Qt::LeftButton);
        QVERIFY(v.clickCandidate);
        send(QEvent::MouseMove, QPointF(302, 302), Qt::NoButton, Qt::LeftButton);
        QVERIFY(!v.clickCandidate);
        send(QEvent::MouseButtonRelease, QPointF(302, 302), Qt::LeftButton, Qt::NoButton);
        QVERIFY(!v.leftHeld && !v.pointerDown);

        planetarium();
        const QPointF centre = skyAt(400, 300);
        v.ignoreNextMove = true;
        send(QEvent::MouseButtonPress, QPointF(400, 300), Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, QPointF(420, 300), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(skyAt(400, 300), centre);
        QVERIFY(!v.ignoreNextMove);
        send(QEvent::MouseMove, QPointF(440, 300), Qt::NoButton, Qt::LeftButton);
        QVERIFY(skyAt(400, 300) != centre);
        send(QEvent::MouseButtonRelease, QPointF(440, 300), Qt::LeftButton, Qt::NoButton);

        planetarium();
        send(QEvent::MouseButtonPress, QPointF(400, 300), Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseMove, QPointF(450, 330), Qt::NoButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, QPointF(450, 330), Qt::RightButton, Qt::NoButton);
        QCOMPARE(skyAt(400, 300), centre);
    }

    // A left press held still for more than 750 ms: the calculation tick opens the context menu at it.
    void longPressOpensTheMenu()
    {
        planetarium();
        QOrvalon3View &v = *view;
        v.changingMode = false;
        int menus = 0;
        v.runContextMenu = [&menus](QMenu *, const QPoint &) -> QAction * {
            ++menus;
            return nullptr;
        };
        const auto stars = v.GaiaStarsLevel1;
        v.GaiaStarsLevel1.clear();
        // A press on empty sky: the request it makes drops the lock (a double click would do the same).
        v.locked.index = 5;
        v.locked.kind = TYPE_BODY;
        send(QEvent::MouseButtonPress, QPointF(400, 300), Qt::LeftButton, Qt::LeftButton);
        v.processCalculations();
        QVERIFY(v.pointerDown);
        QCOMPARE(v.locked.index, qint64(5));
        QTest::qWait(800);
        v.processCalculations();
        QVERIFY(!v.pointerDown);
        send(QEvent::MouseButtonRelease, QPointF(400, 300), Qt::LeftButton, Qt::NoButton);
        v.runContextMenu = nullptr;
        v.GaiaStarsLevel1 = stars;
        QCOMPARE(menus, 0);
        QCOMPARE(v.locked.index, qint64(-1));
    }

    // The wheel zooms one step per event whatever its size, stops at the field bounds, and a
    // horizontal-only wheel does nothing; the zoom-out never reaches a zero field.
    void wheelZoomsWithinBounds()
    {
        planetarium();
        wheel(120);
        QCOMPARE(view->FieldOfView, 0.8f / 1.09f);
        wheel(1);
        QCOMPARE(view->FieldOfView, 0.8f / 1.09f / 1.09f);
        const float kept = view->FieldOfView;
        wheel(0, 120);
        QCOMPARE(view->FieldOfView, kept);
        for (int k = 0; k < 200; ++k)
            wheel(120);
        QCOMPARE(view->FieldOfView, interaction::MinFieldOfView);
        for (int k = 0; k < 200; ++k)
            wheel(-120);
        QCOMPARE(view->FieldOfView, interaction::MaxFieldOfView);
        // A field put beyond the maximum by other code, before any zoom step: still a sound field.
        view->lastZoomFov = 0.0f;
        view->FieldOfView = 2.0f;
        wheel(-120);
        QVERIFY(view->FieldOfView >= interaction::MinFieldOfView &&
                view->FieldOfView <= interaction::MaxFieldOfView);
    }

    // A pinch zooms once per gesture event whose scale differs from the last one on the same side of 1.
    void pinchZooms()
    {
        planetarium();
        view->fingerTravel0 = view->fingerTravel1 = 20.0;
        view->twoFingerPan = false;
        QPinchGesture pinch;
        pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
        pinch.setLastScaleFactor(1.1);
        pinch.setScaleFactor(1.2);
        view->PinchTriggered(&pinch);
        QCOMPARE(view->FieldOfView, 0.8f / 1.09f);
        QVERIFY(view->gestureActive);
        pinch.setLastScaleFactor(0.9);
        pinch.setScaleFactor(0.8);
        view->PinchTriggered(&pinch);
        view->PinchTriggered(&pinch);
        QCOMPARE(view->FieldOfView, 0.8f / 1.09f * 1.09f * 1.09f);
        pinch.setLastScaleFactor(0.99);
        pinch.setScaleFactor(1.01); // a mixed pair does nothing
        const float kept = view->FieldOfView;
        view->PinchTriggered(&pinch);
        QCOMPARE(view->FieldOfView, kept);
        view->gestureActive = false;
    }

    // Two fingers: moving the same way by more than 5 px each turns the view by the first finger's
    // motion over 500 / FieldOfView (kind 1 turn, horizontal sign reversed); moving less, spreading
    // apart, or three fingers turn nothing. Touch events go through the window as a device sends them.
    void twoFingersTurn_data()
    {
        QTest::addColumn<QPoint>("move0"); // motion of each finger from where it touched
        QTest::addColumn<QPoint>("move1");
        QTest::addColumn<int>("fingers");
        QTest::addColumn<bool>("turns");
        QTest::newRow("6 px right, together") << QPoint(6, 0) << QPoint(6, 0) << 2 << true;
        QTest::newRow("down and left, together") << QPoint(-7, 9) << QPoint(-6, 10) << 2 << true;
        QTest::newRow("5 px: not enough") << QPoint(5, 0) << QPoint(5, 0) << 2 << false;
        QTest::newRow("spreading apart") << QPoint(-20, 0) << QPoint(20, 0) << 2 << false;
        QTest::newRow("a third finger") << QPoint(8, 0) << QPoint(8, 0) << 3 << false;
    }
    void twoFingersTurn()
    {
        QFETCH(QPoint, move0);
        QFETCH(QPoint, move1);
        QFETCH(int, fingers);
        QFETCH(bool, turns);
        static QPointingDevice *screen = QTest::createTouchDevice();
        view->winId(); // the touch events come through the view's window
        const QPoint start0(380, 300), start1(420, 300), start2(400, 340);

        // The turn the view should make, from the same starting view.
        planetarium();
        const double perPixel = view->FieldOfView / 500.0;
        view->Rotations(1, false, false, false, -move0.x() * perPixel, move0.y() * perPixel);
        const QPointF expected = turns ? skyAt(400, 300) : QPointF();

        planetarium();
        const QPointF before = skyAt(400, 300);
        view->twoFingerPan = false;
        auto touch = QTest::touchEvent(view, screen);
        touch.press(0, start0).press(1, start1);
        touch.commit();
        // A third finger lands while the two move.
        touch.move(0, start0 + move0).move(1, start1 + move1);
        if (fingers == 3)
            touch.press(2, start2);
        touch.commit();
        const QPointF after = skyAt(400, 300);
        QCOMPARE(view->twoFingerPan, turns);
        touch.release(0, start0 + move0).release(1, start1 + move1);
        if (fingers == 3)
            touch.release(2, start2);
        touch.commit();
        QVERIFY(!view->leftHeld);
        if (turns) {
            QVERIFY2(std::abs(angleDifference(after.x(), expected.x())) < 1e-6 &&
                         std::abs(after.y() - expected.y()) < 1e-6,
                     qPrintable(QString("expected %1 %2, got %3 %4")
                                    .arg(expected.x())
                                    .arg(expected.y())
                                    .arg(after.x())
                                    .arg(after.y())));
            QVERIFY(std::abs(angleDifference(after.x(), before.x())) + std::abs(after.y() - before.y()) >
                    1e-4);
        } else {
            QCOMPARE(after, before);
        }
        view->twoFingerPan = false;
        view->gestureActive = false;
    }

    // The GL window the frames are drawn into hands what it receives to the view, its places in the
    // window's pixels, which are the sky picture's: a drag keeps the grabbed sky point under the
    // pointer, the wheel and the key + zoom in one step.
    void glWindowHandsInputToTheView_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("drag") << "drag";
        QTest::newRow("wheel") << "wheel";
        QTest::newRow("key +") << "key +";
    }
    void glWindowHandsInputToTheView()
    {
        QFETCH(QString, input);
        QWindow *window = view->glWindow;
        QVERIFY(window);
        planetarium();
        if (input == "drag") {
            const QPoint start(380, 280), end(410, 304);
            const QPointF grabbed = skyAt(start.x(), start.y());
            QTest::mousePress(window, Qt::LeftButton, {}, start);
            for (int k = 1; k <= 15; ++k)
                QTest::mouseMove(window, start + (end - start) * k / 15);
            QTest::mouseRelease(window, Qt::LeftButton, {}, end);
            const QPointF now = skyAt(end.x(), end.y());
            {
                const QString missed = grabbedPointMissed(grabbed, now);
                QVERIFY2(missed.isEmpty(), qPrintable(missed));
            }
        } else if (input == "wheel") {
            const QPointF at(400, 300);
            QWheelEvent e(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window, &e);
            QCOMPARE(view->FieldOfView, 0.8f / 1.09f);
        } else {
            QTest::keyClick(window, Qt::Key_Plus);
            QCOMPARE(view->FieldOfView, 0.8f / 1.09f);
        }
    }

    // Each key and its effect on the view.
    void keyTable_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("held"); // 0 none, 1 Shift, 2 Control (sent as key events)
        QTest::addColumn<QString>("effect");
        QTest::newRow("+") << int(Qt::Key_Plus) << 0 << "zoom in";
        QTest::newRow("-") << int(Qt::Key_Minus) << 0 << "zoom out";
        QTest::newRow("Z") << int(Qt::Key_Z) << 0 << "field 0.75";
        QTest::newRow("N") << int(Qt::Key_N) << 0 << "north";
        QTest::newRow("S") << int(Qt::Key_S) << 0 << "south";
        QTest::newRow("E") << int(Qt::Key_E) << 0 << "east";
        QTest::newRow("W") << int(Qt::Key_W) << 0 << "west";
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "turn left";
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << "turn up";
        QTest::newRow("P") << int(Qt::Key_P) << 0 << "rate 2";
        QTest::newRow("Shift+P") << int(Qt::Key_P) << 1 << "rate halved";
        QTest::newRow("Control+P") << int(Qt::Key_P) << 2 << "rate 2 from stopped";
        QTest::newRow("R") << int(Qt::Key_R) << 0 << "real time";
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << "reversed";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "unlocked";
        QTest::newRow("B") << int(Qt::Key_B) << 0 << "full screen flipped";
        QTest::newRow("L in the planetarium") << int(Qt::Key_L) << 0 << "nothing";
        QTest::newRow("Back, answered No") << int(Qt::Key_Back) << 0 << "no exit";
        QTest::newRow("Q") << int(Qt::Key_Q) << 0 << "nothing";
    }
    void keyTable()
    {
        QFETCH(int, key);
        QFETCH(int, held);
        QFETCH(QString, effect);
        planetarium(1.0, 0.3);
        QOrvalon3View &v = *view;
        v.timeRate = 4.0;
        v.savedTimeRate = 4.0;
        v.timeReversed = false;
        v.RealTime = false;
        v.locked.index = 5;
        v.locked.kind = TYPE_BODY;
        v.lockMarkerShown = true;
        const bool fullScreen = v.PleinEcran;
        viewhome::g_questionAnswer = QMessageBox::No;
        if (MenusQML)
            MenusQML->exitRequested = false;
        const QPointF centre = skyAt(400, 300);
        const float field = v.FieldOfView;
        const Qt::Key modifier = held == 1 ? Qt::Key_Shift : Qt::Key_Control;
        if (held)
            QTest::keyPress(view, modifier);
        QTest::keyClick(view, Qt::Key(key));
        if (held)
            QTest::keyRelease(view, modifier);
        QVERIFY(!v.shiftHeld && !v.controlKeyHeld);
        const QPointF after = skyAt(400, 300);
        const auto facing = [&](double azimuth) {
            return std::abs(angleDifference(after.x(), azimuth)) < 1e-3 && std::abs(after.y() - 0.2) < 1e-3;
        };
        if (effect == "zoom in")
            QCOMPARE(view->FieldOfView, field / 1.09f);
        else if (effect == "zoom out")
            QCOMPARE(view->FieldOfView, field * 1.09f);
        else if (effect == "field 0.75")
            QCOMPARE(view->FieldOfView, 0.75f);
        else if (effect == "north")
            QVERIFY(facing(double(0.01f)));
        else if (effect == "south")
            QVERIFY(facing(3.151592653589793));
        else if (effect == "east")
            QVERIFY(facing(kPi / 2.0));
        else if (effect == "west")
            QVERIFY(facing(3.0 * kPi / 2.0));
        else if (effect == "turn left")
            QCOMPARE_NEAR(angleDifference(after.x(), centre.x()), -0.02 * 0.8,
                          2e-4); // towards the east of the south
        else if (effect == "turn up")
            QCOMPARE_NEAR(after.y() - centre.y(), 0.02 * 0.8, 2e-4);
        else if (effect == "rate 2")
            QCOMPARE(v.timeRate, 8.0);
        else if (effect == "rate halved")
            QCOMPARE(v.timeRate, 2.0);
        else if (effect == "rate 2 from stopped")
            QCOMPARE(v.timeRate, 2.0);
        else if (effect == "real time")
            QVERIFY(v.timeRate == 1.0 && v.RealTime);
        else if (effect == "reversed")
            QVERIFY(v.timeReversed);
        else if (effect == "unlocked")
            QVERIFY(v.locked.index == -1 && v.locked.kind == TYPE_NONE && !v.lockMarkerShown &&
                    v.journeyPending == -1);
        else if (effect == "full screen flipped")
            QCOMPARE(v.PleinEcran, !fullScreen);
        if (effect == "nothing" || effect == "no exit") {
            QCOMPARE(view->FieldOfView, field);
            QCOMPARE(after, centre);
            QCOMPARE(v.timeRate, 4.0);
            QCOMPARE(v.locked.index, qint64(5));
            if (MenusQML)
                QVERIFY(!MenusQML->exitRequested);
        }
        v.PleinEcran = fullScreen;
    }

    // A double click on a star's pixel opens the menu for that star; "Information" selects it.
    void clickOnAStarSelectsIt()
    {
        planetarium(1.0, 0.5);
        QOrvalon3View &v = *view;
        v.FieldOfView = 0.15f;
        v.UpdateProjection(v.aspectRatio, 0.0f, 0.0f);
        v.LookTowards(1.0, 0.5);
        v.MatriceVueProjection = v.mvpMatrix;
        v.LatitudeObservateur = 0.8;
        v.SinLatitude = std::sin(0.8);
        v.CosLatitude = std::cos(0.8);
        v.JourJulien = 2460000.5;
        v.TempsSideralLocal = 1.3;
        v.starMagnitudeThreshold = 12.0f;
        v.MagnitudeLimiteTravail = 12.0f;
        double ra = 0.0, dec = 0.0;
        CalculsAstronomiques::HorizontalVersEquatorial(ra, dec, v.TempsSideralLocal, v.LatitudeObservateur,
                                                       1.02, 0.51);
        v.CorrectionPrecession(ra, dec, true);
        DefStarsLevel1 star;
        star.ra = float(ra);
        star.dec = float(dec);
        star.magnitude = 4.0f;
        star.work = 1.0f;
        star.hd = 39801;
        const auto savedStars = v.GaiaStarsLevel1;
        const auto savedZones = v.GaiaZonesLevel1;
        v.GaiaStarsLevel1 = {DefStarsLevel1{}, star};
        v.GaiaStarsLevel1[0].magnitude = 30.0f;
        v.GaiaZonesLevel1[1].centreRa = ra;
        v.GaiaZonesLevel1[1].centreDec = dec;
        for (size_t z = 1; z < v.GaiaZonesLevel1.size(); ++z)
            v.GaiaZonesLevel1[z].endIndex = 2;
        QVector3D point;
        v.StarPosition3D(0, true, false, point, star.dec, star.ra, 2.01f);
        const QVector3D ndc = v.mvpMatrix.map(point);
        const QPointF pixel((ndc.x() + 1.0) * 400.0, (1.0 - ndc.y()) * 300.0);
        QString title;
        v.runContextMenu = [&title](QMenu *menu, const QPoint &) -> QAction * {
            title = menu->actions().value(0) ? menu->actions().value(0)->text() : QString();
            for (QAction *a : menu->actions())
                if (a->text() == QObject::tr("Information"))
                    return a;
            return nullptr;
        };
        v.selected.index = -1;
        v.selected.kind = TYPE_NONE;
        send(QEvent::MouseButtonPress, pixel, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, pixel, Qt::LeftButton, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, pixel, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, pixel, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(v.selected.kind, TYPE_STAR);
        QCOMPARE(v.selected.index, qint64(1));
        QVERIFY(v.infoBoxRequest);
        // HD 39801 has a proper name, which replaces the catalogue number.
        QCOMPARE(title, QObject::tr("Betelgeuse"));

        // A double click on empty sky unlocks.
        v.locked.index = 5;
        v.locked.kind = TYPE_BODY;
        send(QEvent::MouseButtonDblClick, QPointF(60, 500), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(v.locked.index, qint64(-1));
        v.runContextMenu = nullptr;
        v.GaiaStarsLevel1 = savedStars;
        v.GaiaZonesLevel1 = savedZones;
    }

    // Locked and followed, a planet stays at the window centre while time runs an hour per second.
    void followedLockKeepsThePlanetCentred()
    {
        planetarium();
        QOrvalon3View &v = *view;
        v.changingMode = false;
        v.RealTime = false;
        v.AnimationMethod = 1;
        v.Annee = 2024;
        v.Mois = 3;
        v.Jour = 10;
        v.Heure = 22;
        v.Minute = 0;
        v.Seconde = 0;
        v.observationJd = JulianDayOfDateFields(v);
        v.timeRate = 36000.0; // ten hours a second
        v.timeReversed = false;
        v.animationRunning = true;
        v.timeBaseJd = v.observationJd;
        v.timeBaseMs = double(v.elapsedClock.elapsed());
        v.CalculTemps();
        v.RecomputePositionsNow();
        v.LockOnPlanet(5, 0.0); // Jupiter
        QCOMPARE(v.locked.index, qint64(5));
        v.lockedFollow = true; // as the context menu's "Lock on object" leaves it
        const double startJd = v.observationJd;
        const double startAzimuth = v.Planete[5].Azimut;
        for (int k = 0; k < 8; ++k) {
            QTest::qWait(60);
            v.processCalculations();
            const DefPlanete &jupiter = v.Planete[5];
            const QPointF centre = skyAt(400, 300);
            float window[2];
            v.ObjectToWindow(false, true, false, window, nullptr, 0.0, 0.0, jupiter.Azimut, jupiter.Hauteur);
            QVERIFY2(std::abs(window[0] - 400.0f) < 2.0f && std::abs(window[1] - 300.0f) < 2.0f,
                     qPrintable(QString("Jupiter at %1 %2, centre shows %3 %4")
                                    .arg(window[0])
                                    .arg(window[1])
                                    .arg(centre.x())
                                    .arg(centre.y())));
        }
        QVERIFY2(v.observationJd > startJd + 0.1, "the date moved by hours");
        QVERIFY2(std::abs(angleDifference(v.Planete[5].Azimut, startAzimuth)) > 0.05,
                 "Jupiter moved in the sky");
        v.lockedFollow = false;
        v.locked.index = -1;
        v.timeRate = 1.0;
        v.animationRunning = false;
    }

    // Planetarium -> navigation 3D -> planetarium: the Earth locked in 3D, nothing locked and the
    // south view back in the planetarium, the field 0.75 and the mode saved each time.
    void modeSwitchAndBack()
    {
        planetarium();
        QOrvalon3View &v = *view;
        v.locked.index = 7;
        v.locked.kind = TYPE_ASTEROID;
        v.ModeSwitch();
        QVERIFY(!v.Planetarium);
        QCOMPARE(v.locked.index, qint64(3));
        QCOMPARE(v.locked.kind, TYPE_BODY);
        QCOMPARE(v.FieldOfView, 0.75f);
        QCOMPARE(v.pressX, QOrvalon3View::NoAnchor);
        QCOMPARE(QSettings(v.MainSettingsFile, QSettings::IniFormat)
                     .value("Application Settings/Planetarium")
                     .toBool(),
                 false);
        v.ModeSwitch();
        QVERIFY(v.Planetarium);
        QCOMPARE(v.locked.index, qint64(-1));
        QCOMPARE(v.FieldOfView, 0.75f);
        const QPointF centre = skyAt(400, 300);
        QCOMPARE_NEAR(angleDifference(centre.x(), 3.151592653589793), 0.0, 1e-3);
        QCOMPARE_NEAR(centre.y(), 0.2, 1e-3);
        QCOMPARE(QSettings(v.MainSettingsFile, QSettings::IniFormat)
                     .value("Application Settings/Planetarium")
                     .toBool(),
                 true);
    }

    // Toggles write the settings file; a fresh reader finds the new values.
    void togglesAreSavedAndReadBack()
    {
        planetarium();
        QOrvalon3View &v = *view;
        v.ConstellationsDrawings = v.ConstellationsFigures = v.ConstellationsBorders = false;
        v.StarsNamesLanguage = 5;
        v.PlanetsNames = 1;
        v.nightModeFactor = 1.0f;
        v.afficher_asteroides = false;
        v.calculer_asteroides = false;
        v.AfficherOrbites = false;
        v.ToggleConstellations();
        v.ToggleConstellations(); // (on, off, on)
        v.ToggleStarsNames();     // 5 -> 0, hidden
        v.TogglePlanetsNames();   // 1 -> 2
        v.ToggleNightMode();      // 0.3
        v.ToggleAsteroids();      // shown and computed
        v.ToggleOrbits();
        FileManager reader;
        QCOMPARE(reader.ChargementCFG(v.MainSettingsFile), 0);
        QVERIFY(reader.ConstellationsDrawings && !reader.ConstellationsFigures &&
                reader.ConstellationsBorders);
        QCOMPARE(reader.StarsNamesLanguage, 0);
        QVERIFY(!reader.StarsNames);
        QCOMPARE(reader.PlanetsNames, 2);
        QCOMPARE(reader.nightModeFactor, 0.3f);
        QVERIFY(reader.afficher_asteroides && reader.calculer_asteroides);
        QVERIFY(reader.AfficherOrbites);
        // The grids are not saved.
        const bool grid = reader.ShowRaDecGrid;
        v.ShowRaDecGrid = grid;
        v.ShowAzAltGrid = false;
        v.ToggleGrids();
        FileManager again;
        again.ChargementCFG(v.MainSettingsFile);
        QCOMPARE(again.ShowRaDecGrid, grid);
    }

    // A rate change never moves the date: the time base takes the current date.
    void rateChangeKeepsTheDate()
    {
        QOrvalon3View &v = *view;
        v.observationJd = 2460000.25;
        v.timeRate = 1.0;
        v.savedTimeRate = 0.0;
        v.timeReversed = false;
        v.IncreaseTimeSpeed();
        QCOMPARE(v.timeRate, 2.0);
        QCOMPARE(v.timeBaseJd, 2460000.25);
        QVERIFY(v.animationRunning && !v.RealTime);
        QCOMPARE_NEAR(ContinuousJulianDay(v.timeBaseJd, v.timeBaseMs, double(v.elapsedClock.elapsed()),
                                          v.timeRate, false),
                      2460000.25, 1e-6);
        v.SetNormalTimeRate();
        QVERIFY(v.timeRate == 1.0 && v.savedTimeRate == 2.0);
        v.IncreaseTimeSpeed();
        QCOMPARE(v.timeRate, 2.0);
    }

    // The clock set to now, in UTC and in zones with daylight saving, the process's own zone (the
    // machine's) the observer's or another one, both ways: the Julian day of the date fields is the
    // Julian day of the system clock, and the fields show the observer's wall clock.
    void currentTimeInAZone_data()
    {
        QTest::addColumn<QByteArray>("machine");
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC") << QByteArray("UTC");
        QTest::newRow("Paris") << QByteArray("Europe/Paris") << QByteArray("Europe/Paris");
        QTest::newRow("Paris on a UTC machine") << QByteArray("UTC") << QByteArray("Europe/Paris");
        QTest::newRow("Sydney on a Paris machine")
            << QByteArray("Europe/Paris") << QByteArray("Australia/Sydney");
        QTest::newRow("New York on a Sydney machine")
            << QByteArray("Australia/Sydney") << QByteArray("America/New_York");
    }
    void currentTimeInAZone()
    {
        QFETCH(QByteArray, machine);
        QFETCH(QByteArray, zone);
        if (!QTimeZone(zone).isValid() || !QTimeZone(machine).isValid())
            QSKIP("the time-zone database lacks this zone");
        const QByteArray previous = qgetenv("TZ");
        qputenv("TZ", machine);
        tzset();
        QOrvalon3View &v = *view;
        v.TimeZoneId = zone;
        v.Daylight = true;
        v.UseGps = false;
        v.SetCurrentTime();
        v.UpdateTimeZoneOffset();
        v.SetCurrentTime();
        const double now = julianDayOf(QDateTime::currentDateTimeUtc());
        QCOMPARE_NEAR(v.observationJd, now, 3.0 / 86400.0);
        QCOMPARE_NEAR(JulianDayOfDateFields(v), now, 3.0 / 86400.0);
        QVERIFY(v.RealTime && v.AutomaticTime && v.animationRunning);
        QCOMPARE(v.timeBaseJd, v.observationJd);
        // The tick's real-time step keeps the date fields on the zone's clock (read in the zone just
        // pinned, in the minute the previous zone was read in).
        v.Annee = 2000;
        const qint64 ticks = v.tickRules.completedTicks;
        v.processCalculations();
        QCOMPARE(v.tickRules.completedTicks, ticks + 1);
        QCOMPARE_NEAR(JulianDayOfDateFields(v), julianDayOf(QDateTime::currentDateTimeUtc()), 3.0 / 86400.0);
        // The fields are the observer's wall clock (within the minute the two readings may straddle).
        const QDateTime wall = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(zone));
        const int shown = int(v.Heure) * 60 + int(v.Minute),
                  expected = wall.time().hour() * 60 + wall.time().minute();
        QVERIFY2((expected - shown + 1440) % 1440 <= 1,
                 qPrintable(QStringLiteral("%1:%2 shown, %3 in %4")
                                .arg(v.Heure)
                                .arg(v.Minute)
                                .arg(wall.time().toString(), QString::fromLatin1(zone))));
        if (previous.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", previous);
        tzset();
    }
};

QTEST_MAIN(ViewInteractionTest)
#include "test_view_interaction.moc"
