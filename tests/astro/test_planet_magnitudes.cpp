// The planets' magnitudes by The Astronomical Almanac's laws (Mallama and Hilton 2018).
//
// References, printed by tools/reference/planet_magnitude_references.py: the same published laws as
// Debian's python3-skyfield 1.45 implements them (skyfield.magnitudelib, written from the paper by
// other hands than ours), with the geometry of Debian's python3-ephem 4.1.4 (distances, phase angle,
// Saturn's ring tilts toward the Earth and the Sun, Uranus's latitudes from its IAU pole). Against the
// almanac values the issue quotes for Mars (2027 January 1 and 10: -0.12 and -0.33) the reference
// gives -0.14 and -0.35; at the opposition of 2027 February 19, -1.28 (the almanacs round it to -1.2 or
// -1.3). The old common phase law gave Mars -0.6 and -0.7 on those January days.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/PlanetMagnitudes.h"

#include "TestSupport.h"

#include <QDate>
#include <QtTest>

#include <cmath>
#include <memory>

namespace
{

// The laws alone: body, r and delta (AU), phase angle, Sun's and observer's latitudes (degrees), year,
// magnitude.
struct LawCase {
    int body;
    double r, delta, phaseAngle, sunLatitude, observerLatitude, year, magnitude;
};
const LawCase kLawCases[] = {
    {1, 0.40, 1.10, 1.0, 0.0, 0.0, 2020.0, -2.33406},
    {1, 0.40, 1.10, 10.0, 0.0, 0.0, 2020.0, -1.89591},
    {1, 0.40, 1.10, 40.0, 0.0, 0.0, 2020.0, -1.04171},
    {1, 0.40, 1.10, 80.0, 0.0, 0.0, 2020.0, 0.14272},
    {1, 0.40, 1.10, 110.0, 0.0, 0.0, 2020.0, 1.24377},
    {1, 0.40, 1.10, 140.0, 0.0, 0.0, 2020.0, 3.14613},
    {1, 0.40, 1.10, 165.0, 0.0, 0.0, 2020.0, 6.11800},
    {2, 0.72, 0.50, 2.0, 0.0, 0.0, 2020.0, -6.60312},
    {2, 0.72, 0.50, 40.0, 0.0, 0.0, 2020.0, -6.21154},
    {2, 0.72, 0.50, 90.0, 0.0, 0.0, 2020.0, -5.17496},
    {2, 0.72, 0.50, 150.0, 0.0, 0.0, 2020.0, -3.43572},
    {2, 0.72, 0.50, 163.0, 0.0, 0.0, 2020.0, -2.85395},
    {2, 0.72, 0.50, 170.0, 0.0, 0.0, 2020.0, -2.93318},
    {2, 0.72, 0.50, 178.0, 0.0, 0.0, 2020.0, -2.12759},
    {4, 1.50, 0.80, 0.5, 0.0, 0.0, 2020.0, -1.19379},
    {4, 1.50, 0.80, 20.0, 0.0, 0.0, 2020.0, -0.80377},
    {4, 1.50, 0.80, 45.0, 0.0, 0.0, 2020.0, -0.44860},
    {4, 1.50, 0.80, 50.0, 0.0, 0.0, 2020.0, -0.39709},
    {4, 1.50, 0.80, 55.0, 0.0, 0.0, 2020.0, -0.34413},
    {4, 1.50, 0.80, 90.0, 0.0, 0.0, 2020.0, 0.50366},
    {5, 5.20, 4.50, 0.2, 0.0, 0.0, 2020.0, -2.54897},
    {5, 5.20, 4.50, 5.0, 0.0, 0.0, 2020.0, -2.53537},
    {5, 5.20, 4.50, 11.0, 0.0, 0.0, 2020.0, -2.47845},
    {5, 5.20, 4.50, 13.0, 0.0, 0.0, 2020.0, -2.45456},
    {5, 5.20, 4.50, 60.0, 0.0, 0.0, 2020.0, -1.78953},
    {5, 5.20, 4.50, 130.0, 0.0, 0.0, 2020.0, -0.02090},
    {6, 9.50, 8.60, 0.3, 26.0, 25.0, 2020.0, -0.21347},
    {6, 9.50, 8.60, 3.0, 12.0, 10.0, 2020.0, 0.37822},
    {6, 9.50, 8.60, 6.0, 2.0, 3.0, 2020.0, 0.72511},
    {6, 9.50, 8.60, 5.0, -3.0, 2.0, 2020.0, 0.77711},
    {7, 19.50, 18.60, 0.5, 60.0, 62.0, 2020.0, 5.63556},
    {7, 19.50, 18.60, 2.9, -30.0, 20.0, 2020.0, 5.66588},
    {7, 19.50, 18.60, 40.0, 10.0, 50.0, 2020.0, 6.09248},
    {8, 30.00, 29.00, 1.0, 0.0, 0.0, 1975.0, 7.80760},
    {8, 30.00, 29.00, 1.0, 0.0, 0.0, 1990.0, 7.75360},
    {8, 30.00, 29.00, 1.5, 0.0, 0.0, 2010.0, 7.69760},
    {8, 30.00, 29.00, 20.0, 0.0, 0.0, 2010.0, 7.89494},
};

// Seen from the Earth's centre at 0h UT: date, body, phase angle (degrees), magnitude.
struct SkyCase {
    const char *date;
    int body;
    double phaseAngle, magnitude;
};
const SkyCase kSkyCases[] = {
    {"1995-6-1", 1, 165.733, 5.0753},   {"1995-6-1", 2, 31.373, -3.8633},  {"1995-6-1", 4, 37.961, 0.8952},
    {"1995-6-1", 5, 0.180, -2.5776},    {"1995-6-1", 6, 5.867, 1.1211},    {"1995-6-1", 7, 2.262, 5.7220},
    {"1995-6-1", 8, 1.366, 7.7699},     {"2024-1-15", 1, 68.362, -0.2072}, {"2024-1-15", 2, 50.685, -3.9899},
    {"2024-1-15", 4, 11.045, 1.3418},   {"2024-1-15", 5, 11.137, -2.4750}, {"2024-1-15", 6, 3.748, 0.9787},
    {"2024-1-15", 7, 2.609, 5.7137},    {"2024-1-15", 8, 1.649, 7.7906},   {"2024-4-5", 1, 148.746, 2.7844},
    {"2024-4-5", 2, 22.216, -3.8757},   {"2024-4-5", 4, 24.771, 1.1802},   {"2024-4-5", 5, 6.171, -2.0523},
    {"2024-4-5", 6, 3.102, 1.0616},     {"2024-4-5", 7, 1.690, 5.8460},    {"2024-4-5", 8, 0.582, 7.8249},
    {"2024-6-20", 1, 21.706, -1.6290},  {"2024-6-20", 2, 5.983, -3.9047},  {"2024-6-20", 4, 34.610, 1.0067},
    {"2024-6-20", 5, 4.606, -2.0092},   {"2024-6-20", 6, 5.932, 0.9553},   {"2024-6-20", 7, 1.662, 5.8442},
    {"2024-6-20", 8, 1.947, 7.7721},    {"2024-9-10", 1, 71.011, -0.7867}, {"2024-9-10", 2, 37.927, -3.8860},
    {"2024-9-10", 4, 41.159, 0.6511},   {"2024-9-10", 5, 11.500, -2.3146}, {"2024-9-10", 6, 0.302, 0.5783},
    {"2024-9-10", 7, 2.761, 5.7073},    {"2024-9-10", 8, 0.372, 7.6833},   {"2025-3-20", 1, 154.244, 3.3256},
    {"2025-3-20", 2, 166.304, -4.1893}, {"2025-3-20", 4, 34.135, 0.1826},  {"2025-3-20", 5, 10.833, -2.1713},
    {"2025-3-20", 6, 0.710, 1.1299},    {"2025-3-20", 7, 2.381, 5.8039},   {"2025-3-20", 8, 0.042, 7.8267},
    {"2025-8-1", 1, 168.155, 5.4014},   {"2025-8-1", 2, 59.810, -3.9878},  {"2025-8-1", 4, 27.547, 1.5919},
    {"2025-8-1", 5, 5.181, -1.9146},    {"2025-8-1", 6, 4.838, 0.7997},    {"2025-8-1", 7, 2.766, 5.7736},
    {"2025-8-1", 8, 1.553, 7.7094},     {"2026-2-10", 1, 46.061, -1.1097}, {"2026-2-10", 2, 11.357, -3.9037},
    {"2026-2-10", 4, 5.319, 1.1103},    {"2026-2-10", 5, 6.187, -2.5725},  {"2026-2-10", 6, 3.694, 1.0224},
    {"2026-2-10", 7, 2.886, 5.7126},    {"2026-2-10", 8, 1.195, 7.8088},   {"2027-1-1", 1, 3.792, -1.2954},
    {"2027-1-1", 2, 91.446, -4.5649},   {"2027-1-1", 4, 31.002, -0.1359},  {"2027-1-1", 5, 7.634, -2.4089},
    {"2027-1-1", 6, 5.997, 0.7321},     {"2027-1-1", 7, 1.787, 5.6217},    {"2027-1-1", 8, 1.865, 7.7627},
    {"2027-1-10", 1, 12.692, -1.1232},  {"2027-1-10", 2, 86.094, -4.4702}, {"2027-1-10", 4, 27.568, -0.3495},
    {"2027-1-10", 5, 6.259, -2.4633},   {"2027-1-10", 6, 5.897, 0.7571},   {"2027-1-10", 7, 2.138, 5.6336},
    {"2027-1-10", 8, 1.798, 7.7737},    {"2027-2-19", 1, 169.275, 5.3224}, {"2027-2-19", 2, 66.756, -4.1372},
    {"2027-2-19", 4, 2.705, -1.2771},   {"2027-2-19", 5, 1.689, -2.5486},  {"2027-2-19", 6, 4.033, 0.7951},
    {"2027-2-19", 7, 2.917, 5.7032},    {"2027-2-19", 8, 1.026, 7.8123},   {"2040-10-1", 1, 88.232, 0.1958},
    {"2040-10-1", 2, 47.553, -3.9206},  {"2040-10-1", 4, 14.230, 1.6042},  {"2040-10-1", 5, 0.579, -1.6637},
    {"2040-10-1", 6, 0.645, 0.8479},    {"2040-10-1", 7, 2.710, 5.5912},   {"2040-10-1", 8, 0.867, 7.6772},
};

} // namespace

