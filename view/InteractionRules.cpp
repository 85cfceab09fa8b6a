// Rules of the user interaction that need no widget (see InteractionRules.h).
#include "view/InteractionRules.h"

#include "app/Units.h"
#include "astro/GeodeticParallax.h"
#include "astro/LocalClock.h"
#include "engine3d/FrameState.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <Qt>

#include <algorithm>
#include <array>
#include <cmath>

namespace interaction
{

// --- Zoom -------------------------------------------------------------------

float ZoomStep(float fieldOfView, int direction, float zoomFactor, bool cameraMode, float &lastFieldOfView)
{
    // A factor of 0 or below (a damaged settings value) counts as 1, the value of a file without the key.
    const float z = zoomFactor > 0.0f ? zoomFactor : 1.0f;
    // Both quotients stay above 1, so dividing narrows and multiplying widens. With z = 2 a wide
    // field changes by a factor of 1.045 and one of 0.8 rad or less by 1.18, so a larger factor
    // gives finer steps when wide and coarser ones when narrow.
    const float step = fieldOfView > 0.8f ? 1.0f + 0.09f / z : 1.0f + 0.09f * z;
    // The field the previous step left; before any step (or when it was never sound) the starting field.
    if (!(lastFieldOfView >= MinFieldOfView && lastFieldOfView <= MaxFieldOfView))
        lastFieldOfView = FrameState::DefaultFieldOfView;
    float v;
    // The fallback to lastFieldOfView serves a field that other code put outside the range:
    // zooming in from almost 0, or out from the maximum or above, returns to the last sound field.
    if (direction >= 0)
        v = fieldOfView > 1.7453292e-6f ? fieldOfView / step : lastFieldOfView;
    else
        v = fieldOfView < MaxFieldOfView ? fieldOfView * step : lastFieldOfView;
    // Both paths are bounded on both sides, so that no step can leave a field of 0 (or NaN).
    if (!(v >= MinFieldOfView))
        v = MinFieldOfView;
    if (v > MaxFieldOfView)
        v = MaxFieldOfView;
    // This cap comes before the result is stored, so the field remembered for the next step obeys
    // the camera limit too.
    if (cameraMode && v > CameraModeMaxFieldOfView)
        v = CameraModeMaxFieldOfView;
    lastFieldOfView = v;
    return v;
}

// --- Time flow --------------------------------------------------------------

void IncreaseTimeRate(TimeRates &r)
{
    // From stopped or normal, the saved rate is resumed if there is one. After 8, NormalTimeRate
    // leaves rate 1 and saved 8, and this call goes straight back to 8. A saved 0 or 1 holds
    // nothing to resume, so the climb starts at 2.
    if (r.rate == 0.0 || r.rate == 1.0) {
        if (r.saved == 0.0 || r.saved == 1.0) {
            r.rate = 2.0;
            r.saved = 2.0;
        } else {
            r.rate = r.saved;
        }
    } else {
        // Doubling keeps the sign, so a negative rate runs backward faster.
        r.rate *= 2.0;
        r.saved = r.rate;
    }
}

void DecreaseTimeRate(TimeRates &r)
{
    // Stopped with nothing saved must be handled first, since the next branch would copy the saved
    // 0 and time would stay stopped. With the default pair (1, 0) that branch is what stops time.
    if (r.rate == 0.0 && r.saved == 0.0) {
        r.rate = 1.0;
        r.saved = 1.0;
    } else if (r.rate == 0.0 || r.rate == 1.0) {
        r.rate = r.saved;
    } else {
        r.rate *= 0.5;
        r.saved = r.rate;
    }
}

void NormalTimeRate(TimeRates &r)
{
    // The rate is saved before it is overwritten, so that the next increase or decrease can resume
    // it.
    r.saved = r.rate;
    r.rate = 1.0;
}

double TimeZoneOffsetHours(const QByteArray &zoneId, int year, int month, int day, int hour, int minute,
                           int second, bool gps, bool daylight, bool *valid)
{
    const QTimeZone zone(zoneId);
    if (valid)
        *valid = zone.isValid();
    if (!zone.isValid())
        return 0.0;
    // A day that the month lacks falls back to the first of that month: 30 February is computed as
    // 1 February, close enough to pick the season's offset.
    QDate date(year, month, day);
    if (!date.isValid())
        date = QDate(year, std::clamp(month, 1, 12), 1);
    QTime time(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59), std::clamp(second, 0, 59));
    // The division is done in double, so zones off the full hour survive: 19800 s gives 5.5.
    return ZoneOffsetSeconds(zone, QDateTime(date, time, zone), gps || daylight) / 3600.0;
}

