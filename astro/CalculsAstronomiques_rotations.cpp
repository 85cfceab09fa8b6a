// Rotation turning one direction onto another, and the rotation elements
// (north pole and prime meridian) of every body slot at the current date.
#include "astro/CalculsAstronomiques.h"

#include "app/Units.h"
#include "ephemeris/Reductions.h"

#include <cmath>

namespace
{

double sind(double degrees)
{
    return std::sin(degrees * units::DegreesToRadians);
}
double cosd(double degrees)
{
    return std::cos(degrees * units::DegreesToRadians);
}

// Angle (rad) between second and the unit vector u, and the axis turning
// second onto u. The dot product is clamped so that rounding past +-1 cannot
// give NaN; for opposite directions (no defined cross product) any axis
// perpendicular to second serves.
void angleAndAxis(const QVector3D &u, const QVector3D &second, bool reversedAxis, float &theta,
                  QVector3D &axis)
{
    float dot = QVector3D::dotProduct(second, u);
    dot = dot > 1.0f ? 1.0f : (dot < -1.0f ? -1.0f : dot);
    theta = std::acos(dot);
    axis = reversedAxis ? QVector3D::crossProduct(u, second) : QVector3D::crossProduct(second, u);
    if (dot < 0.0f && axis.length() < 1e-6f) {
        QVector3D perpendicular = QVector3D::crossProduct(second, QVector3D(1.0f, 0.0f, 0.0f));
        if (perpendicular.length() < 1e-3f)
            perpendicular = QVector3D::crossProduct(second, QVector3D(0.0f, 1.0f, 0.0f));
        axis = reversedAxis ? -perpendicular.normalized() : perpendicular.normalized();
        theta = units::PiF;
    }
}

// Pole (degrees, J2000 equator) and prime meridian W (degrees) of the Sun and the planets, slots 0 to
// 9, d days and T Julian centuries from J2000.
double planetPoleAndMeridian(std::size_t body, double d, double T, double &poleRa, double &poleDec)
{
    double W = 0.0; // degrees
    switch (body) {
    case 0: // Sun
        poleRa = 286.13;
        poleDec = 63.87;
        W = 84.1 + 14.1844 * d;
        break;
    case 1: // Mercury
        poleRa = 281.01 - 0.033 * T;
        poleDec = 61.45 - 0.005 * T;
        W = 329.68 + 6.1385025 * d;
        break;
    case 2: // Venus
        poleRa = 272.76;
        poleDec = 67.16;
        W = 160.2 - 1.4813688 * d;
        break;
    case 3: // Earth
        poleRa = -0.641 * T;
        poleDec = 90.0 - 0.557 * T;
        W = 0.0;
        break;
    case 4: // Mars
        poleRa = 317.681 - 0.108 * T;
        poleDec = 52.886 - 0.061 * T;
        W = 176.901 + 350.891983 * d;
        break;
    case 5: // Jupiter
        poleRa = 268.05 - 0.009 * T;
        poleDec = 64.49 + 0.003 * T;
        W = 284.95 + 870.536 * d;
        break;
    case 6: // Saturn
        poleRa = 40.589 - 0.036 * T;
        poleDec = 83.537 - 0.004 * T;
        W = 38.9 + 810.7939024 * d;
        break;
    case 7: // Uranus
        poleRa = 257.311;
        poleDec = -15.175;
        W = 203.81 - 501.1600928 * d;
        break;
    case 8: { // Neptune
        const double N = 357.85 + 52.316 * T;
        poleRa = 299.36 + 0.7 * sind(N);
        poleDec = 43.46 - 0.51 * cosd(N);
        W = 253.18 + 536.3128492 * d - 0.48 * sind(N);
        break;
    }
    case 9: // Pluto
        poleRa = 313.02;
        poleDec = 9.09;
        W = 236.77 - 56.3623195 * d;
        break;
    default:
        break;
    }
    return W;
}

// The Moon's pole and prime meridian, as planetPoleAndMeridian gives the planets'.
double moonPoleAndMeridian(double d, double T, double &poleRa, double &poleDec)
{
    const double E1 = 125.045 - 0.0529921 * d;
    const double E2 = 250.089 - 0.1059842 * d;
    const double E3 = 260.008 + 13.0120009 * d;
    const double E4 = 176.625 + 13.3407154 * d;
    const double E5 = 357.529 + 0.9856003 * d;
    const double E6 = 311.589 + 26.4057084 * d;
    const double E7 = 134.963 + 13.064993 * d;
    const double E8 = 276.617 + 0.3287146 * d;
    const double E9 = 34.226 + 1.7484877 * d;
    const double E10 = 15.134 - 0.1589763 * d;
    const double E11 = 119.743 + 0.0036096 * d;
    const double E12 = 239.961 + 0.1643573 * d;
    const double E13 = 25.053 + 12.9590088 * d;
    poleRa = 269.9949 + 0.0031 * T - 3.8787 * sind(E1) - 0.1204 * sind(E2) + 0.07 * sind(E3) -
             0.0172 * sind(E4) + 0.0072 * sind(E6) - 0.0052 * sind(E10) + 0.0043 * sind(E13);
    poleDec = 66.5392 + 0.013 * T + 1.5419 * cosd(E1) + 0.0239 * cosd(E2) - 0.0278 * cosd(E3) +
              0.0068 * cosd(E4) - 0.0029 * cosd(E6) + 0.0009 * cosd(E7) + 0.0008 * cosd(E10) -
              0.0009 * cosd(E13);
    const double W = 38.3213 + 13.17635815 * d - 1.4e-12 * d * d + 3.561 * sind(E1) + 0.1208 * sind(E2) -
                     0.0642 * sind(E3) + 0.0158 * sind(E4) + 0.0252 * sind(E5) - 0.0066 * sind(E6) -
                     0.0047 * sind(E7) - 0.0046 * sind(E8) + 0.0028 * sind(E9) + 0.0052 * sind(E10) +
                     0.004 * sind(E11) + 0.0019 * sind(E12) - 0.0044 * sind(E13);
    return W;
}

// Prime meridian W (degrees) of the natural satellites, slots 11 and above, d days and T Julian
// centuries from J2000.
double satelliteMeridian(std::size_t body, double d, double T)
{
    double W = 0.0; // degrees
    switch (body) {
    case 11:
        W = 200.39 + 203.4889538 * d;
        break; // Io
    case 12:
        W = 35.67 + 101.3747235 * d;
        break; // Europa
    case 13:
        W = 44.04 + 50.3176081 * d;
        break; // Ganymede
    case 14:
        W = 259.73 + 21.5710715 * d;
        break; // Callisto
    case 16: { // Phobos
        const double M1 = 169.51 - 0.435764 * d;
        const double M2 = 192.93 + 1128.40967 * d + 8.864 * T * T;
        W = 35.06 + 1128.844585 * d + 8.864 * T * T - 1.42 * sind(M1) - 0.78 * sind(M2);
        break;
    }
    case 17: { // Deimos
        const double M3 = 53.47 - 0.018151 * d;
        W = 79.41 + 285.161897 * d - 0.52 * T * T - 2.58 * sind(M3) + 0.19 * cosd(M3);
        break;
    }
    case 18: { // Mimas
        const double S3 = 117.4 - 36505.5 * T;
        const double S5 = 316.45 + 506.2 * T;
        W = 337.46 + 381.994555 * d - 13.48 * sind(S3) - 44.85 * sind(S5);
        break;
    }
    case 19: // Titan
        W = 189.64 + 22.5769768 * d - 2.64 * sind(29.8 - 52.1 * T);
        break;
    case 20:
        W = 2.82 + 262.7318996 * d;
        break; // Enceladus
    case 21:   // Tethys
        W = 10.45 + 190.6979085 * d - 9.6 * sind(300.0 - 7225.9 * T);
        break;
    case 22:
        W = 357.0 + 131.5349316 * d;
        break; // Dione
    case 23:   // Rhea
        W = 235.16 + 79.6900478 * d - 3.08 * sind(345.2 - 1016.3 * T);
        break;
    case 26:
        W = 304.7 + 930.833872 * d;
        break; // Phoebe
    case 27:
        W = 30.7 - 254.6906892 * d;
        break; // Miranda
    case 28:
        W = 156.22 - 142.8356681 * d;
        break; // Ariel
    case 29:
        W = 108.05 - 86.8688923 * d;
        break; // Umbriel
    case 30:
        W = 77.14 - 41.3514316 * d;
        break; // Titania
    case 31:
        W = 6.77 - 26.7394932 * d;
        break; // Oberon
    case 32:
        W = 93.38 + 320.7654228 * d;
        break; // Proteus
    case 33:
        W = 296.53 - 61.2572637 * d;
        break; // Triton
    case 35:
        W = 56.77 - 56.3623195 * d;
        break; // Charon
    default:   // empty slot 15, Hyperion, Iapetus, Nereid, 36 and above
        W = 0.0;
        break;
    }
    return W;
}

} // namespace

