// Input handlers of the main view: mouse press, move
// and double click, the wheel, the keyboard table, touch and pinch, and the
// zoom step they share. The release handler (icon clicks) is in
// Orvalon3View_clicks.cpp; the camera steps they call in _camera3d.cpp.
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "app/Units.h"
#include "screens/ClassMenusQML.h"
#include "view/InteractionRules.h"

#include <QAccelerometer>
#include <QDebug>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMagnetometer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

using interaction::KeyAction;

namespace
{

// Window pixel rounded to the nearest integer, halves away from zero.
double roundPixel(double v)
{
    return std::round(v);
}

// Takes a plain QObject so that the magnetometer and the accelerometer share one test, through
// Qt's property system. A null sensor gives false, and so does an object without an "active"
// property, since an invalid QVariant converts to false.
bool sensorActive(QObject *sensor)
{
    return sensor && sensor->property("active").toBool();
}

// The Manhattan length of a touch motion.
double manhattan(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

} // namespace

// --- Mouse -------------------------------------------------------------------------

void QOrvalon3View::SetLastInteraction(qint64 ms)
{
    lastInteractionMs = ms;
}

// Once pointerDown is false, MouseMove no longer renews lastInteractionMs, so plain hovering does
// not count as interaction.
void QOrvalon3View::EndPointerPress()
{
    pointerDown = false;
}

// DragFromPointer measures its next step from this anchor, so it must be moved whenever the
// pointer jumps without a drag, or the view would turn by the whole jump.
void QOrvalon3View::SetDragAnchor(double x, double y)
{
    pressX = x;
    pressY = y;
}

// Undoes what a press and a left drag set: mousePressEvent raises pointerPressed and
// pressRecorded, DragFromPointer raises viewDragged.
void QOrvalon3View::EndPointerRelease()
{
    viewDragged = false;
    pointerPressed = false;
    pressRecorded = false;
}

// The count restarts from zero in MouseMove, at the moves that no box or pending journey holds
// back.
void QOrvalon3View::CountPointerIdleTick()
{
    ++ticksSinceMouseMove;
}

// gestureActive makes DragFromPointer ignore left drags. It is lifted here only while no press is
// recorded, so a gesture that began during a press goes on blocking the drag.
void QOrvalon3View::EndGesturesWithoutPress()
{
    if (!pointerPressed) {
        gestureActive = false;
        twoFingerPan = false;
    }
}

void QOrvalon3View::SetHighlightedConstellation(int index)
{
    highlightedConstellation = index;
}

void QOrvalon3View::SetLastCameraChange(qint64 ms)
{
    lastCameraChangeMs = ms;
}

// Used up by the next right-button move outside the planetarium: that move calls Rotations(2, ...)
// with zero angles instead of orbiting, then clears the flag.
void QOrvalon3View::RequestOrbitReset()
{
    orbitResetPending = true;
}

void QOrvalon3View::IgnoreNextMove()
{
    ignoreNextMove = true;
}

void QOrvalon3View::SetIconHint(const QString &hint)
{
    iconHint = hint;
}

void QOrvalon3View::CountIconIdleFrame()
{
    ++idleIconFrames;
}

void QOrvalon3View::ResetIconIdleFrames()
{
    idleIconFrames = 0;
}

void QOrvalon3View::mouseReleaseEvent(QMouseEvent *event)
{
    // The press was given to the box, so its release is dropped whole: no icon runs, and the
    // anchor and the pointer flags stay as they were.
    if (pressLeftToBox) {
        pressLeftToBox = false;
        return;
    }
    leftHeld = false;
    EndPointerPress();
    twoFingerPan = false;
    // Runs after pointerDown is cleared but before the anchor moves, so during HandleRelease
    // pressX and pressY still hold the last press or drag position.
    HandleRelease(event->button(), event->buttons(), event->position());
    // The release position is the next drag anchor.
    SetDragAnchor(std::round(event->position().x()), std::round(event->position().y()));
}

void QOrvalon3View::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A click aimed at a box that is closing (its back arrow clicked twice) is the box's: nothing under
    // it runs, from the press to the release.
    pressLeftToBox = MenusQML && MenusQML->PressIsTheBoxes();
    if (pressLeftToBox)
        return;
    const double x = roundPixel(event->position().x());
    const double y = roundPixel(event->position().y());
    // The anchor is stored before the refusals below, so a drag that follows a refused press still
    // measures from this press and not from an older one.
    pressX = x;
    pressY = y;
    // journeyPending is -1 when no journey is pending. With any other value presses stop here and
    // moves are dropped in MouseMove.
    if (!firstFrameDrawn || journeyPending != -1)
        return;
    // A click anywhere closes the text box and the news box.
    if (MenusQML && !MenusQML->TakeViewPress())
        return;
    // pressX and pressY will follow the pointer during a drag, while pressStartX and pressStartY
    // are left at the place of the press.
    pressX = pressStartX = x;
    pressY = pressStartY = y;
    pointerPressed = true;
    pressRecorded = true;
    if (!vision_centrale)
        highlightedConstellation = -1;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    const Qt::MouseButtons held = event->buttons();
    // The whole button mask is compared, not one flag, so left and right held together match
    // neither branch.
    if (held == Qt::RightButton && !doubleClick) {
        qDebug() << "Qt::RightButton";
        ReleaseIconPresses();
        OrbitLockedObject(0.0f, 0.0f);
    }
    if (held == Qt::LeftButton && !doubleClick) {
        qDebug() << "Qt::LeftButton";
        // clickCandidate survives until HoverAtPointer sees the pointer move more than 2 px;
        // pointerDown makes the moves renew lastInteractionMs.
        leftHeld = clickCandidate = pointerDown = true;
        lastInteractionMs = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
        // The slot under the press is the one the release may run.
        if (iconsShown)
            PressIconsUnder(x, y);
    }
    qDebug() << "mousePressEvent... " << (event->isAccepted() ? "true" : "false");
}