// --- Toggles ----------------------------------------------------------------

ConstellationLayers NextConstellationLayers(ConstellationLayers from)
{
    struct Row {
        ConstellationLayers from, to;
    };
    // The columns are drawings, figures, borders. The main cycle runs none, drawings, drawings
    // with borders, all three, drawings with figures, figures, none. The last two rows lead the
    // states outside it back in: borders alone goes to all three, figures with borders to none.
    static const Row table[] = {
        {{false, false, false}, {true, false, false}}, {{true, false, false}, {true, false, true}},
        {{true, false, true}, {true, true, true}},     {{true, true, true}, {true, true, false}},
        {{true, true, false}, {false, true, false}},   {{false, true, false}, {false, false, false}},
        {{false, false, true}, {true, true, true}},    {{false, true, true}, {false, false, false}},
    };
    for (const Row &row : table)
        if (row.from == from)
            return row.to;
    // All eight combinations have a row, so this return only completes the function.
    return from;
}

void StepGridIcon(bool planetarium, SkyGridIcon icon, SkyGridSwitches &switches)
{
    // Pointers to members let the loops below address the switches by their position among the
    // matching grids; only the first count entries are set.
    std::array<bool SkyGridSwitches::*, SKY_GRID_COUNT> stepped{};
    int count = 0;
    for (const SkyGridRow &row : kSkyGrids)
        if (row.icon == icon && (planetarium || !row.planetariumOnly))
            stepped[std::size_t(count++)] = row.shown;
    int shown = 0, last = -1;
    for (int i = 0; i < count; ++i)
        if (switches.*stepped[std::size_t(i)]) {
            ++shown;
            last = i;
        }
    // With one grid shown, last + 1 equals count after the final grid, so no index matches and all
    // the stepped grids go off. For two grids the shown index runs none, 0, 1, none; with both on,
    // index 1 stays alone.
    const int next = shown == 0 ? 0 : (shown == 1 ? last + 1 : last);
    for (int i = 0; i < count; ++i)
        switches.*stepped[std::size_t(i)] = i == next;
}

void NextConstellationNames(int &language, bool &shown)
{
    ++language;
    if (language > 3) {
        language = 0;
        shown = false;
    } else {
        shown = true;
    }
}

void NextStarNames(int &language, bool &shown)
{
    ++language;
    if (language > 5)
        language = 0;
    shown = language != 0;
}

int NextPlanetNames(int value)
{
    return value + 1 >= 3 ? 0 : value + 1;
}

float NextNightModeFactor(float factor)
{
    return factor == 1.0f ? 0.3f : 1.0f;
}

// --- Keyboard ---------------------------------------------------------------