QMatrix4x4 CalculsAstronomiques::MatriceRotationVers(QVector3D first, QVector3D second, float extraAngle,
                                                     QQuaternion *rotation) const
{
    QVector3D u = first;
    u.normalize();
    float theta = 0.0f;
    QVector3D axis;
    angleAndAxis(u, second, false, theta, axis);
    const QQuaternion q =
        QQuaternion::fromAxisAndAngle(axis, (theta + extraAngle) * units::RadiansToDegreesF);
    if (rotation != nullptr)
        *rotation = q.normalized();
    QMatrix4x4 m;
    m.rotate(q);
    return m;
}

QMatrix4x4 CalculsAstronomiques::MatriceRotationVers2(QVector3D first, QVector3D second, float extraAngle,
                                                      QQuaternion *rotation) const
{
    QVector3D u = first;
    u.normalize();
    float theta = 0.0f;
    QVector3D axis;
    angleAndAxis(u, second, true, theta, axis);
    const QQuaternion q =
        QQuaternion::fromAxisAndAngle(axis, -(theta + extraAngle) * units::RadiansToDegreesF);
    if (rotation != nullptr)
        *rotation = q.normalized();
    QMatrix4x4 m;
    m.rotate(q);
    return m;
}

void CalculsAstronomiques::CalculRotationIAU(std::size_t body, double &poleRa, double &poleDec,
                                             double *meridian, double lightTimeDays) const
{
    poleRa = 0.0;
    poleDec = 0.0;
    if (meridian != nullptr)
        *meridian = 0.0;

    const double d = JourJulien - lightTimeDays - 2451545.0; // days from J2000
    const double T = d / 36525.0;                            // Julian centuries from J2000
    double W = 0.0;                                          // degrees
    if (body <= 9)
        W = planetPoleAndMeridian(body, d, T, poleRa, poleDec);
    else if (body == 10)
        W = moonPoleAndMeridian(d, T, poleRa, poleDec);
    else
        W = satelliteMeridian(body, d, T);

    if (meridian != nullptr) {
        *meridian = units::FoldTwoPi(W * units::DegreesToRadians) / units::DegreesToRadians;
    }
}

