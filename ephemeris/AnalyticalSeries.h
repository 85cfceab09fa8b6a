#pragma once
// Analytical planetary and lunar series (trigonometric series fitted to a
// numerical ephemeris) and the orbit solver that chooses between the century
// ephemeris file, the series and Keplerian motion.
//
// Frames: "J2000 equator" is the mean equator and equinox of J2000
// (JD 2451545.0); "J2000 ecliptic" the mean ecliptic and equinox of J2000.
// Times are TT Julian days. All state is process-wide (GUI thread only).

#include <cstdint>

#include "ephemeris/OrbitElements.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/Vector3d.h"

// One coefficient array of a series: doubles in the planet tables, whole
// numbers in the barycentre and Moon tables (exactly one pointer is set).
struct SeriesCoefficients {
    const double *real;        // coefficients as doubles, or null
    const std::int64_t *whole; // coefficients as integers, or null
    double operator[](int i) const
    {
        return real ? real[i] : static_cast<double>(whole[i]);
    } // coefficient i as a double
};

// Header and data of one series table (the nine planets, the Earth-Moon
// barycentre being the Earth's table, and two tables for the Moon).
struct PlanetSeriesTable {
    std::uint8_t argumentCount;     // arguments used: 9 planets, 12 barycentre, 14 Moon
    std::uint8_t harmonicLimit[18]; // highest multiple needed of arguments 1..18 (0 = not needed)
    std::uint8_t timePowerLimit;    // highest power of time in the amplitudes
    const std::int8_t *terms;       // term list codes, ending with a negative count
    SeriesCoefficients longitude;   // longitude coefficients, arcseconds (Moon latitude table: its latitude)
    SeriesCoefficients latitude;    // latitude coefficients, arcseconds
    SeriesCoefficients
        radius; // relative distance change, in arcseconds (sum x rad/arcsec = fraction of meanDistance)
    double meanDistance;  // AU (0 for the Moon latitude table)
    double timeScale;     // days per time unit of the series (3652500: 10000 Julian years)
    double scale;         // multiplies the barycentre and Moon sums (1.0 or 1e-4)
    int termCount;        // number of terms of the list
    int codeCount;        // codes of the list including the final negative count
    int coefficientCount; // coefficients per filled array
};

// The eleven tables (generated at build time from the series data set).
extern const PlanetSeriesTable MercurySeriesTable;
extern const PlanetSeriesTable VenusSeriesTable;
extern const PlanetSeriesTable BarycentreSeriesTable; // Earth-Moon barycentre
extern const PlanetSeriesTable MarsSeriesTable;
extern const PlanetSeriesTable JupiterSeriesTable;
extern const PlanetSeriesTable SaturnSeriesTable;
extern const PlanetSeriesTable UranusSeriesTable;
extern const PlanetSeriesTable NeptuneSeriesTable;
extern const PlanetSeriesTable PlutoSeriesTable;
extern const PlanetSeriesTable MoonLongitudeSeriesTable; // Moon longitude and distance
extern const PlanetSeriesTable MoonLatitudeSeriesTable;  // Moon latitude (coefficients in its first array)

// SolveOrbit (heliocentric position from the file, the series or Keplerian
// elements) and MoonGeocentric (geocentric Moon) are declared with the
// reductions (Reductions.h) and defined here.

// Eccentric anomaly E (rad, in [-pi, pi]) solving E - e sin E = meanAnomaly (rad, any size, taken
// modulo 2 pi) for eccentricity 0 <= e < 1, to the precision of a double relative to E.
double EccentricAnomaly(double meanAnomaly, double eccentricity);

// Hyperbolic anomaly H (rad) solving e sinh H - H = meanAnomaly (rad, any
// size) for eccentricity e > 1, to the precision of a double relative to H.
double HyperbolicAnomaly(double meanAnomaly, double eccentricity);

// Turns the heliocentric Earth-Moon barycentre (J2000 equator, AU) into the
// heliocentric Earth in place; distance = its length, AU.
void EarthFromBarycentre(Vector3d &position, double &distance, double jdTT);

// Planet series at jdTT: polar = (longitude rad, latitude rad, distance AU),
// J2000 ecliptic, longitude not reduced to one turn.
void EvaluatePlanetSeries(const PlanetSeriesTable &table, double polar[3], double jdTT);

// Barycentre series at jdTT: polar = (longitude rad, latitude rad, distance
// AU), J2000 ecliptic; index = the mean-element argument (1..14) added to the longitude.
void EvaluateBarycentreSeries(const PlanetSeriesTable &table, double polar[3], int index, double jdTT);

// Moon longitude and distance series at jdTT: polar[0] = longitude sum,
// arcseconds (without the mean longitude); polar[1] = 0; polar[2] = distance
// sum in arcseconds (x rad/arcsec = fraction of the mean distance).
void EvaluateMoonLongitudeSeries(const PlanetSeriesTable &table, double polar[3], double jdTT);

// Moon latitude series at jdTT: ecliptic latitude of date, arcseconds.
double EvaluateMoonLatitudeSeries(const PlanetSeriesTable &table, double jdTT);

// Fills the mean-element arguments (arcseconds, of date) for jdTT.
void MeanElements(double jdTT);

// Mean-element argument 1..14 (radians) and the Moon's mean longitude
// (arcseconds) of the last MeanElements call.
double MeanElementArgument(int number);
double MoonMeanLongitudeArcsec();

// Sines and cosines of 1..count times angle (radians) into the work table
// row of argument number (0-based, 0..17); count at most 31.
void MultipleAngles(int argument, int count, double angle);

// Same for a second table of rows of 8 multiples (count at most 8); unused.
void MultipleAnglesSecondTable(int row, int count, double angle);

// Work table values of the last MultipleAngles call: sin and cos of
// multiple (1..31) times the angle of argument (0-based).
double MultipleSine(int argument, int multiple);
double MultipleCosine(int argument, int multiple);
