// The artificial-satellite part of the computation step: each listed satellite
// keeps its model between steps, the satellites are propagated in parallel with
// the serial result bit for bit, a satellite outside its model's domain is
// marked not computable instead of receiving NaN, and new element lines
// rebuild the model.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{

// Element sets: the ISS of 2026-02-21 and, from the verification file of Vallado et al. (AIAA
// 2006-6753), sets of each kind: near earth, 12 h and 24 h resonance, deep space without resonance,
// and sets that decayed long before 2026 (their models leave the domain then).
struct ElementSet {
    const char *line1;
    const char *line2;
};
const ElementSet kSets[] = {
    {"1 25544U 98067A   26052.76529868  .00010666  00000+0  20704-3 0  9990",
     "2 25544  51.6320 151.0701 0008512 119.8639 240.3195 15.48189327553866"},
    {"1 28057U 03049A   06177.78615833  .00000060  00000-0  35940-4 0  1836",
     "2 28057  98.4283 247.6961 0000884  88.1964 271.9322 14.35478080140550"},
    {"1 21897U 92011A   06176.02341244 -.00001273  00000-0 -13525-3 0  3044",
     "2 21897  62.1749 198.0096 7421690 253.0462  20.1561  2.01269994104880"},
    {"1 28626U 05008A   06176.46683397 -.00000205  00000-0  10000-3 0  2190",
     "2 28626   0.0019 286.9433 0000335  13.7918  55.6504  1.00270176  4891"},
    {"1 23599U 95029B   06171.76535463  .00085586  12891-6  12956-2 0  2905",
     "2 23599   6.9327   0.2849 5782022 274.4436  25.2425  4.47796565123555"},
    {"1 28872U 05037B   05333.02012661  .25992681  00000-0  24476-3 0  1534",
     "2 28872  96.4736 157.9986 0303955 244.0492 110.6523 16.46015938 10708"},
    {"1 16925U 86065D   06151.67415771  .02550794 -30915-6  18784-3 0  4486",
     "2 16925  62.0906 295.0239 5596327 245.1593  47.9690  4.88511875148616"},
};
constexpr int kIss = 0, kDecayedNearEarth = 5;

std::unique_ptr<CalculsAstronomiques> layerWithSatellites(int count)
{
    auto c = std::make_unique<CalculsAstronomiques>();
    c->InitialiserElementsOrbitaux();
    c->LatitudeObservateur = 48.8566 * units::DegreesToRadians;
    c->LongitudeObservateur = -2.3522 * units::DegreesToRadians;
    c->AltitudeObservateur = 35.0;
    c->Annee = 2026;
    c->Mois = 2;
    c->Jour = 22;
    c->Heure = 3;
    c->Minute = 58;
    c->JourJulien = 2461093.6652777778; // 2026-02-22 03:58 UT
    for (int i = 0; i < count; ++i) {
        const ElementSet &set = kSets[static_cast<std::size_t>(i) % std::size(kSets)];
        DefSatellites satellite;
        satellite.name = QString("S%1").arg(i);
        satellite.line1 = QString::fromLatin1(set.line1);
        satellite.line2 = QString::fromLatin1(set.line2);
        c->Satellites.push_back(satellite);
        c->ListeSatellites.push_back(satellite.name);
        c->IndexListeSatellites[static_cast<std::size_t>(i)] = i;
    }
    return c;
}

bool sameEntry(const ListedSatelliteModel &a, const ListedSatelliteModel &b)
{
    const double va[6] = {a.x, a.y, a.z, a.rightAscension, a.declination, a.range};
    const double vb[6] = {b.x, b.y, b.z, b.rightAscension, b.declination, b.range};
    return a.listed == b.listed && a.norad.parseResult == b.norad.parseResult && a.result == b.result &&
           std::memcmp(va, vb, sizeof va) == 0;
}

} // namespace

class TestSatelliteStep : public QObject
{
    Q_OBJECT
  private slots:
    void parallelEqualsSerial();
    void chosenWayEqualsSerial();
    void recordsPlacedOnThreadsEqualSerial();
    void notComputableSatelliteKeepsItsFields();
    void newElementLinesRebuildTheModel();
};

