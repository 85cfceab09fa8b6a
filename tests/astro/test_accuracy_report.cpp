// The accuracy self-test: its line forms, the settings it puts back, the
// additional objects that stand for the spacecraft, and the differences it
// reports against its built-in published ephemeris values.
//
// The reference positions and places are the ones the self-test carries
// (published ephemeris values, heliocentric J2000 ecliptic km; apparent and
// J2000 RA/Dec, azimuth and altitude). The tolerances below are the
// differences this layer reaches against them (planets from the analytical
// series, no century files), each with a margin of about one and a half; the
// observed values are given per row.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

// Julian days (UT) of the report's dates.
constexpr double kJd2004 = 2453164.5;                              // 2004-06-08 00:00
constexpr double kJd2015 = 2457279.5;                              // 2015-09-14 00:00
constexpr double kJd2017 = 2457979.5 + (4.0 + 22.0 / 60.0) / 24.0; // 2017-08-14 04:22

// Reference spacecraft positions of the report (ecliptic J2000, km).
constexpr double kCassini2004[3] = {-374884703.0086154, 1294227756.156558, -7079974.172630489};
constexpr double kCassini2017[3] = {-103404682.5243129, -1501163441.422683, 30176888.13819504};
constexpr double kRosetta2015[3] = {-2952866.383178071, 194346927.845107, 15664776.32161513};
constexpr double kComet2015[3] = {-2952687.740955198, 194346723.428865, 15664428.08989842};

TrajectorySample sample(double t, const double p[3])
{
    TrajectorySample s;
    s.t = t;
    s.x = p[0];
    s.y = p[1];
    s.z = p[2];
    return s;
}

DefObjetSup trajectoryObject(const QString &name, std::vector<TrajectorySample> samples)
{
    DefObjetSup object;
    object.name = name;
    object.method = QStringLiteral("xyz");
    object.trajectory = std::move(samples);
    return object;
}

std::unique_ptr<CalculsAstronomiques> layer()
{
    auto c = std::make_unique<CalculsAstronomiques>();
    c->InitialiserElementsOrbitaux();
    return c;
}

// One number line of the report: the section it lies in ("A" 2004, "B" 2017 Cassini, "C" 2015, "D"
// planetarium 2017, "E" 2049, "F" 50 deg south), the name and the value.
struct ReportValue {
    QString section;
    QString name;
    double value;
};

const QRegularExpression kPositionLine(QStringLiteral("^Erreur sur la position de (.+): (\\S+) km$"));
const QRegularExpression
    kAngleLine(QStringLiteral("^ Erreur sur la position (?:ADDec|AZHA) de (.+): (\\S+) ''$"));

std::vector<ReportValue> parseReport(const QString &report)
{
    std::vector<ReportValue> values;
    QString section = QStringLiteral("A");
    for (const QString &piece : report.split(QStringLiteral("<br>"))) {
        if (piece.startsWith(QLatin1String("Situation de Cassini")))
            section = QStringLiteral("B");
        else if (piece.startsWith(QLatin1String("Situation de Rosetta")))
            section = QStringLiteral("C");
        else if (piece.startsWith(QLatin1String("Erreurs dans le mode planetarium")))
            section = QStringLiteral("D");
        else if (piece.contains(QLatin1String("JUPITER (ADDEC app)")))
            section = QStringLiteral("E");
        else if (piece.startsWith(QLatin1String("deltaT=")))
            section = QStringLiteral("F");
        QRegularExpressionMatch m = kPositionLine.match(piece);
        if (!m.hasMatch())
            m = kAngleLine.match(piece);
        if (m.hasMatch())
            values.push_back({section, m.captured(1), m.captured(2).toDouble()});
    }
    return values;
}

