// Constellation name, Greek letter, figure placement, figure line and
// boundary tables.
#include "TestSupport.h"
#include "app/Units.h"
#include "ephemeris/ConstellationFigureTables.h"
#include "ephemeris/ConstellationLineTables.h"
#include "ephemeris/ConstellationNameTables.h"

#include <QFile>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <type_traits>

namespace
{

// Minutes held by the decimals of a packed "units.minutes" value.
double packedMinutes(double packed)
{
    // Truncation goes toward zero and the absolute value drops the sign, so a southern declination
    // gives the same minutes as a northern one: -64.3 leaves 0.3, which is 30 minutes.
    return std::fabs(packed - std::trunc(packed)) * 100.0;
}

} // namespace

// Each slot ending in _data fills the rows that Qt Test feeds, one at a time, to the slot of the
// same name without the suffix. QVERIFY and QCOMPARE return from the slot at the first failure, so
// later lines in a slot may index or dereference what earlier lines have checked.
class TestTablesConstellations : public QObject
{
    Q_OBJECT

  private slots:
    void constellationRows_data();
    void constellationRows();
    void constellationTable();
    void greekLetters();
    void figurePlacements();
    void figureLineRanges();
    void figuresHoldKnownStars_data();
    void figuresHoldKnownStars();
    void packedDecoding_data();
    void packedDecoding();
    void boundaryTables();
    void boundaryVerticesMatchPublishedDegrees();
};

// The row column is the index into ConstellationNames, so these samples fix the order of the table
// as well as its texts. Rows 5 and 6 hold Ari ahead of Ara, which plain alphabetical sorting would
// swap.
void TestTablesConstellations::constellationRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("abbreviation");
    QTest::addColumn<QString>("latinName");
    QTest::addColumn<QString>("genitive");
    QTest::addColumn<QString>("nameKey");
    QTest::addColumn<double>("raHours");
    QTest::addColumn<double>("decDegrees");
    QTest::newRow("And") << 0 << "And"
                         << "Andromeda"
                         << "Andromedae"
                         << "Andromeda" << 0.5 << 40.0;
    QTest::newRow("Ant") << 1 << "Ant"
                         << "Antlia"
                         << "Antliae"
                         << "Air Pump" << 10.4 << -34.4;
    QTest::newRow("Ari before Ara") << 5 << "Ari"
                                    << "Aries"
                                    << "Arietis"
                                    << "Ram" << 2.5 << 22.0;
    QTest::newRow("Ara") << 6 << "Ara"
                         << "Ara"
                         << "Arae"
                         << "Altar" << 17.0 << -56.0;
    QTest::newRow("CMa after Cir") << 19 << "CMa"
                                   << "Canis Major"
                                   << "Canis Majoris"
                                   << "Big Dog" << 6.7 << -21.0;
    QTest::newRow("Com") << 23 << "Com"
                         << "Coma Berenices"
                         << "Comae Berenices"
                         << "Berenice's Hair" << 13.0 << 25.0;
    QTest::newRow("Oph genitive") << 58 << "Oph"
                                  << "Ophiuchus"
                                  << "Ophiuchi"
                                  << "Serpent Bearer" << 17.0 << -1.6;
    QTest::newRow("Scl at RA 0") << 70 << "Scl"
                                 << "Sculptor"
                                 << "Sculptoris"
                                 << "Sculptor" << 0.0 << -30.0;
    QTest::newRow("Sgr genitive") << 76 << "Sgr"
                                  << "Sagittarius"
                                  << "Sagittarii"
                                  << "Archer" << 18.55 << -29.0;
    QTest::newRow("UMi") << 83 << "UMi"
                         << "Ursa Minor"
                         << "Ursae Minoris"
                         << "Little Bear" << 14.7 << 80.0;
    QTest::newRow("Vul") << 87 << "Vul"
                         << "Vulpecula"
                         << "Vulpeculae"
                         << "Fox" << 20.25 << 25.5;
}