void TestSatelliteStep::parallelEqualsSerial()
{
    // 700 satellites, one thread against four, over four steps one second apart: the first step
    // integrates every resonant set from its epoch, the later ones go on from the kept state.
    auto serial = layerWithSatellites(700);
    auto parallel = layerWithSatellites(700);
    for (int tick = 0; tick < 4; ++tick) {
        serial->PropagerSatellitesListes(1);
        parallel->PropagerSatellitesListes(4);
        QCOMPARE(parallel->ModelesSatellitesListes.size(), std::size_t(700));
        int computed = 0;
        for (std::size_t i = 0; i < 700; ++i) {
            QVERIFY2(sameEntry(serial->ModelesSatellitesListes[i], parallel->ModelesSatellitesListes[i]),
                     qPrintable(QString("entry %1, step %2").arg(i).arg(tick)));
            computed += serial->ModelesSatellitesListes[i].result == NoradSuccess;
        }
        QCOMPARE(computed, 500); // five sets of seven computable in 2026
        serial->JourJulien += 1.0 / 86400.0;
        parallel->JourJulien += 1.0 / 86400.0;
    }
}

void TestSatelliteStep::chosenWayEqualsSerial()
{
    // 1300 satellites, the pass choosing its way by the cost of its recent passes, against one thread,
    // over 60 steps of a second: the first pass runs in parallel, the second serially, then the
    // cheaper way with the other tried again every 25 passes; both ways are measured and every step
    // gives the serial result bit for bit, whichever way it went.
    auto serial = layerWithSatellites(1300);
    auto chosen = layerWithSatellites(1300);
    QVERIFY(CalculsAstronomiques::SatellitePassThreads(1300) > 1);
    for (int tick = 0; tick < 60; ++tick) {
        serial->PropagerSatellitesListes(1);
        chosen->PropagerSatellitesListes();
        for (std::size_t i = 0; i < 1300; ++i)
            QVERIFY2(sameEntry(serial->ModelesSatellitesListes[i], chosen->ModelesSatellitesListes[i]),
                     qPrintable(QString("entry %1, step %2").arg(i).arg(tick)));
        serial->JourJulien += 1.0 / 86400.0;
        chosen->JourJulien += 1.0 / 86400.0;
    }
    QVERIFY(chosen->satellitePassCosts.serialNs > 0.0);
    QVERIFY(chosen->satellitePassCosts.parallelNs > 0.0);
}

void TestSatelliteStep::recordsPlacedOnThreadsEqualSerial()
{
    // The computation step places each record on the thread that propagated its entry. 1300 listed
    // satellites (the first pass parallel, the second serial, then the cheaper way), the set of
    // record 5 named a second time at the end of the list: over 30 steps every record equals, field
    // for field, the record of a seven-satellite layer stepped alongside on one thread, whose records
    // carry the same element lines.
    auto many = layerWithSatellites(1300);
    many->ListeSatellites.push_back(many->Satellites[5].name);
    many->IndexListeSatellites[1300] = 5;
    auto few = layerWithSatellites(int(std::size(kSets)));
    QVERIFY(CalculsAstronomiques::SatellitePassThreads(1301) > 1);
    QVERIFY(CalculsAstronomiques::SatellitePassThreads(std::size(kSets)) == 1);
    const QMatrix4x4 identity;
    for (int tick = 0; tick < 30; ++tick) {
        many->CalculPositions(true, 5, -1, TYPE_BODY, false, identity, 1);
        few->CalculPositions(true, 5, -1, TYPE_BODY, false, identity, 1);
        for (std::size_t i = 0; i < 1300; ++i) {
            const DefSatellites &a = many->Satellites[i];
            const DefSatellites &b = few->Satellites[i % std::size(kSets)];
            const double va[12] = {a.x,
                                   a.y,
                                   a.z,
                                   a.rightAscension,
                                   a.declination,
                                   a.azimuth,
                                   a.altitude,
                                   a.range,
                                   a.observerDistance,
                                   a.earthDistance,
                                   a.sunDistance,
                                   a.apparentRadius};
            const double vb[12] = {b.x,
                                   b.y,
                                   b.z,
                                   b.rightAscension,
                                   b.declination,
                                   b.azimuth,
                                   b.altitude,
                                   b.range,
                                   b.observerDistance,
                                   b.earthDistance,
                                   b.sunDistance,
                                   b.apparentRadius};
            QVERIFY2(a.noradResult == b.noradResult && std::memcmp(va, vb, sizeof va) == 0,
                     qPrintable(QString("record %1, step %2").arg(i).arg(tick)));
        }
        QVERIFY(std::isfinite(many->Satellites[kIss].altitude) && many->Satellites[kIss].range > 300.0);
        many->JourJulien += 1.0 / 86400.0;
        few->JourJulien += 1.0 / 86400.0;
    }
    QVERIFY(many->satellitePassCosts.serialNs > 0.0);
    QVERIFY(many->satellitePassCosts.parallelNs > 0.0);
}