bool CalculsAstronomiques::AxesGlobeIAU(std::size_t body, double lightTimeDays, GlobeAxes &axes) const
{
    if (body > 10)
        return false;
    double poleRa = 0.0, poleDec = 90.0, meridian = 0.0;
    CalculRotationIAU(body, poleRa, poleDec, &meridian, lightTimeDays);
    const double a0 = poleRa * units::DegreesToRadians, d0 = poleDec * units::DegreesToRadians;
    const Vector3d pole(std::cos(d0) * std::cos(a0), std::cos(d0) * std::sin(a0), std::sin(d0));
    // The ascending node of the body's equator on the J2000 equator, and the equator's point 90 degrees
    // east of it.
    const Vector3d node(-std::sin(a0), std::cos(a0), 0.0);
    const Vector3d nodeEast = pole.Cross(node);
    double w = meridian * units::DegreesToRadians;
    if (body == 3) {
        // The Earth turns by the sidereal time: Greenwich's right ascension of date taken to J2000, and
        // its angle from the node.
        const double jd = JourJulien - lightTimeDays;
        double ra = CalculTempsSideralLocal(jd, jd + 0.5 - std::floor(jd + 0.5), 0.0), dec = 0.0;
        CorrectionPrecession(ra, dec, true);
        const Vector3d greenwich(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
        w = std::atan2(greenwich.Dot(nodeEast), greenwich.Dot(node));
    }
    const double c = std::cos(w), s = std::sin(w);
    const Vector3d prime(node.x * c + nodeEast.x * s, node.y * c + nodeEast.y * s,
                         node.z * c + nodeEast.z * s);
    axes.pole = pole;
    axes.prime = prime;
    axes.west = prime.Cross(pole);
    return true;
}

namespace
{

// Mean obliquity of J2000 (84381.406 arcsec), the one the ephemeris engine turns its J2000 equator into the
// J2000 ecliptic with: its cosine and sine.
const double J2000ObliquityCos = std::cos(84381.406 * units::ArcsecondsToRadians);
const double J2000ObliquitySin = std::sin(84381.406 * units::ArcsecondsToRadians);

} // namespace

Vector3d CalculsAstronomiques::EquatorialJ2000VersScene(const Vector3d &v)
{
    const double c = J2000ObliquityCos, s = J2000ObliquitySin;
    return Vector3d(v.y * c + v.z * s, v.x, v.z * c - v.y * s);
}

Vector3d CalculsAstronomiques::SceneVersEquatorialJ2000(const Vector3d &v)
{
    const double c = J2000ObliquityCos, s = J2000ObliquitySin;
    return Vector3d(v.y, v.x * c - v.z * s, v.x * s + v.z * c);
}

double CalculsAstronomiques::MeridienCentralJupiter() const
{
    const double d = JourJulien - 2415020.0;
    const double V = 134.63 + 0.00111587 * d;
    const double M = 358.476 + 0.9856003 * d;
    const double N = 225.328 + 0.0830853 * d + 0.33 * sind(V);
    const double J = 221.647 + 0.9025179 * d - 0.33 * sind(V);
    const double A = 1.916 * sind(M) + 0.02 * sind(2.0 * M);
    const double B = 5.552 * sind(N) + 0.167 * sind(2.0 * N);
    const double K = units::Fold360(J + A - B);
    const double R = 1.00014 - 0.01672 * cosd(M) - 0.00014 * cosd(2.0 * M);
    const double r = 5.20867 - 0.25192 * cosd(N) - 0.0061 * cosd(2.0 * N);
    const double delta = std::sqrt(r * r + R * R - 2.0 * r * R * cosd(K));
    const double psi = std::asin(R * sind(K) / delta) / units::DegreesToRadians; // degrees
    const double c = sind(K) < 0.0 ? 57.3 : -57.3;
    const double halfPsi = std::sin(psi * units::DegreesToRadians / 2.0);
    const double omega = 290.028 + 870.1869088 * (d - delta / 173.0) + psi - B + c * halfPsi * halfPsi;
    return -units::FoldTwoPi(omega * units::DegreesToRadians);
}

double CalculsAstronomiques::LongitudeDerivante() const
{
    return -units::FoldTwoPi((216.0 + 15.0 * (JourJulien - 2456901.5) / 365.25) * units::DegreesToRadians);
}
