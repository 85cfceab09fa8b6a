// Two-line element parsing and observer geometry. Reference element set: the
// ISS example widely reproduced in references on the two-line format
// (checksum digits 7 and 7). Observer geometry against Meeus, Astronomical
// Algorithms, 2nd ed.: example 11.a (Palomar: rho sin phi' = 0.546861,
// rho cos phi' = 0.836339) and 12.a (1987 Apr 10, 0h UT: GMST 13h10m46.3668s).
#include "app/Units.h"
#include "astro/TwoLineElements.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>

namespace
{
// Exactly 69 characters, the last one the checksum digit. Digits count their value and each minus
// sign counts 1: the first 68 columns add up to 157, so the digit is 7. The tests below address
// fields by column, so an edit must keep every column in place and the digit in step.
const QByteArray Iss1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
// The last columns run together: 15.72125391 is the mean motion, 56353 the revolution number and 7
// the checksum digit, so a reader must cut by column, not by blanks.
const QByteArray Iss2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// Replaces column (1-based) of line with c.
QByteArray withColumn(QByteArray line, int column, char c)
{
    line[column - 1] = c;
    return line;
}
} // namespace

// QtTest runs the private slots in order of declaration and calls a slot's _data partner first;
// the slot then runs once per row of that table.
class TestTle : public QObject
{
    Q_OBJECT
  private slots:
    void checksum_data();
    void checksum();
    void parseCodes_data();
    void parseCodes();
    void fieldsInDoublePrecision();
    void epochYears_data();
    void epochYears();
    void exponentFields_data();
    void exponentFields();
    void copyIsBounded();
    void observerGeometry();
};

// Zero means the digit matches, a positive result is the sum minus the stored digit modulo 10, and
// negative results report a malformed line: -1 for a bad start, -2 for a bad character or early
// end within the line, -3 for something other than a blank in column 70.
void TestTle::checksum_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");
    QTest::newRow("line 1") << Iss1 << 0;
    QTest::newRow("line 2") << Iss2 << 0;
    // The sum becomes 161, and 1 - 7 modulo 10 gives 4.
    QTest::newRow("digit changed") << withColumn(Iss1, 30, '9') << 4; // '5' -> '9' adds 4 to the sum
    QTest::newRow("column 70 X") << Iss1 + "X" << -3;
    QTest::newRow("column 70 blank") << Iss1 + " " << 0;
    QTest::newRow("tab in column 10") << withColumn(Iss1, 10, '\t') << -2;
    QTest::newRow("tab in column 2") << withColumn(Iss1, 2, '\t') << -1;
    QTest::newRow("line 3") << withColumn(Iss1, 1, '3') << -1;
    QTest::newRow("short line") << Iss1.left(40) << -2;
    QTest::newRow("empty") << QByteArray() << -1;
}

void TestTle::checksum()
{
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    QCOMPARE(TleChecksum(line.constData()), expected);
}

void TestTle::parseCodes_data()
{
    QTest::addColumn<QByteArray>("line1");
    QTest::addColumn<QByteArray>("line2");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("filled");
    const QByteArray bad1 = withColumn(Iss1, 25, '9'); // digit changed, checksum kept
    // Column 12 holds the decimal point of the inclination, which counts 0, so the '7' raises the
    // sum by 7.
    const QByteArray bad2 = withColumn(Iss2, 12, '7');
    QTest::newRow("valid") << Iss1 << Iss2 << 0 << true;
    QTest::newRow("line 1 checksum") << bad1 << Iss2 << 1 << true;
    QTest::newRow("line 2 checksum") << Iss1 << bad2 << 2 << true;
    QTest::newRow("both checksums") << bad1 << bad2 << 3 << true;
    QTest::newRow("swapped lines") << Iss2 << Iss1 << -104 << false;
    QTest::newRow("line 1 tab col 2") << withColumn(Iss1, 2, '\t') << Iss2 << -101 << false;
    QTest::newRow("line 1 tab col 20") << withColumn(Iss1, 20, '\t') << Iss2 << -102 << false;
    QTest::newRow("line 1 col 70") << Iss1 + "X" << Iss2 << -103 << false;
    QTest::newRow("line 2 col 2") << Iss1 << withColumn(Iss2, 2, 'x') << -1 << false;
    QTest::newRow("line 2 short") << Iss1 << Iss2.left(50) << -2 << false;
    QTest::newRow("line 2 col 70") << Iss1 << Iss2 + "Z" << -3 << false;
    // An empty first line gives -104, not -101, although TleChecksum alone returns -1 for it.
    QTest::newRow("empty lines") << QByteArray() << QByteArray() << -104 << false;
}

