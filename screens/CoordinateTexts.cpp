#include "screens/CoordinateTexts.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
const QChar DegreeSign(0x00B0);

// Degrees, minutes and seconds (0.1 s) of |angle| with the carries made.
void splitAngle(double angle, int &degrees, int &minutes, double &seconds)
{
    const double a = std::fabs(angle);
    degrees = int(std::floor(a));
    const double m = (a - degrees) * 60.0;
    minutes = int(std::floor(m));
    seconds = std::round((m - minutes) * 600.0) / 10.0;
    if (seconds >= 60.0) {
        seconds -= 60.0;
        ++minutes;
    }
    if (minutes >= 60) {
        minutes -= 60;
        ++degrees;
    }
}

// Skips spaces from position at, then reads the number up to the mark; false without the mark.
bool readPart(const QString &text, qsizetype &at, QChar mark, double &part)
{
    const qsizetype end = text.indexOf(mark, at);
    if (end < 0)
        return false;
    bool ok = false;
    part = text.mid(at, end - at).trimmed().toDouble(&ok);
    at = end + 1;
    return ok;
}
} // namespace

QString HemisphereWord(const char *word)
{
    return QCoreApplication::translate("ClassMenusQML", word);
}

bool ParseDmsCoordinate(const QString &text, double &value)
{
    qsizetype at = 0;
    double degrees = 0.0, minutes = 0.0, seconds = 0.0;
    if (!readPart(text, at, DegreeSign, degrees) || !readPart(text, at, QLatin1Char('\''), minutes) ||
        !readPart(text, at, QLatin1Char('"'), seconds))
        return false;
    const QString rest = text.mid(at).trimmed();
    if (rest.isEmpty())
        return false;
    const QChar letter = rest.at(0).toUpper();
    double result = degrees + minutes / 60.0 + seconds / 3600.0;
    if (letter == QLatin1Char('S') || letter == QLatin1Char('E'))
        result = -result;
    else if (letter != QLatin1Char('N') && letter != QLatin1Char('W'))
        return false;
    value = result;
    return true;
}

QString DmsComponentText(const QString &selector, double angle)
{
    int degrees = 0, minutes = 0;
    double seconds = 0.0;
    splitAngle(angle, degrees, minutes, seconds);
    if (selector == QLatin1String("D"))
        return QStringLiteral("%1").arg(degrees);
    if (selector == QLatin1String("M"))
        return QStringLiteral("%1").arg(minutes);
    return QStringLiteral("%1").arg(seconds);
}

QString CoordinateText(bool latitude, double angle)
{
    const double a = std::fabs(angle);
    const int degrees = int(std::floor(a));
    const double m = (a - degrees) * 60.0;
    const int minutes = int(std::floor(m));
    const double seconds = (m - minutes) * 60.0;
    const char *word = latitude ? (angle >= 0.0 ? "North" : "South") : (angle > 0.0 ? "West" : "East");
    return QStringLiteral("%1%2 ").arg(degrees, 2, 10, QLatin1Char('0')).arg(DegreeSign) +
           QStringLiteral("%1' ").arg(minutes, 2, 10, QLatin1Char('0')) +
           QStringLiteral("%1\"  ").arg(seconds, 5, 'f', 2, QLatin1Char('0')) + HemisphereWord(word);
}
