#pragma once
// Rules of the user interaction that need no widget: the zoom
// step, the time-rate rules, the display-toggle cycles, the keyboard table,
// the selection-index check, the GPS fix smoothing and the device attitude,
// the navigation-3D camera speed and orbit angle, and small text utilities.
// The handlers of view/Orvalon3View_input.cpp, _camera3d.cpp, _lockon.cpp and
// _controls.cpp apply them to the view.
#include "catalogues/LabelCategories.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace interaction
{

// ---------------------------------------------------------------------------
// Zoom
// ---------------------------------------------------------------------------
inline constexpr float MinFieldOfView = 1e-4f;          // rad
inline constexpr float MaxFieldOfView = 1.7453293f;     // rad, 100 degrees
inline constexpr float CameraModeMaxFieldOfView = 0.8f; // rad, while the device camera picture is shown

// One zoom step from fieldOfView (rad): direction >= 0 zooms in, < 0 out (only the sign counts);
// zoomFactor "Divers/Zoom factor"; lastFieldOfView the field the previous step left (updated).
// Both paths are kept within [MinFieldOfView, MaxFieldOfView] (the zoom-out never reaches 0, even when
// the field was put at or above the maximum by other code), and within 0.8 while cameraMode is on.
float ZoomStep(float fieldOfView, int direction, float zoomFactor, bool cameraMode, float &lastFieldOfView);

// ---------------------------------------------------------------------------
// Time flow: rates in multiples of real time (0 stopped, 1 normal)
// ---------------------------------------------------------------------------
struct TimeRates {
    double rate = 1.0;  // timeRate
    double saved = 0.0; // savedTimeRate, 0 none
};
void IncreaseTimeRate(TimeRates &r);
void DecreaseTimeRate(TimeRates &r);
void NormalTimeRate(TimeRates &r);

// UTC offset (hours) of a civil date-time in an IANA zone: the standard offset plus the daylight
// offset when gps is on or daylight is on. valid false (offset 0) when the zone is unknown.
double TimeZoneOffsetHours(const QByteArray &zoneId, int year, int month, int day, int hour, int minute,
                           int second, bool gps, bool daylight, bool *valid = nullptr);

// ---------------------------------------------------------------------------
// Display toggles
// ---------------------------------------------------------------------------
struct ConstellationLayers {
    bool drawings = false;
    bool figures = false;
    bool borders = false;
    bool operator==(const ConstellationLayers &o) const
    {
        return drawings == o.drawings && figures == o.figures && borders == o.borders;
    }
};
// The next state of the constellation cycle.
ConstellationLayers NextConstellationLayers(ConstellationLayers from);
// One click on a grid icon: the grids of the grid table that name it and that the mode draws (in
// navigation 3D none that is drawn in the planetarium only) step, in the table's order, none -> the
// first -> the next ... -> the last -> none; with several of them shown, the last shown alone. The
// other grids keep their switches. (The coordinates icon: planetarium none -> RA/Dec -> Az/Alt ->
// none, both -> Az/Alt; navigation 3D the RA/Dec grid flips alone.)
void StepGridIcon(bool planetarium, SkyGridIcon icon, SkyGridSwitches &switches);
// Constellation names language 0..3: +1, above 3 back to 0 (names hidden); names shown otherwise.
void NextConstellationNames(int &language, bool &shown);
// Star names language 0..5: +1, above 5 back to 0; shown exactly when the language is not 0.
void NextStarNames(int &language, bool &shown);
// Planet names 0, 1, 2, 0 ...
int NextPlanetNames(int value);
// Night mode factor: exactly 1 gives 0.3, anything else gives 1.
float NextNightModeFactor(float factor);

// ---------------------------------------------------------------------------
// Keyboard: what a key press does, for the table of the handler
// ---------------------------------------------------------------------------
enum class KeyAction {
    None,
    ZoomIn,
    ZoomOut,
    AnimationBox,
    FlipFullScreen,
    ConfigurationMenu,
    ReloadLandscapes,
    ViewEast,
    SearchBox,
    CameraBackward, // L: navigation 3D, one step backward
    CameraForward,  // M: navigation 3D, one step forward
    ViewNorth,
    DecreaseTimeSpeed, // P with Shift
    IncreaseTimeSpeed, // P
    StopThenIncrease,  // P with Control: rate and saved rate 0, then IncreaseTimeSpeed
    RealTimeNow,       // R
    ViewSouth,
    ViewWest,
    ResetZoom,
    DropLock,    // Escape
    ReverseTime, // Return, Enter
    TurnLeft,    // turn (-0.02 x fov or -0.02 on the ground, 0)
    TurnRight,
    TurnUp, // turn (0, +0.02 x fov)
    TurnDown,
    WalkForward, // planetarium, Shift + Up
    WalkBackward,
    CameraStepForward, // navigation 3D, Control or Shift + Up: MoveCamera3D +1
    CameraStepBackward,
    TiltGroundUp,   // on the ground, Up: Rotations kind 2 (0, -1e-4)
    TiltGroundDown, // on the ground, Down: Rotations kind 2 (0, +1e-4)
    ShiftDown,
    ControlDown,
    ExitQuestion // Back
};
// The action of a key press (Qt key code) in the given state. modifiers: those the key event carries; a
// letter pressed with Control or Alt is no shortcut of the sky (Control with P alone is one).
KeyAction KeyActionFor(int key, bool shiftHeld, bool controlHeld, bool planetarium, bool onGround,
                       Qt::KeyboardModifiers modifiers = {});
// Horizontal and vertical angles (rad) of the turn actions: the single-precision 0.02 (times the
// field of view except on the ground in navigation 3D).
void TurnAngles(KeyAction action, float fieldOfView, bool onGroundIn3D, double &horizontal, double &vertical);

// ---------------------------------------------------------------------------
// Selection and indices of the object lists
// ---------------------------------------------------------------------------
// 0 <= index < size (an index of -1 or any negative one is refused, for every kind).
inline bool IndexInList(std::int64_t index, std::size_t size)
{
    return index >= 0 && std::uint64_t(index) < std::uint64_t(size);
}
// DD.MMmm (degrees and minutes) to decimal degrees.
double DegreesMinutesToDecimal(double value);

// ---------------------------------------------------------------------------
// Device position and attitude
// ---------------------------------------------------------------------------
struct ObserverPlace {
    double latitude = 0.0;  // rad, north positive
    double longitude = 0.0; // rad, west positive (east negative)
    double elevation = 0.0; // m
};
// A valid fix (degrees, east-positive longitude, altitude m) into place: the first fix is taken as it
// is; later ones are smoothed 4 : 1. The longitude is averaged on the circle (so that fixes on both
// sides of the antimeridian give a place near it) and a two-dimensional fix keeps the elevation.
// A fix whose latitude or longitude is exactly 0 changes nothing (returns false).
bool SmoothGpsFix(ObserverPlace &place, double fixLatitudeDeg, double fixLongitudeDeg, bool threeD,
                  double fixAltitude, bool first);
// sin phi, cos phi and the geocentric rho sin phi', rho cos phi' for latitude phi (rad), elevation h (m).
void GeocentricTerms(double latitude, double elevation, double &sinLat, double &cosLat, double &rhoSin,
                     double &rhoCos);
// Rotation matrix R (9 or 16 doubles, row-major; null skips) and inclination matrix I of the device
// from gravity (m/s^2) and the geomagnetic field (tesla); false (nothing written) in free fall or with
// the field parallel to gravity. Sizes other than 9 and 16 leave the matrix untouched.
bool getRotationMatrix(double *R, int sizeR, double *I, int sizeI, const double gravity[3],
                       const double geomagnetic[3]);
// Azimuth, pitch and roll (rad) of R (size 9, or the 16-element layout) into angles; returns the roll.
double getOrientationAngles(int size, const double *R, double angles[3]);

// ---------------------------------------------------------------------------
// Navigation-3D camera
// ---------------------------------------------------------------------------
// Speed candidate of a Planete body from its surface distance d (million km): d^0.9 x 0.04 under 20,
// else d^2.5 x 0.04, at most 6000.
float BodySpeedCandidate(double surfaceDistance);
// Speed beyond the solar system: a tenth of the distance from the Sun, within [10000, 1e10].
float OutsideSpeed(double distanceFromSun);
// Step length shrunk towards a locked object at distance L (stars and bodies shrink once more above 1e5).
double ShrinkTowardsTarget(double step, double distance, bool starOrBody);
// Orbit angle: 2 acos(min(1, R / max(R, L))) for a body of radius R at distance L, else fallback;
// clamped to [pi/64, pi], a value that is not positive giving pi/64.
double OrbitAngle(double radius, double distance, double fallback);
// Floor height (km) of OVDBG_SOL_PLANCHER_KM text: 30 when empty; clamped to [0, 1e6]; 0 when not a number.
double FloorHeightKm(const QByteArray &text);
// OVDBG_SOL_PLANCHER text: "0" or "off" (any case) disable the floor.
bool FloorEnabled(const QByteArray &text);

// ---------------------------------------------------------------------------
// Utilities
// ---------------------------------------------------------------------------
// Dotted versions "major.minor.last[ text]": true when a is older than b, comparing (major, minor,
// last) in order (a larger earlier part ends the comparison).
bool IsOlderVersion(const QString &a, const QString &b);
// True when one comma-separated item of list equals name exactly (after a case-insensitive pre-test).
bool NameInCommaList(const QString &list, const QString &name);

} // namespace interaction
