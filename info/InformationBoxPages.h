#pragma once
// Pages of the object information box that need nothing but texts.
#include <QString>
#include <QStringList>

// The default page template filled with a text (HTML allowed) under the object's
// name (no heading when the name is empty).
QString BuildDefaultPage(const QString &text, const QString &name);

// Body order of the rise/set rows: Sun, Mercury, Venus, Mars, Jupiter, Saturn,
// Uranus, Neptune, Pluto, Moon (the Earth is never listed); entry k is the body
// slot of row k. The rise/set rows of tonight::RiseTransitSetRows follow it.
inline constexpr int RiseSetBodies[10] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10};