// The report's positions of a layer holding the spacecraft records built from the report's own
// reference points: Cassini at both of its dates, Rosetta and the comet at theirs.
QString reportWithSpacecraft()
{
    auto c = layer();
    c->ObjetsSupDef.push_back(trajectoryObject(
        QStringLiteral("Cassini"), {sample(kJd2004, kCassini2004), sample(kJd2017, kCassini2017)}));
    c->ObjetsSupDef.push_back(trajectoryObject(QStringLiteral("Rosetta"), {sample(kJd2015, kRosetta2015)}));
    c->ObjetsSupDef.push_back(
        trajectoryObject(QStringLiteral("67P/Churyumov-Gerasimenko"), {sample(kJd2015, kComet2015)}));
    c->ObjetsSupDef.push_back(trajectoryObject(QStringLiteral("Other probe"), {}));
    QString report;
    c->TestPrecision(report);
    return report;
}

const QString &sharedReport()
{
    static const QString report = reportWithSpacecraft();
    return report;
}

} // namespace

class TestAccuracyReport : public QObject
{
    Q_OBJECT
  private slots:
    void reportLayout();
    void reportIsAppended();
    void settingsArePutBack();
    void differencesAgainstReferences_data();
    void differencesAgainstReferences();
    void siderealTimeAgainstReference();
    void moonAroundTheEarth_data();
    void moonAroundTheEarth();
    void spacecraftLinesUseTheirTrajectories();
    void lastObjectStandsInForMissingNames();
    void noAdditionalObjectGivesNoObjectLine();
};

void TestAccuracyReport::reportLayout()
{
    const QString number = QStringLiteral("-?[0-9.]+(?:e[-+][0-9]+)?");
    const QString hours = QStringLiteral("\\d\\dh \\d\\dm \\d\\d\\.\\d\\ds");
    const auto position = [&](const char *name) {
        return QStringLiteral("Erreur sur la position de %1: %2 km")
            .arg(QRegularExpression::escape(QString::fromUtf8(name)), number);
    };
    const auto addec = [&](const char *name) {
        return QStringLiteral(" Erreur sur la position ADDec de %1: %2 ''")
            .arg(QRegularExpression::escape(QString::fromUtf8(name)), number);
    };
    const auto azha = [&](const char *name) {
        return QStringLiteral(" Erreur sur la position AZHA de %1: %2 ''")
            .arg(QRegularExpression::escape(QString::fromUtf8(name)), number);
    };
    const auto literal = [](const char *text) { return QRegularExpression::escape(QString::fromUtf8(text)); };

    QStringList expected;
    expected << QStringLiteral("deltaT = %1 s      hs = %2").arg(number, hours) << QString();
    for (const char *name : {"Soleil", "Mercure", "Venus", "Terre", "Mars", "Jupiter", "Saturne", "Uranus",
                             "Neptune", "Pluton", "Lune", "Io", "Europe", "Ganymede", "Callisto", "Cassini"})
        expected << position(name);
    expected << QString() << QString() << literal("Situation de Cassini le 14/08/2017") << QString();
    for (const char *name :
         {"Saturne",  "Cassini", "Mimas",   "Enceladus", "Tethys",  "Dione",   "Rhea",   "Titan",  "Hyperion",
          "Iapetus",  "Calypso", "Mars",    "Phobos",    "Deimos",  "Jupiter", "Io",     "Europe", "Ganymede",
          "Callisto", "Uranus",  "Miranda", "Ariel",     "Umbriel", "Titania", "Oberon", "Triton"})
        expected << position(name);
    expected << QString() << QString() << literal("Situation de Rosetta le 14/09/2015") << QString()
             << position("Rosetta");
    expected << QString() << QString() << literal("Situation de 67/PChuryumov-Gerasimenko le 14/09/2015")
             << QString() << position("67P/Churyumov-Gerasimenko");
    expected << QString() << QString() << literal("Erreurs dans le mode planetarium") << QString();
    expected << QStringLiteral("deltaT = %1 s").arg(number) << QString();
    expected << QStringLiteral("TSL = %1 s   erreur tsl = -?[0-9.' \\x{00B0}]+''").arg(hours) << QString();
    for (const char *name : {"Saturne", "Jupiter", "Lune"}) {
        const QString n = QString::fromUtf8(name);
        expected << addec((n + " (ADDEC app)").toUtf8().constData())
                 << addec((n + " (ADDEC)").toUtf8().constData())
                 << azha((n + " (AZHAUT)").toUtf8().constData())
                 << azha((n + " (AZHAUT DIRECT)").toUtf8().constData()) << QString();
    }
    expected << addec("JUPITER (ADDEC app)") << azha("Jupiter (AZHAUT)") << azha("Jupiter (AZHAUT DIRECT)");
    expected << QString() << QString()
             << QStringLiteral("deltaT=%1 s      tsl=%2  Erreur tsl : %1 ''").arg(number, hours) << QString();
    expected << addec("Saturne (ADDEC app)") << azha("Saturne (AZHAUT)") << azha("Saturne (AZHAUT DIRECT)")
             << azha("Etoile Kaus Australis (AZHAUT)") << QString();

    const QStringList pieces = sharedReport().split(QStringLiteral("<br>"));
    QCOMPARE(pieces.size(), expected.size());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(expected[i]));
        QVERIFY2(
            pattern.match(pieces[i]).hasMatch(),
            qPrintable(QStringLiteral("piece %1: \"%2\" against %3").arg(i).arg(pieces[i], expected[i])));
    }
}

