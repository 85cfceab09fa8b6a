// Screen pixels and 3D positions turned into sky directions, spherical angles
// turned into scene vectors, the sky orientation matrix and the nearest star
// zone. Single precision, like the scene and its matrices.
#include "astro/CalculsAstronomiques.h"

#include "app/Units.h"
#include "ephemeris/Reductions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Angle (rad) of a direction read as (x = -cos b sin a, y = cos b cos a): both components give the
// quadrant, so that the angle holds its side on either side of 0 and of pi (an arccosine with a sign
// guessed from the sine mirrors it there once the sine is below the single-precision noise).
float angleFromComponents(float minusSinComponent, float cosComponent)
{
    return units::FoldTwoPiF(std::atan2(-minusSinComponent, cosComponent));
}

int nearestZone(const ZoneIndexEntry *zones, int count, double ra, double dec, double window)
{
    double best = std::numeric_limits<double>::max();
    int result = 1;
    for (int z = 1; z <= count; ++z) {
        const double dRa = CalculsAstronomiques::ReplierAngle(ra - zones[z].centreRa);
        const double dDec = dec - zones[z].centreDec;
        const double d = std::sqrt(dRa * dRa + dDec * dDec);
        if (d < best && std::fabs(dDec) <= window) {
            best = d;
            result = z;
        }
    }
    return result;
}

} // namespace

float CalculsAstronomiques::EcranVersCiel(float &angle1, float &angle2, bool horizontal, QVector3D *direction,
                                          bool /*flag*/, double px, double py) const
{
    const float nx = 2.0f * static_cast<float>(px) / static_cast<float>(LargeurVue) - 1.0f;
    const float ny = 1.0f - 2.0f * static_cast<float>(py) / static_cast<float>(HauteurVue);
    QVector3D v = MatriceVueProjection.inverted().map(QVector3D(nx, ny, 0.0f));
    v.normalize();
    if (direction != nullptr)
        *direction = v;

    if (horizontal) {
        const float h = std::asin(-v.y());
        angle1 = angleFromComponents(v.x(), v.z());
        angle2 = h;
    } else {
        // Navigation 3D places a J2000 direction (ra a, dec d) at the sky matrix's transpose applied to
        // (-cos d sin a, sin d, cos d cos a) (SkyUnitToScene): the matrix takes the scene direction back.
        QVector3D w = MatriceCiel.map(v);
        w.normalize();
        angle1 = angleFromComponents(w.x(), w.z());
        angle2 = std::asin(std::clamp(w.y(), -1.0f, 1.0f));
    }
    return angle1;
}

double CalculsAstronomiques::EcranVersCielDouble(double &angle1, double &angle2, bool horizontal,
                                                 QVector3D *direction, bool flag, double px, double py) const
{
    float a1 = 0.0f, a2 = 0.0f;
    EcranVersCiel(a1, a2, horizontal, direction, flag, px, py);
    angle1 = a1;
    angle2 = a2;
    return angle2;
}

double CalculsAstronomiques::PositionVersCiel(const double position[3], double &angle1, double &angle2,
                                              bool horizontal, std::nullptr_t, QMatrix4x4 projection) const
{
    return positionToSky(position, angle1, angle2, horizontal, nullptr, projection);
}

double CalculsAstronomiques::positionToSky(const double position[3], double &angle1, double &angle2,
                                           bool horizontal, const QVector3D *lookDirection,
                                           QMatrix4x4 projection) const
{
    // Heliocentric positions enter the scene with their x component negated.
    const QVector3D rel(static_cast<float>(-(position[0] - PositionObservateur[0])),
                        static_cast<float>(position[1] - PositionObservateur[1]),
                        static_cast<float>(position[2] - PositionObservateur[2]));
    const QVector3D p = projection.map(rel);
    const double px = LargeurVue * (1.0 + p.x()) / 2.0;
    const double py = (1.0 - p.y()) / 2.0 * HauteurVue;

    float a1 = 0.0f, a2 = 0.0f;
    EcranVersCiel(a1, a2, horizontal, nullptr, true, px, py);
    double first = a1;
    if (lookDirection != nullptr && QVector3D::dotProduct(*lookDirection, rel) < 0.0f)
        first += units::Pi; // behind the camera: the projection mirrored the direction
    angle1 = units::FoldTwoPi(first);
    angle2 = a2;
    return angle2;
}