KeyAction KeyActionFor(int key, bool shiftHeld, bool controlHeld, bool planetarium, bool onGround,
                       Qt::KeyboardModifiers modifiers)
{
    // Control or Alt with a letter belongs to a text field or the window system, not to the sky.
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    const bool controlChord = modifiers.testFlag(Qt::ControlModifier);
    // P is exempt from the Control test because Control with P has its own action below; Alt
    // blocks it like the other letters.
    if (letter && (modifiers.testFlag(Qt::AltModifier) || (controlChord && key != Qt::Key_P)))
        return KeyAction::None;
    // Control counts when either the caller's tracked state or the event itself reports it.
    controlHeld = controlHeld || controlChord;
    switch (key) {
    case Qt::Key_Plus:
        return KeyAction::ZoomIn;
    case Qt::Key_Minus:
        return KeyAction::ZoomOut;
    case Qt::Key_A:
        return KeyAction::AnimationBox;
    case Qt::Key_B:
        return KeyAction::FlipFullScreen;
    case Qt::Key_C:
        return KeyAction::ConfigurationMenu;
    case Qt::Key_D:
        return KeyAction::ReloadLandscapes;
    case Qt::Key_E:
        return KeyAction::ViewEast;
    case Qt::Key_F:
        return KeyAction::SearchBox;
    case Qt::Key_L:
        return planetarium ? KeyAction::None : KeyAction::CameraBackward;
    case Qt::Key_M:
        return planetarium ? KeyAction::None : KeyAction::CameraForward;
    case Qt::Key_N:
        return KeyAction::ViewNorth;
    case Qt::Key_P:
        // Shift is tested first, so it wins when Control is held as well.
        if (shiftHeld)
            return KeyAction::DecreaseTimeSpeed;
        return controlHeld ? KeyAction::StopThenIncrease : KeyAction::IncreaseTimeSpeed;
    case Qt::Key_R:
        return KeyAction::RealTimeNow;
    case Qt::Key_S:
        return KeyAction::ViewSouth;
    case Qt::Key_W:
        return KeyAction::ViewWest;
    case Qt::Key_Z:
        return KeyAction::ResetZoom;
    case Qt::Key_Escape:
        return KeyAction::DropLock;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyAction::ReverseTime;
    case Qt::Key_Left:
        return KeyAction::TurnLeft;
    case Qt::Key_Right:
        return KeyAction::TurnRight;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool up = key == Qt::Key_Up;
        // The planetarium looks only at Shift here. In navigation 3D a held Control or Shift comes
        // before the ground test, so the camera can still be stepped while standing on the ground.
        if (planetarium) {
            if (shiftHeld)
                return up ? KeyAction::WalkForward : KeyAction::WalkBackward;
            return up ? KeyAction::TurnUp : KeyAction::TurnDown;
        }
        if (controlHeld || shiftHeld)
            return up ? KeyAction::CameraStepForward : KeyAction::CameraStepBackward;
        if (onGround)
            return up ? KeyAction::TiltGroundUp : KeyAction::TiltGroundDown;
        return up ? KeyAction::TurnUp : KeyAction::TurnDown;
    }
    case Qt::Key_Shift:
        return KeyAction::ShiftDown;
    case Qt::Key_Control:
        return KeyAction::ControlDown;
    case Qt::Key_Back:
        return KeyAction::ExitQuestion;
    default:
        return KeyAction::None;
    }
}

void TurnAngles(KeyAction action, float fieldOfView, bool onGroundIn3D, double &horizontal, double &vertical)
{
    const double small = double(0.02f);
    // Scaling by the field turns the view by about 2 % of its width at every zoom: a field of 0.5
    // rad gives 0.01 rad.
    const double scaled = small * double(fieldOfView);
    horizontal = vertical = 0.0;
    switch (action) {
    case KeyAction::TurnLeft:
        horizontal = onGroundIn3D ? -small : -scaled;
        break;
    case KeyAction::TurnRight:
        horizontal = onGroundIn3D ? small : scaled;
        break;
    // Vertical turns are scaled on the ground as well; onGroundIn3D affects the horizontal ones
    // alone.
    case KeyAction::TurnUp:
        vertical = scaled;
        break;
    case KeyAction::TurnDown:
        vertical = -scaled;
        break;
    default:
        break;
    }
}

// --- Selection --------------------------------------------------------------

double DegreesMinutesToDecimal(double value)
{
    // For 12.3045: d = 12, m = 30.45 and w = 30, giving 12 + 0.5 + 0.0075 = 12.5075 degrees.
    const double d = std::floor(value);
    const double m = (value - d) * 100.0;
    const double w = std::floor(m);
    return d + w / 60.0 + (m - w) * 0.016666666666666;
}

// --- Device position and attitude -------------------------------------------

namespace
{

// Angle folded into (-pi, pi].
double foldSigned(double a)
{
    // std::remainder gives a value in [-pi, pi]; the next line moves the lower end to +pi so that
    // each direction has one value.
    a = std::remainder(a, units::TwoPi);
    return a <= -units::Pi ? a + units::TwoPi : a;
}

} // namespace