void QOrvalon3View::mouseMoveEvent(QMouseEvent *event)
{
    MouseMove(event);
}

void QOrvalon3View::MouseMove(QMouseEvent *event)
{
    // The order below matters: the hover state is updated first, then a swallowed move stops, and
    // only then may the drag turn the view. A swallowed move therefore still refreshes the icon
    // marks and the hint.
    if (!event || journeyPending != -1)
        return;
    ClassMenusQML *m = MenusQML;
    if (m && (m->downloadsShown || m->loadingShown || m->boxShown))
        return;
    // The time reads 0 until elapsedClock is valid; the other handlers take it the same way.
    const qint64 now = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
    if (pointerDown)
        lastInteractionMs = now;
    event->accept();
    const double x = roundPixel(event->position().x());
    const double y = roundPixel(event->position().y());
    ticksSinceMouseMove = 0;

    const Qt::MouseButtons held = event->buttons();
    HoverAtPointer(x, y, now, held);

    // The move after a context-menu action is swallowed.
    if (ignoreNextMove) {
        qDebug() << "Don't move...";
        // The drag anchor is not moved on this path, so the next drag step also covers the
        // distance of the swallowed move, unless a press resets the anchor first.
        ignoreNextMove = false;
        return;
    }

    DragFromPointer(x, y, now, held);
}

// The pointer's hover at (x, y) (now the clock's ms, held the buttons held): a move over 2 px drops the
// click candidate and the name under the pointer; the icons under it are marked and give their hint.
void QOrvalon3View::HoverAtPointer(double x, double y, qint64 now, Qt::MouseButtons held)
{
    // Jitter of 2 px or less keeps the click candidate and the name under the pointer.
    if (std::abs(x - hoverX) + std::abs(y - hoverY) > 2.0) {
        // The distance is taken from the last accepted hover place, not from the previous event,
        // so slow drift adds up: from x = 100, moves to 101 and 102 change nothing and 103 drops
        // the click candidate.
        idleIconFrames = 0;
        hoverTime = now;
        clickCandidate = false;
        hoverX = int(x);
        hoverY = int(y);
        ClearPointerLabel();
    }
    // Pressed marks cleared; the mode banner survives pointer moves.
    ReleaseIconPresses();
    // The banner is recognised by its translated text, so these two strings must stay identical to
    // the ones that set it. A hint from an icon below can still replace it.
    if (iconHint != tr("Navigation3D mode") && iconHint != tr("Planetarium mode"))
        iconHint.clear();

    // Hover hints over the slots the layout draws (the release runs the slot marked pressed).
    if (!held.testFlag(Qt::RightButton) && iconsShown)
        if (const std::optional<QString> hint = PointIconsAt(x, y))
            iconHint = *hint;
}

