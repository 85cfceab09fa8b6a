// The computation step against an independent program, the units of the body
// records after a step, and the faults of the step that are mended here.
//
// Reference places: PyEphem 4.1.4 (Debian 12, python3-ephem), produced by
//   /usr/bin/python3 tools/reference/computation_step_references.py
// (observer, date, temperature 10 C and pressure 1013 hPa as in the rows
// below). PyEphem's ra/dec for an observer are the apparent topocentric place
// before refraction, its alt is refracted; distances are geocentric (AU).
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include "TestSupport.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{

double angleDifferenceDeg(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// A layer with its start-up constants, observer and civil date (UTC).
std::unique_ptr<CalculsAstronomiques> layerAt(double latitudeDeg, double eastLongitudeDeg, double height,
                                              int year, int month, int day, int hour, int minute,
                                              int second = 0)
{
    auto c = std::make_unique<CalculsAstronomiques>();
    c->InitialiserElementsOrbitaux();
    c->LatitudeObservateur = latitudeDeg * units::DegreesToRadians;
    c->LongitudeObservateur = -eastLongitudeDeg * units::DegreesToRadians; // west positive in memory
    c->AltitudeObservateur = height;
    c->Temperature = 10.0;
    c->Pression = 1013.0;
    c->FuseauHoraire = 0.0;
    c->Annee = year;
    c->Mois = month;
    c->Jour = day;
    c->Heure = hour;
    c->Minute = minute;
    c->Seconde = second;
    return c;
}

double step(CalculsAstronomiques &c, bool planetarium)
{
    QMatrix4x4 identity;
    return c.CalculPositions(planetarium, 5, -1, TYPE_BODY, false, identity, 1);
}
} // namespace

class TestComputationStep : public QObject
{
    Q_OBJECT
  private slots:
    void bodiesAgainstPyEphem_data();
    void bodiesAgainstPyEphem();
    void separationAgainstPyEphem();
    void recordUnitsAfterStep_data();
    void recordUnitsAfterStep();
    void distanceFromEarthKeepsOneUnitPerRecordKind();
    void artificialSatelliteAgainstPyEphem();
    void apparentSizesOfObjectsAndSatellites();
    void poleWithZeroRightAscensionIsKept();
    void workingValuesDoNotLeakBetweenObjects();
    void smallBodiesAgainstPyEphem();
    void keplerSolverOfBuiltInElements_data();
    void keplerSolverOfBuiltInElements();
};

void TestComputationStep::bodiesAgainstPyEphem_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("slot");
    QTest::addColumn<double>("altitude");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("dec");
    QTest::addColumn<double>("distanceAu");
    // Paris 48.8566 N 2.3522 E 35 m, 2024-03-15 16:45 UTC
    QTest::newRow("Paris Sun") << "Paris" << 0 << 10.825263 << 254.661581 << 355.952149 << -1.754003
                               << 0.994666100;
    QTest::newRow("Paris Moon") << "Paris" << 10 << 66.370512 << 185.214130 << 65.069910 << 25.289184
                                << 0.002535806;
    QTest::newRow("Paris Jupiter") << "Paris" << 5 << 50.401472 << 220.771781 << 41.816693 << 15.215821
                                   << 5.604874134;
    QTest::newRow("Paris Mars") << "Paris" << 4 << -17.640063 << 267.975123 << 327.024314 << -14.498837
                                << 2.153169870;
    // Sydney 33.8688 S 151.2093 E 50 m, 2023-07-01 08:00 UTC
    QTest::newRow("Sydney Moon") << "Sydney" << 10 << 39.094220 << 95.950818 << 248.541737 << -24.715059
                                 << 0.002476770;
    QTest::newRow("Sydney Mars") << "Sydney" << 4 << 26.579493 << 312.246742 << 147.173531 << 14.495939
                                 << 2.212233305;
}