void TestTablesConstellations::constellationRows()
{
    QFETCH(int, row);
    QFETCH(QString, abbreviation);
    QFETCH(QString, latinName);
    QFETCH(QString, genitive);
    QFETCH(QString, nameKey);
    QFETCH(double, raHours);
    QFETCH(double, decDegrees);
    const DefConstellation &c = ConstellationNames.at(static_cast<std::size_t>(row));
    QCOMPARE(c.Abreviation, abbreviation);
    QCOMPARE(c.NomLatin, latinName);
    QCOMPARE(c.GenitifLatin, genitive);
    QCOMPARE(c.Nom, nameKey);
    // The genitive key is the name key with a fixed suffix, for example Ram gives RamGenitif. The
    // untranslated Latin genitive is a separate field, checked above.
    QCOMPARE(c.CleGenitif, nameKey + QStringLiteral("Genitif"));
    // Stored in hours and degrees: the scene set-up converts them once.
    QCOMPARE(c.AscensionDroite, raHours);
    QCOMPARE(c.Declinaison, decDegrees);
}

void TestTablesConstellations::constellationTable()
{
    QCOMPARE(ConstellationNames.size(), std::size_t(88));
    QSet<QString> abbreviations;
    for (const DefConstellation &c : ConstellationNames) {
        QCOMPARE(c.CleGenitif, c.Nom + QStringLiteral("Genitif"));
        QCOMPARE(c.Abreviation.size(), 3);
        // A double compared with 0.0 by QCOMPARE must be exactly zero, because the tolerance is
        // relative. The check therefore fails if anything in the process has written to these two
        // fields beforehand.
        QCOMPARE(c.Azimut, 0.0);
        QCOMPARE(c.Hauteur, 0.0);
        QVERIFY(c.AscensionDroite >= 0.0 && c.AscensionDroite < 24.0);
        // With a centre of 0 and a tolerance of 90 the comparison serves as a range check for -90
        // to 90 degrees.
        QCOMPARE_NEAR(c.Declinaison, 0, 90.0);
        abbreviations.insert(c.Abreviation);
    }
    // A set drops duplicates, so two rows sharing an abbreviation would leave fewer than 88
    // entries. The lookup by abbreviation in figuresHoldKnownStars depends on this uniqueness.
    QCOMPARE(abbreviations.size(), 88);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)ConstellationNames.at(88));
}

void TestTablesConstellations::greekLetters()
{
    QCOMPARE(GreekLetterNames.size(), std::size_t(24));
    QCOMPARE(GreekLetterNames[0], QStringLiteral("Alpha"));
    QCOMPARE(GreekLetterNames[11], QStringLiteral("Mu"));
    QCOMPARE(GreekLetterNames[14], QStringLiteral("Omicron"));
    QCOMPARE(GreekLetterNames[21], QStringLiteral("Khi"));
    QCOMPARE(GreekLetterNames[23], QStringLiteral("Omega"));
    // Three-letter abbreviations find their letter by its first three characters.
    int omicron = -1;
    // The condition on omicron ends the search at the first match. Three characters are needed
    // because Omicron and Omega share their first two.
    for (int i = 0; i < 24 && omicron < 0; ++i)
        if (GreekLetterNames[i].left(3) == QStringLiteral("Omi"))
            omicron = i;
    QCOMPARE(omicron, 14);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)GreekLetterNames.at(24));
}

