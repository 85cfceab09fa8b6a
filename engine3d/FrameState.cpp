// The named-frame calls of the frame record: every sky frame reaches the scene, the window and the
// other frames through the engine's coordinate functions.
#include "engine3d/FrameState.h"

#include "app/Units.h"
#include "engine3d/render3D.h"

#include <algorithm>
#include <cmath>

namespace
{

// Galactic unit vector -> J2000 equatorial unit vector: the transpose of the equatorial -> galactic
// matrix of the Hipparcos catalogue (ESA SP-1200, vol. 1, section 1.5.3), rows are the galactic axes.
constexpr double kEquatorialToGalactic[3][3] = {
    {-0.0548755604, -0.8734370902, -0.4838350155},
    {0.4941094279, -0.4448296300, 0.7469822445},
    {-0.8676661490, -0.1980763734, 0.4559837762},
};

// Angles in radians; x points to longitude 0 on the equator, z to the north pole, so longitude
// pi/2 with latitude 0 gives (0, 1, 0).
void skyUnitVector(double longitude, double latitude, double v[3])
{
    v[0] = std::cos(latitude) * std::cos(longitude);
    v[1] = std::cos(latitude) * std::sin(longitude);
    v[2] = std::sin(latitude);
}

// Inverse of skyUnitVector; v must have length 1. Rounding can push z slightly past 1, where asin
// would give NaN, hence the clamp. At a pole x and y vanish and the longitude carries no meaning.
void skyAnglesOf(const double v[3], double &longitude, double &latitude)
{
    latitude = std::asin(std::clamp(v[2], -1.0, 1.0));
    longitude = units::FoldTwoPi(std::atan2(v[1], v[0]));
}

void galacticToJ2000(double &longitude, double &latitude)
{
    double g[3], e[3];
    skyUnitVector(longitude, latitude, g);
    for (int i = 0; i < 3; ++i)
        e[i] = kEquatorialToGalactic[0][i] * g[0] + kEquatorialToGalactic[1][i] * g[1] +
               kEquatorialToGalactic[2][i] * g[2];
    skyAnglesOf(e, longitude, latitude);
}

// Uses the matrix by rows; the transpose of a rotation is its inverse, so this undoes
// galacticToJ2000 to within rounding.
void j2000ToGalactic(double &longitude, double &latitude)
{
    double e[3], g[3];
    skyUnitVector(longitude, latitude, e);
    for (int i = 0; i < 3; ++i)
        g[i] = kEquatorialToGalactic[i][0] * e[0] + kEquatorialToGalactic[i][1] * e[1] +
               kEquatorialToGalactic[i][2] * e[2];
    skyAnglesOf(g, longitude, latitude);
}

} // namespace

// QMatrix4x4 takes its values row by row, so passing m[0][0], m[1][0], m[2][0] first writes the
// transpose: the same turn as galacticToJ2000, in single precision.
QMatrix4x4 GalacticToJ2000Rotation()
{
    const auto &m = kEquatorialToGalactic;
    return QMatrix4x4(float(m[0][0]), float(m[1][0]), float(m[2][0]), 0.0f, float(m[0][1]), float(m[1][1]),
                      float(m[2][1]), 0.0f, float(m[0][2]), float(m[1][2]), float(m[2][2]), 0.0f, 0.0f, 0.0f,
                      0.0f, 1.0f);
}

// mapVector leaves out the translation of the matrix and normalized removes a uniform scale, so
// the result is a pure direction.
QVector3D FrameState::direction(SkyFrame sky, double longitude, double latitude) const
{
    double v[3];
    skyUnitVector(longitude, latitude, v);
    return transform(sky).mapVector(QVector3D(float(v[0]), float(v[1]), float(v[2]))).normalized();
}