void TestAccuracyReport::reportIsAppended()
{
    auto c = layer();
    QString report = QStringLiteral("before|");
    c->TestPrecision(report);
    QVERIFY(report.startsWith(QLatin1String("before|deltaT = ")));
    QVERIFY(report.endsWith(QLatin1String("''<br>")));
}

void TestAccuracyReport::settingsArePutBack()
{
    auto c = layer();
    c->LatitudeObservateur = 0.3;
    c->LongitudeObservateur = -0.2;
    c->Annee = 1999.0;
    c->Mois = 12.0;
    c->Jour = 31.0;
    c->Heure = 23.0;
    c->Minute = 59.0;
    c->Seconde = 30.5;
    c->Pression = 990.0;
    c->FuseauHoraire = 2.0;
    QString report;
    c->TestPrecision(report);

    QCOMPARE(c->LatitudeObservateur, 0.3);
    QCOMPARE(c->LongitudeObservateur, -0.2);
    QCOMPARE(c->Annee, 1999.0);
    QCOMPARE(c->Mois, 12.0);
    QCOMPARE(c->Jour, 31.0);
    QCOMPARE(c->Heure, 23.0);
    QCOMPARE(c->Minute, 59.0);
    QCOMPARE(c->Seconde, 30.5);
    QCOMPARE(c->Pression, 990.0);
    QCOMPARE(c->FuseauHoraire, 2.0);
    // The horizontal conversions before the next step use the restored latitude.
    QCOMPARE(c->SinLatitude, std::sin(0.3));
    QCOMPARE(c->CosLatitude, std::cos(0.3));
    // Nothing is recomputed: the step's date is still the test's last one.
    QCOMPARE_NEAR(c->JourJulien, kJd2017, 1e-6);
    // The two switches of the series planet computation are turned on and stay on.
    QVERIFY(c->AccuracyReportSwitches[0]);
    QVERIFY(c->AccuracyReportSwitches[1]);
}