// A drag to (x, y) with the buttons held: the left turns the view, the right orbits the locked object,
// the middle rolls in navigation 3D; the anchor follows the pointer.
void QOrvalon3View::DragFromPointer(double x, double y, qint64 now, Qt::MouseButtons held)
{
    // Falls back to the widget's size, at least 1, until LargeurVue is set, so the drag fractions
    // below never divide by zero.
    const double w = LargeurVue > 0 ? LargeurVue : std::max(1, width());
    const double h = HauteurVue > 0 ? HauteurVue : std::max(1, height());
    // Without an anchor there is nothing to measure from: such a move turns nothing and merely
    // stores its position, and turning starts with the next one.
    const bool anchored = !(qFuzzyCompare(pressX, NoAnchor) && qFuzzyCompare(pressY, NoAnchor));
    if (held == Qt::LeftButton) {
        // Left drag: always in navigation 3D, in the planetarium unless a followed lock holds the view.
        if (!Planetarium || locked.index == -1 || !lockedFollow) {
            if (gestureActive)
                return;
            dragIdleTicks = 0;
            // When the device's sensors steer the planetarium, the drag turns nothing, yet the
            // anchor still follows the pointer below, so the view does not jump once the sensors
            // are paused.
            const bool sensorsSteer = Planetarium && VirtualRealityPlanetarium && magnetometer &&
                                      accelerometer && sensorActive(magnetometer) &&
                                      sensorActive(accelerometer) && !sensorViewPaused;
            if (!sensorsSteer && anchored) {
                if (Planetarium) {
                    // The sky point grabbed under the anchor follows the pointer.
                    float azNow = 0.0f, altNow = 0.0f, azAnchor = 0.0f, altAnchor = 0.0f;
                    // Both points are converted with the same, still unturned view, so their
                    // difference is the turn that brings the grabbed point under the pointer.
                    // Rotating between the two calls would spoil it.
                    EcranVersCiel(azNow, altNow, true, nullptr, false, x, y);
                    EcranVersCiel(azAnchor, altAnchor, true, nullptr, false, roundPixel(pressX),
                                  roundPixel(pressY));
                    // The shorter way round across the azimuth origin.
                    const double da = units::FoldPi(double(azNow) - double(azAnchor));
                    Rotations(1, false, false, false, da, double(altAnchor) - double(altNow));
                } else {
                    // Steps are fractions of the window: dragging 100 px to the left in a 1000 px
                    // wide view gives dx = 0.1. After landing only dx is used, and during the
                    // descent neither, though the anchor keeps following.
                    const double dx = (pressX - x) / w;
                    const double dy = (y - pressY) / h;
                    if (walkLanded)
                        Rotations(5, false, false, false, dx, 0.0);
                    else if (!walkDescending)
                        Rotations(1, false, false, false, dx, dy);
                }
                viewDragged = true;
                lastCameraChangeMs = now;
            }
            pressX = x;
            pressY = y;
        }
    } else if (held == Qt::RightButton) {
        // Right drag: the orbit around the locked object (nothing in the planetarium).
        const double dx = (x - pressX) / w;
        // Both signs are the reverse of the left drag's: here moving right gives a positive dx and
        // moving down a negative dy.
        const double dy = (pressY - y) / h;
        // The reset takes the place of one orbit step. The anchor is still moved below, so the
        // next step starts from here without a jump.
        if (orbitResetPending && !Planetarium) {
            Rotations(2, false, false, false, 0.0, 0.0);
            orbitResetPending = false;
        } else {
            pointerDown = true;
            if (anchored)
                OrbitLockedObject(float(dx), float(dy));
        }
        pressX = x;
        pressY = y;
    } else if (held == Qt::MiddleButton && !Planetarium && !walkLanded) {
        // Middle drag: roll.
        if (anchored)
            Rotations(3, false, false, false, 2.0 * (x - pressX) / w, 0.0);
        // The roll above is twice the fraction of the width crossed, so half the window gives 1.0.
        // Moving the anchor keeps the steps from adding up twice.
        pressX = x;
        pressY = y;
    }
}