class TestPlanetMagnitudes : public QObject
{
    Q_OBJECT
  private slots:
    // Each planet's law over its phase angles, both ranges of Venus, Mars and Jupiter, Saturn's rings
    // tilted, edge-on and lit from the far side, Uranus's latitudes and Neptune before, during and after
    // its brightening, and the phase terms seen only from spacecraft.
    void lawsAgainstTheReference()
    {
        for (const LawCase &c : kLawCases) {
            planetmagnitudes::PlanetGeometry g;
            g.sunDistance = c.r;
            g.observerDistance = c.delta;
            g.phaseAngle = c.phaseAngle;
            g.sunLatitude = c.sunLatitude;
            g.observerLatitude = c.observerLatitude;
            g.year = c.year;
            QVERIFY(planetmagnitudes::HasPlanetLaw(c.body));
            const double m = planetmagnitudes::PlanetMagnitude(c.body, g);
            QVERIFY2(std::fabs(m - c.magnitude) < 1e-4,
                     qPrintable(QStringLiteral("body %1 at %2 degrees: %3, reference %4")
                                    .arg(c.body)
                                    .arg(c.phaseAngle)
                                    .arg(m, 0, 'f', 5)
                                    .arg(c.magnitude, 0, 'f', 5)));
        }
        QVERIFY(!planetmagnitudes::HasPlanetLaw(BodyEarth));
        QVERIFY(!planetmagnitudes::HasPlanetLaw(BodyPluto));
        QVERIFY(!planetmagnitudes::HasPlanetLaw(BodyMoon));
    }