void TestTablesConstellations::figurePlacements()
{
    // QCOMPARE needs both sides to have the same type, and the rotation below is compared with a
    // float literal. Changing the field to double has to be done together with that literal.
    static_assert(std::is_same_v<decltype(DefFigureConstellation::Rotation), float>);
    QCOMPARE(ConstellationFigureTable.size(), std::size_t(68));
    QSet<int> withPicture;
    int previous = -1;
    for (const DefFigureConstellation &f : ConstellationFigureTable) {
        // Strictly rising indices rule out duplicates, and starting from -1 also rules out
        // negative ones.
        QVERIFY(f.Constellation > previous);
        QVERIFY(f.Constellation <= 87);
        previous = f.Constellation;
        withPicture.insert(f.Constellation);
    }
    // The 20 rows that have no picture; with the 68 placements they make up the 88 constellations.
    // The loop below checks both directions, so adding a picture means removing its row here and
    // raising the table size above.
    const QSet<int> without{1, 9, 12, 18, 20, 27, 36, 40, 52, 53, 56, 57, 64, 67, 68, 69, 70, 73, 78, 80};
    for (int row = 0; row < 88; ++row)
        QCOMPARE(withPicture.contains(row), !without.contains(row));

    // Returns a pointer into the table, or null for a row without a picture. The calls below
    // dereference it directly, which works because the loop above has already shown that rows 0,
    // 54, 58, 84 and 87 are present.
    auto pictureOf = [](int row) -> const DefFigureConstellation * {
        for (const DefFigureConstellation &f : ConstellationFigureTable)
            if (f.Constellation == row)
                return &f;
        return nullptr;
    };
    QCOMPARE(pictureOf(84)->Image, QStringLiteral("Argo_navis"));
    QCOMPARE(pictureOf(58)->Image, QStringLiteral("Serpens"));
    QCOMPARE(pictureOf(0)->Image, QStringLiteral("Andromede"));
    QCOMPARE(pictureOf(0)->DemiTaille, -0.306);
    QCOMPARE(pictureOf(0)->Rotation, -0.487f);
    // Placements are in radians, unlike the hours and degrees of ConstellationNames: 5.28144 rad
    // is about 20.17 h, near the 20.25 h given there for Vul.
    QCOMPARE(pictureOf(87)->AscensionDroite, 5.28144);
    QCOMPARE(pictureOf(87)->Declinaison, 0.402059);
    QCOMPARE(pictureOf(54)->Declinaison, -0.0387266);
}

void TestTablesConstellations::figureLineRanges()
{
    const std::size_t count = ConstellationLines.size();
    QVERIFY(count > 0);
    // The first point must start a polyline since it has no predecessor. The last loop of this
    // test also relies on it: it reads owner[k - 1] when pen is 1, which would be index -1 for the
    // first point.
    QCOMPARE(ConstellationLines.front().pen, 0);
    // Every point belongs to exactly one figure; a figure starts a fresh polyline.
    QVector<int> owner(static_cast<int>(count), -1);
    for (int row = 0; row < 88; ++row) {
        const DefConstellation &c = ConstellationNames[row];
        // The range is half open, with FinLignes one past the last point. The strict comparison
        // refuses a figure without points.
        QVERIFY2(c.DebutLignes < c.FinLignes && c.FinLignes <= count, qPrintable(c.Abreviation));
        QCOMPARE(ConstellationLines[c.DebutLignes].pen, 0);
        for (quint32 k = c.DebutLignes; k < c.FinLignes; ++k) {
            // A point already claimed means that two figures overlap. The search for a remaining
            // -1 after the loop finds the opposite case, a point that no figure claims.
            QCOMPARE(owner[k], -1);
            owner[k] = row;
        }
    }
    QVERIFY(!owner.contains(-1));
    // Leo is stored first and Octans last.
    QCOMPARE(ConstellationNames[45].DebutLignes, 0u);
    QCOMPARE(ConstellationNames[57].FinLignes, quint32(count));
    for (std::size_t k = 0; k < count; ++k) {
        const ConstellationLinePoint &p = ConstellationLines[k];
        QVERIFY(p.pen == 0 || p.pen == 1);
        QVERIFY(p.rightAscension >= 0.0 && p.rightAscension < 2.0 * units::Pi);
        QCOMPARE_NEAR(p.declination, 0, units::Pi / 2.0);
        // A drawn segment never joins two figures.
        if (p.pen == 1)
            QCOMPARE(owner[int(k) - 1], owner[int(k)]);
    }
}

void TestTablesConstellations::figuresHoldKnownStars_data()
{
    // J2000 positions of bright stars (SIMBAD / Hipparcos), to 0.1 s and 1".
    QTest::addColumn<QString>("abbreviation");
    QTest::addColumn<double>("raHours");
    QTest::addColumn<double>("decDegrees");
    QTest::newRow("Regulus in Leo") << "Leo" << 10 + 8 / 60.0 + 22.3 / 3600.0
                                    << 11 + 58 / 60.0 + 2.0 / 3600.0;
    QTest::newRow("Polaris in UMi") << "UMi" << 2 + 31 / 60.0 + 49.1 / 3600.0
                                    << 89 + 15 / 60.0 + 51.0 / 3600.0;
    QTest::newRow("Betelgeuse in Ori")
        << "Ori" << 5 + 55 / 60.0 + 10.3 / 3600.0 << 7 + 24 / 60.0 + 25.0 / 3600.0;
    // The minus sign stands outside the parentheses so that minutes and seconds also count
    // southward; -63 + 5 / 60.0 would move the star north.
    QTest::newRow("Acrux in Cru") << "Cru" << 12 + 26 / 60.0 + 35.9 / 3600.0
                                  << -(63 + 5 / 60.0 + 57.0 / 3600.0);
    QTest::newRow("Vega in Lyr") << "Lyr" << 18 + 36 / 60.0 + 56.3 / 3600.0 << 38 + 47 / 60.0 + 1.0 / 3600.0;
}