void CalculsAstronomiques::PlaceParProjection(std::size_t n, bool additionalObject, bool horizontal,
                                              QMatrix4x4 projection)
{
    if (additionalObject && n < ObjetsSupDef.size()) {
        const DefObjetSup &object = ObjetsSupDef[n];
        const double position[3] = {object.x, object.y, object.z};
        double angle1 = object.raJ2000, angle2 = object.decJ2000;
        PositionVersCiel(position, angle1, angle2, horizontal, nullptr, projection);
        SetObjectSkyPlace(n, angle1, angle2);
    } else if (n <= 40) {
        const DefPlanete &body = Planete[n];
        const double position[3] = {body.X, body.Y, body.Z};
        double angle1 = body.AscensionDroiteCiel, angle2 = body.DeclinaisonCiel;
        PositionVersCiel(position, angle1, angle2, horizontal, nullptr, projection);
        SetPlanetSkyAngles(n, angle1, angle2);
    }
}

void CalculsAstronomiques::SpheriqueVersVecteur(bool relative, QVector3D &out, double a, double b,
                                                float r) const
{
    const float af = static_cast<float>(a);
    const float bf = static_cast<float>(b);
    const float cosA = std::cos(af), sinA = std::sin(af);
    const float cosB = std::cos(bf), sinB = std::sin(bf);
    if (relative) {
        const float k = FacteurOrigine;
        out = QVector3D(r * cosA * sinB - k * static_cast<float>(OrigineScene[0]),
                        -r * sinA - k * static_cast<float>(OrigineScene[1]),
                        r * cosA * cosB - k * static_cast<float>(OrigineScene[2]));
        return;
    }
    // Equatorial direction (a = dec, b = ra) turned about the equinox axis by
    // the obliquity into the ecliptic axes of the scene.
    QMatrix4x4 m;
    m.rotate(static_cast<float>(Obliquite * units::RadiansToDegrees), 0.0f, -1.0f, 0.0f);
    m.scale(r);
    const float u[3] = {cosA * sinB, cosA * cosB, sinA};
    float result[3];
    for (int column = 0; column < 3; ++column)
        result[column] = u[0] * m(0, column) + u[1] * m(1, column) + u[2] * m(2, column) + m(3, column);
    out = QVector3D(result[0], result[1], result[2]);
}

void CalculsAstronomiques::SpheriqueVersVecteurF(bool relative, QVector3D &out, float a, float b,
                                                 float r) const
{
    SpheriqueVersVecteur(relative, out, static_cast<double>(a), static_cast<double>(b), r);
}

void CalculsAstronomiques::CalculMatriceCiel(bool planetarium, float scale)
{
    // General precession since the epoch, degrees (50.290966" per tropical year).
    const double P = (JourJulien - 2451544.5) * 0.013969712777777777 / 365.242199;
    QMatrix4x4 m;
    if (planetarium) {
        QVector3D e;
        SpheriqueVersVecteur(true, e, 1.1615166172022262, 4.71238898038469, 1.0f);
        e += QVector3D(static_cast<float>(OrigineScene[0]), static_cast<float>(OrigineScene[1]),
                       static_cast<float>(OrigineScene[2])) *
             FacteurOrigine;
        m.rotate(static_cast<float>(std::fmod(P, 360.0)), -e.x(), e.y(), -e.z());
        m.rotate(static_cast<float>(TempsSideralLocal * units::RadiansToDegrees), 0.0f, 1.0f, 0.0f);
        m.rotate(static_cast<float>((units::HalfPi + LatitudeObservateur) * units::RadiansToDegrees), -1.0f,
                 0.0f, 0.0f);
    } else {
        QVector3D e;
        SpheriqueVersVecteur(false, e, units::HalfPi, 3.0 * units::HalfPi, 1.0f);
        m.rotate(static_cast<float>(std::fmod(-P, 360.0)), e);
        m.rotate(static_cast<float>(Obliquite * units::RadiansToDegrees), 0.0f, 1.0f, 0.0f);
    }
    m.scale(scale);
    MatriceCiel = m;
}

Vector3d TransformerPoint(Vector3d &result, const Vector3d &point, QMatrix4x4 matrix)
{
    const auto m = [&matrix](int row, int column) { return static_cast<double>(matrix(row, column)); };
    const double x = m(0, 0) * point.x + m(0, 1) * point.y + m(0, 2) * point.z + m(0, 3);
    const double y = m(1, 0) * point.x + m(1, 1) * point.y + m(1, 2) * point.z + m(1, 3);
    const double z = m(2, 0) * point.x + m(2, 1) * point.y + m(2, 2) * point.z + m(2, 3);
    const double w = m(3, 0) * point.x + m(3, 1) * point.y + m(3, 2) * point.z + m(3, 3);
    result = (w != 1.0) ? Vector3d(x / w, y / w, z / w) : Vector3d(x, y, z);
    return result;
}

int CalculsAstronomiques::ZoneLaPlusProche(double ra, double dec) const
{
    return nearestZone(GaiaZonesLevel1.data(), 184, ra, dec, 0.1308996938995747);
}

int CalculsAstronomiques::ZoneLaPlusProcheFine(double ra, double dec) const
{
    return nearestZone(GaiaZonesLevel2.data(), 3160, ra, dec, 0.06544984694978735);
}