void QOrvalon3View::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press went to a closing box, so no context menu may open beneath it.
    if (!event || pressLeftToBox)
        return;
    if (ClassMenusQML *m = MenusQML)
        if (m->touchMenuShown || m->downloadsShown || m->loadingShown)
            return;
    const Qt::MouseButtons held = event->buttons();
    const double x = roundPixel(event->position().x());
    const double y = roundPixel(event->position().y());
    if (held == Qt::LeftButton) {
        qDebug() << "mouseDoubleClickEvent";
        ShowObjectContextMenu(x, y);
    } else if (held == Qt::RightButton && Planetarium) {
        const double d = navigationIcons[0].size > 0 ? navigationIcons[0].size : 0.0;
        const double w = LargeurVue > 0 ? LargeurVue : width();
        // Leaves out strips one icon wide at the left, right and top, where the navigation icons
        // lie. With d = 64 and w = 1000, x must be from 64 to 936 and y at least 64.
        if (x >= d && x <= w - d && y >= d) {
            float azimuth = 0.0f, altitude = 0.0f;
            // Converts the anchor, not this event's x and y, into a sky direction.
            EcranVersCiel(azimuth, altitude, true, nullptr, false, pressX, pressY);
            // The azimuth changes sign between EcranVersCiel and LookTowards, and folding brings
            // the negative value back into one turn: 0.5 becomes about 5.78.
            LookTowards(units::FoldTwoPiF(-azimuth), altitude);
        }
    }
    pointerDown = false;
}

void QOrvalon3View::showEvent(QShowEvent *event)
{
    if (MenusQML)
        MenusQML->viewHidden = false;
    QWidget::showEvent(event);
}

void QOrvalon3View::hideEvent(QHideEvent *event)
{
    if (MenusQML)
        MenusQML->viewHidden = true;
    QWidget::hideEvent(event);
}

bool QOrvalon3View::eventFilter(QObject *watched, QEvent *event)
{
    // QObject::eventFilter returns false too, so watched events go on to their objects either way;
    // this test just avoids forwarding null arguments or events that arrive while closing.
    if (!watched || !event || closing)
        return false;
    return QObject::eventFilter(watched, event);
}

// --- Zoom and wheel ----------------------------------------------------------------

void QOrvalon3View::Zoom(int direction)
{
    // direction is 1 or -1 from the keys and the pinch but the raw wheel delta, such as 120, from
    // wheelEvent, so a change to ZoomStep must cope with both. The field is set before the
    // projection is updated.
    SetFieldOfView(interaction::ZoomStep(FieldOfView, direction, float(scale_zoom), cameraMode, lastZoomFov));
    ClearPointerLabel();
    UpdateProjection(aspectRatio, 0.0f, 0.0f);
    if (ClassMenusQML *m = MenusQML) {
        if (Planetarium && m->ephemeridesResults.IsUp()) {
            const QRect g = m->ephemeridesResults.window->geometry();
            const double w = LargeurVue > 0 ? LargeurVue : std::max(1, width());
            // Shifts the view by the share of the field that the results window covers, widened by
            // the cosine of the altitude. A 300 px window in a 1200 px view with a field of 60
            // gives -15 at altitude 0, and -30 where the cosine is 0.5. The + 1 is there because
            // QRect::right() is the last pixel inside.
            SetAzimuthOffset(
                float(-(double(g.right() - g.left() + 1) / w) * FieldOfView / std::cos(lockPointerAltitude)));
        }
    }
    lastInteractionMs = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
    lastCameraChangeMs = lastInteractionMs;
}

void QOrvalon3View::ZoomIn()
{
    Zoom(1);
}

void QOrvalon3View::ZoomOut()
{
    Zoom(-1);
}

void QOrvalon3View::wheelEvent(QWheelEvent *event)
{
    idleIconFrames = 0;
    if (ClassMenusQML *m = MenusQML) {
        // Turning the wheel hides both boxes before the delta is looked at, so even a purely
        // horizontal scroll closes them.
        if (m->textBox.window)
            m->textBox.shown = false;
        if (m->news2Box.window)
            m->news2Box.shown = false;
    }
    if (!event)
        return;
    event->accept();
    const int d = event->angleDelta().y();
    if (d == 0)
        return;
    if (Planetarium) {
        Zoom(d);
    } else {
        // Narrowed to 16 bits without losing the sign of a huge delta.
        MoveCamera3D(qint16(std::clamp(d, -32768, 32767)));
    }
}

// --- Keyboard ----------------------------------------------------------------------

