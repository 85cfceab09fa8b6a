// Orbit and star catalogue readers, the FK4 -> FK5 conversion, the apparent
// place of a catalogue star, the Moon rise/transit/set search and the
// Sun-Moon longitude search.
#include "TestSupport.h"

#include <QtTest>

#include "app/Units.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/CatalogueReaders.h"
#include "ephemeris/Observer.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/TimeScales.h"

#include <cmath>

// Runs the catalogue readers on small text files written for each case and checks the reductions
// and event searches against published or independently computed values. Input and results pass
// mostly through globals: a test puts a path and record number in CatalogueFiles, sets the time
// scales and observer, calls the routine, then reads CurrentStar, Reduction or EventSearch. The
// order matters, since PlaceStar and the searches take no scene of their own and work from what
// was set before. Only CatalogueFiles is reset between cases, so a test that changes other shared
// state has to set or restore it itself.
Q_DECLARE_METATYPE(Vector3d)

namespace
{

// Julian days are the unit of the searches, so tolerances and differences in minutes are scaled by
// this.
constexpr double Minute = 1.0 / 1440.0; // day

// The parts are simply added, so all three must carry the same sign.
double Hours(double h, double m, double s)
{
    return (h + m / 60.0 + s / 3600.0) * units::HoursToRadians;
}

// A southern angle is written with the minus outside: -Degrees(12, 3, 4.5) is -12.05125 degrees,
// while Degrees(-12, 3, 4.5) would give -11.94875.
double Degrees(double d, double m, double s)
{
    return (d + m / 60.0 + s / 3600.0) * units::DegreesToRadians;
}

// Time scales, observer and Earth of ComputeApparentPlaces at jd (input = TT = UT).
void SceneAt(double jd, double westLongitude, double latitude)
{
    // The time scale settings are globals, so they have to be in place before the call below; a
    // zero difference is what makes TT and UT equal.
    TimeScales.mode = 0;
    TimeScales.deltaTOverride = 0.0;
    // Called for the state it leaves behind, not for a result: the star tests call PlaceStar right
    // after and depend on this date and observer.
    ComputeApparentPlaces(0, 0, "", jd, westLongitude, latitude, 0.0, 10.0, 0.0, OrbitElements{});
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, and init runs again before each row.
class TestCatalogueReaders : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void starLine_data();
    void starLine();
    void recordSelection_data();
    void recordSelection();
    void orbitRecords();
    void fk4ToFk5AgainstErfa_data();
    void fk4ToFk5AgainstErfa();
    void starPlaceMeeus23a();
    void moonRiseTransitSet_data();
    void moonRiseTransitSet();
    void longitudeDifferenceNewMoons();
    void angleBetweenVectors_data();
    void angleBetweenVectors();

  private:
    QString write(const QByteArray &text);
    // The directory and the fixtures in it are removed when the test object is destroyed.
    QTemporaryDir dir;
    // Numbers the fixtures so that no two writes share a path, even between rows of one test.
    int files = 0;
};

// Returns the path of a new file holding exactly these bytes. The QFile closes as it leaves scope,
// so the content is on disk before the caller hands the path to a reader.
QString TestCatalogueReaders::write(const QByteArray &text)
{
    const QString path = dir.filePath(QString("cat%1.txt").arg(++files));
    QFile f(path);
    // The file is not opened in text mode, so line endings are stored as given, which the CRLF row
    // needs. A failure aborts with qFatal because the QTest check macros return without a value
    // and cannot be used in a function returning QString.
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write fixture");
    f.write(text);
    return path;
}

void TestCatalogueReaders::init()
{
    // Clears the path and the record number left by the previous row. Tests that set no lineNumber
    // rely on the default choosing the first record.
    CatalogueFiles = CatalogueSettings();
}

// The fields of a line are the epoch year, right ascension in h m s, declination in d m s, the two
// proper motions, radial velocity, parallax, magnitude and name.
void TestCatalogueReaders::starLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("epoch");
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("dec");
    QTest::addColumn<double>("parallax"); // arcseconds
    QTest::addColumn<QString>("name");
    // As a number -00 is zero and its sign is easily lost, so the minus must be taken from the
    // text: the result is -0.5 degrees, not +0.5.
    QTest::newRow("south by text") << QByteArray("2000 1 2 3.0 -00 30 00 0 0 0 0 5 s1\n") << 2451545.0
                                   << Hours(1, 2, 3) << -Degrees(0, 30, 0) << 0.0 << "s1";
    // The year 1950 stands for the Besselian epoch B1950, JD 2433282.423. The minus on the degrees
    // applies to the minutes and seconds too.
    QTest::newRow("south by degrees") << QByteArray("1950 23 59 59.5 -12 3 4.5 0 0 0 0.5 5 s2") << 2433282.423
                                      << Hours(23, 59, 59.5) << -Degrees(12, 3, 4.5) << 0.5 << "s2";
    // With zero degrees the sign may stand on the minutes instead: 0 -15 0 is -0.25 degrees.
    QTest::newRow("south by minutes") << QByteArray("1900 0 0 0 0 -15 0 0 0 0 0 5 s3") << 2415020.0 << 0.0
                                      << -Degrees(0, 15, 0) << 0.0 << "s3";
    // A parallax field of 10 is taken as a distance in parsecs and becomes 1/10 = 0.1 arcsecond,
    // whereas the 0.5 of the row s2 stays an angle. The epoch is ten Julian years after J2000, 10
    // * 365.25 = 3652.5 days.
    QTest::newRow("distance in parsecs")
        << QByteArray("2010 6 0 0 +45 0 0 0 0 0 10 5 far") << 2451545.0 + 3652.5 << Hours(6, 0, 0)
        << Degrees(45, 0, 0) << 0.1 << "far";
    // A negative parallax, which has no meaning as a distance, is read as zero and does not refuse
    // the line.
    QTest::newRow("negative parallax") << QByteArray("2000 6 0 0 45 0 0 0 0 0 -3 5 neg") << 2451545.0
                                       << Hours(6, 0, 0) << Degrees(45, 0, 0) << 0.0 << "neg";
}

