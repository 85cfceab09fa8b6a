// Signed separations of the Galilean moons from Jupiter, one point per hour.
#include "info/GalileanSeries.h"

#include "astro/CalculsAstronomiques.h"
#include "ephemeris/BodyIndex.h"

#include <QMatrix4x4>

#include <algorithm>
#include <cmath>

namespace galilean
{

void GalileanMoonSeries(CalculsAstronomiques &sky, QList<double> &io, QList<double> &europa,
                        QList<double> &ganymede, QList<double> &callisto, int body, double startJulianDay,
                        int count, const std::function<void(CalculsAstronomiques &)> &recompute)
{
    const double savedJulianDay = sky.JourJulien;
    const double savedJulianDayTT = sky.JourJulienTT;
    // Separations between true places: refraction lifts Jupiter's apparent place but not its moons'.
    const double savedPressure = sky.Pression;
    sky.SetPressure(0.0);
    QList<double> *series[4] = {&io, &europa, &ganymede, &callisto};
    double t = startJulianDay;
    for (int i = 0; i < count; ++i, t += 1.0 / 24.0) {
        if (body != BodyJupiter)
            continue;
        // The satellite theories read the TT day: both move together (deltaT kept for the run).
        sky.SetJulianDays(t, t + sky.DeltaTJours);
        sky.CalculPlanetesEtSatellites(true, -1, TYPE_BODY, false, QMatrix4x4(), 0);
        const DefPlanete &jupiter = sky.Planete[BodyJupiter];
        for (int m = 0; m < 4; ++m) {
            const DefPlanete &moon = sky.Planete[std::size_t(BodyIo + m)];
            const double c = std::cos(moon.Declinaison) * std::cos(jupiter.Declinaison) *
                                 std::cos(moon.AscensionDroite - jupiter.AscensionDroite) +
                             std::sin(moon.Declinaison) * std::sin(jupiter.Declinaison);
            // Rounding can push the cosine of a moon at Jupiter's centre just past 1.
            const double s = std::acos(std::clamp(c, -1.0, 1.0));
            series[m]->append(jupiter.AscensionDroite - moon.AscensionDroite > 0.0 ? s : -s);
        }
    }
    sky.SetJulianDays(savedJulianDay, savedJulianDayTT);
    sky.SetPressure(savedPressure);
    if (recompute)
        recompute(sky);
}

} // namespace galilean