void QOrvalon3View::keyPressEvent(QKeyEvent *event)
{
    if (!event)
        return;
    // The held state of Shift and Control is passed beside the event's own modifiers; it comes
    // from the ShiftDown and ControlDown actions and from keyReleaseEvent.
    const KeyAction action = interaction::KeyActionFor(event->key(), shiftHeld, controlKeyHeld, Planetarium,
                                                       walkLanded, event->modifiers());
    if (action == KeyAction::None)
        return;
    // ApplyViewKey returns false for an action it does not own, which then goes to the second
    // table. A new action needs a case in one of them, or its key is accepted and does nothing.
    if (!ApplyViewKey(action))
        ApplyClockAndBoxKey(action, MenusQML);
    event->accept();
}

// The keys that move the view: the zoom, the view directions, the turns, the walk and the 3D camera.
bool QOrvalon3View::ApplyViewKey(KeyAction action)
{
    switch (action) {
    case KeyAction::ZoomIn:
        Zoom(1);
        return true;
    case KeyAction::ZoomOut:
        Zoom(-1);
        return true;
    case KeyAction::ViewEast:
        ViewEast();
        return true;
    case KeyAction::CameraBackward:
    case KeyAction::CameraForward:
        // These two keys recompute the positions first and move by 10; the CameraStep keys further
        // down move by 1 and skip the recomputing.
        RecomputePositionsNow();
        MoveCamera3D(action == KeyAction::CameraForward ? 10 : -10);
        return true;
    case KeyAction::ViewNorth:
        ViewNorth();
        return true;
    case KeyAction::ViewSouth:
        ViewSouth();
        return true;
    case KeyAction::ViewWest:
        ViewWest();
        return true;
    case KeyAction::ResetZoom:
        ResetZoom();
        return true;
    case KeyAction::TurnLeft:
    case KeyAction::TurnRight:
    case KeyAction::TurnUp:
    case KeyAction::TurnDown: {
        double a = 0.0, b = 0.0;
        // TurnAngles fills a and b from the current field of view, and is told whether the
        // observer stands on the ground in navigation 3D.
        interaction::TurnAngles(action, FieldOfView, !Planetarium && walkLanded, a, b);
        Rotations(1, false, false, false, a, b);
        lastCameraChangeMs = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
        return true;
    }
    case KeyAction::WalkForward:
    case KeyAction::WalkBackward: {
        // The zero turn comes before cameraDown and cameraRight are read for the step; keep that
        // order.
        Rotations(1, false, false, false, 0.0, 0.0);
        if (m_landscapeModel) {
            // A model whose walking step is zero or negative still moves, by 0.001 per key press.
            const double step =
                m_landscapeModel->walkingStep > 0.0f ? double(m_landscapeModel->walkingStep) : 0.001;
            const double sign = action == KeyAction::WalkForward ? 1.0 : -1.0;
            // The walking direction is the cross product down x right. With right = (1, 0, 0) and
            // down = (0, -1, 0) it gives (0, 0, 1). It has length 1 as long as both axes are
            // perpendicular unit vectors, so step is then the distance walked.
            const double c[3] = {cameraDown[1] * cameraRight[2] - cameraDown[2] * cameraRight[1],
                                 cameraDown[2] * cameraRight[0] - cameraDown[0] * cameraRight[2],
                                 cameraDown[0] * cameraRight[1] - cameraDown[1] * cameraRight[0]};
            m_landscapeModel->walkPosition +=
                QVector3D(float(sign * step * c[0]), float(sign * step * c[1]), float(sign * step * c[2]));
        }
        return true;
    }
    case KeyAction::CameraStepForward:
        MoveCamera3D(1);
        return true;
    case KeyAction::CameraStepBackward:
        MoveCamera3D(-1);
        return true;
    case KeyAction::TiltGroundUp:
        Rotations(2, false, false, false, 0.0, -double(1e-4f));
        return true;
    case KeyAction::TiltGroundDown:
        Rotations(2, false, false, false, 0.0, double(1e-4f));
        return true;
    default:
        return false;
    }
}

