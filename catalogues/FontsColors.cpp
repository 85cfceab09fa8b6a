/*
 * Translates label styles between their settings text and the values used in memory, in both
 * directions. Fonts go through the three family names below, colours through byte shifts:
 * "#8B3639" packs to 0x39368BFF and unpacks to the same text.
 */
#include "catalogues/FontsColors.h"

namespace
{
const QString kSegoeUiLight = QStringLiteral("Segoe UI Light");
const QString kQuartz = QStringLiteral("Quartz");
const QString kSourceSerifProLight = QStringLiteral("Source Serif Pro light");
} // namespace

FONT_TYPES FontTypeFromName(const QString &name)
{
    if (name == kQuartz)
        return FONT_QUARTZ;
    if (name == kSourceSerifProLight)
        return FONT_SOURCE_SERIF_PRO_LIGHT;
    if (name == kSegoeUiLight)
        return FONT_SEGOE_UI_LIGHT;
    return FONT_NONE;
}

// Values 1 and 2 share a family name, so 1 written as text reads back as 2.
QString FontNameFromType(qint32 type)
{
    switch (type) {
    case FONT_SEGOE_UI:
    case FONT_SEGOE_UI_LIGHT:
        return kSegoeUiLight;
    case FONT_QUARTZ:
        return kQuartz;
    case FONT_SOURCE_SERIF_PRO_LIGHT:
        return kSourceSerifProLight;
    default:
        return QString();
    }
}

quint32 HexToColor(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    quint32 red = 0, green = 0, blue = 0;
    if (digits.size() >= 6) {
        // A pair that is not hexadecimal gives 0 for that component.
        red = digits.mid(0, 2).toUInt(nullptr, 16);
        green = digits.mid(2, 2).toUInt(nullptr, 16);
        // Blue comes from the last two characters, not the third pair: "#11223344" gives blue
        // 0x44.
        blue = digits.right(2).toUInt(nullptr, 16);
    }
    return 0xFFu | (red << 8) | (green << 16) | (blue << 24);
}

QString ColorToHex(quint32 color)
{
    const auto byte = [color](int shift) {
        // Padding to two digits keeps the text at six: 5 becomes "05".
        return QStringLiteral("%1").arg((color >> shift) & 0xFFu, 2, 16, QLatin1Char('0')).toUpper();
    };
    return QLatin1Char('#') + byte(8) + byte(16) + byte(24);
}
