#pragma once
// The record of one frame. Facts of the frame kept once: the view writes each of them in one place
// (its constructor, the tick, the frame start or the user's action), the drawing passes read them.
// The classes of the view chain reach them through reference members named as each of them calls
// the fact. The frame's composition (render3D::ComposeFrameState) adds, once per frame, the
// instant, the observer, the window, the projection and one transform per sky frame; every pass
// takes the record as a const reference and asks it for a sky frame by name.
#include "astro/SkyFrame.h"

#include <QElapsedTimer>
#include <QMatrix4x4>
#include <QVector3D>
#include <QtGlobal>

#include <array>

class render3D;

// Galactic unit vector -> J2000 equatorial unit vector (a rotation; the Hipparcos catalogue's axes).
QMatrix4x4 GalacticToJ2000Rotation();

// Column strips of the window over which the rows hidden by the opaque ground are counted: the
// ground's top edge is a curve across the window, and a sky layer is drawn strip by strip above it.
constexpr int GroundStrips = 16;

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
    // px, rows at the bottom of each of the window's GroundStrips column strips (of equal width,
    // the last one narrower) wholly behind the frame's opaque ground, and the lowest of them: the
    // rows across the whole window
    std::array<int, GroundStrips> groundStripRows{};
    int groundRows = 0;

    // --- Landing of the navigation camera on a body
    bool landingDescent = false;  // descending to the ground
    bool landingClimb = false;    // climbing away from it
    bool landingOnGround = false; // standing on the surface

    // ==== Composed once per frame by render3D::ComposeFrameState (the passes read them)
    // --- Instant
    double julianDay = 0.0;         // Julian day UT of the positions drawn
    double localSiderealTime = 0.0; // rad, local apparent sidereal time, not reduced
    double obliquity = 0.0;         // rad, mean obliquity of the date
    // --- Observer
    double latitude = 0.0;                        // rad, north positive
    double observerPosition[3] = {0.0, 0.0, 0.0}; // million km, heliocentric scene frame (camera in 3D)
    double observerSunDistance = 0.0;             // million km, length of observerPosition
    // --- Window and field (the field of view itself is fieldOfView above)
    int width = 1;               // px, GL viewport
    int height = 1;              // px
    float aspect = 1.0f;         // width / height
    float pullBackFactor = 0.0f; // 0 up to a field of 0.8 rad, then (field - 0.8) x 1.9
    QVector3D pullBack;          // scene units: the pull-back axis x pullBackFactor, taken off sky points
    // --- Projection
    bool planetarium = true; // display mode: planetarium (horizontal scene axes) or navigation 3D
    QMatrix4x4 mvp;          // projection x view of the frame's camera ("mvp_matrix")
    QMatrix4x4 inverseView;  // the camera's inverse view (billboards)
    QVector3D eye;           // camera eye, scene units
    QVector3D centre;        // point the camera looks at
    QVector3D up;            // camera up vector
    QVector3D look;          // unit direction of the view (centre - eye)
    // --- Sky frames: one transform each, a unit vector of the frame (x to longitude 0 on its equator,
    // y to longitude 90 degrees, z to its north pole) -> scene point at radius 1 (apply it to r x the
    // unit vector for radius r: the pull-back is a translation). Rigid: no refraction.
    std::array<QMatrix4x4, SkyFrameCount> skyTransforms{};
    const QMatrix4x4 &transform(SkyFrame sky) const { return skyTransforms[std::size_t(sky)]; }
    // Unit scene direction of a direction of a sky frame, through its transform (no pull-back, no
    // refraction): for axes and light directions.
    QVector3D direction(SkyFrame sky, double longitude, double latitude) const;

    // --- The one call that names its frame. Each goes through the coordinate functions of the engine
    // that keeps the record, in its display mode, as the frame draws: the stars' precise path at
    // narrow planetarium fields, the refraction of the planetarium, the pull-back.
    const render3D *engine = nullptr; // the engine whose coordinate functions answer (set by it)
    // Scene point (scene units) where the frame draws a direction of a sky frame at radius; a J2000
    // direction outside the narrow planetarium fields lies on the sky matrix's sphere (2.01) whatever
    // the radius.
    QVector3D toScene(SkyFrame sky, double longitude, double latitude, float radius) const;
    // Window point (pixels, origin top left) of a direction of a sky frame at the sky radius, written
    // always; true when inside the window's 50-pixel margin and the view cone of 1.4 x field; point
    // (may be null) gets the scene point.
    bool toWindow(SkyFrame sky, double longitude, double latitude, float window[2],
                  QVector3D *point = nullptr) const;
    // Window point of a scene point, written always; true as toWindow.
    bool sceneToWindow(const QVector3D &point, float window[2]) const;
    // Direction of a sky frame under a window pixel (x, y from the top left); direction (may be null)
    // gets the unit scene vector. Horizontal: the apparent altitude (the other frames' places have the
    // refraction taken off).
    void fromWindow(SkyFrame sky, double x, double y, double &longitude, double &latitude,
                    QVector3D *direction = nullptr) const;
    // Unit scene direction under a window pixel (x, y from the top left).
    QVector3D windowDirection(double x, double y) const;
    // Heliocentric position (million km, scene frame) -> the direction of a sky frame where the window
    // shows it through the camera (a position behind the camera turned by pi).
    void fromPosition(SkyFrame sky, const double position[3], double &longitude, double &latitude) const;
    // Scene point of a J2000 unit vector given in the scene's sky axes (x = cos dec sin ra, y = sin dec,
    // z = cos dec cos ra) on the sky matrix's sphere, as toScene(J2000) places it outside the narrow
    // planetarium fields.
    QVector3D j2000UnitToScene(const QVector3D &unit) const;
    // Scene point at radius of star index of the 3D star list, seen from the camera.
    QVector3D star3DToScene(quint64 index, float radius) const;
    // An equatorial direction in the ecliptic axes of the solar system's scene (turned about the equinox
    // by the obliquity of the date), at radius from the scene's origin: no observer, no pull-back.
    QVector3D toSolarSystemAxes(double rightAscension, double declination, float radius) const;
    // A direction of one sky frame turned into another, in place (radians; longitudes in [0, 2 pi)).
    // Into the horizontal frame the refraction is applied, out of it taken off.
    void convert(SkyFrame from, SkyFrame to, double &longitude, double &latitude) const;
};