void TestCatalogueReaders::starLine()
{
    QFETCH(QByteArray, line);
    QFETCH(double, epoch);
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(double, parallax);
    QFETCH(QString, name);
    CatalogueFiles.starCatalogue = write(line).toStdString();
    CatalogueStar star;
    // Zero means a record was read; the failing cases in recordSelection expect -1.
    QCOMPARE(ReadStarCatalogue(star), 0);
    QCOMPARE(star.epoch, epoch);
    QCOMPARE_NEAR(star.rightAscension, ra, 1e-12);
    QCOMPARE_NEAR(star.declination, dec, 1e-12);
    // The star holds its parallax in radians, so it is turned back into the arcseconds of the
    // table before comparing.
    QCOMPARE_NEAR(star.parallax / units::ArcsecondsToRadians, parallax, 1e-12);
    QCOMPARE(QString::fromStdString(star.name), name);
}

void TestCatalogueReaders::recordSelection_data()
{
    QTest::addColumn<QByteArray>("text");
    // The record number is a double, which is why fractions and NaN need rows of their own.
    QTest::addColumn<double>("lineNumber");
    QTest::addColumn<QString>("name"); // empty: the read fails
    // The three lines end in LF, in CRLF and at the end of the file, so each kind of ending is met
    // by one record.
    const QByteArray three = "2000 1 0 0 1 0 0 0 0 0 0 1 first\n"
                             "2000 2 0 0 2 0 0 0 0 0 0 2 second\r\n"
                             "2000 3 0 0 3 0 0 0 0 0 0 3 third";
    QTest::newRow("first") << three << 1.0 << "first";
    QTest::newRow("second, CRLF") << three << 2.0 << "second";
    QTest::newRow("last without newline") << three << 3.0 << "third";
    QTest::newRow("past the end") << three << 4.0 << "";
    QTest::newRow("fraction truncated") << three << 2.9 << "second";
    QTest::newRow("number zero") << three << 0.0 << "";
    QTest::newRow("number negative") << three << -1.0 << "";
    // Converting NaN to an integer is undefined in C++, so the expected outcome is a refusal and
    // not some arbitrary line.
    QTest::newRow("number NaN") << three << std::nan("") << "";
    // A line starting with a minus ends the catalogue: neither the marker nor a well-formed record
    // after it can be read.
    const QByteArray marked = "2000 1 0 0 1 0 0 0 0 0 0 1 first\n"
                              "- end of the usable part\n"
                              "2000 3 0 0 3 0 0 0 0 0 0 3 hidden\n";
    QTest::newRow("before the end marker") << marked << 1.0 << "first";
    QTest::newRow("the end marker") << marked << 2.0 << "";
    QTest::newRow("after the end marker") << marked << 3.0 << "";
    const QByteArray longName(200, 'x');
    const QByteArray overLong =
        "2000 1 0 0 1 0 0 0 0 0 0 1 " + longName + "\n2000 2 0 0 2 0 0 0 0 0 0 2 after\n";
    // The fields before the name take 27 characters, so this line has 227. It is refused outright,
    // not read with a shortened name.
    QTest::newRow("over-long line refused") << overLong << 1.0 << "";
    QTest::newRow("over-long line skipped whole") << overLong << 2.0 << "after";
    // 27 characters of fields and 98 of name make 125, and the name must come back whole.
    QTest::newRow("125 characters kept")
        << "2000 1 0 0 1 0 0 0 0 0 0 1 " + QByteArray(98, 'y') << 1.0 << QString(98, 'y');
    QTest::newRow("missing field") << QByteArray("2000 1 0 0 1 0 0 0 0 0 0 1\n") << 1.0 << "";
    QTest::newRow("bad number") << QByteArray("2000 1 0 0 1 0 x 0 0 0 0 1 bad\n") << 1.0 << "";
    // The usual C number parsers accept "nan", so a successful parse alone is not enough for a
    // field to be valid.
    QTest::newRow("non-finite number") << QByteArray("2000 nan 0 0 1 0 0 0 0 0 0 1 bad\n") << 1.0 << "";
    QTest::newRow("empty file") << QByteArray() << 1.0 << "";
    // An empty line still counts in the numbering: the record behind it is number 2, and asking
    // for number 1 fails.
    QTest::newRow("empty line skipped")
        << QByteArray("\n2000 1 0 0 1 0 0 0 0 0 0 1 first\n") << 2.0 << "first";
    QTest::newRow("empty line refused") << QByteArray("\n2000 1 0 0 1 0 0 0 0 0 0 1 first\n") << 1.0 << "";
}