// In navigation 3D every frame ends in the J2000 case; in the planetarium horizontal, J2000 and
// of-date positions are placed directly. The recursion stops there, since no case leads back. The
// angles are by-value copies, so the conversions may overwrite them.
QVector3D FrameState::toScene(SkyFrame sky, double longitude, double latitude, float radius) const
{
    QVector3D out;
    switch (sky) {
    case SkyFrame::Horizontal:
        if (engine->Planetarium) {
            engine->SpheriqueVersVecteur(true, out, latitude, longitude, radius);
            return out;
        }
        // Navigation 3D's scene turns with the J2000 sky: the observer's horizon is placed on it.
        convert(sky, SkyFrame::J2000, longitude, latitude);
        return toScene(SkyFrame::J2000, longitude, latitude, radius);
    case SkyFrame::J2000:
        engine->SkyDirectionToScene(engine->Planetarium, out, float(latitude), float(longitude), radius);
        return out;
    case SkyFrame::EquatorialOfDate:
        if (engine->Planetarium) {
            double azimuth = 0.0, altitude = 0.0;
            engine->EquatorialVersHorizontal(azimuth, altitude, true, engine->TempsSideralLocal, longitude,
                                             latitude);
            engine->SpheriqueVersVecteur(true, out, altitude, azimuth, radius);
            return out;
        }
        convert(sky, SkyFrame::J2000, longitude, latitude);
        return toScene(SkyFrame::J2000, longitude, latitude, radius);
    case SkyFrame::Ecliptic:
        // The equator of the date is one turn by the obliquity away, and its own case then picks
        // the path for the mode.
        convert(sky, SkyFrame::EquatorialOfDate, longitude, latitude);
        return toScene(SkyFrame::EquatorialOfDate, longitude, latitude, radius);
    case SkyFrame::Galactic:
        galacticToJ2000(longitude, latitude);
        return toScene(SkyFrame::J2000, longitude, latitude, radius);
    }
    return out;
}

bool FrameState::sceneToWindow(const QVector3D &point, float window[2]) const
{
    return engine->ProjectToWindow(window, point);
}

bool FrameState::toWindow(SkyFrame sky, double longitude, double latitude, float window[2],
                          QVector3D *point) const
{
    const QVector3D p = toScene(sky, longitude, latitude, units::SkyRadiusF);
    // Filled before the projection, so the caller gets the scene point whatever sceneToWindow
    // returns.
    if (point)
        *point = p;
    return sceneToWindow(p, window);
}

void FrameState::fromWindow(SkyFrame sky, double x, double y, double &longitude, double &latitude,
                            QVector3D *direction) const
{
    // The planetarium's scene axes are horizontal, navigation 3D's turn with the J2000 sky.
    const SkyFrame scene = engine->Planetarium ? SkyFrame::Horizontal : SkyFrame::J2000;
    float a = 0.0f, b = 0.0f;
    engine->EcranVersCiel(a, b, scene == SkyFrame::Horizontal, direction, true, x, y);
    // The window's sense of azimuth is the other way round.
    longitude = scene == SkyFrame::Horizontal ? units::FoldTwoPi(-double(a)) : a;
    latitude = b;
    convert(scene, sky, longitude, latitude);
}

QVector3D FrameState::windowDirection(double x, double y) const
{
    float a = 0.0f, b = 0.0f;
    QVector3D direction;
    engine->EcranVersCiel(a, b, engine->Planetarium, &direction, false, x, y);
    return direction;
}

// Counterpart of fromWindow for a position, with the angles in double precision. The result
// depends on the engine's sceneCamera and mvpMatrix as they stand at the call.
void FrameState::fromPosition(SkyFrame sky, const double position[3], double &longitude,
                              double &latitude) const
{
    const SkyFrame scene = engine->Planetarium ? SkyFrame::Horizontal : SkyFrame::J2000;
    double a = 0.0, b = 0.0;
    engine->PositionVersCiel(position, a, b, scene == SkyFrame::Horizontal, &engine->sceneCamera,
                             engine->mvpMatrix);
    // The window's sense of azimuth is the other way round, as in fromWindow.
    longitude = scene == SkyFrame::Horizontal ? units::FoldTwoPi(-a) : a;
    latitude = b;
    convert(scene, sky, longitude, latitude);
}

