// Exact texts of distances, angles and times (untranslated): widths, fills,
// carries and unit changes.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
// Compares the strings that CalculsAstronomiques makes for distances, angles and times with
// expected texts, character by character, so a change of padding fails as surely as a wrong digit.
// Each _data function fills the table that the test of the same name fetches row by row. Qt Test
// runs init() before each row, so every row gets a new calculator and no setting passes from one
// to the next. The last test checks the error messages built from computed and reference
// positions.
const QString kDegree = QString(QChar(0x00B0));
const QString kPlusMinus = QString(QChar(0x00B1));
constexpr double kKmPerLightYear = 9460730459974.744;
} // namespace

class TestFormatting : public QObject
{
    Q_OBJECT
  private slots:
    void init() { c = std::make_unique<CalculsAstronomiques>(); }

    void distances_data()
    {
        QTest::addColumn<double>("km");
        QTest::addColumn<double>("error");
        QTest::addColumn<bool>("withError");
        QTest::addColumn<QString>("text");
        // Numbers are padded on the left to ten characters whatever the unit: seven spaces and
        // "500" here, five spaces and "1.000" for one AU.
        QTest::newRow("half a km in metres") << 0.5 << 0.0 << false << "       500 m";
        // The unit follows the signed value, not its size, so -5 km counts as small and becomes
        // -5000 m.
        QTest::newRow("negative takes metres") << -5.0 << 0.0 << false << "     -5000 m";
        QTest::newRow("Moon in km") << 384400.0 << 0.0 << false << "  384400.0 km";
        QTest::newRow("with error") << 384400.0 << 12.5 << true
                                    << "  384400.0 " + kPlusMinus + "       12.5 km";
        QTest::newRow("zero error is no error") << 384400.0 << 0.0 << true << "  384400.0 km";
        // NaN compares unequal to 0, so it is not taken for the zero error of the row above, which
        // is left out.
        QTest::newRow("NaN error is shown") << 1000.0 << std::numeric_limits<double>::quiet_NaN() << true
                                            << "    1000.0 " + kPlusMinus + "        nan km";
        // The error takes the unit chosen for the distance: 0.25 km is shown as 250 m, so 0.002 km
        // becomes 2 m.
        QTest::newRow("error in metres")
            << 0.25 << 0.002 << true << "       250 " + kPlusMinus + "          2 m";
        QTest::newRow("one AU") << units::KmPerAU << 0.0 << false << "     1.000 AU";
        // 10000000 / 149597870.7 = 0.0668, shown as 0.067.
        QTest::newRow("1e7 km is already AU") << 10000000.0 << 0.0 << false << "     0.067 AU";
        QTest::newRow("light years") << 4.5 * kKmPerLightYear << 0.0 << false << "     4.500 ly";
        // 3.2616 light years make one parsec. Ten parsecs are 32.616 ly and stay in light years;
        // the next row, 1000 parsecs or 3261.6 ly, is past the change to parsecs.
        QTest::newRow("below 1000 ly stays in ly")
            << 10.0 * 3.2616 * kKmPerLightYear << 0.0 << false << "    32.616 ly";
        QTest::newRow("parsecs") << 1000.0 * 3.2616 * kKmPerLightYear << 0.0 << false << "  1000.000 pc";
        QTest::newRow("megaparsecs") << 2.0e6 * 3.2616 * kKmPerLightYear << 0.0 << false << "     2.000 Mpc";
    }
    void distances()
    {
        QFETCH(double, km);
        QFETCH(double, error);
        QFETCH(bool, withError);
        QFETCH(QString, text);
        QCOMPARE(c->FormaterDistance(km, error, withError), text);
    }