void TestSatelliteStep::notComputableSatelliteKeepsItsFields()
{
    // A set that decayed in 2006, twenty years on: its model leaves the domain (before the guard its
    // range, altitude and azimuth became NaN). It is marked with the model's error code and keeps the
    // fields it had; the ISS next to it is computed.
    auto c = layerWithSatellites(0);
    for (int k : {kDecayedNearEarth, kIss}) {
        DefSatellites satellite;
        satellite.name = QString::number(k);
        satellite.line1 = QString::fromLatin1(kSets[k].line1);
        satellite.line2 = QString::fromLatin1(kSets[k].line2);
        satellite.range = 1234.0;
        satellite.altitude = 0.25;
        satellite.azimuth = 1.5;
        c->Satellites.push_back(satellite);
        c->ListeSatellites.push_back(satellite.name);
        c->IndexListeSatellites[c->Satellites.size() - 1] = std::int64_t(c->Satellites.size() - 1);
    }
    QMatrix4x4 identity;
    c->CalculPositions(true, 5, -1, TYPE_BODY, false, identity, 1);
    const DefSatellites &decayed = c->Satellites[0];
    QVERIFY(decayed.noradResult != NoradSuccess);
    QCOMPARE(decayed.range, 1234.0);
    QCOMPARE(decayed.altitude, 0.25);
    QCOMPARE(decayed.azimuth, 1.5);
    QCOMPARE(decayed.x, 0.0);
    const DefSatellites &iss = c->Satellites[1];
    QCOMPARE(iss.noradResult, int(NoradSuccess));
    // python3-sgp4 (WGS72) at the layer's instant, the range from the observer's place on the WGS84
    // ellipsoid turned by the mean sidereal time: 536.02 km.
    QCOMPARE_NEAR(iss.range, 536.0, 1.0);
    QVERIFY(std::isfinite(iss.altitude) && std::isfinite(iss.azimuth));
}

void TestSatelliteStep::newElementLinesRebuildTheModel()
{
    // The first step gives what the one-call routine gives; new lines for the same list entry (a
    // reloaded file) rebuild the model at once, and so does a list entry naming another record.
    auto c = layerWithSatellites(2);
    const auto expectFresh = [&](std::size_t entry, int set) {
        char lines[2][70] = {};
        std::strcpy(lines[0], kSets[set].line1);
        std::strcpy(lines[1], kSets[set].line2);
        double x = 0, y = 0, z = 0, ra = 0, dec = 0, alt = 0, az = 0, range = 0;
        QVERIFY(c->PropagerTLE(lines, x, y, z, ra, dec, alt, az, range));
        const ListedSatelliteModel &m = c->ModelesSatellitesListes[entry];
        QCOMPARE(m.result, int(NoradSuccess));
        QCOMPARE(m.x, x);
        QCOMPARE(m.y, y);
        QCOMPARE(m.z, z);
        QCOMPARE(m.range, range);
    };
    c->PropagerSatellitesListes();
    expectFresh(0, 0);
    expectFresh(1, 1);
    c->JourJulien += 0.01;
    c->Satellites[0].line1 = QString::fromLatin1(kSets[3].line1);
    c->Satellites[0].line2 = QString::fromLatin1(kSets[3].line2);
    c->PropagerSatellitesListes();
    expectFresh(0, 3);
    c->IndexListeSatellites[1] = 0;
    c->PropagerSatellitesListes();
    expectFresh(1, 3);
}

QTEST_GUILESS_MAIN(TestSatelliteStep)
#include "test_satellite_step.moc"