void TestAccuracyReport::differencesAgainstReferences_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("tolerance"); // km for positions, arcseconds for angles

    // 2004-06-08, heliocentric positions (observed km in the comments).
    QTest::newRow("A Soleil") << "A"
                              << "Soleil" << 0.0; // the origin against the origin
    QTest::newRow("A Mercure") << "A"
                               << "Mercure" << 60.0; // 33
    QTest::newRow("A Venus") << "A"
                             << "Venus" << 60.0; // 29
    QTest::newRow("A Terre") << "A"
                             << "Terre" << 60.0; // 33
    QTest::newRow("A Mars") << "A"
                            << "Mars" << 60.0; // 36
    QTest::newRow("A Jupiter") << "A"
                               << "Jupiter" << 800.0; // 459
    QTest::newRow("A Saturne") << "A"
                               << "Saturne" << 3000.0; // 1795
    QTest::newRow("A Uranus") << "A"
                              << "Uranus" << 5000.0; // 3258
    QTest::newRow("A Neptune") << "A"
                               << "Neptune" << 13000.0; // 8676
    QTest::newRow("A Pluton") << "A"
                              << "Pluton" << 8000.0; // 5242
    // The Moon carries the Earth's own error (its offset from the Earth: moonAroundTheEarth).
    QTest::newRow("A Lune") << "A"
                            << "Lune" << 60.0; // 33
    QTest::newRow("A Io") << "A"
                          << "Io" << 800.0; // 470
    QTest::newRow("A Europe") << "A"
                              << "Europe" << 800.0; // 405
    QTest::newRow("A Ganymede") << "A"
                                << "Ganymede" << 800.0; // 506
    QTest::newRow("A Callisto") << "A"
                                << "Callisto" << 1200.0; // 715

    // 2017-08-14 04:22, the satellite theories (the parent's own series error included).
    QTest::newRow("B Saturne") << "B"
                               << "Saturne" << 2500.0; // 1519
    QTest::newRow("B Mimas") << "B"
                             << "Mimas" << 3000.0; // 1787
    QTest::newRow("B Enceladus") << "B"
                                 << "Enceladus" << 2500.0; // 1327
    QTest::newRow("B Tethys") << "B"
                              << "Tethys" << 2500.0; // 1580
    QTest::newRow("B Dione") << "B"
                             << "Dione" << 2500.0; // 1557
    QTest::newRow("B Rhea") << "B"
                            << "Rhea" << 2500.0; // 1323
    QTest::newRow("B Titan") << "B"
                             << "Titan" << 2500.0; // 1504
    QTest::newRow("B Hyperion") << "B"
                                << "Hyperion" << 10000.0; // 7018
    QTest::newRow("B Iapetus") << "B"
                               << "Iapetus" << 3000.0; // 1811
    QTest::newRow("B Mars") << "B"
                            << "Mars" << 160.0; // 104
    QTest::newRow("B Phobos") << "B"
                              << "Phobos" << 160.0; // 98
    QTest::newRow("B Deimos") << "B"
                              << "Deimos" << 160.0; // 64
    QTest::newRow("B Jupiter") << "B"
                               << "Jupiter" << 1200.0; // 752
    QTest::newRow("B Io") << "B"
                          << "Io" << 1300.0; // 824
    QTest::newRow("B Europe") << "B"
                              << "Europe" << 1300.0; // 671
    QTest::newRow("B Ganymede") << "B"
                                << "Ganymede" << 1300.0; // 819
    QTest::newRow("B Callisto") << "B"
                                << "Callisto" << 1500.0; // 967
    QTest::newRow("B Uranus") << "B"
                              << "Uranus" << 3000.0; // 2033
    QTest::newRow("B Miranda") << "B"
                               << "Miranda" << 3000.0; // 1911
    QTest::newRow("B Ariel") << "B"
                             << "Ariel" << 3500.0; // 2109
    QTest::newRow("B Umbriel") << "B"
                               << "Umbriel" << 2000.0; // 1183
    QTest::newRow("B Titania") << "B"
                               << "Titania" << 4500.0; // 2995
    QTest::newRow("B Oberon") << "B"
                              << "Oberon" << 4500.0; // 2974
    // Triton comes from its built-in two-body element set (1989 epoch): it lies 116 degrees along and
    // across its orbit from the reference, which the set's own node, periapsis and mean anomaly give
    // under any usual reading of their frame; its distance from Neptune is right (354 760 km).
    QTest::newRow("B Triton") << "B"
                              << "Triton" << 620000.0; // 604200

    // Sky places (observed arcseconds in the comments). The horizontal lines carry the reference's
    // sidereal time, about 5.5 arcsec ahead of ours (UT1 against UTC in 2017).
    QTest::newRow("D Saturne app") << "D"
                                   << "Saturne (ADDEC app)" << 1.0; // 0.08
    QTest::newRow("D Saturne J2000") << "D"
                                     << "Saturne (ADDEC)" << 1.0; // 0.21
    QTest::newRow("D Saturne azalt") << "D"
                                     << "Saturne (AZHAUT)" << 12.0; // 5.9
    QTest::newRow("D Saturne stored") << "D"
                                      << "Saturne (AZHAUT DIRECT)" << 12.0;
    QTest::newRow("D Jupiter app") << "D"
                                   << "Jupiter (ADDEC app)" << 1.0; // 0.19
    QTest::newRow("D Jupiter J2000") << "D"
                                     << "Jupiter (ADDEC)" << 1.0; // 0.27
    QTest::newRow("D Jupiter azalt") << "D"
                                     << "Jupiter (AZHAUT)" << 12.0; // 8.8
    QTest::newRow("D Jupiter stored") << "D"
                                      << "Jupiter (AZHAUT DIRECT)" << 12.0;
    QTest::newRow("D Lune app") << "D"
                                << "Lune (ADDEC app)" << 1.5; // 0.73
    QTest::newRow("D Lune J2000") << "D"
                                  << "Lune (ADDEC)" << 1.0; // 0.30
    QTest::newRow("D Lune azalt") << "D"
                                  << "Lune (AZHAUT)" << 12.0; // 7.6
    QTest::newRow("D Lune stored") << "D"
                                   << "Lune (AZHAUT DIRECT)" << 12.0;
    QTest::newRow("E Jupiter app") << "E"
                                   << "JUPITER (ADDEC app)" << 1.0; // 0.28
    QTest::newRow("E Jupiter azalt") << "E"
                                     << "Jupiter (AZHAUT)" << 8.0; // 5.1
    QTest::newRow("E Jupiter stored") << "E"
                                      << "Jupiter (AZHAUT DIRECT)" << 8.0;
    // The 50-degree-south reference for Saturn lies 10 arcsec from the 45-degree-north one of the same
    // instant, far more than the parallax between the two places: the layer agrees with the latter.
    QTest::newRow("F Saturne app") << "F"
                                   << "Saturne (ADDEC app)" << 15.0; // 10.1
    QTest::newRow("F Saturne azalt") << "F"
                                     << "Saturne (AZHAUT)" << 12.0; // 8.1
    QTest::newRow("F Saturne stored") << "F"
                                      << "Saturne (AZHAUT DIRECT)" << 12.0;
    QTest::newRow("F Kaus Australis") << "F"
                                      << "Etoile Kaus Australis (AZHAUT)" << 1.0; // 0.06
}