void TestComputationStep::bodiesAgainstPyEphem()
{
    QFETCH(QString, place);
    QFETCH(int, slot);
    QFETCH(double, altitude);
    QFETCH(double, azimuth);
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(double, distanceAu);
    auto c = place == "Paris" ? layerAt(48.8566, 2.3522, 35.0, 2024, 3, 15, 16, 45)
                              : layerAt(-33.8688, 151.2093, 50.0, 2023, 7, 1, 8, 0);
    step(*c, true);
    const DefPlanete &body = c->Planete[static_cast<std::size_t>(slot)];
    // Topocentric place before refraction: a few arcseconds (the Moon's parallax is about 1 degree).
    QVERIFY2(angleDifferenceDeg(body.AscensionDroiteTopo / units::DegreesToRadians, ra) *
                     std::cos(dec * units::DegreesToRadians) <
                 0.003,
             qPrintable(QString::number(body.AscensionDroiteTopo / units::DegreesToRadians, 'f', 6)));
    QCOMPARE_NEAR(body.DeclinaisonTopo / units::DegreesToRadians, dec, 0.003);
    QCOMPARE_NEAR(body.DistanceTerre, distanceAu, 2e-6 * std::max(1.0, distanceAu));
    // Horizontal place, refracted once: two refraction laws agree within a fraction of an arcminute
    // above 10 degrees; a second refraction would add about 5 arcminutes at the Sun's 10.8 degrees.
    QCOMPARE_NEAR(body.Hauteur / units::DegreesToRadians, altitude, 0.01);
    QVERIFY2(angleDifferenceDeg(body.Azimut / units::DegreesToRadians, azimuth) *
                     std::cos(altitude * units::DegreesToRadians) <
                 0.01,
             qPrintable(QString::number(body.Azimut / units::DegreesToRadians, 'f', 6)));
}

void TestComputationStep::separationAgainstPyEphem()
{
    // Paris row above: PyEphem 71.997348 deg between the topocentric places; the step measures between
    // the refracted places (the Sun is lifted by about 5 arcminutes), and says 1.0 outside planetarium.
    auto c = layerAt(48.8566, 2.3522, 35.0, 2024, 3, 15, 16, 45);
    const double separation = step(*c, true);
    QCOMPARE_NEAR(separation, 71.997348, 0.1);
    QCOMPARE(c->SeparationSoleilLune, separation);
    QVERIFY(c->SeparationSoleilLuneCalculee);
    QCOMPARE(step(*c, false), 1.0);

    // Total solar eclipse of 2024 April 8 at greatest eclipse: PyEphem 0.000382 deg.
    auto e = layerAt(25.29, -104.14, 1400.0, 2024, 4, 8, 18, 17, 20);
    const double eclipse = step(*e, true);
    QVERIFY(!std::isnan(eclipse));
    QVERIFY2(eclipse < 0.02, qPrintable(QString::number(eclipse, 'f', 6)));
}