// The keys of the boxes, the clock, the lock, the modifiers and the exit, on the screen manager m.
bool QOrvalon3View::ApplyClockAndBoxKey(KeyAction action, ClassMenusQML *m)
{
    switch (action) {
    case KeyAction::AnimationBox:
        // Without a screen manager nothing is shown, but true is still returned because the action
        // belongs to this table.
        if (m)
            m->ShowAnimationMenu(0, timeRate, timeReversed, false);
        return true;
    case KeyAction::FlipFullScreen:
        PleinEcran = !PleinEcran;
        return true;
    case KeyAction::ConfigurationMenu:
        OpenConfigurationMenu();
        return true;
    case KeyAction::ReloadLandscapes:
        ReloadLandscapeDefs(RepertoireDonnees);
        return true;
    case KeyAction::SearchBox:
        OpenSearchMenu(RiseTransitSetRows(0, true));
        return true;
    case KeyAction::DecreaseTimeSpeed:
        DecreaseTimeSpeed();
        return true;
    case KeyAction::StopThenIncrease:
        // Both the current and the saved rate are zeroed first, so the increase starts from a
        // standstill and not from the old speed.
        SetTimeRate(0.0);
        SetSavedTimeRate(0.0);
        IncreaseTimeSpeed();
        return true;
    case KeyAction::IncreaseTimeSpeed:
        IncreaseTimeSpeed();
        return true;
    case KeyAction::RealTimeNow:
        SetTimeRate(1.0);
        SetCurrentTime();
        return true;
    case KeyAction::DropLock:
        // Must run before SetJourneyPending(-1) below, since it tests whether a journey was under
        // way. The 3D stars are then cleared, and built again only if the observer is more than
        // 1e6 from the origin.
        if (!Etoiles3D.empty() && journeyPending != -1) {
            ClearEtoiles3d();
            const double here[3] = {0.0, 0.0, 0.0};
            if (Distance3D(PositionObservateur, here) > 1e6)
                InitEtoiles3d(-1, false);
        }
        SetLock(TYPE_NONE, -1);
        SetLockedCenterOnce(false);
        SetLockedFollow(false);
        SetJourneyPending(-1);
        SetLockMarkerShown(false);
        if (LancerLeCours)
            StopLearningCourse();
        if (m) {
            m->messageBoxShown = false;
            m->presentationShown = false;
        }
        return true;
    case KeyAction::ReverseTime:
        ReverseTime();
        return true;
    case KeyAction::ShiftDown:
        // Stays set until keyReleaseEvent sees Shift go up, and is handed to KeyActionFor for the
        // keys pressed in between.
        shiftHeld = true;
        return true;
    case KeyAction::ControlDown:
        controlKeyHeld = true;
        return true;
    case KeyAction::ExitQuestion: {
        // A Yes / No question on the view (ShowMessageBox kind 3: QMessageBox::question, no default).
        const bool yes = ShowMessageBox(3, QStringLiteral("Orvalon 3"),
                                        tr("Are you sure you want to exit ?")) == QMessageBox::Yes;
        // The answer only raises a flag on the screen manager; nothing is closed from inside the
        // key handler.
        if (yes && m)
            m->exitRequested = true;
        return true;
    }
    default:
        return false;
    }
}

void QOrvalon3View::keyReleaseEvent(QKeyEvent *event)
{
    if (!event)
        return;
    if (event->key() == Qt::Key_Shift)
        shiftHeld = false;
    else if (event->key() == Qt::Key_Control)
        controlKeyHeld = false;
}

// --- Touch and pinch ---------------------------------------------------------------

bool QOrvalon3View::TouchEvent(QEvent *event)
{
    if (!event)
        return false;
    ClassMenusQML *m = MenusQML;
    if (m && (m->downloadsShown || m->loadingShown))
        return false;
    // The cast is unchecked and the points are read before the type is tested, so callers must
    // pass touch events only.
    auto *touch = static_cast<QTouchEvent *>(event);
    const QList<QEventPoint> &points = touch->points();
    const qint64 now = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;

    switch (event->type()) {
    case QEvent::TouchBegin:
        leftHeld = true;
        if (points.size() == 2) {
            // p0 and p1 are the reference for travel and direction, renewed about every 200 ms,
            // while last0 follows the first finger from event to event and gives the pan its step.
            touchReference.p0 = touchReference.last0 = points[0].position();
            touchReference.p1 = points[1].position();
            touchReference.timeMs = now;
            event->accept();
        } else {
            event->ignore();
        }
        return true;
    case QEvent::TouchUpdate:
        if (points.size() == 2)
            return TwoFingerTouchUpdate(points[0].position(), points[1].position(), now);
        if (points.size() == 1)
            return OneFingerTouchUpdate(points[0].position(), now, m);
        // Three or more fingers are taken without any effect.
        return true;
    case QEvent::TouchEnd:
        pointerDown = false;
        leftHeld = false;
        lastInteractionMs = now;
        idleIconFrames = 0;
        // Lifts the block a pinch puts on left drags, so the next single-finger drag can turn the
        // view.
        gestureActive = false;
        if (points.size() == 1) {
            pressX = points[0].position().x();
            pressY = points[0].position().y();
        } else if (points.size() == 2) {
            AnchorBetweenFingers(points[0].position(), points[1].position());
        }
        OrbitLockedObject(0.0f, 0.0f);
        qDebug() << "QEvent::TouchEnd";
        return true;
    default:
        return false;
    }
}

