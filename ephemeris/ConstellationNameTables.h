#pragma once
// The 88 constellations (abbreviations, Latin names, common-name keys, name
// label places and figure line ranges) and the 24 Greek letter names of
// Bayer designations.

#include <QString>
#include <QtGlobal>

#include <array>

// One row of ConstellationNames; the row number is the constellation number.
struct DefConstellation {
    QString Abreviation;    // IAU three-letter abbreviation, not translated ("And")
    QString NomLatin;       // Latin name, not translated ("Andromeda")
    QString GenitifLatin;   // Latin genitive, not translated ("Andromedae")
    QString Nom;            // translation key (context "QObject") of the common name ("Air Pump")
    QString CleGenitif;     // translation key of the common name in the genitive: Nom + "Genitif"
    double AscensionDroite; // label right ascension: hours as built, radians after scene set-up
    double Declinaison;     // label declination: degrees as built, radians after scene set-up
    double Azimut;          // label azimuth, radians from north through east; 0 until computed
    double Hauteur;         // label altitude with refraction, radians; 0 until computed
    quint32 DebutLignes;    // first point of the figure in ConstellationLines
    quint32 FinLignes;      // one past the last point of the figure in ConstellationLines
};

// The 88 constellations in their fixed (not alphabetical) row order. The
// view moves some label places and converts them to radians once; the
// computation step writes Azimut and Hauteur.
extern std::array<DefConstellation, 88> ConstellationNames;

// Greek letter name keys (context "QObject"), index = Bayer letter number 0 Alpha ... 23 Omega.
extern const std::array<QString, 24> GreekLetterNames;
