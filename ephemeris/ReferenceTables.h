#pragma once
// Static tables produced at build time from the public data sets
// (tools/gen_tables/gen_ephemeris_tables.py): nutation series, deltaT, and
// the constellation boundary strips at B1875.0.
#include <cstdint>

// One luni-solar nutation term; coefficients in 1e-7 arcsec, rates per Julian century.
struct NutationTerm {
    int16_t l, lp, F, D, Om;   // multipliers of l, l', F, D, Omega
    double periodDays;         // period in days (descriptive only)
    int32_t dpsiSin, dpsiSinT; // longitude sine coefficient and its rate
    int32_t depsCos, depsCosT; // obliquity cosine coefficient and its rate
    int32_t dpsiCos;           // longitude cosine coefficient
    int32_t depsSin;           // obliquity sine coefficient
};

// 78 terms of the long-range nutation series (first the pure Omega term)
extern const NutationTerm NutationSeriesTerms[78];
// 77 terms of IAU 2000B in the published order
extern const NutationTerm Iau2000bTerms[77];

// deltaT at the start of each year 1620 (index 0) .. 2017 (index 397), hundredths of a second
extern const int16_t DeltaTYearly[398];
// deltaT at years -1000, -900, ..., 1700, whole seconds
extern const int16_t DeltaTCentury[28];

// One constellation boundary strip at B1875.0.
struct ConstellationStrip {
    int64_t raLow;         // lower right ascension, seconds of time (0..86400)
    int64_t raHigh;        // upper right ascension, seconds of time
    int64_t decLow;        // lower declination, seconds of arc
    int16_t constellation; // index into ConstellationResultNames
};
// 357 strips by decreasing lower declination (Roman 1987)
extern const ConstellationStrip ConstellationStrips[357];
// 88 result strings "Abb Genitive", alphabetical by abbreviation
extern const char *const ConstellationResultNames[88];
