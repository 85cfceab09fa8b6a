/*
 * Turns angles in decimal degrees into the texts a position page shows, and typed texts back into
 * angles or hemispheres. The texts for display are built on one split into degrees, minutes and
 * seconds, which drops the sign; the full coordinate text restores it as a hemisphere word.
 * Reading goes the other way: the marks are consumed from left to right and the final word gives
 * the sign. No state is kept between calls.
 */
#include "screens/CoordinateTexts.h"

#include "app/Units.h"

#include <QCoreApplication>

#include <cmath>

namespace
{

struct Dms {
    qint64 degrees = 0;
    qint64 minutes = 0;
    double seconds = 0.0; // to the nearest tenth
};

// |x| degrees split into degrees, minutes and tenths of seconds, 60 carried.
Dms decompose(double x)
{
    // For -12.5 this is 45000 seconds: 750 whole minutes, hence 12 degrees, 30 minutes and 0
    // seconds.
    const double s = std::fabs(3600.0 * x);
    Dms d;
    const double wholeMinutes = std::floor(s / 60.0);
    d.seconds = std::round(std::fmod(s, 60.0) * 10.0) / 10.0;
    d.minutes = qint64(std::fmod(wholeMinutes, 60.0));
    d.degrees = qint64(std::floor(wholeMinutes / 60.0));
    // Rounding to tenths can turn 59.96 into 60.0, so the carry must follow the rounding.
    units::CarrySixtySeconds(d.degrees, d.minutes, d.seconds);
    return d;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("ClassMenusQML", text);
}

// Reads the number before the first mark, or 0; cuts the text after the mark.
double takeBefore(QString &text, QChar mark, bool &found)
{
    const int at = int(text.indexOf(mark));
    // The text stays uncut when a mark is missing, so the next mark is still found.
    if (at < 0)
        return 0.0;
    found = true;
    const double value = text.left(at).trimmed().toDouble();
    text = text.mid(at + 1);
    return value;
}

} // namespace

bool AngleTextToDegrees(QString text, double &degrees)
{
    bool found = false;
    // The order of these calls matters, as each one drops what it has read. «45° 30' 36" N» gives
    // 45 + 0.5 + 0.01 = 45.51.
    const double d = takeBefore(text, QChar(0x00B0), found);
    const double m = takeBefore(text, QLatin1Char('\''), found);
    const double s = takeBefore(text, QLatin1Char('"'), found);
    int start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    text = text.mid(start).toUpper();
    if (!found || text.isEmpty())
        return false;
    const QChar word = text.at(0);
    if (word != QLatin1Char('N') && word != QLatin1Char('S') && word != QLatin1Char('E') &&
        word != QLatin1Char('W'))
        return false;
    double value = d + m / 60.0 + s / 3600.0;
    if (word == QLatin1Char('S') || word == QLatin1Char('E'))
        value = -value;
    degrees = value;
    return true;
}

QString AngleComponentText(const QString &part, double degrees)
{
    const Dms d = decompose(degrees);
    if (part == QLatin1String("D"))
        return QStringLiteral("%1").arg(d.degrees);
    if (part == QLatin1String("M"))
        return QStringLiteral("%1").arg(d.minutes);
    if (part == QLatin1String("S"))
        return QStringLiteral("%1").arg(d.seconds, 0, 'g', -1);
    return QString();
}

QString CoordinateText(bool isLatitude, double degrees)
{
    const Dms d = decompose(degrees);
    QString text = QStringLiteral("%1%2 ").arg(d.degrees, 2, 10, QLatin1Char('0')).arg(QChar(0x00B0));
    text += QStringLiteral("%1' ").arg(d.minutes, 2, 10, QLatin1Char('0'));
    // Truncated, so 59.9 shows as 59.00 and cannot round up to 60.
    text += QStringLiteral("%1\"  ").arg(std::trunc(d.seconds), 5, 'f', 2, QLatin1Char('0'));
    if (isLatitude)
        text += degrees < 0 ? tr("South") : tr("North");
    else
        text += degrees < 0 ? tr("East") : tr("West");
    return text;
}

QString HelpLinkText(bool documentationAbsent, const QString &documentation)
{
    QString text = QStringLiteral("<style>a:link{ color: '#8a8afe'; text - decoration: none; }</style>");
    if (documentationAbsent)
        text +=
            tr("<a href='https://www.orvalon3.org/docs/en'>Please, consult the<br>online documentation.</a>");
    else
        text += tr("<a href='%1'>Please, consult the<br>documentation.</a>").arg(documentation);
    return text;
}

QString HemisphereWord(const char *word)
{
    return tr(word);
}

std::optional<bool> NamesHemisphere(const QString &typed, const char *word, const char *other)
{
    const QString text = typed.trimmed();
    // An empty text begins both words, so it names neither.
    if (text.isEmpty())
        return std::nullopt;
    const bool named = HemisphereWord(word).startsWith(text, Qt::CaseInsensitive);
    const bool otherNamed = HemisphereWord(other).startsWith(text, Qt::CaseInsensitive);
    // Equal answers mean neither word matched or the typed beginning fits both.
    if (named == otherNamed)
        return std::nullopt;
    return named;
}