bool SmoothGpsFix(ObserverPlace &place, double fixLatitudeDeg, double fixLongitudeDeg, bool threeD,
                  double fixAltitude, bool first)
{
    if (fixLatitudeDeg == 0.0 || fixLongitudeDeg == 0.0)
        return false;
    const double latitude = fixLatitudeDeg * units::Pi / 180.0;
    const double longitude = units::LongitudeFromEastDegrees(fixLongitudeDeg);
    // The first fix has no earlier one to be averaged with; a mean would drag it towards whatever
    // place was stored before.
    if (first) {
        place.latitude = latitude;
        place.longitude = longitude;
        if (threeD)
            place.elevation = fixAltitude;
        return true;
    }
    // Latitude does not wrap, so a plain mean serves. Longitude needs the fold: from 179 to -179
    // degrees the difference -358 becomes 2, and a fifth of it gives 179.4, where a plain mean
    // would give 107.4.
    place.latitude = (4.0 * place.latitude + latitude) / 5.0;
    // The 4 : 1 mean on the circle: a fifth of the shorter way from the stored longitude to the new one.
    place.longitude = foldSigned(place.longitude + foldSigned(longitude - place.longitude) / 5.0);
    // A two-dimensional fix says nothing of the height: the stored elevation stays.
    if (threeD)
        place.elevation = (4.0 * place.elevation + fixAltitude) / 5.0;
    return true;
}

void GeocentricTerms(double latitude, double elevation, double &sinLat, double &cosLat, double &rhoSin,
                     double &rhoCos)
{
    sinLat = std::sin(latitude);
    cosLat = std::cos(latitude);
    GeodeticParallaxFactors(latitude, elevation, rhoSin, rhoCos);
}

namespace
{

void writeMatrix(double *m, int size, const double rows[3][3])
{
    if (!m || (size != 9 && size != 16))
        return;
    if (size == 9) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m[r * 3 + c] = rows[r][c];
        return;
    }
    // The 16-element form is a 4 x 4 matrix with the rotation in its upper left corner and 1 in
    // the last place, so it adds no translation.
    for (int k = 0; k < 16; ++k)
        m[k] = 0.0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r * 4 + c] = rows[r][c];
    m[15] = 1.0;
}

} // namespace

bool getRotationMatrix(double *R, int sizeR, double *I, int sizeI, const double gravity[3],
                       const double geomagnetic[3])
{
    // The factor 1e6 offsets the small tesla values, so that the limit of 0.1 below can work: 5e-5
    // T across 9.81 m/s^2 gives about 490 instead of 0.00049. It drops out when A is normalised.
    double A[3] = {gravity[0] * 1e6, gravity[1] * 1e6, gravity[2] * 1e6};
    const double *E = geomagnetic;
    // H = E x A is perpendicular to both field and gravity, so it is horizontal and points east.
    // It vanishes when the two are parallel or either is near zero.
    double H[3] = {E[1] * A[2] - E[2] * A[1], E[2] * A[0] - E[0] * A[2], E[0] * A[1] - E[1] * A[0]};
    const double normH = std::sqrt(H[0] * H[0] + H[1] * H[1] + H[2] * H[2]);
    if (normH < 0.1)
        return false;
    // normA cannot be 0 here, because H would have been 0 too and the function would have
    // returned.
    const double normA = std::sqrt(A[0] * A[0] + A[1] * A[1] + A[2] * A[2]);
    for (int k = 0; k < 3; ++k) {
        H[k] /= normH;
        A[k] /= normA;
    }
    // M = A x H completes the set and points to magnetic north; it needs no normalising, since A
    // and H are perpendicular unit vectors. The rows of the matrix are thus east, north and up in
    // device coordinates.
    const double M[3] = {A[1] * H[2] - A[2] * H[1], A[2] * H[0] - A[0] * H[2], A[0] * H[1] - A[1] * H[0]};
    const double rows[3][3] = {{H[0], H[1], H[2]}, {M[0], M[1], M[2]}, {A[0], A[1], A[2]}};
    writeMatrix(R, sizeR, rows);
    if (I) {
        const double normE = std::sqrt(E[0] * E[0] + E[1] * E[1] + E[2] * E[2]);
        // c and s are the parts of the unit field along north and up. The inclination matrix turns
        // (0, c, s) into (0, 1, 0), the horizontal north direction.
        const double c = (E[0] * M[0] + E[1] * M[1] + E[2] * M[2]) / normE;
        const double s = (E[0] * A[0] + E[1] * A[1] + E[2] * A[2]) / normE;
        const double inclination[3][3] = {{1.0, 0.0, 0.0}, {0.0, c, s}, {0.0, -s, c}};
        writeMatrix(I, sizeI, inclination);
    }
    return true;
}

