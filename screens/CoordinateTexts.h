#pragma once
// Degree, minute and second texts of the position pages. Angles are given in
// degrees; latitudes north-positive, longitudes west-positive (the program's
// sign), so a negative longitude is east.
#include <QString>

#include <optional>

// Reads a text like «45° 30' 36" N»: a number before the degree sign, minutes
// before the apostrophe, seconds before the double quote, then a hemisphere
// word beginning with N, S, E or W (S and E negate). At least one mark and the
// word are needed; numbers that do not read count as 0. On success the value
// (degrees) is stored in degrees and true returned; otherwise degrees is left
// untouched.
bool AngleTextToDegrees(QString text, double &degrees);

// One component of |degrees|: "D" whole degrees, "M" whole minutes, "S" the
// seconds to the nearest tenth (60.0 carried into the minutes); any other part
// gives an empty text.
QString AngleComponentText(const QString &part, double degrees);

// «45° 30' 00.00"  North»: two-digit degrees and minutes, whole seconds with
// two decimals, then the translated hemisphere word (latitude: North/South,
// longitude: West/East by the program's sign).
QString CoordinateText(bool isLatitude, double degrees);

// The help box's link text: to the online documentation when the local one is
// absent, otherwise to the local address given.
QString HelpLinkText(bool documentationAbsent, const QString &documentation);

// A hemisphere word ("North", "South", "East", "West") translated as the
// position page shows it.
QString HemisphereWord(const char *word);

// Whether a typed hemisphere text names the hemisphere word rather than the
// other word of its pair (both as HemisphereWord translates them): the whole
// word or its beginning, case and surrounding blanks ignored, so "S", "so" and
// "South" name "South". Empty when the text names neither word, or both.
std::optional<bool> NamesHemisphere(const QString &typed, const char *word, const char *other);