// Units of the body records after a planetarium step (Paris, 2024-03-15 16:45 UTC): each value must lie
// within the range its unit gives for that body, so a field holding another unit falls outside.
void TestComputationStep::recordUnitsAfterStep_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("Sun DistanceTerre, AU") << 0 << "DistanceTerre" << 0.98 << 1.02;
    QTest::newRow("Mars DistanceTerre, AU") << 4 << "DistanceTerre" << 0.37 << 2.68;
    QTest::newRow("Moon DistanceTerre, AU") << 10 << "DistanceTerre" << 0.0023 << 0.0028;
    QTest::newRow("Io DistanceTerre, million km") << 11 << "DistanceTerre" << 588.0 << 968.0;
    QTest::newRow("Phobos DistanceTerre, million km") << 16 << "DistanceTerre" << 55.0 << 401.0;
    QTest::newRow("Titan DistanceTerre, million km") << 19 << "DistanceTerre" << 1195.0 << 1660.0;
    QTest::newRow("Triton DistanceTerre, million km") << 33 << "DistanceTerre" << 4300.0 << 4700.0;
    QTest::newRow("Charon DistanceTerre, million km") << 35 << "DistanceTerre" << 4280.0 << 7530.0;
    QTest::newRow("Sun DistanceSoleil, 0") << 0 << "DistanceSoleil" << 0.0 << 0.0;
    QTest::newRow("Earth DistanceSoleil, million km") << 3 << "DistanceSoleil" << 147.0 << 152.2;
    QTest::newRow("Jupiter DistanceSoleil, million km") << 5 << "DistanceSoleil" << 740.0 << 817.0;
    QTest::newRow("Moon DistanceObservateur, million km") << 10 << "DistanceObservateur" << 0.356 << 0.407;
    QTest::newRow("Earth DistanceSurface, minus the radius")
        << 3 << "DistanceSurface" << -0.006378 << -0.006378;
    QTest::newRow("Sun DiametreApparent, rad") << 0 << "DiametreApparent" << 0.0090 << 0.0095;
    QTest::newRow("Moon DiametreApparent, rad") << 10 << "DiametreApparent" << 0.0085 << 0.0098;
    QTest::newRow("Jupiter DiametreApparent, rad") << 5 << "DiametreApparent" << 1.5e-4 << 2.5e-4;
    QTest::newRow("Io DiametreApparent, rad") << 11 << "DiametreApparent" << 3.5e-6 << 6.5e-6;
    QTest::newRow("Sun LongitudeHelio, 0") << 0 << "LongitudeHelio" << 0.0 << 0.0;
    QTest::newRow("Sun LatitudeHelio, 0") << 0 << "LatitudeHelio" << 0.0 << 0.0;
    QTest::newRow("Sun AnglePhase, 0") << 0 << "AnglePhase" << 0.0 << 0.0;
    QTest::newRow("Jupiter LongitudeHelio, rad") << 5 << "LongitudeHelio" << 0.0 << units::TwoPi;
    QTest::newRow("Moon AscensionDroite, rad") << 10 << "AscensionDroite" << 0.0 << units::TwoPi;
    QTest::newRow("Moon Declinaison, rad") << 10 << "Declinaison" << -0.52 << 0.52;
    QTest::newRow("Mars Hauteur, rad") << 4 << "Hauteur" << -units::HalfPi << units::HalfPi;
    QTest::newRow("Jupiter MeridienOrigine, rad") << 5 << "MeridienOrigine" << 0.0 << units::TwoPi;
    QTest::newRow("Moon Elongation, rad") << 10 << "Elongation" << 0.0 << units::Pi;
    QTest::newRow("Galileo X, never placed") << 15 << "X" << 0.0 << 0.0;
    QTest::newRow("Galileo DistanceTerre, never placed") << 15 << "DistanceTerre" << 0.0 << 0.0;
}

void TestComputationStep::recordUnitsAfterStep()
{
    QFETCH(int, slot);
    QFETCH(QString, field);
    QFETCH(double, low);
    QFETCH(double, high);
    static const QHash<QString, double DefPlanete::*> fields = {
        {"DistanceTerre", &DefPlanete::DistanceTerre},
        {"DistanceSoleil", &DefPlanete::DistanceSoleil},
        {"DistanceObservateur", &DefPlanete::DistanceObservateur},
        {"DistanceSurface", &DefPlanete::DistanceSurface},
        {"DiametreApparent", &DefPlanete::DiametreApparent},
        {"LongitudeHelio", &DefPlanete::LongitudeHelio},
        {"LatitudeHelio", &DefPlanete::LatitudeHelio},
        {"AscensionDroite", &DefPlanete::AscensionDroite},
        {"Declinaison", &DefPlanete::Declinaison},
        {"Hauteur", &DefPlanete::Hauteur},
        {"MeridienOrigine", &DefPlanete::MeridienOrigine},
        {"Elongation", &DefPlanete::Elongation},
        {"AnglePhase", &DefPlanete::AnglePhase},
        {"X", &DefPlanete::X},
    };
    auto c = layerAt(48.8566, 2.3522, 35.0, 2024, 3, 15, 16, 45);
    step(*c, true);
    const double value = c->Planete[static_cast<std::size_t>(slot)].*fields.value(field);
    QVERIFY2(value >= low - 1e-6 * std::fabs(low) && value <= high + 1e-6 * std::fabs(high),
             qPrintable(QString::number(value, 'g', 10)));
}