void TestTle::parseCodes()
{
    QFETCH(QByteArray, line1);
    QFETCH(QByteArray, line2);
    QFETCH(int, expected);
    QFETCH(bool, filled);
    TleElements e;
    QCOMPARE(ParseTle(line1.constData(), line2.constData(), e), expected);
    // Relies on a new TleElements having a mean motion of 0, so that a nonzero value shows the
    // fields were written.
    QCOMPARE(e.meanMotion != 0.0, filled);
}

void TestTle::fieldsInDoublePrecision()
{
    TleElements e;
    QCOMPARE(ParseTle(Iss1.constData(), Iss2.constData(), e), 0);
    // 2008 day 264.51782528 = JD 2454466.5 - 1 + 264.51782528; a float conversion of the day would be
    // off by up to 1.5e-5 day (1.3 s, 10 km along the track).
    QCOMPARE_NEAR(e.epoch, 2454730.01782528, 1e-8);
    // Revolutions per day become radians per minute, hence 2 pi / 1440; the derivative below is
    // per day squared and needs 1440 twice.
    QCOMPARE_NEAR(e.meanMotion, 15.72125391 * 2 * units::Pi / 1440, 1e-14);
    QCOMPARE_NEAR(e.ndot2, -0.00002182 * 2 * units::Pi / (1440.0 * 1440.0), 1e-20);
    QCOMPARE_NEAR(e.bstar, -1.1606e-5, 1e-18);
    QCOMPARE_NEAR(e.inclination, 51.6416 * units::Pi / 180, 1e-15);
    QCOMPARE_NEAR(e.raan, 247.4627 * units::Pi / 180, 1e-15);
    QCOMPARE(e.eccentricity, 0.0006703);
    QCOMPARE_NEAR(e.argPerigee, 130.5360 * units::Pi / 180, 1e-15);
    QCOMPARE_NEAR(e.meanAnomaly, 325.0288 * units::Pi / 180, 1e-15);
    // The result is the character in column 63, not its numeric value.
    QCOMPARE(TleEphemerisType(Iss1.constData()), '0');
}

// Two-digit years from 57 on belong to the 1900s and lower ones to the 2000s: 57 is 1957, 56 is
// 2056. A blank tens digit reads as 0.
void TestTle::epochYears_data()
{
    QTest::addColumn<QByteArray>("year");
    QTest::addColumn<double>("january1");
    QTest::newRow("57") << QByteArray("57") << 2435839.5;
    QTest::newRow("56") << QByteArray("56") << 2471998.5;
    QTest::newRow("blank 8") << QByteArray(" 8") << 2454466.5;
    QTest::newRow("00") << QByteArray("00") << 2451544.5;
}

void TestTle::epochYears()
{
    QFETCH(QByteArray, year);
    QFETCH(double, january1);
    QByteArray line = Iss1;
    // Two year characters and twelve day characters replace columns 19 to 32, so the later fields
    // keep their columns. Day 001.0 is January 1, 0h.
    line.replace(18, 14, year + "001.00000000");
    // Recompute the checksum digit so that the line parses cleanly.
    line[68] = '0';
    // With '0' stored as the digit, TleChecksum returns the bare sum modulo 10, which is the digit
    // wanted.
    line[68] = char('0' + TleChecksum(line.constData()) % 10);
    TleElements e;
    QCOMPARE(ParseTle(line.constData(), Iss2.constData(), e), 0);
    QCOMPARE(e.epoch, january1);
}