// The midpoint of the two fingers, so that a following press-free drag starts there.
void QOrvalon3View::AnchorBetweenFingers(const QPointF &a, const QPointF &b)
{
    pressX = (a.x() + b.x()) / 2.0;
    pressY = (a.y() + b.y()) / 2.0;
}

// Two fingers moved (p0, p1 their places, now the clock's ms): a pan of the view when they move the same
// way; true when the event is taken.
bool QOrvalon3View::TwoFingerTouchUpdate(const QPointF &p0, const QPointF &p1, qint64 now)
{
    // Copied before the reference may be replaced below, so this event is still measured against
    // the old one. Otherwise the travel would be zero at each renewal and the pan would stutter.
    const QPointF ref0 = touchReference.p0, ref1 = touchReference.p1;
    fingerTravel0 = manhattan(p0, ref0);
    fingerTravel1 = manhattan(p1, ref1);
    // A negative time means that no reference has been taken yet.
    if (touchReference.timeMs < 0 || now - touchReference.timeMs > 200) {
        touchReference.p0 = p0;
        touchReference.p1 = p1;
        touchReference.timeMs = now;
    }
    const auto direction = [](const QPointF &to, const QPointF &from) {
        return NormalisedLoosely(QVector3D(float(to.x() - from.x()), float(to.y() - from.y()), 0.0f));
    };
    const QVector3D d0 = direction(p0, ref0), d1 = direction(p1, ref1);
    // Rounding can push the dot product of two parallel directions slightly above 1, where acos
    // returns NaN and the angle test below would fail.
    const float angle = std::acos(std::clamp(QVector3D::dotProduct(d0, d1), -1.0f, 1.0f));
    const QPointF last0 = touchReference.last0;
    // Updated even when the event is refused, so a pan that starts later steps from the latest
    // place and does not jump.
    touchReference.last0 = p0;
    // Both fingers must have travelled more than 5 px in Manhattan length: (3, 3) counts as 6 and
    // passes, (4, 0) does not. One resting finger is thus no pan.
    if (!(fingerTravel0 > 5.0 && fingerTravel1 > 5.0)) {
        idleIconFrames = 0;
        clickCandidate = true;
        pointerDown = false;
        twoFingerPan = false;
        lastInteractionMs = now;
        qDebug() << "points.count() == 2 false";
        return false;
    }
    if (angle * units::RadiansToDegreesF <= 40.0f) {
        // The turn is pixels times field / 500, so a zoomed-in view pans more slowly: with a field
        // of 50, 20 px give 2; with a field of 5, 0.2.
        const float scale = 500.0f / FieldOfView;
        // Only the first finger's step drives the pan; the second serves to confirm the common
        // direction.
        Rotations(1, false, false, false, -float(p0.x() - last0.x()) / scale,
                  float(p0.y() - last0.y()) / scale);
        // While this is set PinchTriggered neither rotates nor zooms, so a two-finger pan is not
        // read as a pinch as well.
        twoFingerPan = true;
        clickCandidate = true;
        pointerDown = false;
        idleIconFrames = 0;
        AnchorBetweenFingers(p0, p1);
        lastInteractionMs = now;
        lastCameraChangeMs = now;
        qDebug() << "points.count() == 2";
        return true;
    }
    // The fingers move more than 40 degrees apart, as in a pinch, so the event is not taken and
    // the view stays as it is.
    qDebug() << "points.count() == 2 false";
    return false;
}