namespace
{
// The ISS element set of the sample file (epoch 2026 day 52.765).
const char kIssLine1[70] = "1 25544U 98067A   26052.76529868  .00010666  00000+0  20704-3 0  9990";
const char kIssLine2[70] = "2 25544  51.6320 151.0701 0008512 119.8639 240.3195 15.48189327553866";
char issLine1[70];
char issLine2[70];

// Adds the ISS to the artificial satellites and as an additional object of method "tle" around the Earth.
void addIss(CalculsAstronomiques &c)
{
    std::memcpy(issLine1, kIssLine1, sizeof issLine1);
    std::memcpy(issLine2, kIssLine2, sizeof issLine2);
    DefSatellites satellite;
    satellite.name = "ISS";
    satellite.line1 = QString::fromLatin1(kIssLine1);
    satellite.line2 = QString::fromLatin1(kIssLine2);
    satellite.size = 0.1;
    c.Satellites.push_back(satellite);
    c.ListeSatellites = {"ISS"};
    c.IndexListeSatellites[0] = 0;

    DefObjetSup object;
    object.name = "ISS";
    object.method = "tle";
    object.tleLine1 = issLine1;
    object.tleLine2 = issLine2;
    object.jj_begin = 2461000.5;
    object.jj_end = 2462000.5;
    object.around_earth = true;
    object.diameter = 0.1;
    c.ObjetsSupDef.push_back(object);
}
} // namespace

void TestComputationStep::distanceFromEarthKeepsOneUnitPerRecordKind()
{
    // The same units after a planetarium step, a navigation step and a planetarium step again.
    auto c = layerAt(48.8566, 2.3522, 35.0, 2026, 2, 22, 3, 58);
    addIss(*c);
    DefObjetSup apollo;
    apollo.name = "Apollo 11";
    apollo.method = "name";
    apollo.method_name = "apollo11";
    c->ObjetsSupDef.push_back(apollo);
    for (bool planetarium : {true, false, true}) {
        step(*c, planetarium);
        // Satellite slot: millions of km.
        QVERIFY(c->Planete[BodyPhobos].DistanceTerre > 55.0 && c->Planete[BodyPhobos].DistanceTerre < 401.0);
        // Artificial satellite: AU, equal to its geocentric distance (about 6800 km).
        const DefSatellites &iss = c->Satellites[0];
        QVERIFY2(iss.earthDistance * units::KmPerAU > 6600.0 && iss.earthDistance * units::KmPerAU < 7000.0,
                 qPrintable(QString::number(iss.earthDistance, 'g', 10)));
        QCOMPARE_NEAR(iss.sunDistance, c->Planete[0].DistanceTerre, 1e-4);
        // Additional object of method "tle": AU, its geocentric distance.
        const DefObjetSup &tle = c->ObjetsSupDef[0];
        const double relativeKm = std::sqrt(tle.xRelative * tle.xRelative + tle.yRelative * tle.yRelative +
                                            tle.zRelative * tle.zRelative) *
                                  1e6;
        QVERIFY(relativeKm > 6600.0 && relativeKm < 7000.0);
        QCOMPARE_NEAR2(tle.earthDistance * 149597870.7, relativeKm, 1.0,
                       qPrintable(QString::number(tle.earthDistance, 'g', 10)));
        // Apollo 11 halfway to the Moon: AU.
        const double moonAu = c->Planete[10].DistanceTerre;
        QCOMPARE_NEAR(c->ObjetsSupDef[1].earthDistance, moonAu / 2.0, 1e-6);
    }
}

void TestComputationStep::artificialSatelliteAgainstPyEphem()
{
    // PyEphem 4.1.4 (SGP4, pressure 1013 hPa, 10 C): ISS from Paris (48.8566 N, 2.3522 E, 35 m) at
    // 2026-02-22 03:58:00 UTC, the elements propagated to that instant itself: apparent alt 50.750221,
    // az 252.907124, range 536.0110 km (python3-sgp4 with a topocentric reduction of its own gives
    // the same place within 0.01 degree).
    auto c = layerAt(48.8566, 2.3522, 35.0, 2026, 2, 22, 3, 58);
    addIss(*c);
    step(*c, true);
    const DefSatellites &iss = c->Satellites[0];
    QCOMPARE_NEAR(iss.range, 536.0110, 0.5);
    QCOMPARE_NEAR(iss.altitude / units::DegreesToRadians, 50.750221, 0.03);
    QVERIFY2(angleDifferenceDeg(iss.azimuth / units::DegreesToRadians, 252.907124) < 0.05,
             qPrintable(QString::number(iss.azimuth / units::DegreesToRadians)));
    // The additional object of method "tle" gets the same place.
    const DefObjetSup &tle = c->ObjetsSupDef[0];
    QCOMPARE(tle.tleRange, iss.range);
    QCOMPARE(tle.altitude, iss.altitude);
    // Its apparent radius: half the size over the observer distance, both in km.
    QCOMPARE_NEAR(iss.apparentRadius, std::atan(0.1 / (2.0 * iss.observerDistance * 1e6)), 1e-15);
}