// Eight characters: sign, five digits after an implied decimal point, signed power of ten. Thus
// -11606-4 is -0.11606e-4. A blank first digit or letters give 0.
void TestTle::exponentFields_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<double>("value");
    QTest::newRow("-11606-4") << QByteArray("-11606-4") << -1.1606e-5;
    QTest::newRow("-12345-4") << QByteArray("-12345-4") << -0.12345e-4;
    QTest::newRow(" 00000-0") << QByteArray(" 00000-0") << 0.0;
    QTest::newRow(" 00000+0") << QByteArray(" 00000+0") << 0.0;
    QTest::newRow("+66816-4") << QByteArray("+66816-4") << 0.66816e-4;
    QTest::newRow(" 13844-3") << QByteArray(" 13844-3") << 0.13844e-3;
    QTest::newRow("blank p1") << QByteArray("  1234-5") << 0.0;
    QTest::newRow("not a number") << QByteArray(" ab cd-1") << 0.0;
}

void TestTle::exponentFields()
{
    QFETCH(QByteArray, field);
    QFETCH(double, value);
    QCOMPARE(TleExponentField(field.constData()), value);
}

void TestTle::copyIsBounded()
{
    struct {
        // The guard directly follows the buffer, so a write past its end would change the 'G'
        // bytes.
        char buffer[TleLineBufferSize];
        char guard[8];
    } target;
    std::memset(target.guard, 'G', sizeof target.guard);
    const QByteArray longLine = Iss1 + QByteArray(40, '7');
    QVERIFY(!CopyTleLine(target.buffer, longLine));
    // Reading the buffer back as a C string also checks the terminating NUL after column 69.
    QCOMPARE(QByteArray(target.buffer), Iss1);
    QCOMPARE(QByteArray(target.guard, 8), QByteArray(8, 'G'));
    QVERIFY(CopyTleLine(target.buffer, QString::fromLatin1(Iss2)));
    QCOMPARE(QByteArray(target.buffer), Iss2);
}

void TestTle::observerGeometry()
{
    // Meeus 11.a: Palomar, phi = 33d21'22", H = 1706 m.
    double rhoSin = 0, rhoCos = 0;
    GeodeticParallaxFactors((33 + 21 / 60.0 + 22 / 3600.0) * units::Pi / 180, 1706.0, rhoSin, rhoCos);
    QCOMPARE_NEAR(rhoSin, 0.546861, 1e-6);
    QCOMPARE_NEAR(rhoCos, 0.836339, 1e-6);
    // Meeus 12.a: GMST at 1987 April 10, 0h UT (JD 2446895.5) = 13h10m46.3668s.
    const double gmst = (13 + 10 / 60.0 + 46.3668 / 3600.0) * 15.0 * units::Pi / 180;
    QCOMPARE_NEAR(NoradGreenwichSiderealAngle(2446895.5), gmst, 1e-8);
    // Meeus 12.b: 19h21m00s UT the same day = 8h34m57.0896s.
    const double gmst2 = (8 + 34 / 60.0 + 57.0896 / 3600.0) * 15.0 * units::Pi / 180;
    // The sum passes 24h, so this also checks the reduction to one turn.
    QCOMPARE_NEAR(NoradGreenwichSiderealAngle(2446895.5 + (19 + 21 / 60.0) / 24.0), gmst2, 1e-7);
    // Observer on the equator at longitude 0: along x at sidereal angle 0 rotated by GMST.
    double obs[3];
    ObserverGeocentricPosition(2446895.5, 0.0, 1.0, 0.0, obs);
    // atan2 returns at most pi, while GMST is about 197.7 degrees, so a full turn is subtracted.
    QCOMPARE_NEAR(std::atan2(obs[1], obs[0]), (gmst - 2 * units::Pi), 1e-8);
    QCOMPARE_NEAR(std::hypot(obs[0], obs[1]), 6378.14, 1e-9);
    // Topocentric place of a point straight above the observer.
    const double sat[3] = {obs[0] * 2, obs[1] * 2, 0.0};
    double ra, dec, range;
    TopocentricRaDecRange(obs, sat, ra, dec, range);
    QCOMPARE_NEAR(range, 6378.14, 1e-9);
    // Here the right ascension is expected in 0 to 2 pi, unlike the atan2 result above.
    QCOMPARE_NEAR(ra, gmst, 1e-8);
    QCOMPARE(dec, 0.0);
}

QTEST_GUILESS_MAIN(TestTle)
#include "test_tle.moc"