QVector3D FrameState::j2000UnitToScene(const QVector3D &unit) const
{
    QVector3D out;
    engine->SkyUnitToScene(unit, engine->Planetarium, out);
    return out;
}

QVector3D FrameState::star3DToScene(quint64 index, float radius) const
{
    QVector3D out;
    engine->StarPosition3D(index, engine->Planetarium, true, out, 0.0f, 0.0f, radius);
    return out;
}

// Unlike toScene, passes false as the first argument and makes no choice by mode; declination goes
// before right ascension.
QVector3D FrameState::toSolarSystemAxes(double rightAscension, double declination, float radius) const
{
    QVector3D out;
    engine->SpheriqueVersVecteur(false, out, declination, rightAscension, radius);
    return out;
}

// Works in place through a middle frame: the first switch leaves from as J2000 or
// EquatorialOfDate, precession links these two when needed, and the last switch goes out to the
// target. Galactic to ecliptic runs through J2000, then the date's equator, then the turn by the
// obliquity.
void FrameState::convert(SkyFrame from, SkyFrame to, double &longitude, double &latitude) const
{
    if (from == to)
        return;
    // Into the equator of the date or J2000, whichever the frame leads to.
    switch (from) {
    case SkyFrame::Horizontal: {
        // The refraction step comes before the turn to the equator, and its result is kept apart
        // because the next call overwrites latitude.
        const double altitude = engine->CalculRefraction(true, latitude);
        engine->HorizontalVersEquatorial(longitude, latitude, engine->TempsSideralLocal,
                                         engine->LatitudeObservateur, longitude, altitude);
        from = SkyFrame::EquatorialOfDate;
        break;
    }
    case SkyFrame::Ecliptic:
        engine->EcliptiqueVersEquatorial(longitude, latitude, longitude, latitude);
        from = SkyFrame::EquatorialOfDate;
        break;
    case SkyFrame::Galactic:
        galacticToJ2000(longitude, latitude);
        from = SkyFrame::J2000;
        break;
    default:
        break;
    }
    if (from == to)
        return;
    // Then out of it.
    const bool ofDate =
        to == SkyFrame::EquatorialOfDate || to == SkyFrame::Horizontal || to == SkyFrame::Ecliptic;
    // Horizontal and ecliptic count as of date, so horizontal to ecliptic matches neither branch
    // and gets no precession. The last argument gives the sense: false from J2000 to the date,
    // true back.
    if (from == SkyFrame::J2000 && ofDate)
        engine->CorrectionPrecession(longitude, latitude, false);
    else if (from == SkyFrame::EquatorialOfDate && !ofDate)
        engine->CorrectionPrecession(longitude, latitude, true);
    switch (to) {
    case SkyFrame::Horizontal: {
        double azimuth = 0.0, altitude = 0.0;
        engine->EquatorialVersHorizontal(azimuth, altitude, true, engine->TempsSideralLocal, longitude,
                                         latitude);
        longitude = azimuth;
        latitude = altitude;
        break;
    }
    case SkyFrame::Ecliptic: {
        // The inverse turn of EcliptiqueVersEquatorial, about the equinox by the obliquity.
        const double s = engine->SinObliquite, c = engine->CosObliquite;
        double e[3], l[3];
        skyUnitVector(longitude, latitude, e);
        l[0] = e[0];
        l[1] = c * e[1] + s * e[2];
        l[2] = -s * e[1] + c * e[2];
        skyAnglesOf(l, longitude, latitude);
        break;
    }
    case SkyFrame::Galactic:
        j2000ToGalactic(longitude, latitude);
        break;
    // J2000 and the equator of the date were already reached by the precession step.
    default:
        break;
    }
}
