// Orbit lines of the planets, the Moon and the planetary satellites: each a
// Keplerian ellipse of 721 points from mean elements, oriented in the scene,
// placed around its parent and shifted through the body's computed position.
// The chosen asteroids and comets get the conic of their own elements, made
// once: their elements do not change.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include <QQuaternion>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace
{

constexpr int kPointsPerLine = 721;
// AU: a parabola or hyperbola is drawn where it lies within this distance of the Sun (or within three
// times its perihelion distance, when that is farther), beyond Neptune and most of the Kuiper belt.
constexpr double kOpenOrbitReachAU = 50.0;

// The orbit line of a small body from its elements (perihelion distance q AU, eccentricity, and the
// inclination, node and argument of perihelion in degrees, J2000 ecliptic): for an ellipse kPointsPerLine
// points from the perihelion all the way round, for a parabola or hyperbola as many from the inbound to
// the outbound end of its arc within the reach; million km, scene frame.
std::vector<Vector3d> smallBodyOrbitLine(double q, double e, double inclination, double node,
                                         double perihelionArgument)
{
    std::vector<Vector3d> line;
    if (!(q > 0.0) || !(e >= 0.0))
        return line;
    const double p = q * (1.0 + e); // semi-latus rectum, AU
    double first = 0.0, span = 2.0 * units::Pi;
    if (e >= 1.0) {
        const double reach = std::max(kOpenOrbitReachAU, 3.0 * q);
        const double limit = std::acos(std::clamp((p / reach - 1.0) / e, -1.0, 1.0));
        first = -limit;
        span = 2.0 * limit;
    }
    const double i = inclination * units::DegreesToRadians, O = node * units::DegreesToRadians,
                 w = perihelionArgument * units::DegreesToRadians;
    line.reserve(kPointsPerLine);
    for (int n = 0; n < kPointsPerLine; ++n) {
        const double nu = first + span * n / (kPointsPerLine - 1);
        const double r = p / (1.0 + e * std::cos(nu)) * units::MillionKmPerAU;
        const double u = w + nu;
        // Heliocentric ecliptic X (to the equinox), Y and Z; the scene's x is Y and its y is X.
        const double X = r * (std::cos(O) * std::cos(u) - std::sin(O) * std::sin(u) * std::cos(i));
        const double Y = r * (std::sin(O) * std::cos(u) + std::cos(O) * std::sin(u) * std::cos(i));
        const double Z = r * std::sin(u) * std::sin(i);
        line.emplace_back(Y, X, Z);
    }
    return line;
}

// Index of SystemesActifs that enables a satellite line; -1 = always drawn.
enum System {
    Always = -1,
    MoonSystem = 0,
    MarsSystem,
    JupiterSystem,
    SaturnSystem,
    UranusSystem,
    NeptuneSystem,
    CharonSystem
};

struct OrbitElementsOfBody {
    double e = 0.0;     // eccentricity
    double Omega = 0.0; // longitude of the ascending node, degrees
    double w = 0.0;     // perihelion angle, degrees
    double a = 0.0;     // semi-major axis, AU
    double i = 0.0;     // inclination, degrees
    int parent = 0;     // Planete slot of the parent, 0 the Sun
    int system = Always;
};

// Fixed elements of the satellites, by slot.
struct SatelliteRow {
    int slot;
    OrbitElementsOfBody elements;
};
const SatelliteRow kSatellites[] = {
    {11, {0.003763572123, 243.1819635, 158.3990272, 0.002821035016, 0.03758582144, 5, JupiterSystem}},
    {12, {0.009706120675, 180.1013128, 48.62273904, 0.004486870715, 0.4622788314, 5, JupiterSystem}},
    {13, {0.001384944041, 72.91736882, 223.2488762, 0.007157405408, 0.2068484097, 5, JupiterSystem}},
    {14, {0.00734673275, 158.3310051, 196.3871782, 0.01258352122, 0.1996496408, 5, JupiterSystem}},
    {16, {0.0154157811, 169.955007, 214.9843463, 6.268997598e-05, 1.076735, 4, MarsSystem}},
    {17, {0.0002419325936, 63.23277568, 168.5315724, 0.0001568129852, 0.9193820926, 4, MarsSystem}},
    {18, {0.01760778508, 173.4965654, 327.7782717, 0.001243370287, 1.571566152, 6, SaturnSystem}},
    {19, {0.02859107517, 241.8371216, 322.314478, 0.008168249716, 0.360043016, 6, SaturnSystem}},
    {20, {0.004131698664, 309.320766, 205.1511563, 0.001593657984, 0.009804687797, 6, SaturnSystem}},
    {21, {0.0008448189235, 259.9031148, 186.4937197, 0.001971788621, 1.093704422, 6, SaturnSystem}},
    {22, {0.002334336187, 288.2866927, 268.4401752, 0.002524410496, 0.02901077243, 6, SaturnSystem}},
    {23, {0.0007278154588, 346.1727305, 233.9907256, 0.003524538105, 0.3186483019, 6, SaturnSystem}},
    {24, {0.1267862725, 253.3523594, 334.2221279, 0.009927227214, 1.015956309, 6, SaturnSystem}},
    {25, {0.02797152405, 253.5216439, 348.5220107, 0.02381117888, 15.47093714, 6, SaturnSystem}},
    {26, {0.1655491261, 54.24050698, 272.7244918, 0.08654771522, 151.6389171, 6, SaturnSystem}},
    {27, {0.001530940144, 259.3002327, 332.0426785, 0.0008681364875, 175.5954874, 7, UranusSystem}},
    {28, {0.001624194045, 85.85336532, 316.3645188, 0.001276368455, 179.970364, 7, UranusSystem}},
    {29, {0.004127623704, 162.3061855, 322.6952306, 0.001778105264, 179.9564697, 7, UranusSystem}},
    {30, {0.002521588678, 13.38390247, 41.06904903, 0.002916298817, 179.8952085, 7, UranusSystem}},
    {31, {0.0005459393473, 320.1119537, 32.21833476, 0.003900584495, 179.8098614, 7, UranusSystem}},
    {32, {0.0004948859158, 357.9022156, 51.03923841, 0.0007866051789, 1.089153398, 8, NeptuneSystem}},
    {33, {2.693633096e-05, 177.8426162, 38.04671085, 0.0023714701, 156.8186737, 8, NeptuneSystem}},
    {34, {0.7502626182, 215.1668159, 17.95847894, 0.03684816802, 28.37247019, 8, NeptuneSystem}},
    {35, {0.0001479740308, 12.13705834, 160.5194608, 0.0001309968865, 0.09506673553, 9, CharonSystem}},
};

// Planets 1-9 at T Julian centuries from 1900.
OrbitElementsOfBody planetElements(int slot, double T)
{
    const double T2 = T * T;
    const double T3 = T2 * T;
    OrbitElementsOfBody el;
    switch (slot) {
    case 1:
        el = {0.20561421 + 2.046e-5 * T - 3e-8 * T2, 47.145944 + 1.1852083 * T + 1.739e-4 * T2,
              28.753753 + 0.3702806 * T + 1.208e-4 * T2, 0.3870986, 7.002881 + 0.0018608 * T - 1.83e-5 * T2};
        break;
    case 2:
        el = {0.00682069 - 4.774e-5 * T + 9.1e-8 * T2, 75.779647 + 0.89985 * T + 4.1e-4 * T2,
              54.384186 + 0.5084861 * T - 0.0013864 * T2, 0.7233316, 3.393631 + 0.0010058 * T - 1e-6 * T2};
        break;
    case 3:
        el = {0.01675104 - 4.18e-5 * T - 1.26e-7 * T2, 0.0, 279.6967 + 36000.769 * T, 1.0000002, 0.0};
        break;
    case 4:
        el = {0.0933129 + 9.2064e-5 * T - 7.7e-8 * T2, 48.786442 + 0.7709917 * T - 1.4e-6 * T2 - 5.33e-6 * T3,
              285.431761 + 1.0697667 * T + 1.313e-4 * T2 + 4.14e-6 * T3, 1.5236883,
              1.850333 - 6.75e-4 * T + 1.26e-5 * T2};
        break;
    case 5:
        el = {0.04833475 + 1.6418e-4 * T - 4.676e-7 * T2 - 1.7e-9 * T3,
              99.443414 + 1.01053 * T + 3.5222e-4 * T2 - 8.51e-6 * T3,
              273.277558 + 0.5994317 * T + 7.0405e-4 * T2 + 5.08e-6 * T3, 5.202561,
              1.308736 - 0.00569641 * T + 3.9e-6 * T2};
        break;
    case 6:
        el = {0.05589232 - 3.455e-4 * T - 7.28e-8 * T2 + 7.4e-10 * T3,
              112.790414 + 0.8731951 * T - 1.5218e-4 * T2 - 5.31e-6 * T3,
              338.3078 + 1.0852207 * T + 9.7854e-4 * T2 + 9.92e-6 * T3, 9.554747,
              2.492519 - 0.0039189 * T - 1.549e-5 * T2 + 4e-8 * T3};
        break;
    case 7:
        el = {0.0463444 - 2.658e-5 * T + 7.7e-8 * T2, 73.477111 + 0.4986678 * T + 0.0013117 * T2,
              98.071581 + 0.985765 * T - 0.0010745 * T2 - 6.1e-7 * T3, 19.21814,
              0.772464 + 6.253e-4 * T + 3.95e-5 * T2};
        break;
    case 8:
        el = {0.00899704 + 6.33e-6 * T - 2e-9 * T2,
              130.681389 + 1.098935 * T + 2.4987e-4 * T2 - 4.718e-6 * T3,
              276.045975 + 0.3256394 * T + 1.4095e-4 * T2 + 4.113e-6 * T3, 30.10957,
              1.779242 - 0.0095436 * T - 9.1e-6 * T2};
        break;
    case 9: {
        const double H = 110.30347 - 2.839e-7 * T;
        el = {0.24880766 + 1.77002e-9 * T, H, 224.06676 - 1.00578e-6 * T - H, 39.48168677 - 2.10574e-8 * T,
              17.14175 + 8.41889e-8 * T};
        break;
    }
    default:
        break;
    }
    el.parent = 0;
    el.system = Always;
    return el;
}

// Euler angles (degrees) that finish the orientation of a parent's frame.
QQuaternion parentExtraRotation(int parent)
{
    switch (parent) {
    case 3:
        return QQuaternion::fromEulerAngles(-1.8334651f, -19.136789f, 325.78381f);
    case 4:
        return QQuaternion::fromEulerAngles(0.0f, 1.1459156f, 174.17917f);
    case 5:
        return QQuaternion::fromEulerAngles(0.0f, 0.28647891f, 102.96052f);
    case 6:
        return QQuaternion::fromEulerAngles(0.0f, -0.34377468f, -132.29596f);
    case 7:
        return QQuaternion::fromEulerAngles(0.0f, 0.11459157f, 306.13135f);
    case 8:
        return QQuaternion::fromEulerAngles(0.0f, 39.877861f, -24.064226f);
    default:
        return QQuaternion();
    }
}

// Shifts a line by the body minus its nearest point, so that it passes through the body.
void passThroughBody(std::vector<Vector3d> &line, const Vector3d &body)
{
    if (line.empty())
        return;
    double best = std::numeric_limits<double>::infinity();
    Vector3d nearest = line.front();
    for (const Vector3d &p : line) {
        const double d = (p - body).Length();
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    const Vector3d shift = body - nearest;
    for (Vector3d &p : line)
        p = p + shift;
}

} // namespace

void CalculsAstronomiques::CalculOrbites()
{
    // The lines are made in the slots' former lines (their storage kept from step to step) and stored
    // back at the end; a slot whose system is not shown gets an empty line.
    std::array<std::vector<Vector3d>, 41> lines;
    for (std::size_t k = 1; k <= 40; ++k) {
        lines[k] = ExchangePlanetOrbitLine(k, {});
        lines[k].clear();
    }

    const double T = (JourJulien - 2415020.0) / 36525.0;
    const double J = (JourJulien - 2451545.0) / 365250.0;

    for (int k = 1; k <= 40; ++k) {
        OrbitElementsOfBody el; // slots without elements: a = 0 around the Sun
        if (k <= 9) {
            el = planetElements(k, T);
        } else if (k == 10) {
            el.Omega = 125.04455504 - 1934.1361848888887 * J + 0.0020761666666666667 * J * J;
            el.w = 83.35324299 + 4069.0137110555556 * J - 0.010323777777777777 * J * J;
            el.e = 0.055545526 - 1.6e-8 * J;
            el.a = (383397.7916 + 0.0038 * J) / units::KmPerAU;
            el.i = 5.15668983 - 2.2222222222222224e-8 * J;
            el.parent = 3;
            el.system = MoonSystem;
        } else {
            for (const SatelliteRow &row : kSatellites)
                if (row.slot == k)
                    el = row.elements;
        }
        if (el.system != Always && !SystemesActifs[static_cast<std::size_t>(el.system)])
            continue;

        QMatrix4x4 P;
        if (el.parent != 0) {
            P = MatriceRotationVers(PolesPlanetes[static_cast<std::size_t>(el.parent)],
                                    QVector3D(0.0f, 0.0f, 1.0f), 0.0f, nullptr);
            P.rotate(parentExtraRotation(el.parent));
        }
        const float OmegaRad = static_cast<float>(el.Omega * units::DegreesToRadians);
        QMatrix4x4 M1;
        M1.rotate(static_cast<float>(el.i), -std::sin(OmegaRad), -std::cos(OmegaRad), -0.0f);
        QMatrix4x4 M2;
        M2.rotate(static_cast<float>(el.w + el.Omega - 90.0), 0.0f, 0.0f, -1.0f);
        const QMatrix4x4 pointMatrix = P * M1 * M2;

        const double aPrime = units::MillionKmPerAU * el.a;
        const DefPlanete &parent = Planete[static_cast<std::size_t>(el.parent)];
        std::vector<Vector3d> &line = lines[static_cast<std::size_t>(k)];
        line.reserve(kPointsPerLine);
        for (int n = 0; n < kPointsPerLine; ++n) {
            const double nu = n * 0.5 * units::DegreesToRadians;
            const double r = aPrime * (1.0 - el.e * el.e) / (1.0 + el.e * std::cos(nu));
            Vector3d point;
            TransformerPoint(point, Vector3d(r * std::cos(nu), r * std::sin(nu), 0.0), pointMatrix);
            if (el.parent != 0)
                point = point + Vector3d(parent.X, parent.Y, parent.Z);
            line.push_back(point);
        }
    }

    // Every line passes through its body.
    for (std::size_t k = 1; k <= 40; ++k) {
        passThroughBody(lines[k], Vector3d(Planete[k].X, Planete[k].Y, Planete[k].Z));
        ExchangePlanetOrbitLine(k, std::move(lines[k]));
    }

    // The chosen small bodies of the kinds computed.
    if (calculer_asteroides)
        ForEachListedIndex(
            ListeAsteroides.size(), IndexListeAsteroides, Asteroides.size(), [this](std::size_t n) {
                const DefAsteroids &a = Asteroides[n];
                if (a.orbit.empty())
                    SetAsteroidOrbitLine(n, smallBodyOrbitLine(a.semiMajorAxis * (1.0 - a.eccentricity),
                                                               a.eccentricity, a.inclination, a.ascendingNode,
                                                               a.perihelionArgument));
                SetAsteroidOrbitClosed(n, a.eccentricity < 1.0);
            });
    if (calculer_cometes)
        ForEachListedIndex(ListeCometes.size(), IndexListeCometes, Cometes.size(), [this](std::size_t n) {
            const DefComets &c = Cometes[n];
            if (c.orbit.empty())
                SetCometOrbitLine(n, smallBodyOrbitLine(c.perihelionDistance, c.eccentricity, c.inclination,
                                                        c.ascendingNode, c.perihelionArgument));
            SetCometOrbitClosed(n, c.eccentricity < 1.0);
        });
}
