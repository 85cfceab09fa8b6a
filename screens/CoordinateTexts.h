#pragma once
// Sexagesimal texts of the position page: reading a map pick such as
// 48°51'24.0"N and writing the degree, minute and second fields.
#include <QString>

// Reads degrees before the degree sign, minutes before "'" and seconds before
// '"' (spaces skipped), then the hemisphere letter: S or E negative, N or W
// positive. False (value untouched) when a mark or the letter is missing or
// another character follows. value: degrees.
bool ParseDmsCoordinate(const QString &text, double &value);

// One field of |angle| (degrees): "D" whole degrees, "M" whole minutes, "S"
// seconds to the nearest 0.1 (a rounding to 60 s carries into the minutes and
// 60 min into the degrees), in the shortest number form.
QString DmsComponentText(const QString &selector, double angle);

// |angle| (degrees) as "DD° MM' SS.SS\"  " and the hemisphere word: "North"
// (angle >= 0) or "South" for a latitude, "West" (angle > 0, the program's
// west-positive longitudes) or "East" for a longitude, translated.
QString CoordinateText(bool latitude, double angle);

// Translation of a hemisphere word in the screen manager's context.
QString HemisphereWord(const char *word);
