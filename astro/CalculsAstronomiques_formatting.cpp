// Texts of distances, angles and times shown by the pages, lists, overlay and
// grid labels, and the lines of the accuracy self-test report.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include <QChar>
#include <QObject>

#include <cmath>

namespace
{

// Serves both as a divisor and as the distance where the light-year row of FormaterDistance
// begins, so a change moves that boundary too. The parsec threshold there is written out
// separately and equals 1000 of these.
constexpr double kKmPerLightYear = 9460730459974.744;
constexpr double kLightYearsPerParsec = 3.2616;

const QChar kPlusMinus(0x00B1);
const QChar kDegreeSign(0x00B0);

// Number in fixed notation, right-aligned in width characters with fill.
QString fixed(double value, int width, int precision, QChar fill)
{
    // The width is a minimum: a longer number is kept whole and widens the text.
    return QStringLiteral("%1").arg(value, width, 'f', precision, fill);
}

// Decimal minutes of the "Angles without seconds" form.
QString decimalMinutes(double minutes)
{
    // Six significant digits with trailing zeros dropped: 30.0 gives "30" and 5.5 gives "5.5".
    // Callers that need a fixed length have to pad the result.
    return QString::number(minutes, 'g', 6);
}

// Sexagesimal split of an angle (degrees, or hours when hours): whole degrees
// (hours), minutes and seconds with seconds rounded to 1 / secondsScale and
// the 60-second carry applied.
struct Sexagesimal {
    double D = 0.0;
    double M = 0.0;
    double s = 0.0;
};

// Works on the absolute value, so the sign is lost here and the callers put it back from x. With
// hours set, x = 37.5 becomes 2.5 h, or 9000 s, and splits into 2, 30 and 0.
Sexagesimal split(double x, bool hours, double secondsScale)
{
    const double v = hours ? std::fabs(x / 15.0) * 3600.0 : std::fabs(x) * 3600.0;
    Sexagesimal r;
    // Rounding can give a full 60: with a scale of 10, 59.97 becomes 599.7, then 600, then 60.0.
    // Minutes and degrees below come from the unrounded value, which is why the carry has to run
    // last.
    r.s = CalculsAstronomiques::Arrondir(std::fmod(v, 60.0) * secondsScale) / secondsScale;
    r.M = std::fmod(std::trunc(v / 60.0), 60.0);
    r.D = std::floor(std::trunc(v / 60.0) / 60.0);
    units::CarrySixtySeconds(r.D, r.M, r.s);
    return r;
}

} // namespace

// The distance and its error are in kilometres. Both are scaled to the same unit and printed with
// the same precision, so the two numbers can be compared directly.
QString CalculsAstronomiques::FormaterDistance(double distance, double error, bool withError) const
{
    // The unit row is chosen by the distance alone; the error is converted alike.
    struct UnitRow {
        int precision;
        const char *withErrorFormat;
        const char *plainFormat;
    };
    double value = distance;
    double shownError = error;
    // A placeholder only: whichever branch runs replaces the null formats before they reach tr().
    UnitRow row{3, nullptr, nullptr};
    if (distance < 1.0) {
        value = distance * 1000.0;
        shownError = error * 1000.0;
        // The macro only marks the literals for translation under the QObject context; the lookup
        // happens in the tr() calls at the end, which must use that same context.
        row = {0, QT_TRANSLATE_NOOP("QObject", "%1 %2 %3 m"), QT_TRANSLATE_NOOP("QObject", "%1 m")};
    } else if (distance < 10000000.0) {
        row = {1, QT_TRANSLATE_NOOP("QObject", "%1 %2 %3 km"), QT_TRANSLATE_NOOP("QObject", "%1 km")};
    } else if (distance < kKmPerLightYear) {
        // The row starts at ten million km, so its smallest values read about 0.067 AU.
        value = distance / units::KmPerAU;
        shownError = error / units::KmPerAU;
        row = {3, QT_TRANSLATE_NOOP("QObject", "%1 %2 %3 AU"), QT_TRANSLATE_NOOP("QObject", "%1 AU")};
    } else if (distance < 9460730459974744.0) {
        value = distance / kKmPerLightYear;
        shownError = error / kKmPerLightYear;
        row = {3, QT_TRANSLATE_NOOP("QObject", "%1 %2 %3 ly"), QT_TRANSLATE_NOOP("QObject", "%1 ly")};
    } else if (distance < 2.90064093082375e18) {
        // Parsecs take over at 1000 light-years, so the first value in this row is about 306.598
        // pc.
        value = distance / kKmPerLightYear / kLightYearsPerParsec;
        shownError = error / kKmPerLightYear / kLightYearsPerParsec;
        row = {3, QT_TRANSLATE_NOOP("QObject", "%1 %2 %3 pc"), QT_TRANSLATE_NOOP("QObject", "%1 pc")};
    } else {
        // The switch comes at about 94 000 pc, before a full megaparsec, so this row starts near
        // 0.094 Mpc. A NaN distance also ends here, because it fails the comparisons above.
        value = distance / kKmPerLightYear / kLightYearsPerParsec / 1000000.0;
        shownError = error / kKmPerLightYear / kLightYearsPerParsec / 1000000.0;
        row = {3, QT_TRANSLATE_NOOP("QObject", "%1 %2 %3 Mpc"), QT_TRANSLATE_NOOP("QObject", "%1 Mpc")};
    }

    const QString number = fixed(value, 10, row.precision, QLatin1Char(' '));
    if (withError && error != 0.0) // a NaN error counts as non-zero
        return QObject::tr(row.withErrorFormat)
            .arg(number, QString(kPlusMinus), fixed(shownError, 10, row.precision, QLatin1Char(' ')));
    return QObject::tr(row.plainFormat).arg(number);
}