    // Every planet through the planets step of the planetarium (the observer at the Earth's centre),
    // at dates that take Mercury and Venus through their phases, Mars from opposition to 41 degrees,
    // Saturn's rings from edge-on (1995) to wide open, and Neptune before 2000: the magnitude within
    // 0.05 and the illuminated fraction with the phase angle.
    void planetsStepAgainstTheReference()
    {
        auto c = std::make_unique<CalculsAstronomiques>();
        c->InitialiserElementsOrbitaux();
        c->FuseauHoraire = 0.0;
        double worst = 0.0;
        for (const SkyCase &s : kSkyCases) {
            const QDate date = QDate::fromString(QString::fromLatin1(s.date), QStringLiteral("yyyy-M-d"));
            QVERIFY(date.isValid());
            c->Annee = date.year();
            c->Mois = date.month();
            c->Jour = date.day();
            c->Heure = c->Minute = 0;
            c->Seconde = 0.0;
            c->CalculTemps();
            c->CalculPlanetesEtSatellites(true, -1, TYPE_BODY, true, QMatrix4x4(), 1);
            const DefPlanete &p = c->Planete[size_t(s.body)];
            const QString where = QStringLiteral("%1 body %2").arg(QLatin1String(s.date)).arg(s.body);
            QVERIFY2(
                std::fabs(p.Magnitude - s.magnitude) < 0.05,
                qPrintable(where + QStringLiteral(": %1, reference %2").arg(p.Magnitude).arg(s.magnitude)));
            const double fraction = (1.0 + std::cos(s.phaseAngle * units::DegreesToRadians)) / 2.0;
            QVERIFY2(std::fabs(p.Phase - fraction) < 0.002,
                     qPrintable(where + QStringLiteral(": lit %1, reference %2").arg(p.Phase).arg(fraction)));
            worst = std::max(worst, std::fabs(p.Magnitude - s.magnitude));
        }
        qInfo("worst difference %.4f mag", worst);
    }
};

QTEST_GUILESS_MAIN(TestPlanetMagnitudes)
#include "test_planet_magnitudes.moc"