void TestAccuracyReport::differencesAgainstReferences()
{
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(double, tolerance);
    const std::vector<ReportValue> values = parseReport(sharedReport());
    const ReportValue *found = nullptr;
    for (const ReportValue &v : values)
        if (v.section == section && v.name == name)
            found = &v;
    QVERIFY2(found != nullptr, qPrintable(name));
    QVERIFY2(
        found->value <= tolerance,
        qPrintable(QStringLiteral("%1 %2: %3 above %4").arg(section, name).arg(found->value).arg(tolerance)));
}

void TestAccuracyReport::siderealTimeAgainstReference()
{
    const QRegularExpression line(QStringLiteral("Erreur tsl : (\\S+) ''"));
    const QRegularExpressionMatch m = line.match(sharedReport());
    QVERIFY(m.hasMatch());
    QVERIFY2(m.captured(1).toDouble() < 8.0, qPrintable(m.captured(1))); // 4.9 arcsec, mostly UT1 - UTC
}

void TestAccuracyReport::moonAroundTheEarth_data()
{
    QTest::addColumn<bool>("planetarium");
    QTest::newRow("navigation") << false;
    QTest::newRow("planetarium") << true;
}

void TestAccuracyReport::moonAroundTheEarth()
{
    // The Moon's offset from the Earth on 2004-06-08 00:00 against the report's references (Moon minus
    // Earth, J2000 ecliptic km): free of the Earth's own series error, it shows the frame the Moon is
    // placed in (the general precession since J2000 alone would put it 212 arcsec, 385 km, away).
    QFETCH(bool, planetarium);
    constexpr double kEarth[3] = {-32895970.9677242, -148241990.9586639, 1969.513703837991};
    constexpr double kMoon[3] = {-32593963.20731785, -148458465.8567876, -30816.30799373984};
    auto c = layer();
    c->LatitudeObservateur = units::QuarterPi;
    c->LongitudeObservateur = 0.05235987755982989;
    c->Pression = 0.0;
    c->FuseauHoraire = 0.0;
    c->Annee = 2004.0;
    c->Mois = 6.0;
    c->Jour = 8.0;
    c->Heure = c->Minute = c->Seconde = 0.0;
    c->CalculTemps();
    c->CalculPositions(planetarium, 2, -1, TYPE_BODY, false, c->MatriceVueProjection,
                       c->UtiliserFichiersEphemerides);
    const DefPlanete &moon = c->Planete[BodyMoon];
    const DefPlanete &earth = c->Planete[BodyEarth];
    // Scene axes: x toward ecliptic longitude 90 degrees, y toward the equinox.
    const double computed[3] = {(moon.Y - earth.Y) * 1e6, (moon.X - earth.X) * 1e6, (moon.Z - earth.Z) * 1e6};
    double d2 = 0.0;
    for (int k = 0; k < 3; ++k)
        d2 += std::pow(computed[k] - (kMoon[k] - kEarth[k]), 2);
    QVERIFY2(std::sqrt(d2) < 2.0, qPrintable(QString::number(std::sqrt(d2)))); // 1.2 km
}