void TestTablesConstellations::figuresHoldKnownStars()
{
    QFETCH(QString, abbreviation);
    QFETCH(double, raHours);
    QFETCH(double, decDegrees);
    const DefConstellation *row = nullptr;
    for (const DefConstellation &c : ConstellationNames)
        if (c.Abreviation == abbreviation)
            row = &c;
    QVERIFY(row);
    // No separation on a sphere exceeds pi radians, so the first point of the figure replaces this
    // starting value.
    double nearest = 10.0;
    // Only the points of the named figure are searched, so a star stored under another
    // constellation does not count. Right ascension is turned from hours to degrees by 15 first:
    // Regulus at 10h08m22.3s becomes about 152.093 degrees.
    for (quint32 k = row->DebutLignes; k < row->FinLignes; ++k)
        nearest = std::min(
            nearest, units::AngularSeparation(
                         {ConstellationLines[k].rightAscension, ConstellationLines[k].declination},
                         {raHours * 15.0 * units::DegreesToRadians, decDegrees * units::DegreesToRadians}));
    // Catalogue positions at epoch 2000 without proper motion: well within 1'.
    QVERIFY2(nearest < 1.0 / 60.0 * units::DegreesToRadians,
             qPrintable(QString::number(nearest * units::RadiansToDegrees * 3600.0)));
}

void TestTablesConstellations::packedDecoding_data()
{
    QTest::addColumn<double>("packedRa");
    QTest::addColumn<double>("raDegrees");
    QTest::addColumn<double>("packedDec");
    QTest::addColumn<double>("decDegrees");
    // The decimals are minutes, not a fraction: 13.39 is 13 h 39 min, or 13.65 h, and times 15
    // gives 204.75 degrees. Likewise -64.3 is 64 degrees 30 minutes south, or -64.5.
    QTest::newRow("13h39m, -64 30'") << 13.39 << 204.75 << -64.3 << -64.5;
    QTest::newRow("5h11m, -11 00'") << 5.11 << 77.75 << -11.0 << -11.0;
    QTest::newRow("5h56m, -4 00'") << 5.56 << 89.0 << -4.0 << -4.0;
    // A single decimal stands for tens of minutes: 21.2 is 21h20m, not 21h02m.
    QTest::newRow("21h20m, +24 00'") << 21.2 << 320.0 << 24.0 << 24.0;
    // The whole part is zero here, so the sign has to come from the packed value itself; taken
    // from the truncated degrees it would be lost and the result would be +0.5.
    QTest::newRow("0h, -0 30'") << 0.0 << 0.0 << -0.3 << -0.5;
    // Digits after the second decimal are fractions of a minute, not seconds: 35.10092 is 35
    // degrees and 10.092 minutes, or 35.1682 degrees.
    QTest::newRow("fraction of a minute") << 22.578612 << 344.4653 << 35.10092 << 35.1682;
}

void TestTablesConstellations::packedDecoding()
{
    QFETCH(double, packedRa);
    QFETCH(double, raDegrees);
    QFETCH(double, packedDec);
    QFETCH(double, decDegrees);
    // The tolerance of 1e-9 rad is about 0.0002 arcsecond.
    QCOMPARE_NEAR(PackedHoursMinutesToRadians(packedRa), raDegrees * units::DegreesToRadians, 1e-9);
    QCOMPARE_NEAR(PackedDegreesMinutesToRadians(packedDec), decDegrees * units::DegreesToRadians, 1e-9);
}