// x is in degrees even for the hour form. omitZeroDegrees acts on the degree form alone.
QString CalculsAstronomiques::FormaterAngle(double x, bool hours, bool omitZeroDegrees) const
{
    const Sexagesimal a = split(x, hours, 10.0);
    QString text;
    if (hours) {
        if (!AnglesSansSecondes)
            text = QObject::tr("%1h %2m %3s")
                       .arg(fixed(a.D, 2, 0, QLatin1Char('0')), fixed(a.M, 2, 0, QLatin1Char('0')),
                            fixed(a.s, 5, 2, QLatin1Char('0')));
        else
            text = QObject::tr("%1h %2m").arg(fixed(a.D, 2, 0, QLatin1Char('0')),
                                              decimalMinutes(a.M + a.s / 60.0));
    } else {
        // When zero degrees are left out, text stays empty, and the minute branches below test for
        // that.
        if (!(a.D == 0.0 && omitZeroDegrees))
            text += QStringLiteral("%1%2 ").arg(fixed(a.D, 2, 0, QLatin1Char('0')), QString(kDegreeSign));

        // Decimal minutes: always with a decimal point, then zero-padded to 7 characters.
        const auto paddedMinutes = [&a]() {
            QString m = decimalMinutes(a.M + a.s / 60.0);
            // The point must come before the padding: "30" becomes "30." and then "30.0000",
            // whereas zeros added straight to "30" would read as three million.
            if (!m.contains(QLatin1Char('.')) && !m.contains(QLatin1Char('e')))
                m += QLatin1Char('.');
            // Padding never cuts, so a text longer than seven characters, such as 0.00166667 for a
            // tenth of a second, stays whole.
            return m.leftJustified(7, QLatin1Char('0')) + QLatin1Char('\'');
        };
        const bool noWholeMinutes = std::floor(a.M) == 0.0;
        // This test has to precede the next one. With degrees omitted and seconds switched off, 30
        // arcseconds have no whole minute and would vanish there; here they print as 0.50000'.
        if (noWholeMinutes && AnglesSansSecondes && std::floor(a.s) != 0.0)
            text += paddedMinutes();
        else if (noWholeMinutes && text.isEmpty() && omitZeroDegrees)
            ; // nothing: no degrees and no whole minutes to show
        else if (!AnglesSansSecondes)
            text += QStringLiteral("%1' ").arg(fixed(std::floor(a.M), 2, 0, QLatin1Char(' ')));
        else
            text += paddedMinutes();

        if (!AnglesSansSecondes)
            text += QStringLiteral("%1''").arg(fixed(a.s, 4, 1, QLatin1Char('0')));
    }
    // The sign is read from x, not from the degrees, so -0.5 keeps its minus although its degree
    // part is 0.
    if (x < 0.0)
        text.prepend(QLatin1Char('-'));
    return text;
}

// Rounds to whole seconds and, unless seconds are switched off, drops trailing zero parts in the
// hour form: 30 degrees gives " 2h" and 37.5 gives " 2h 30m".
QString CalculsAstronomiques::FormaterAngleCourt(double x, bool hours) const
{
    const Sexagesimal a = split(x, hours, 1.0);
    QString text;
    if (hours) {
        if (AnglesSansSecondes)
            text = QObject::tr("%1h %2m").arg(fixed(a.D, 2, 0, QLatin1Char('0')),
                                              decimalMinutes(a.M + a.s / 60.0));
        else if (a.s == 0.0 && a.M == 0.0)
            text = QObject::tr("%1h").arg(fixed(a.D, 2, 0, QLatin1Char(' ')));
        else if (a.s == 0.0)
            text = QObject::tr("%1h %2m").arg(fixed(a.D, 2, 0, QLatin1Char(' ')),
                                              fixed(a.M, 2, 0, QLatin1Char(' ')));
        else
            text = QObject::tr("%1h %2m %3s")
                       .arg(fixed(a.D, 2, 0, QLatin1Char(' ')), fixed(a.M, 2, 0, QLatin1Char(' ')),
                            fixed(a.s, 5, 0, QLatin1Char(' ')));
    } else {
        text += QStringLiteral("%1%2 ").arg(fixed(a.D, 2, 0, QLatin1Char(' ')), QString(kDegreeSign));
        // A whole number of degrees ends after the degree sign and its space; 12.5 goes on to "12°
        // 30' " and leaves out the zero seconds.
        if (!(a.M == 0.0 && a.s == 0.0)) {
            const QString minutes = decimalMinutes(a.M + a.s / 60.0) + QLatin1Char('\'');
            if (std::floor(a.M) == 0.0 && AnglesSansSecondes && std::floor(a.s) != 0.0)
                text += minutes;
            else if (!AnglesSansSecondes)
                text += QStringLiteral("%1' ").arg(fixed(std::floor(a.M), 2, 0, QLatin1Char(' ')));
            else
                text += minutes;
            if (!AnglesSansSecondes && a.s != 0.0)
                text += QStringLiteral("%1''").arg(fixed(a.s, 4, 0, QLatin1Char(' ')));
        }
    }
    if (x < 0.0)
        text.prepend(QLatin1Char('-'));
    return text;
}