void TestComputationStep::apparentSizesOfObjectsAndSatellites()
{
    auto c = layerAt(48.8566, 2.3522, 35.0, 2024, 3, 15, 16, 45);
    c->CalculTemps();
    c->Planete[BodyEarth].X = 0.0;
    c->Planete[BodyEarth].Y = units::MillionKmPerAU;
    c->Planete[BodyEarth].Z = 0.0;
    // An object of 1000 km one AU beyond the Earth: 1000 / 149597870.7 rad.
    DefObjetSup object;
    object.diameter = 1000.0;
    object.x = 0.0;
    object.y = 2.0 * units::MillionKmPerAU;
    c->ObjetsSupDef.push_back(object);
    c->PlaceDepuisPosition(0, 0, TYPE_ADDITIONAL_OBJECT);
    QCOMPARE_NEAR(c->ObjetsSupDef[0].apparentDiameter, std::atan(1000.0 / 149597870.7), 1e-15);
    QCOMPARE_NEAR(c->ObjetsSupDef[0].earthDistance, 1.0, 1e-12);
    // A satellite of 0.1 km 1000 km from the Earth's centre: radius atan(0.1 / 2000).
    DefSatellites satellite;
    satellite.size = 0.1;
    satellite.x = 0.001;
    satellite.y = units::MillionKmPerAU;
    c->Satellites.push_back(satellite);
    c->PlaceDepuisPosition(0, 0, TYPE_ARTIFICIAL_SATELLITE);
    QCOMPARE_NEAR(c->Satellites[0].apparentRadius, std::atan(0.1 / 2000.0), 1e-12);
}

void TestComputationStep::poleWithZeroRightAscensionIsKept()
{
    // At JD 2451545.0 exactly the Earth's pole right ascension of the IAU table is 0.
    auto c = layerAt(0.5, 0.0, 0.0, 2000, 1, 1, 12, 0);
    c->ModeleDeltaT = QString(); // no deltaT: JourJulien is exactly 2451545.0
    step(*c, true);
    QCOMPARE(c->JourJulien, 2451545.0);
    const QVector3D pole = c->PolesPlanetes[3];
    QCOMPARE_NEAR(pole.length(), 1.0f, 1e-5f);
    // The Earth's pole stands one obliquity (23.44 deg) from the ecliptic pole.
    const double tilt =
        std::acos(std::clamp(static_cast<double>(pole.z()), -1.0, 1.0)) / units::DegreesToRadians;
    QCOMPARE_NEAR(tilt, 23.439, 0.01);
}

void TestComputationStep::workingValuesDoNotLeakBetweenObjects()
{
    auto c = layerAt(48.8566, 2.3522, 35.0, 2026, 2, 22, 3, 58);
    addIss(*c);
    DefObjetSup ceres; // (1) Ceres, MPCORB epoch 2025-05-05.0 (sample file mpc/MPCORB_excerpt_first10.dat)
    ceres.method = "elements";
    ceres.Epoch = 2460800.5;
    ceres.a = 2.7660961;
    ceres.e = 0.0789126;
    ceres.i = 10.58688;
    ceres.Node = 80.24963;
    ceres.Peri = 73.29975;
    ceres.M = 231.53975;
    ceres.n = 0.21420460;
    ceres.m1 = 3.34f;
    c->ObjetsSupDef.push_back(ceres);
    DefObjetSup other;
    other.method = "unknown";
    c->ObjetsSupDef.push_back(other);
    c->ObjetsSupDef.insert(c->ObjetsSupDef.begin() + 1, other);
    step(*c, true);
    // 0 ISS (tle), 1 unknown, 2 Ceres (elements), 3 unknown
    QVERIFY(c->ObjetsSupDef[0].tleRange > 0.0);
    QVERIFY(c->ObjetsSupDef[2].altitude != 0.0);
    for (std::size_t n : {std::size_t(1), std::size_t(3)}) {
        const DefObjetSup &o = c->ObjetsSupDef[n];
        QCOMPARE(o.azimuth, 0.0);
        QCOMPARE(o.altitude, 0.0);
        QCOMPARE(o.tleRange, 0.0);
        QCOMPARE(o.x, 0.0);
    }
}

