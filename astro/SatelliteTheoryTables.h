#pragma once
// Coefficient tables of the planetary-satellite theories, generated at build
// time from the public satellite data set (tools/gen_satellites). Only the
// theory sources read them.
#include <cstdint>

// --- GUST86 (Uranus). Arguments an_j = fqn_j t + phn_j, ae_j = fqe_j t + phe_j,
// ai_j = fqi_j t + phi_j, j = Miranda..Oberon, t days from JD 2444239.5
struct Gust86Arguments {
    double fqn[5]; // rad/day
    double phn[5]; // rad
    double fqe[5]; // rad/day (the theory prints degrees per Julian year)
    double phe[5]; // rad
    double fqi[5]; // rad/day
    double phi[5]; // rad
};

// One periodic term: amplitude times cos or sin of sum an[j] an_j + ae[j] ae_j
struct Gust86Term {
    double amplitude;  // rad/day (mean motion), rad (mean longitude) or dimensionless (z)
    std::int8_t an[5]; // multipliers of an_1..an_5
    std::int8_t ae[5]; // multipliers of ae_1..ae_5
};

struct Gust86Satellite {
    double meanMotion;                 // rad/day, constant of the mean-motion series
    const Gust86Term *meanMotionTerms; // cosine terms, rad/day
    int meanMotionCount;
    double meanLongitude;                 // rad at t = 0
    double meanLongitudeRate;             // rad/day
    const Gust86Term *meanLongitudeTerms; // sine terms, rad
    int meanLongitudeCount;
    double secularE[5];       // amplitudes of exp(i ae_j) in k + i h
    const Gust86Term *zTerms; // amplitudes of exp(i (an . multipliers)) in k + i h
    int zCount;
    double secularI[5]; // amplitudes of exp(i ai_j) in q + i p
};

extern const Gust86Arguments Gust86SecularArguments;
extern const Gust86Satellite Gust86Satellites[5]; // Miranda, Ariel, Umbriel, Titania, Oberon

// --- TASS 1.7 (Saturn). Satellites 0 Mimas .. 5 Titan, 6 Iapetus, 7 Hyperion;
// t days from JD 2444240.0
struct Tass17Term {
    double amplitude; // rad/day ratio (mean motion), rad (mean longitude), dimensionless (z, zeta)
    double phase;     // rad
    double frequency; // rad/day
};

// A group of terms sharing the multipliers m[j] of the long-period parts L_j, j = 0..6
struct Tass17Group {
    std::int8_t m[7];
    int firstTerm; // index in Tass17Terms
    int termCount;
};

// Series of one variable: a run of groups in Tass17Groups
struct Tass17Series {
    int firstGroup;
    int groupCount;
};

struct Tass17Satellite {
    double n0;              // rad/day, mean motion constant
    double e0;              // constant of the relative mean-motion series
    double lambda0;         // rad, mean longitude at t = 0
    double k0, h0;          // constant parts of z = k + i h
    double q0, p0;          // constant parts of zeta = q + i p
    Tass17Series series[4]; // mean motion, mean longitude, z, zeta
};

extern const Tass17Term Tass17Terms[];
extern const Tass17Group Tass17Groups[];
extern const Tass17Satellite Tass17Satellites[8];
extern const int Tass17TermCount;

// --- L1 (Galilean satellites). t days from JD 2433282.5
struct L1Term {
    double amplitude; // AU (a), rad (lambda), dimensionless (z, zeta)
    double phase;     // rad
    double frequency; // rad/day
};

struct L1Satellite {
    double lambda0;         // rad, mean longitude at t = 0
    double n;               // rad/day
    const L1Term *terms[4]; // a, lambda, z, zeta
    int counts[4];
};

extern const L1Satellite L1Satellites[4]; // Io, Europa, Ganymede, Callisto

// --- Phobos and Deimos. x days = JD - 2451545 + 6491.5
struct MarsSeriesTerm {
    double phase;     // rad
    double frequency; // rad/day
    double amplitude; // AU (a), rad (lambda), dimensionless (z, zeta)
};

struct MarsSeriesTerms {
    const MarsSeriesTerm *terms[4]; // a, lambda, z, zeta
    int counts[4];
};

extern const MarsSeriesTerms MarsSatelliteTerms[2]; // Phobos, Deimos
// True when the term lists are the complete published ones; false when only
// the leading term of every list is known
extern const bool MarsSatelliteTermsComplete;