double getOrientationAngles(int size, const double *R, double angles[3])
{
    if (size == 9) {
        // The second column of R is the device's y axis: its east and north parts give the
        // azimuth, clockwise from north, and its up part the pitch, negative when the top edge is
        // raised.
        angles[0] = std::atan2(R[1], R[4]);
        angles[1] = std::asin(-R[7]);
        angles[2] = std::atan2(-R[6], R[8]);
    } else {
        // These are the same matrix elements as above, with rows four apart. Any size other than 9
        // is read this way, so R must then hold at least 11 values.
        angles[0] = std::atan2(R[1], R[5]);
        angles[1] = std::asin(-R[9]);
        angles[2] = std::atan2(-R[8], R[10]);
    }
    return angles[2];
}

// --- Navigation-3D camera -----------------------------------------------------

float BodySpeedCandidate(double surfaceDistance)
{
    const double d = std::abs(surfaceDistance);
    // The two powers do not meet: at 20 the speed jumps from about 0.59 to 71.6. The cap of 6000
    // takes over from a distance of about 118.
    const float v = float(d < 20.0 ? std::pow(d, 0.9) * 0.04 : std::pow(d, 2.5) * 0.04);
    return std::min(v, 6000.0f);
}

float OutsideSpeed(double distanceFromSun)
{
    return float(std::clamp(distanceFromSun / 10.0, 10000.0, 1e10));
}

double ShrinkTowardsTarget(double step, double distance, bool starOrBody)
{
    // A negative distance would keep the loop below running forever, since step can sink to 0 but
    // not under it. The negated test also stops NaN.
    if (!(distance > 0.0))
        return 0.0;
    // Step 500 at distance 3 becomes 5, then 0.05; the result cannot overshoot the target.
    while (step > distance)
        step *= 0.01;
    if (starOrBody && step > 100000.0)
        step /= 100.0;
    return step;
}

double OrbitAngle(double radius, double distance, double fallback)
{
    double a = fallback;
    // Taking the larger of radius and distance keeps the ratio at 1 or less. Radius 1 at distance
    // 2 gives 2 acos(0.5), or 120 degrees; on or inside the surface the angle is 0 and the next
    // test raises it to the minimum.
    if (radius > 0.0 && distance > 0.0)
        a = 2.0 * std::acos(std::min(1.0, radius / std::max(radius, distance)));
    // Written as a negation to catch a NaN fallback, which std::clamp would let through.
    if (!(a > 0.0))
        return units::Pi / 64.0;
    return std::clamp(a, units::Pi / 64.0, units::Pi);
}

double FloorHeightKm(const QByteArray &text)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty())
        return 30.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The whole text must be a number, so "12 km" gives 0, as do negative values and "nan".
    if (!ok || !(v > 0.0))
        return 0.0;
    return std::min(v, 1000000.0);
}

bool FloorEnabled(const QByteArray &text)
{
    const QByteArray t = text.trimmed().toLower();
    // Empty text and any other value, even "0.0", leave the floor on.
    return !(t == "0" || t == "off");
}

// --- Utilities --------------------------------------------------------------

namespace
{

struct VersionParts {
    // Missing parts stay 0, so "2.1" compares equal to "2.1.0".
    int major = 0, minor = 0, last = 0;
};

VersionParts versionParts(const QString &text)
{
    VersionParts v;
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    const auto number = [](const QString &s) {
        bool ok = false;
        const int n = s.trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    if (parts.size() > 0)
        v.major = number(parts[0]);
    if (parts.size() > 1)
        v.minor = number(parts[1]);
    // Text after the first space is dropped: "12 beta" counts as 12.
    if (parts.size() > 2)
        v.last = number(parts[2].section(QLatin1Char(' '), 0, 0));
    return v;
}

} // namespace

bool IsOlderVersion(const QString &a, const QString &b)
{
    // Parts are compared as numbers, so 1.10.0 is newer than 1.9.5, which a text comparison would
    // get wrong.
    const VersionParts x = versionParts(a), y = versionParts(b);
    if (x.major != y.major)
        return x.major < y.major;
    if (x.minor != y.minor)
        return x.minor < y.minor;
    return x.last < y.last;
}

bool NameInCommaList(const QString &list, const QString &name)
{
    // The pre-test finds substrings in any case and merely spares the split; the item test below
    // decides.
    if (list.isEmpty() || !list.contains(name, Qt::CaseInsensitive))
        return false;
    const QStringList items = list.split(QLatin1Char(','));
    // Items are compared with case and spaces intact: "a, b" holds " b", not "b".
    return std::any_of(items.begin(), items.end(), [&](const QString &item) { return item == name; });
}

} // namespace interaction
