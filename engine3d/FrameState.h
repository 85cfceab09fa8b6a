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
    // rad, the field of the view's start, of the scene start-up, of a display mode switch, of the zoom's
    // reset and of a zoom step that has no previous field to go back to
    static constexpr float DefaultFieldOfView = 0.75f;
    float fieldOfView = DefaultFieldOfView; // rad, vertical field of view of the scene

    // --- Display mode
    bool changingMode = false; // a display mode switch runs (cleared by the frame loop or the tick)

    // --- What the frame's start computes for the passes of that frame (written by the view's frame
    // composition only; the passes read them)
    float luminosity[2] = {1.0f, 1.0f};      // scene luminosity, and it x the night factor ("params3".xy)
    float clearColour[3] = {0, 0, 0};        // glClearColor red, green, blue of the frame (0..1)
    quint32 skyTint = 0;                     // four equal bytes: the planetarium pass's sky tint
    quint8 skyColor[4] = {0, 0, 0, 0};       // 0, red, green, blue of the sky background (zenith), 0..255
    quint8 horizonColor[4] = {255, 0, 0, 0}; // 255, red, green, blue of the horizon sky, 0..255
    float sunBandColour[3] = {0, 0, 0};      // gradient dome: colour of the band around the Sun (0..1)
    float twilight = 0.0f;                   // gradient dome: twilight value (0..1)
    float sunGlareCosine = 0.0f;             // cosine of the Sun from the view direction (glare, flares)
    float sunLightTint[3] = {1, 1, 1};       // sunlight colour (largest component 1)
    float skyLightTint[3] = {1, 1, 1};       // skylight colour (0.45..1)
    float sunTintAmount = 0.0f;              // 0..1 strength of the two tints
    float landscapeOpacity = 0.0f;           // landscape opacity of the frame, 1 = opaque, 0 none

    // --- Landing of the navigation camera on a body
    bool landingDescent = false;  // descending to the ground
    bool landingClimb = false;    // climbing away from it
    bool landingOnGround = false; // standing on the surface
};