void TestTablesConstellations::boundaryTables()
{
    // There is one segment for each pair of vertices, and the segments must still be all zero
    // here, so this test cannot follow code in the same process that fills them.
    QCOMPARE(BoundarySegments.size(), BoundaryPairs.size());
    for (const BoundarySegment &segment : BoundarySegments)
        for (double value : segment)
            QCOMPARE(value, 0.0);

    for (std::size_t row = 0; row < BoundaryVertices.size(); ++row) {
        const BoundaryVertex &v = BoundaryVertices[row];
        // The stored number must equal the position in the table, so inserting or removing a
        // vertex means renumbering the ones after it and adjusting the indices in BoundaryPairs.
        QCOMPARE(v.number, qint64(row));
        QCOMPARE(v.unused1, 0.0);
        QCOMPARE(v.unused2, 0.0);
        // Packed form: whole hours 0..23 and degrees -90..90, minutes below 60.
        QVERIFY(v.rightAscension >= 0.0 && v.rightAscension < 24.0);
        QCOMPARE_NEAR(v.declination, 0, 90.0);
        // A value such as 5.75 would mean 75 minutes and is refused, which catches decimal hours
        // or degrees entered in place of the packed form.
        QVERIFY2(packedMinutes(v.rightAscension) < 60.0 && packedMinutes(v.declination) < 60.0,
                 qPrintable(QString::number(row)));
        const double ra = PackedHoursMinutesToRadians(v.rightAscension);
        const double dec = PackedDegreesMinutesToRadians(v.declination);
        QVERIFY(ra >= 0.0 && ra < 2.0 * units::Pi);
        QCOMPARE_NEAR(dec, 0, units::Pi / 2.0);
    }

    // Boundaries are closed curves: every vertex ends at least two segments,
    // and no segment is a single point.
    QVector<int> uses(static_cast<int>(BoundaryVertices.size()), 0);
    for (const BoundaryPair &pair : BoundaryPairs) {
        // The bounds are checked before the indices are used to count in uses below.
        QVERIFY(pair[0] < BoundaryVertices.size() && pair[1] < BoundaryVertices.size());
        QVERIFY(pair[0] != pair[1]);
        ++uses[pair[0]];
        ++uses[pair[1]];
    }
    // Two is a minimum and not an exact count, because a vertex where several boundaries meet ends
    // more than two segments.
    for (int n : uses)
        QVERIFY(n >= 2);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)BoundaryVertices.at(BoundaryVertices.size()));
}

void TestTablesConstellations::boundaryVerticesMatchPublishedDegrees()
{
    // The published vertices (IAU boundaries, CDS VI/49, precessed to J2000) in
    // degrees; the packed table keeps them to a small fraction of an arcsecond.
    QFile file(testsupport::dataSource("constellations/boundaries/boundary_vertices_j2000.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // The first line is the header and is skipped, so the first data line pairs with vertex 0.
    // From there file and table are matched by order alone; the first field of each line is not
    // read.
    file.readLine();
    std::size_t row = 0;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(',');
        QVERIFY(fields.size() >= 3);
        // Stops before reading past the table when the file has more lines than there are
        // vertices. The comparison of row with the table size after the loop catches a file that
        // is too short.
        QVERIFY(row < BoundaryVertices.size());
        const BoundaryVertex &v = BoundaryVertices[row];
        const double ra = fields[1].toDouble() * units::DegreesToRadians;
        const double dec = fields[2].toDouble() * units::DegreesToRadians;
        // The limit of 0.01 arcsecond applies to the angle on the sky, not to each coordinate, so
        // a difference in right ascension weighs less toward the poles.
        QVERIFY2(units::AngularSeparation({PackedHoursMinutesToRadians(v.rightAscension),
                                           PackedDegreesMinutesToRadians(v.declination)},
                                          {ra, dec}) < 0.01 / 3600.0 * units::DegreesToRadians,
                 qPrintable(QString::number(row)));
        ++row;
    }
    QCOMPARE(row, BoundaryVertices.size());
    // First vertex of the set: the And/Lac border at 22h57m51.67s, +35d10m05.5s.
    QCOMPARE(BoundaryVertices[0].rightAscension, 22.578612);
    // 35.10092 holds 10.092 minutes, and 0.092 minute is 5.5 seconds of arc, as in the published
    // position.
    QCOMPARE(BoundaryVertices[0].declination, 35.10092);
}

// Runs the tests with a core application only, so no display is needed. The moc include that
// follows is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestTablesConstellations)
#include "test_tables_constellations.moc"