void TestCatalogueReaders::recordSelection()
{
    QFETCH(QByteArray, text);
    QFETCH(double, lineNumber);
    QFETCH(QString, name);
    CatalogueFiles.starCatalogue = write(text).toStdString();
    CatalogueFiles.lineNumber = lineNumber;
    CatalogueStar star;
    // A marker value: after a refused read it must still be there, which shows that a failure
    // leaves the caller's star name alone.
    star.name = "untouched";
    const int result = ReadStarCatalogue(star);
    // The empty name in the table stands for a read that must fail, so no row can expect a record
    // without a name.
    if (name.isEmpty()) {
        QCOMPARE(result, -1);
        QCOMPARE(star.name, std::string("untouched"));
    } else {
        QCOMPARE(result, 0);
        QCOMPARE(QString::fromStdString(star.name), name);
    }
}

// Goes through one orbit file by record number. The Earth record comes last because reading it
// changes state shared with the other tests.
void TestCatalogueReaders::orbitRecords()
{
    // Missing file.
    CatalogueFiles.orbitCatalogue = dir.filePath("absent.cat").toStdString();
    OrbitElements e;
    QCOMPARE(ReadOrbitCatalogue(e), -1);

    // Each record takes two lines: six numbers first, then five numbers and the name. lineNumber
    // counts records here, so 3 means the fifth and sixth lines of the text.
    CatalogueFiles.orbitCatalogue = write("2451000.5 10.5 80.25 72.0 2.77 0.2141 \n"
                                          "0.0758 120.5 2451545.0 3.34 470.0 Ceres\n"
                                          "2451545.0 0.0 0.0 102.9 1.0000011 0.9856 \n"
                                          "0.0167 357.5 2451545.0 -3.86 0.0 Earth\n"
                                          "2451545.0 1 2 3 4 5\n"
                                          "0.1 6 2451545.0 7 8 AVeryLongNameOfTwentyOne\n"
                                          "2451545.0 1 2 3 4\n"
                                          "0.1 6 2451545.0 7 8 Short\n")
                                        .toStdString();
    // An ordinary record.
    e.series = &*EarthRecord().series; // any non-null pointer is cleared by the reader
    // Non-zero leftovers, so that the zeros expected below can only come from the reader clearing
    // them.
    e.meanLongitude = e.radius = 1.0;
    QCOMPARE(ReadOrbitCatalogue(e), 0);
    // The name is padded with blanks to 15 characters: "Ceres" and ten blanks.
    QCOMPARE(QByteArray(e.name), QByteArray("Ceres          "));
    QCOMPARE(e.epoch, 2451000.5);
    QCOMPARE(e.inclination, 10.5);
    QCOMPARE(e.node, 80.25);
    QCOMPARE(e.perihelion, 72.0);
    QCOMPARE(e.semiMajorAxis, 2.77);
    QCOMPARE(e.dailyMotion, 0.2141);
    QCOMPARE(e.eccentricity, 0.0758);
    QCOMPARE(e.meanAnomaly, 120.5);
    QCOMPARE(e.equinox, 2451545.0);
    QCOMPARE(e.magnitude, 3.34);
    QCOMPARE(e.semiDiameter, 470.0);
    QVERIFY(e.series == nullptr);
    QCOMPARE(e.meanLongitude, 0.0);
    QCOMPARE(e.radius, 0.0);

    // A name longer than 15 characters keeps its first 15.
    CatalogueFiles.lineNumber = 3;
    QCOMPARE(ReadOrbitCatalogue(e), 0);
    QCOMPARE(QByteArray(e.name), QByteArray("AVeryLongNameOf"));
    // A short first line refuses the record.
    CatalogueFiles.lineNumber = 4;
    // The first line of this record has five numbers where six are needed; the value may not be
    // borrowed from the line after it.
    QCOMPARE(ReadOrbitCatalogue(e), -1);
    // The file holds four records, so the fifth is past the end.
    CatalogueFiles.lineNumber = 5;
    QCOMPARE(ReadOrbitCatalogue(e), -1);

    // "Earth" replaces the module's Earth record (restored afterwards).
    const OrbitElements savedEarth = EarthRecord();
    CatalogueFiles.lineNumber = 2;
    // The result 1 tells the caller that the record went into the module's Earth and not through
    // the ordinary path, which returns 0.
    QCOMPARE(ReadOrbitCatalogue(e), 1);
    QCOMPARE(QByteArray(EarthRecord().name), QByteArray("Earth          "));
    QVERIFY(EarthRecord().series == nullptr);
    QCOMPARE(EarthRecord().semiMajorAxis, 1.0000011);
    QCOMPARE(EarthRecord().eccentricity, 0.0167);
    EarthRecord() = savedEarth;
    // These two dates mark what was computed with the replaced Earth. Setting them to values
    // outside the dates used here keeps later tests from reusing such results after the record is
    // restored.
    apparentPlaceState.earthCacheTT = 0.0;
    Reduction.velocityDate = -1.0;
}

