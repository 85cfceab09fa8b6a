#pragma once
// Label font families and packed colours as the settings file stores them.
#include <QString>
#include <QtGlobal>

// Font family of a label class: 0 none, 1 and 2 Segoe UI Light, 3 Quartz,
// 4 Source Serif Pro light.
enum FONT_TYPES : qint32 {
    FONT_NONE = 0,
    FONT_SEGOE_UI = 1,
    FONT_SEGOE_UI_LIGHT = 2,
    FONT_QUARTZ = 3,
    FONT_SOURCE_SERIF_PRO_LIGHT = 4,
};

// Family name -> font value; exact, case-sensitive; unknown names give FONT_NONE.
FONT_TYPES FontTypeFromName(const QString &name);
// Font value -> family name; FONT_NONE and unknown values give the empty text.
QString FontNameFromType(qint32 type);

// "#RRGGBB" (every '#' removed first) -> packed colour 0xBBGGRRFF (lowest byte
// 0xFF, then red, green, blue); fewer than six characters give 0x000000FF.
quint32 HexToColor(const QString &text);
// Packed colour 0xBBGGRRFF -> "#RRGGBB", upper-case hexadecimal digits.
QString ColorToHex(quint32 color);