void TestComputationStep::smallBodiesAgainstPyEphem()
{
    // PyEphem, 2025-01-15 00:00 UTC, apparent geocentric places and distances (AU):
    //   (1) Ceres   g_ra 319.054689 g_dec -23.260435 earth 3.8807847 sun 2.9793534
    //   2P/Encke    g_ra 328.975508 g_dec -12.603575 earth 4.7232652 sun 3.9202859
    auto c = layerAt(48.8566, 2.3522, 35.0, 2025, 1, 15, 0, 0);
    DefAsteroids ceres; // MPCORB_excerpt_first10.dat, epoch K2555
    ceres.epoch = 2460800.5;
    ceres.semiMajorAxis = 2.7660512;
    ceres.inclination = 10.58780;
    ceres.perihelionArgument = 73.27343;
    ceres.ascendingNode = 80.25221;
    ceres.meanAnomaly = 188.70269;
    ceres.dailyMotion = 0.21424651;
    ceres.eccentricity = 0.0794013;
    ceres.H = 3.34f;
    ceres.G = 0.15f;
    ceres.diameter = 939.4f;
    c->Asteroides = {DefAsteroids{}, ceres};
    c->ListeAsteroides = {"(1) Ceres", "missing"};
    c->IndexListeAsteroides[0] = 1;
    DefComets encke; // CometEls_excerpt.txt
    encke.perihelionTime = 2460240.0325;
    encke.perihelionDistance = 0.339450;
    encke.eccentricity = 0.846983;
    encke.perihelionArgument = 187.2837;
    encke.ascendingNode = 334.0148;
    encke.inclination = 11.3392;
    encke.g = 11.5f;
    encke.k = 6.0f;
    encke.diameter = 10.0f;
    c->Cometes = {encke};
    c->ListeCometes = {"2P/Encke"};
    c->IndexListeCometes[0] = 0;
    // The settings' first values compute both; switched off, nothing is computed.
    c->calculer_asteroides = false;
    c->calculer_cometes = false;
    step(*c, true); // frame count 5: only with the settings on
    QCOMPARE(c->Asteroides[1].raOfDate, 0.0);
    c->calculer_asteroides = true;
    c->calculer_cometes = true;
    step(*c, true);
    const DefAsteroids &a = c->Asteroides[1];
    QVERIFY2(angleDifferenceDeg(a.raOfDate / units::DegreesToRadians, 319.054689) * std::cos(a.decOfDate) <
                 0.003,
             qPrintable(QString::number(a.raOfDate / units::DegreesToRadians, 'f', 6)));
    QCOMPARE_NEAR(a.decOfDate / units::DegreesToRadians, -23.260435, 0.003);
    // Distances: the two programs differ in light time and time scale by a few thousand km (a few
    // 1e-5 AU; the comet at 4.7 AU by 7000 km).
    QCOMPARE_NEAR(a.furtherValue, 3.8807847, 3e-5);
    QCOMPARE_NEAR(a.radiusVector, 2.9793534 * 149.5978707, 3e-5 * 149.5978707); // million km
    QCOMPARE_NEAR(a.sunDistance, 2.9793534, 3e-5);                              // AU
    const DefComets &k = c->Cometes[0];
    QVERIFY2(angleDifferenceDeg(k.raOfDate / units::DegreesToRadians, 328.975508) * std::cos(k.decOfDate) <
                 0.003,
             qPrintable(QString::number(k.raOfDate / units::DegreesToRadians, 'f', 6)));
    QCOMPARE_NEAR(k.decOfDate / units::DegreesToRadians, -12.603575, 0.003);
    QCOMPARE_NEAR(k.furtherValue, 4.7232652, 1e-4);
    // Horizontal place from the topocentric place, refracted once: back to the unrefracted place the
    // altitude matches the topocentric declination's geometry (checked through the refraction law).
    double azimuth = 0.0, altitude = 0.0;
    c->EquatorialVersHorizontal(azimuth, altitude, false, c->TempsSideralLocal, a.thirdPlace1, a.thirdPlace2);
    QCOMPARE_NEAR2(altitude, a.altitude, 2e-5,
                   qPrintable(QString::number((altitude - a.altitude) / units::DegreesToRadians)));
}