void TestCatalogueReaders::fk4ToFk5AgainstErfa_data()
{
    // erfa.fk425 (SOFA iauFk425), from:
    //   /usr/bin/python3 tools/reference/catalogue_references.py
    // r2000, d2000 rad; proper motions rad per Julian century; parallax rad; rv km/s.
    QTest::addColumn<QByteArray>("line");
    // Right ascension motion is an angle in right ascension, not yet multiplied by the cosine of
    // the declination; the comparison does that. In the input line it is in seconds of time per
    // century, and the declination motion in arcseconds per century.
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("dec");
    QTest::addColumn<double>("pmRA");
    QTest::addColumn<double>("pmDec");
    QTest::addColumn<double>("parallax");
    QTest::addColumn<double>("rv");
    QTest::newRow("alphaCen") << QByteArray(
                                     "1950 14 36 11.250 -60 37 48.85 -49.486 69.60 -22.2 0.751 0.0 alphaCen")
                              << 3.837976400632331 << -1.0617817232946525 << -0.0036326605200294646
                              << 0.0003312230338439364 << 3.644056077269979e-06 << -22.179441772236345;
    QTest::newRow("northern") << QByteArray("1950 5 12 7.85 45 57 20.1 0.15 -42.0 30.5 0.077 2.0 northern")
                              << 1.378039008941874 << 0.8029430918291686 << 7.920300137926708e-06
                              << -0.0002039961334182236 << 3.7326170553616787e-07 << 30.503298353121092;
    // With zero parallax the distance is unknown, so the 0 for radial velocity has to come through
    // the conversion as 0 without a division by the parallax.
    QTest::newRow("noParallax") << QByteArray("1950 20 1 2.5 -00 30 0.0 1.2 3.4 0 0 5.0 noParallax")
                                << 5.251791736465739 << -0.006246472649629189 << 8.834101891176491e-05
                                << 1.5736285580009408e-05 << 0.0 << 0.0;
}

