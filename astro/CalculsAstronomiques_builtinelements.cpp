// Built-in Keplerian element sets of small satellites and the fixed physical
// constants (diameter, magnitude constant) of the body slots.
#include "astro/CalculsAstronomiques.h"

#include <cstddef>

namespace
{

// Element sets in list order: kind, mean motion (rad/day), epoch (JD), semi-major axis (AU), e,
// inclination, node, argument of periapsis, mean anomaly (rad). The axis is the published one (it
// agrees with the mean motion by Kepler's third law); the record keeps the periapsis distance.
struct BuiltInSet {
    std::uint8_t kind;
    double meanMotion, epoch, semiMajorAxis, eccentricity, inclination, node, periapsisArgument, meanAnomaly;
};

constexpr BuiltInSet kBuiltInSets[8] = {
    {1, 19.70206424125799, 2451545.0, 6.268271036293568e-05, 0.0151, 0.01876228945893904, 3.7315837539339562,
     2.2461340275615824, 3.3470353598420455},
    {1, 4.977013030454165, 2451545.0, 0.000156841804567209, 0.00033, 0.03129375348825833, 3.6340023954549534,
     0.44032911698564936, 6.006166648303046},
    {3, 97.9049321934394, 2452028.18381755, 4.49538483972553e-05, 0.0016886, 0.9000383699854437,
     6.0431606471283175, 5.989128744145077, 0.24123242789364827},
    {3, 91.02108224220754, 2452028.18381755, 4.642552709809392e-05, 0.0012082, 0.49685160481148577,
     0.47189863249572284, 0.8902924514423075, 5.813405504395784},
    // Placed as slot 32 around Neptune.
    {1, 5.5957348912910385, 2454619.5, 0.0007866123642627335, 0.0002692747866371301, 0.019204756750612343,
     4.596706500082795, 0.1501247850714707, 1.1865930136176368},
    // Slot 33 around Neptune.
    {1, 1.0691409383771475, 2447763.5, 0.0023714594622234824, 2.285e-05, 2.737134241522832,
     5.1154273925722284, 2.5813295369553395, 5.510463749392053},
    // Slot 34 around Neptune.
    {1, 0.017446692339305268, 2447763.5, 0.03685480263991485, 0.7512, 0.4954117081785905, 0.3087487446777969,
     3.3279589111177477, 0.6292959150990755},
    // Slot 35 around Pluto.
    {1, 0.9837080499450915, 2451545.0, 0.0001312585527328632, 0.0002, 8.377580409572782e-05,
     2.3345628794431272, 1.6328986322393588, 5.598288438099728},
};

// Diameter (km) and magnitude constant (mag) of the body slots 0 to 39; slot 40 keeps its diameter.
struct BodyConstant {
    double diameter;
    float magnitude;
};

constexpr BodyConstant kBodyConstants[40] = {
    {1392000.0, -30.0f}, // 0 Sun
    {4878.0, -0.21f},    // 1 Mercury
    {12104.0, -4.1f},    // 2 Venus
    {12756.0, 0.0f},     // 3 Earth
    {6787.0, -1.36f},    // 4 Mars
    {142796.0, -9.0f},   // 5 Jupiter
    {120660.0, -8.7f},   // 6 Saturn
    {51118.0, -7.0f},    // 7 Uranus
    {49528.0, -7.0f},    // 8 Neptune
    {2376.0, -1.0f},     // 9 Pluto
    {3474.8, -12.9f},    // 10 Moon
    {3642.0, -1.19f},    // 11 Io
    {3130.0, -0.98f},    // 12 Europa
    {5268.0, -1.67f},    // 13 Ganymede
    {4806.0, -0.46f},    // 14 Callisto
    {0.02, 100.0f},      // 15 Galileo entry (no magnitude)
    {22.0, 12.83f},      // 16 Phobos
    {12.0, 13.92f},      // 17 Deimos
    {398.0, 3.42f},      // 18 Mimas
    {5150.0, -1.08f},    // 19 Titan
    {498.0, 2.32f},      // 20 Enceladus
    {1060.0, 0.82f},     // 21 Tethys
    {1120.0, 0.92f},     // 22 Dione
    {1528.0, 0.22f},     // 23 Rhea
    {410.0, 4.92f},      // 24 Hyperion
    {1436.0, 1.62f},     // 25 Iapetus
    {220.0, 6.94f},      // 26
    {470.0, 3.51f},      // 27 Miranda
    {1152.0, 1.36f},     // 28 Ariel
    {1170.0, 0.93f},     // 29 Umbriel
    {1578.0, 0.93f},     // 30 Titania
    {1522.0, 1.14f},     // 31 Oberon
    {436.0, 5.52f},      // 32 satellite of Neptune (set 5)
    {2706.0, -1.32f},    // 33 satellite of Neptune (set 6)
    {340.0, 3.91f},      // 34 satellite of Neptune (set 7)
    {1172.0, 0.88f},     // 35 satellite of Pluto (set 8)
    {30.0, 25.0f},       // 36 Calypso
    {36.0, 25.0f},       // 37 Helene
    {32.6, 25.0f},       // 38 Telesto
    {1392000.0, -30.0f}, // 39
};

} // namespace

void CalculsAstronomiques::InitialiserElementsOrbitaux()
{
    for (const BuiltInSet &set : kBuiltInSets) {
        DefElementsOrbitaux elements;
        elements.meanMotion = set.meanMotion;
        elements.epoch = set.epoch;
        elements.q = set.semiMajorAxis * (1.0 - set.eccentricity);
        elements.inclination = set.inclination;
        elements.node = set.node;
        elements.periapsisArgument = set.periapsisArgument;
        elements.meanAnomaly = set.meanAnomaly;
        elements.eccentricity = set.eccentricity;
        elements.kind = set.kind;
        ElementsOrbitaux.push_back(elements);
    }

    for (std::size_t i = 0; i < Planete.size(); ++i)
        SetPlanetAbsoluteMagnitude(i, 100.0f);
    for (std::size_t i = 0; i < std::size(kBodyConstants); ++i) {
        SetPlanetDiameter(i, kBodyConstants[i].diameter);
        SetPlanetAbsoluteMagnitude(i, kBodyConstants[i].magnitude);
    }

    for (std::array<float, 3> &angles : AnglesOrientationSatellites)
        angles = {0.0f, 0.0f, 0.0f};
    AnglesOrientationSatellites[6] = {0.49f, -0.095f, 0.16f};
}
