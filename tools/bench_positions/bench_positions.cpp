// Times one full computation step in planetarium mode with every body, 200
// artificial satellites, 500 asteroids and 100 comets (settings on), and the
// same step in navigation 3D. The satellites come from a two-line-element file
// (name line, line 1, line 2; default: samples/tle/visual.txt of the public
// data folder the build was configured with), repeated until there are 200;
// asteroids and comets are spread copies of
// (1) Ceres and 2P/Encke with their mean anomaly or perihelion time shifted.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>

int main(int argc, char **argv)
{
    const QString tleFile = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ORVALON3_BENCH_TLE);
    QFile file(tleFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(tleFile));
        return 1;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);

    CalculsAstronomiques c;
    c.InitialiserElementsOrbitaux();
    c.LatitudeObservateur = 48.8566 * units::DegreesToRadians;
    c.LongitudeObservateur = units::LongitudeFromEastDegrees(2.3522);
    c.AltitudeObservateur = 35.0;
    c.Annee = 2026;
    c.Mois = 2;
    c.Jour = 22;
    c.Heure = 3;
    c.Minute = 58;

    for (int k = 0; c.Satellites.size() < 200 && lines.size() >= 3; k = (k + 3) % (lines.size() / 3 * 3)) {
        DefSatellites s;
        s.name = lines[k].trimmed();
        s.line1 = lines[k + 1];
        s.line2 = lines[k + 2];
        c.Satellites.push_back(s);
        c.ListeSatellites.push_back(s.name);
        c.IndexListeSatellites[c.Satellites.size() - 1] = static_cast<std::int64_t>(c.Satellites.size() - 1);
    }
    for (int k = 0; k < 500; ++k) {
        DefAsteroids a;
        a.epoch = 2460800.5;
        a.semiMajorAxis = 2.7660512;
        a.inclination = 10.58780;
        a.perihelionArgument = 73.27343;
        a.ascendingNode = 80.25221;
        a.meanAnomaly = 188.70269 + 0.7 * k;
        a.dailyMotion = 0.21424651;
        a.eccentricity = 0.0794013;
        a.H = 3.34f;
        a.G = 0.15f;
        a.diameter = 939.4f;
        c.Asteroides.push_back(a);
        c.ListeAsteroides.push_back(QString::number(k));
        c.IndexListeAsteroides[static_cast<std::size_t>(k)] = k;
    }
    for (int k = 0; k < 100; ++k) {
        DefComets comet;
        comet.perihelionTime = 2460240.0325 + 11.0 * k;
        comet.perihelionDistance = 0.339450;
        comet.eccentricity = 0.846983;
        comet.perihelionArgument = 187.2837;
        comet.ascendingNode = 334.0148;
        comet.inclination = 11.3392;
        comet.g = 11.5f;
        comet.k = 6.0f;
        comet.diameter = 10.0f;
        c.Cometes.push_back(comet);
        c.ListeCometes.push_back(QString::number(k));
        c.IndexListeCometes[static_cast<std::size_t>(k)] = k;
    }
    c.calculer_sondes = c.calculer_asteroides = c.calculer_cometes = true;

    std::printf("%zu satellites, %zu asteroids, %zu comets\n", c.Satellites.size(), c.Asteroides.size(),
                c.Cometes.size());
    QMatrix4x4 mvp;
    for (bool planetarium : {true, false}) {
        constexpr int kRuns = 20;
        c.CalculPositions(planetarium, 5, -1, TYPE_BODY, false, mvp, 1); // warm-up (caches)
        const auto start = std::chrono::steady_clock::now();
        for (int run = 0; run < kRuns; ++run) {
            c.Minute += 1.0;
            c.CalculPositions(planetarium, 5, -1, TYPE_BODY, false, mvp, 1);
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
            kRuns;
        std::printf("%s: %.2f ms per CalculPositions\n", planetarium ? "planetarium" : "navigation 3D", ms);
    }
    return 0;
}