void TestCatalogueReaders::fk4ToFk5AgainstErfa()
{
    QFETCH(QByteArray, line);
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(double, pmRA);
    QFETCH(double, pmDec);
    QFETCH(double, parallax);
    QFETCH(double, rv);
    // PlaceStar needs a scene. The date is J2000, but the values checked are the catalogue values
    // after conversion, not the apparent place.
    SceneAt(2451545.0, 0.0, 45.0);
    CatalogueFiles.starCatalogue = write(line).toStdString();
    QCOMPARE(PlaceStar(), 0);
    const CatalogueStar &s = CurrentStar;
    // The line gave 1950; the epoch now at J2000 shows that the star was converted and not only
    // read.
    QCOMPARE(s.epoch, 2451545.0);
    // SOFA's rates of the E-terms differ from ours by 1e-6" per century in
    // each component: a few microarcseconds of position and of yearly motion.
    QCOMPARE_NEAR(s.rightAscension, ra, 1e-10);
    QCOMPARE_NEAR(s.declination, dec, 1e-10);
    // Both sides are scaled by cos(dec) so that the tolerance is an angle on the sky; an error in
    // right ascension counts for less near the pole.
    QCOMPARE_NEAR(s.properMotionRA * std::cos(dec), pmRA * std::cos(dec), 5e-11);
    QCOMPARE_NEAR(s.properMotionDec, pmDec, 5e-11);
    // SOFA turns km/s into AU per century with 21.095 (ours 21.094952663).
    QCOMPARE_NEAR(s.parallax, parallax, 5e-9 * parallax + 1e-20);
    QCOMPARE_NEAR(s.radialVelocity, rv, 1e-3);
}

void TestCatalogueReaders::starPlaceMeeus23a()
{
    // Meeus, Astronomical Algorithms (2nd ed.), example 23.a: theta Persei,
    // J2000 2h44m11.986s +49d13'42.48", proper motion +0.03425 s and
    // -0.0895" a year (parallax and radial velocity neglected); apparent
    // place 2028 Nov 13.19 TD: 2h46m14.390s +49d21'07.45".
    // The observer at the pole has no diurnal aberration, so columns 20 and
    // 21 hold the geocentric apparent place.
    SceneAt(2462088.69, 0.0, 90.0);
    // The catalogue wants motion per century, so Meeus's yearly 0.03425 s and -0.0895" are entered
    // as 3.425 and -8.95.
    CatalogueFiles.starCatalogue =
        write("2000 2 44 11.986 49 13 42.48 3.425 -8.95 0 0 4.1 thetaPer\n").toStdString();
    QCOMPARE(PlaceStar(), 0);
    const double ra = Reduction.work[TopocentricRA];
    const double dec = Reduction.work[TopocentricDec];
    // FoldPi brings the difference into the half turn around zero, so two right ascensions on
    // either side of 0h would still compare as close. The cosine makes it an arc on the sky,
    // comparable with dDec.
    const double dRA = units::FoldPi(ra - Hours(2, 46, 14.390)) * std::cos(dec) / units::ArcsecondsToRadians;
    const double dDec = (dec - Degrees(49, 21, 7.45)) / units::ArcsecondsToRadians;
    qInfo("theta Persei: dRA cos dec %.4f\" dDec %.4f\"", dRA, dDec);
    QCOMPARE_NEAR2(dRA, 0, 0.1, qPrintable(QString("dRA cos dec %1\" dDec %2\"").arg(dRA).arg(dDec)));
    QCOMPARE_NEAR2(dDec, 0, 0.1, qPrintable(QString("dRA cos dec %1\" dDec %2\"").arg(dRA).arg(dDec)));
    // The star's altitude at the pole is its declination (refraction off).
    QCOMPARE_NEAR(Reduction.work[11], dec * 180.0 / units::Pi, 1e-9);
}

