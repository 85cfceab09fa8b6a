#pragma once
// Pages of the object information box that need nothing but texts.
#include <QString>
#include <QStringList>

// The default page template filled with a text (HTML allowed) under the object's
// name (no heading when the name is empty).
QString BuildDefaultPage(const QString &text, const QString &name);

class CalculsAstronomiques;

// Body order of the rise/set rows: Sun, Mercury, Venus, Mars, Jupiter, Saturn,
// Uranus, Neptune, Pluto, Moon (the Earth is never listed); entry k is the body
// slot of row k.
inline constexpr int RiseSetBodies[10] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10};

// One HTML row text per body of RiseSetBodies, in that order: "Rise:", "Transit: "
// and "Set:" with the local clock times (hh:mm) of the current local day, each body
// followed through that day; a time the body does not reach that day is left empty.
QStringList RiseTransitSetRows(CalculsAstronomiques &sky);
