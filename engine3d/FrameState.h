#pragma once
// Facts of the frame kept once: the view writes each of them in one place (its constructor, the
// tick, the frame start or the user's action), the drawing passes read them. The classes of the
// view chain reach them through reference members named as each of them calls the fact.
#include <QElapsedTimer>
#include <QtGlobal>

struct FrameState {
    // --- Clocks
    QElapsedTimer viewClock;       // the view's clock (ms), started by the view's constructor
    qint64 lastCameraChangeMs = 0; // ms on viewClock of the last camera change by the user

    // --- Time animation and user interaction
    bool timeAnimating = false; // the simulated clock runs (time animation)
    bool viewDragged = false;   // the user drags the view with the mouse

    // --- Screen
    int screenOrientation = 2; // Qt::ScreenOrientation of the view's screen (0 read as 2); 1 and 4 portrait
    double screenWidthMm = 400.0; // mm, physical width of the primary screen (400 until the screen is known)

    // --- Field of view
    float fieldOfView = 0.8f; // rad, vertical field of view of the scene (0.8 until the view sets it)
    // rad, the field of a fresh start, of a display mode switch and of the zoom's reset
    static constexpr float DefaultFieldOfView = 0.75f;

    // --- Display mode
    bool changingMode = false; // a display mode switch runs (cleared by the frame loop or the tick)

    // --- Sky colours and landscape of the frame
    quint8 skyColor[4] = {0, 0, 0, 0};       // 0, red, green, blue of the sky background (zenith), 0..255
    quint8 horizonColor[4] = {255, 0, 0, 0}; // 255, red, green, blue of the horizon sky, 0..255
    float landscapeOpacity = 0.0f;           // landscape opacity of the frame, 1 = opaque, 0 none

    // --- Landing of the navigation camera on a body
    bool landingDescent = false;  // descending to the ground
    bool landingClimb = false;    // climbing away from it
    bool landingOnGround = false; // standing on the surface
};