void TestCatalogueReaders::moonRiseTransitSet_data()
{
    // PyEphem 4.1.4, pressure 0, horizon -0:34 (upper limb), from:
    //   /usr/bin/python3 tools/reference/catalogue_references.py
    QTest::addColumn<double>("eastLongitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("start");  // JD UT
    QTest::addColumn<double>("deltaT"); // s
    QTest::addColumn<double>("transit");
    QTest::addColumn<double>("rise");
    QTest::addColumn<double>("set");
    // A bit that is not set goes with a time of 0.0 in the result, so 7 means all three events and
    // 4 only the transit.
    QTest::addColumn<int>("found"); // bit 0 rise, bit 1 set, bit 2 transit
    // The events may lie before the start: here the transit is about 0.45 day earlier and the rise
    // about 0.80.
    QTest::newRow("Greenwich 2025-01-15")
        << 0.0 << 51.4779 << 2460691.0 << 72.99260678842371 << 2460690.548857056 << 2460690.1965118544
        << 2460690.886811437 << 7;
    // Here the start falls between rise and transit, so the search has to look both ways.
    QTest::newRow("Sydney 2024-06-10") << 151.2093 << -33.8688 << 2460471.625 << 72.53325440217598
                                       << 2460471.717998683 << 2460471.5101924287 << 2460471.929256281 << 7;
    // The Moon never sets that day (ephem: AlwaysUpError): the iteration
    // fails, the quarter-day scan finds no crossing.
    QTest::newRow("Tromso 2025-01-12 always up")
        << 18.9553 << 69.6492 << 2460688.0 << 72.98616759093434 << 2460688.416231913 << 0.0 << 0.0 << 4;
}

void TestCatalogueReaders::moonRiseTransitSet()
{
    QFETCH(double, eastLongitude);
    QFETCH(double, latitude);
    QFETCH(double, start);
    QFETCH(double, deltaT);
    QFETCH(double, transit);
    QFETCH(double, rise);
    QFETCH(double, set);
    QFETCH(int, found);
    // The longitude is positive to the east here, unlike the west longitude that SceneAt takes.
    SetObserver(eastLongitude, latitude, 0.0, 10.0, 0.0);
    TimeScales.mode = 2;
    TimeScales.deltaTOverride = deltaT;
    // A date far from the start of the search, so that a search which left its own date behind
    // would be noticed at the end.
    TimeScales.inputJulianDay = 2451545.0;
    // Must come before the copy below, so that ut and tt in it belong to the input date just set.
    UpdateTimeScales();
    const TimeScaleState before = TimeScales;
    // SceneAt is not used in this test, so the Earth record the search works with is set by hand.
    Reduction.earthRecord = &EarthRecord();

    RiseTransitSetSearch(start);
    const EventSearchState &s = EventSearch;
    QCOMPARE(s.found, found);
    qInfo("transit %.2f rise %.2f set %.2f min", (s.transitJulianDay - transit) / Minute,
          (s.riseJulianDay - rise) / Minute, (s.setJulianDay - set) / Minute);
    const auto minutes = [](double a, double b) { return QString::number((a - b) / Minute, 'f', 2); };
    // The transit is held to one minute; rise and set get two.
    QCOMPARE_NEAR2(s.transitJulianDay, transit, 1.0 * Minute,
                   qPrintable(minutes(s.transitJulianDay, transit)));
    // The expected bits can be used here because s.found was compared with them above.
    if (found & 1)
        QCOMPARE_NEAR2(s.riseJulianDay, rise, 2.0 * Minute, qPrintable(minutes(s.riseJulianDay, rise)));
    else
        QCOMPARE(s.riseJulianDay, 0.0);
    if (found & 2)
        QCOMPARE_NEAR2(s.setJulianDay, set, 2.0 * Minute, qPrintable(minutes(s.setJulianDay, set)));
    else
        QCOMPARE(s.setJulianDay, 0.0);
    // The time scales are those of before the search.
    QCOMPARE(TimeScales.inputJulianDay, before.inputJulianDay);
    QCOMPARE(TimeScales.ut, before.ut);
    QCOMPARE(TimeScales.tt, before.tt);
}

void TestCatalogueReaders::longitudeDifferenceNewMoons()
{
    // New moons 2024 Jan 11 and Feb 9 by PyEphem 4.1.4 (ephem.next_new_moon), from:
    //   /usr/bin/python3 tools/reference/catalogue_references.py
    const double first = 2460320.998169365;
    // The second search continues from t1 with a step of 20, to about JD 2460341.0, some 9.5 days
    // before this new moon and well after the first.
    const double second = 2460350.4577273326;
    SetObserver(0.0, 0.0, 0.0, 10.0, 0.0);
    TimeScales.mode = 2;
    TimeScales.deltaTOverride = 72.23008593111243;
    // The Sun's longitude depends on the Earth's orbit, so the record has to be set before the
    // first search.
    Reduction.earthRecord = &EarthRecord();

    // The first search steps by an eighth of the step from the start.
    const double t1 = SearchLongitudeDifference(2460314.5, 0.0, 1.0);
    QCOMPARE_NEAR2(t1, first, 1.0 * Minute, qPrintable(QString::number((t1 - first) / Minute)));
    // A later search resumes one step on and walks by days.
    const double t2 = SearchLongitudeDifference(t1, 0.0, 20.0);
    qInfo("new moons %.3f %.3f min", (t1 - first) / Minute, (t2 - second) / Minute);
    // t2 was searched from the computed t1, not from the reference time, so this also checks that
    // a found time serves as the next start.
    QCOMPARE_NEAR2(t2, second, 1.0 * Minute, qPrintable(QString::number((t2 - second) / Minute)));
    // At the found time the Sun and the Moon share their longitude.
    QCOMPARE_NEAR(std::remainder(SunMoonLongitudeDifference(t2), 2 * units::Pi), 0,
                  1.0 * units::ArcsecondsToRadians * 60);
}

void TestCatalogueReaders::angleBetweenVectors_data()
{
    QTest::addColumn<Vector3d>("a");
    QTest::addColumn<Vector3d>("b");
    QTest::addColumn<double>("angle");
    // A vector of zero length has no direction; the angle is defined as 0, where dividing by the
    // length would give NaN.
    QTest::newRow("zero vector") << Vector3d() << Vector3d(1, 0, 0) << 0.0;
    QTest::newRow("same direction") << Vector3d(2, 0, 0) << Vector3d(5, 0, 0) << 0.0;
    // The angle is about 4.8e-9 rad and its cosine differs from 1 by about 1.2e-17, less than a
    // double can resolve. An arc cosine of the scalar product would return 0 here.
    QTest::newRow("one milliarcsecond")
        << Vector3d(1, 0, 0) << Vector3d(1, std::tan(1e-3 * units::ArcsecondsToRadians), 0)
        << 1e-3 * units::ArcsecondsToRadians;
    QTest::newRow("right angle") << Vector3d(0, 3, 0) << Vector3d(0, 0, 1) << units::HalfPi;
    // The sine of 120 degrees equals that of 60, so a method using only the cross product would
    // fail on this row.
    QTest::newRow("120 degrees") << Vector3d(1, 0, 0) << Vector3d(-0.5, std::sqrt(3.0) / 2, 0)
                                 << 2 * units::Pi / 3;
    // Rounding can push a computed cosine just below -1, where the arc cosine is NaN; the result
    // must still be pi.
    QTest::newRow("opposite") << Vector3d(1, 1, 1) << Vector3d(-2, -2, -2) << units::Pi;
}

void TestCatalogueReaders::angleBetweenVectors()
{
    QFETCH(Vector3d, a);
    QFETCH(Vector3d, b);
    QFETCH(double, angle);
    const double result = AngleBetweenVectors(a, b);
    // The relative part governs the large angles, about 3e-12 at pi. The absolute part allows for
    // rounding where the angle is 0 and is still far below the one milliarcsecond row.
    QCOMPARE_NEAR(result, angle, 1e-15 + 1e-12 * angle);
}

// Starts the tests with a core application only, so no display is needed. The moc output is
// included after it because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestCatalogueReaders)
#include "test_catalogue_readers.moc"