void TestAccuracyReport::spacecraftLinesUseTheirTrajectories()
{
    // Records built from the reference points give those points back at the report's dates, in the
    // report's axis order: the lines read (almost) zero.
    const std::vector<ReportValue> values = parseReport(sharedReport());
    int seen = 0;
    for (const ReportValue &v : values) {
        if (v.name == QLatin1String("Cassini") || v.name == QLatin1String("Rosetta") ||
            v.name == QLatin1String("67P/Churyumov-Gerasimenko")) {
            ++seen;
            QVERIFY2(v.value < 1e-3,
                     qPrintable(QStringLiteral("%1 %2: %3").arg(v.section, v.name).arg(v.value)));
        }
    }
    QCOMPARE(seen, 4);
}

void TestAccuracyReport::lastObjectStandsInForMissingNames()
{
    // One record under another name carries Cassini's and Rosetta's reference points: it stands in for
    // all three objects, so the comet's line shows the comet's distance from Rosetta's reference point.
    auto c = layer();
    c->ObjetsSupDef.push_back(trajectoryObject(
        QStringLiteral("Voyager"),
        {sample(kJd2004, kCassini2004), sample(kJd2015, kRosetta2015), sample(kJd2017, kCassini2017)}));
    QString report;
    c->TestPrecision(report);
    const std::vector<ReportValue> values = parseReport(report);
    const double dx = kComet2015[0] - kRosetta2015[0], dy = kComet2015[1] - kRosetta2015[1],
                 dz = kComet2015[2] - kRosetta2015[2];
    const double cometFromRosetta = std::sqrt(dx * dx + dy * dy + dz * dz); // 441 km
    int seen = 0;
    for (const ReportValue &v : values) {
        if (v.name == QLatin1String("Cassini") || v.name == QLatin1String("Rosetta")) {
            ++seen;
            QVERIFY2(v.value < 1e-3, qPrintable(v.name));
        } else if (v.name == QLatin1String("67P/Churyumov-Gerasimenko")) {
            ++seen;
            QCOMPARE_NEAR(v.value, cometFromRosetta, 1e-3);
        }
    }
    QCOMPARE(seen, 4);
}

void TestAccuracyReport::noAdditionalObjectGivesNoObjectLine()
{
    auto c = layer();
    QString report;
    c->TestPrecision(report);
    QVERIFY(!report.contains(QLatin1String("de Cassini:")));
    QVERIFY(!report.contains(QLatin1String("de Rosetta:")));
    QVERIFY(!report.contains(QLatin1String("de 67P/Churyumov-Gerasimenko:")));
    QVERIFY(report.contains(QLatin1String("<br><br>Situation de Rosetta le 14/09/2015<br><br>")));
    QVERIFY(report.contains(QLatin1String("Erreur sur la position de Triton: ")));
}

QTEST_GUILESS_MAIN(TestAccuracyReport)
#include "test_accuracy_report.moc"
