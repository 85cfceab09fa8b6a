#pragma once
// Readers of the Minor Planet Center's one-line element formats (numbered and
// unusual asteroids, comets) and the two date conversions they rely on. The
// readers work on text already in memory; FileManager opens the files.
#include "astro/DefAsteroids.h"
#include "astro/DefComets.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

// Julian day of a calendar date number YYYYMMDD.d (Gregorian from 1582 Oct 15, Julian before); NaN for a
// year beyond +-1e9
double CalendarDateToJD(double date);
// Julian day at 0 h of a Minor Planet Center packed date ("K107N"); 0 for a text under 5 characters
double MpcPackedDateToJD(const QString &packed);

// Outcome of reading asteroid lines.
enum class AsteroidReadEnd {
    EndOfText,    // every line read (refused lines skipped)
    BadMagnitude, // a line's H lay outside the allowed range: reading stopped at it
    LimitReached  // the list reached the record limit
};

// Appends one DefAsteroids per asteroid line of text, from byte position start to the end, to out
// (elements as in the file: degrees, AU, Julian day; computed fields and diameter 0). Reading stops
// at a line whose H (mag) lies outside [minH, maxH] or when out holds limit records. Lines too short
// for the element columns, without a designation, or with text that is not a number in a numeric
// column are skipped; each refusal appends one line to refused (may be null).
AsteroidReadEnd ReadAsteroidLines(const QByteArray &text, qsizetype start, float minH, float maxH,
                                  std::size_t limit, std::vector<DefAsteroids> &out, QStringList *refused);

// Outcome of reading one comet line.
enum class CometLineResult {
    Accepted, // comet filled
    BadYear,  // perihelion year outside 1500..3000: the reader stops
    Refused   // line too short or a number field that is not a number: skipped
};

// Fills comet from one comet line (no line end; perihelion time Julian day TT, q AU, angles degrees
// J2000, g mag; computed fields untouched); why receives the reason of a refusal (may be null).
CometLineResult ReadCometLine(const QString &line, DefComets &comet, QString *why);