// Built-in element sets: published solutions of Kepler's equation (Meeus, Astronomical Algorithms,
// 2nd ed., examples 30.a and 30.b) and a hyperbola checked against an independent bisection.
void TestComputationStep::keplerSolverOfBuiltInElements_data()
{
    QTest::addColumn<double>("e");
    QTest::addColumn<double>("meanAnomalyDeg");
    QTest::addColumn<double>("anomalyDeg"); // eccentric (e < 1) or hyperbolic (e > 1) anomaly; NaN: bisection
    QTest::newRow("Meeus 30.a e 0.1 M 5") << 0.1 << 5.0 << 5.554589;
    QTest::newRow("Meeus 30.b e 0.99 M 2") << 0.99 << 2.0 << 32.361007;
    QTest::newRow("hyperbola e 1.5 M 60") << 1.5 << 60.0 << std::nan("");
    QTest::newRow("hyperbola e 3 M -200") << 3.0 << -200.0 << std::nan("");
}

void TestComputationStep::keplerSolverOfBuiltInElements()
{
    QFETCH(double, e);
    QFETCH(double, meanAnomalyDeg);
    QFETCH(double, anomalyDeg);
    CalculsAstronomiques c;
    c.JourJulien = 2451545.0;
    DefElementsOrbitaux set;
    set.kind = 1;
    set.epoch = 2451545.0;
    set.meanMotion = 0.01;
    set.q = 1.0;
    set.eccentricity = e;
    set.meanAnomaly = meanAnomalyDeg * units::DegreesToRadians;
    c.ElementsOrbitaux.push_back(set);
    c.CalculElementsOrbitaux();
    const DefElementsOrbitaux &out = c.ElementsOrbitaux[0];
    const double r = std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z) / units::MillionKmPerAU;
    double expected = 0.0;
    if (e < 1.0) {
        const double a = 1.0 / (1.0 - e);
        expected = a * (1.0 - e * std::cos(anomalyDeg * units::DegreesToRadians));
    } else {
        // e sinh H - H = M by bisection, then r = a (e cosh H - 1).
        const double M = meanAnomalyDeg * units::DegreesToRadians;
        double lo = -50.0, hi = 50.0;
        for (int k = 0; k < 200; ++k) {
            const double mid = 0.5 * (lo + hi);
            (e * std::sinh(mid) - mid - M > 0.0 ? hi : lo) = mid;
        }
        const double H = 0.5 * (lo + hi);
        expected = 1.0 / (e - 1.0) * (e * std::cosh(H) - 1.0);
    }
    QCOMPARE_NEAR2(r, expected, 2e-6 * expected,
                   qPrintable(QString("%1 %2").arg(r, 0, 'g', 12).arg(expected, 0, 'g', 12)));

    // A parabola from these elements has no solution: offset 0; a nearly parabolic ellipse still ends.
    c.ElementsOrbitaux[0].eccentricity = 1.0;
    c.CalculElementsOrbitaux();
    QCOMPARE(c.ElementsOrbitaux[0].x, 0.0);
    c.ElementsOrbitaux[0].eccentricity = 0.9999999999;
    c.ElementsOrbitaux[0].meanAnomaly = 1e-9;
    c.CalculElementsOrbitaux();
    QVERIFY(std::isfinite(c.ElementsOrbitaux[0].x));
}

QTEST_GUILESS_MAIN(TestComputationStep)
#include "test_computation_step.moc"