    void angles_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<bool>("hours");
        QTest::addColumn<bool>("omitZeroDegrees");
        QTest::addColumn<bool>("withoutSeconds");
        QTest::addColumn<QString>("text");
        // 5h07m03.4s = 18423.4 s of time = 76.7641666... degrees
        QTest::newRow("hours") << 18423.4 / 240.0 << true << false << false << "05h 07m 03.40s";
        QTest::newRow("hours, decimal minutes") << 18423.4 / 240.0 << true << false << true << "05h 7.05667m";
        // 59.99999 degrees is 59 degrees 59' 59.964''. With one decimal the seconds round to 60.0,
        // which must carry through the minutes into the degrees instead of showing 60.0''.
        QTest::newRow("seconds carry into degrees")
            << 59.99999 << false << false << false << "60" + kDegree + "  0' 00.0''";
        // The whole degrees are 0 here and an integer 0 has no sign, so the minus must be written
        // separately.
        QTest::newRow("negative half degree")
            << -0.5 << false << false << false << "-00" + kDegree + " 30' 00.0''";
        QTest::newRow("zero degrees omitted") << 0.5 << false << true << false << "30' 00.0''";
        // 0.001 degrees is 3.6''. With zero degrees omitted, the zero minutes go as well.
        QTest::newRow("only seconds left") << 0.001 << false << true << false << "03.6''";
        QTest::newRow("decimal minutes")
            << 10.25125 << false << false << true << "10" + kDegree + " 15.0750'";
        // Whole minutes keep a decimal point before the padding zeros.
        QTest::newRow("decimal minutes, whole")
            << 10.5 << false << false << true << "10" + kDegree + " 30.0000'";
        // Decimal minutes fill seven characters, so the decimals give way to the whole digits:
        // 0.60000 here, 15.0750 and 30.0000 above.
        QTest::newRow("decimal minutes under one") << 0.01 << false << true << true << "0.60000'";
    }
    void angles()
    {
        QFETCH(double, degrees);
        QFETCH(bool, hours);
        QFETCH(bool, omitZeroDegrees);
        QFETCH(bool, withoutSeconds);
        QFETCH(QString, text);
        // This choice is a member of the calculator, not an argument, so it must be set before the
        // call.
        c->AnglesSansSecondes = withoutSeconds;
        QCOMPARE(c->FormaterAngle(degrees, hours, omitZeroDegrees), text);
    }

    void shortAngles_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<bool>("hours");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole hour") << 15.0 << true << " 1h";
        QTest::newRow("hour and minutes") << 22.5 << true << " 1h 30m";
        // 18423.4 s is 5 h 7 min 3.4 s; the short form shows whole seconds, and parts that are
        // zero at the end are dropped, as in the rows above.
        QTest::newRow("hours with seconds") << 18423.4 / 240.0 << true << " 5h  7m     3s";
        QTest::newRow("whole degrees") << 10.0 << false << "10" + kDegree + " ";
        QTest::newRow("degrees and minutes") << 10.5 << false << "10" + kDegree + " 30' ";
        QTest::newRow("degrees minutes seconds")
            << 36905.0 / 3600.0 << false << "10" + kDegree + " 15'    5''";
        QTest::newRow("negative") << -10.5 << false << "-10" + kDegree + " 30' ";
        QTest::newRow("small") << 5.0 << false << " 5" + kDegree + " ";
    }
    void shortAngles()
    {
        QFETCH(double, degrees);
        QFETCH(bool, hours);
        QFETCH(QString, text);
        QCOMPARE(c->FormaterAngleCourt(degrees, hours), text);
    }

    void times_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<bool>("roundToMinute");
        QTest::addColumn<bool>("colonForm");
        QTest::addColumn<QString>("text");
        // Seconds of time s correspond to s / 240 degrees; the half second keeps
        // the truncated second away from a rounding edge.
        QTest::newRow("no time (-1 rad)") << -units::RadiansToDegrees << false << false << "-------";
        QTest::newRow("25 hours") << 375.0 << false << false << "01h 00m 00s";
        QTest::newRow("plain") << 18429.5 / 240.0 << false << false << "05h 07m 09s";
        QTest::newRow("colon form") << 18429.5 / 240.0 << false << true << "05:07:09";
        QTest::newRow("29 s keeps the minute") << 18449.5 / 240.0 << true << false << "05h 07m ";
        QTest::newRow("31 s adds one") << 18451.5 / 240.0 << true << false << "05h 08m ";
        // 86385.5 s is 23h 59m 45.5s. Rounding up gives 24h 00m, which must wrap to 00h.
        QTest::newRow("rounding past midnight") << 86385.5 / 240.0 << true << false << "00h 00m ";
        // -15 degrees is one hour before 0 h, yet the text is 01h, not 23h: the sign is dropped
        // without wrapping.
        QTest::newRow("before 0 h keeps the magnitude") << -15.0 << false << false << "01h 00m 00s";
    }
    void times()
    {
        QFETCH(double, degrees);
        QFETCH(bool, roundToMinute);
        QFETCH(bool, colonForm);
        QFETCH(QString, text);
        QCOMPARE(c->FormaterHeure(degrees, roundToMinute, colonForm), text);
    }

    void selfTestLines()
    {
        // The two arrays differ in unit. The computed x is 1000000 km against 1000003, and y is 0
        // against 4, so the distance is the square root of 9 + 16, or 5 km.
        const double computed[3] = {1.0, 0.0, 0.0};        // million km
        const double reference[3] = {1000003.0, 4.0, 0.0}; // km
        QCOMPARE(c->ErreurPosition("Mars", computed, reference),
                 QString("Erreur sur la position de Mars: 5 km<br>"));

        const double pi = units::Pi;
        const double refRaHours = 18.615649;
        const double refDec = 38.783689;
        const double ra = refRaHours * 15.0 * pi / 180.0;
        // The computed angles are in radians, while the references stay in hours and degrees. Only
        // the declination is moved, by 3'', so the expected error is exactly that shift.
        const double dec = (refDec + 3.0 / 3600.0) * pi / 180.0;
        QCOMPARE(c->ErreurADDec("Vega", ra, dec, refRaHours, refDec),
                 QString(" Erreur sur la position ADDec de Vega: 3 ''<br>"));
        QCOMPARE(
            c->ErreurAZHA("Vega", true, 100.0 * pi / 180.0, (20.0 + 4.0 / 3600.0) * pi / 180.0, 100.0, 20.0),
            QString(" Erreur sur la position AZHA de Vega: 4 ''<br>"));
    }

  private:
    // Made anew by init(), so it is null until the first test row starts.
    std::unique_ptr<CalculsAstronomiques> c;
};

QTEST_GUILESS_MAIN(TestFormatting)
#include "test_formatting.moc"