// x is an angle in degrees, 15 to the hour. Seconds are truncated rather than rounded, so they
// never reach 60 and need no carry.
QString CalculsAstronomiques::FormaterHeure(double x, bool roundToMinute, bool colonForm) const
{
    // -1 rad stands for an event that does not happen.
    if (std::fabs(x * units::DegreesToRadians + 1.0) < 1e-5)
        return QStringLiteral("-------");

    double h = x / 15.0;
    while (h >= 24.0)
        h -= 24.0;
    const double v = std::fabs(h * 3600.0);
    const double S = std::trunc(std::fmod(v, 60.0));
    double M = std::fmod(std::trunc(v / 60.0), 60.0);
    double H = std::floor(std::trunc(v / 60.0) / 60.0);
    // S is already truncated, so 30.9 s still rounds down and rounding up starts at 31 s. For x =
    // 359.9375 the time is 23:59:45; the minute becomes 60, then 0, and the hour becomes 24.
    if (roundToMinute && S > 30.0) {
        M += 1.0;
        if (M == 60.0) {
            M = 0.0;
            H += 1.0;
        }
    }
    // Brings the 24 left by the minute carry back to midnight, so the example above prints 00h
    // 00m.
    if (H == 24.0)
        H = 0.0;

    const QString hh = fixed(H, 2, 0, QLatin1Char('0'));
    const QString mm = fixed(M, 2, 0, QLatin1Char('0'));
    const QString ss = fixed(S, 2, 0, QLatin1Char('0'));
    if (colonForm)
        return QObject::tr("%1:").arg(hh) + QObject::tr("%1:").arg(mm) + QObject::tr("%1").arg(ss);
    QString text = QObject::tr("%1h ").arg(hh) + QObject::tr("%1m ").arg(mm);
    if (!roundToMinute)
        text += QObject::tr("%1s").arg(ss);
    return text;
}

// The computed position is in million km and the reference in km. The reference is scaled down for
// the subtraction and the distance scaled back up: differences of 0.000003, 0.000004 and 0 give 5
// km.
QString CalculsAstronomiques::ErreurPosition(const QString &name, const double computed[3],
                                             const double reference[3]) const
{
    const double dx = computed[0] - reference[0] / units::KmPerMillionKm;
    const double dy = computed[1] - reference[1] / units::KmPerMillionKm;
    const double dz = computed[2] - reference[2] / units::KmPerMillionKm;
    const double km = std::sqrt(dx * dx + dy * dy + dz * dz) * units::KmPerMillionKm;
    return QStringLiteral("Erreur sur la position de %1: %2 km<br>")
        .arg(name, QStringLiteral("%1").arg(km, 0, 'g', -1));
}

QString CalculsAstronomiques::ErreurAZHA(const QString &name, bool horizontal, double angle1, double angle2,
                                         double refAzimuth, double refAltitude) const
{
    double azimuth = angle1;
    double altitude = angle2;
    // Angles that are not yet horizontal are converted with the local sidereal time held in
    // TempsSideralLocal, so that member must match the instant of the reference position.
    if (!horizontal)
        EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, angle1, angle2);
    // The computed angles are in radians and the references in degrees. Directions just either
    // side of zero azimuth differ by almost a full turn when simply subtracted, hence the call to
    // ReplierAngle.
    const double f = ReplierAngle(azimuth - refAzimuth * units::DegreesToRadians);
    const double dh = altitude - refAltitude * units::DegreesToRadians;
    const double arcseconds = std::sqrt(f * f + dh * dh) * units::RadiansToArcseconds;
    return QStringLiteral(" Erreur sur la position AZHA de %1: %2 ''<br>")
        .arg(name, QStringLiteral("%1").arg(arcseconds, 0, 'g', -1));
}

QString CalculsAstronomiques::ErreurADDec(const QString &name, double ra, double dec, double refRaHours,
                                          double refDec) const
{
    // The reference right ascension comes in hours, unlike the declination, and needs the factor
    // 15: 6 h is 90 degrees.
    const double f = ReplierAngle(ra - refRaHours * 15.0 * units::DegreesToRadians);
    const double dd = dec - refDec * units::DegreesToRadians;
    const double arcseconds = std::sqrt(f * f + dd * dd) * units::RadiansToArcseconds;
    return QStringLiteral(" Erreur sur la position ADDec de %1: %2 ''<br>")
        .arg(name, QStringLiteral("%1").arg(arcseconds, 0, 'g', -1));
}