// One finger moved to p (now the clock's ms, m the screen manager): it marks the pointer's place and
// press, unless a box or the navigation icons hold it; false, the event left to the mouse.
bool QOrvalon3View::OneFingerTouchUpdate(const QPointF &p, qint64 now, ClassMenusQML *m)
{
    gestureActive = false;
    if (m && m->boxShown) {
        qDebug() << "1 finger touchEvent. displayQMLBoxInProgress";
        return false;
    }
    const int mode = ModeMenu;
    const double d = navigationIcons[0].size;
    const double w = LargeurVue > 0 ? LargeurVue : width();
    // In these menu modes a finger on the left, right or top icon strip must not become a drag, so
    // neither the anchor nor the press is touched.
    if ((mode == 1 || mode == 2 || mode == 3 || mode == 7) && (p.x() < d || p.x() > w - d || p.y() < d)) {
        qDebug() << "1 finger touchEvent. touchPoint0";
        return false;
    }
    // Taken on the first contact only: later moves must not renew clickCandidate, or a drag could
    // end as a click.
    if (!pointerDown) {
        hoverX = int(p.x());
        hoverY = int(p.y());
        clickCandidate = true;
        pointerDown = true;
        lastInteractionMs = now;
        idleIconFrames = 0;
    }
    qDebug() << "1 finger touchEvent.";
    gestureActive = false;
    pressX = p.x();
    pressY = p.y();
    idleIconFrames = 0;
    return false;
}

bool QOrvalon3View::GestureEvent(QGestureEvent *event)
{
    if (!event)
        return false;
    // gesture() returns null when the event holds no pinch; the event is reported as handled all
    // the same.
    if (QGesture *pinch = event->gesture(Qt::PinchGesture))
        PinchTriggered(static_cast<QPinchGesture *>(pinch));
    return true;
}

void QOrvalon3View::PinchTriggered(QPinchGesture *gesture)
{
    if (!gesture)
        return;
    // Blocks left drags, since the fingers' mouse moves would otherwise turn the view along with
    // the pinch. TouchEnd, a one-finger update or EndGesturesWithoutPress lifts it.
    gestureActive = true;
    const QPinchGesture::ChangeFlags changed = gesture->changeFlags();
    // The travels come from the last TwoFingerTouchUpdate, so both fingers must really have moved
    // before a pinch has any effect.
    if (!twoFingerPan && fingerTravel0 > 1.0 && fingerTravel1 > 1.0) {
        // The angle turned since the previous gesture event, in degrees; steps of 0.5 or less are
        // taken as jitter.
        const double rotationStep = gesture->rotationAngle() - gesture->lastRotationAngle();
        if (changed & QPinchGesture::RotationAngleChanged && !Planetarium && !walkLanded &&
            std::abs(rotationStep) > 0.5) {
            qDebug() << "QPinchGesture::RotationAngleChanged " << rotationStep;
            Rotations(3, false, false, false, rotationStep * units::DegreesToRadians, 0.0);
            // Rotation wins over scaling: an event that rolls the view neither zooms nor reaches
            // the end-of-gesture step.
            return;
        }
        const double scale = gesture->scaleFactor(), last = gesture->lastScaleFactor();
        if (changed & QPinchGesture::ScaleFactorChanged && std::abs(scale - last) > 0.001) {
            qDebug() << "QPinchGesture::ScaleFactorChanged " << scale - last;
            if (Planetarium) {
                clickCandidate = false;
                // This and the previous factor must lie on the same side of 1. Going from 0.98 to
                // 1.01 zooms neither way, which keeps the view from flickering as the pinch turns
                // round.
                if (scale > 1.0 && last > 1.0)
                    ZoomIn();
                else if (scale < 1.0 && last < 1.0)
                    ZoomOut();
            } else if (scale != 1.0) {
                // A factor of 1.2 gives five forward steps of 1 and 0.8 five backward ones: the
                // side of 1 sets the direction, and the size of the factor does not change the
                // distance.
                for (int k = 0; k < 5; ++k)
                    MoveCamera3D(scale < 1.0 ? -1 : 1);
                Rotations(1, false, false, true, 0.0, 0.0);
            }
        }
    }
    if (gesture->state() == Qt::GestureFinished) {
        qDebug() << "Qt::GestureFinished";
        Rotations(0, false, false, false, 0.0, 0.0);
    }
}
