#pragma once
// Angles as the information pages and the strip write them.
#include <QRegularExpression>
#include <QString>

#include <cmath>

namespace testsupport
{

// The angle written right after label in text ("06h 45m 09.25s" or "-16° 44' 30.1''", the quotes
// possibly as "&#39;"), in degrees; the first angle of text for an empty label; NaN when absent.
inline double AngleAfter(QString text, const QString &label = QString())
{
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    const QRegularExpression angle(
        QRegularExpression::escape(label) +
        QStringLiteral("\\s*(-?)(\\d+)\\s*(h|°)\\s*(\\d+)\\s*['m]\\s*(\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch m = angle.match(text);
    if (!m.hasMatch())
        return std::nan("");
    double value =
        m.captured(2).toDouble() + m.captured(4).toDouble() / 60.0 + m.captured(5).toDouble() / 3600.0;
    if (m.captured(3) == QStringLiteral("h"))
        value *= 15.0;
    return m.captured(1).isEmpty() ? value : -value;
}

} // namespace testsupport
