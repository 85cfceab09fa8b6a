#pragma once
// Two-line element sets: checksum, field conversion, parsing into TleElements,
// and the observer geometry that turns a propagated geocentric position into a
// topocentric place. Element lines are NUL-terminated byte strings, columns
// 1-based in the comments; nothing is read past a line's terminating NUL.
#include "astro/GeodeticParallax.h"
#include "astro/NoradModels.h"

#include <QByteArray>
#include <QString>

// Size of an element-line buffer: 69 characters and the terminating NUL.
constexpr int TleLineBufferSize = 70;

// Checks one element line: -1 bad columns 1-2, -2 a character of columns 1-68 outside ' '..'z'
// (a line shorter than 68 included), -3 a printable non-blank in column 70; otherwise the checksum
// difference 0..9 (0: column 69 matches the digit sum + 1 per '-' of columns 1-68, mod 10)
int TleChecksum(const char *line);
// Number at the start of text (leading blanks dropped, stops at the first blank or NUL), read in
// double precision; text that is not a number gives 0
double TleFieldToFloat(const char *text);
// Field of 8 columns with implied leading decimal point and an exponent digit (" 12345-4" -> 0.12345e-4);
// 0 when p[1] is blank; reads at most 8 bytes, stops at a NUL
double TleExponentField(const char *p);
// Parses line 1 and line 2 into elements (angles rad, mean motion rad/min, derivatives rad/min^2 and
// rad/min^3, epoch Julian day UT). 0 success; 1, 2, 3 checksum mismatch of line 1, line 2, both (fields
// filled); -104 wrong line numbers; -101..-103 malformed line 1; -1..-3 malformed line 2 (nothing parsed)
int ParseTle(const char *line1, const char *line2, TleElements &elements);
// Why an element set cannot describe an orbit round the Earth, as a text for the log: lines that do
// not parse, a checksum that does not match, an eccentricity outside 0..1, an inclination outside
// 0..180 degrees, a mean motion not above 0 or above TleMostRevolutionsPerDay; empty when it can.
QString TleRefusal(const char *line1, const char *line2);
// revolutions per day: the fastest mean motion of an orbit above the atmosphere (about 16.5) with room.
constexpr double TleMostRevolutionsPerDay = 20.0;
// Ephemeris type (column 63 of line 1) or ' ' when the line is shorter
char TleEphemerisType(const char *line1);

// Copies a line into an element-line buffer, cut to 69 bytes and NUL-terminated; true when it fitted whole
bool CopyTleLine(char (&buffer)[TleLineBufferSize], const QByteArray &line);
// The same from a text line (UTF-8)
bool CopyTleLine(char (&buffer)[TleLineBufferSize], const QString &line);

// Julian day UT, east longitude rad, rho cos(phi'), rho sin(phi') -> observer position km, geocentric,
// equator of date, x towards the mean equinox (IAU 1982 mean sidereal time)
void ObserverGeocentricPosition(double julianDay, double eastLongitude, double rhoCosPhi, double rhoSinPhi,
                                double observer[3]);
// Observer and satellite km (same frame) -> right ascension [0, 2pi) rad, declination rad, range km;
// no aberration, light time or refraction
void TopocentricRaDecRange(const double observer[3], const double satellite[3], double &rightAscension,
                           double &declination, double &range);
// Right ascension and declination (rad, of date) precessed back to J2000 with mean annual rates
void PrecessToJ2000Approx(double &rightAscension, double &declination, double julianDay);
