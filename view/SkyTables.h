#pragma once
// Sky tables filled once at scene start-up: the zone grid of the Gaia
// part-2 and part-3 catalogues (the part-1 zone centres: catalogues/ZoneBuilder.h),
// the Bayer and Flamsteed designations that the Gaia part-1 stars take from
// the bright-star catalogue, and the constellation label places in radians.
// Pure functions over the tables they are handed; no GL, no widget.
#include "astro/DefEtoile.h"
#include "astro/DefStarsLevel1.h"
#include "astro/ZoneIndexEntry.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// Designation of one Gaia part-1 star taken from BSC5, kept beside GaiaStarsLevel1 (same index).
struct StarDesignation {
    std::uint8_t flamsteed = 0; // Flamsteed number, 0 none
    char greekLetter = 0; // Greek letter as a character of the symbol font ('a' alpha ... 'w' omega), 0 none
};

// Zones of the Gaia part-1 grid.
inline constexpr int GaiaPart1ZoneCount = 184;
// Zones of the Gaia part-2/3 grid.
inline constexpr int GaiaPart23ZoneCount = 3160;

// Zone grid of Gaia parts 2 and 3 into table[1..3160]: 50 bands of pi/50 from the south, band b with
// trunc(100 cos dec_b) zones; centre right ascension and declination (rad, J2000) and the zone count of
// the band (cellCount). Returns the number of zones (3160). Other fields untouched.
int FillGaiaPart23ZoneGrid(std::array<ZoneIndexEntry, 3162> &table);

// Symbol-font letter of a BSC5 Bayer text (its first three characters, trailing blanks ignored, against
// the first three of the 24 GreekLetterNames, the catalogue's "Chi" standing for "Khi"); index of the
// letter (0 alpha .. 23 omega) through letterIndex when not null, -1 there and 0 as result when none.
char GreekLetterCode(const char *bayer, int *letterIndex = nullptr);

// Row of ConstellationNames whose abbreviation begins as the first three characters of abbreviation
// (case-sensitive); -1 when none.
int ConstellationRowOf(const char *abbreviation);

// Designations from BSC5 for the Gaia part-1 stars brighter than magnitude 5 (strictly) whose HD number
// (not 0) is in BSC5, the first BSC5 record of an HD number winning: designations gets one entry per
// Gaia star (0 for the others); properNames gets the Bayer and Flamsteed texts "%1 %2 (%3 %4)" (letter
// or number, genitive, untranslated letter or number, Latin genitive) of each such star, in its record
// of the same HD number, or in a new record appended when none exists and a text does.
void DeriveStarDesignations(const std::vector<DefEtoile> &bsc5, const std::vector<DefStarsLevel1> &gaia,
                            std::vector<StarDesignation> &designations,
                            std::vector<DefNomEtoile> &properNames);

// Label places of the 88 constellations from hours and degrees to radians, in place. The shared table
// must be converted once per process (the scene start-up guards its one call).
void ConvertConstellationLabelPlaces(std::array<DefConstellation, 88> &constellations);
