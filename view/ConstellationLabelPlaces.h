#pragma once
// Small moves of a few constellation name labels, applied to the table in its
// built units (right ascension in hours, declination in degrees) before the
// scene start-up converts it to radians.
#include "ephemeris/ConstellationNameTables.h"

inline void AdjustConstellationLabelPlaces(std::array<DefConstellation, 88> &table)
{
    // row, hours added to the right ascension, degrees added to the declination
    static const struct {
        int row;
        double hours;
        double degrees;
    } moves[] = {
        {21, 0.0, 0.07},   // Cnc
        {27, -0.05, 0.0},  // Cru
        {29, 0.06, 0.03},  // CVn
        {30, 0.08, 0.0},   // Cyg
        {31, 0.05, 0.0},   // Del
        {38, -0.04, 0.01}, // Gru
        {54, -0.03, 0.0},  // Mon
        {64, 0.08, 0.0},   // Pic
        {75, -0.03, 0.0},  // Sge
        {80, 0.07, -0.02}, // Tri
        {83, 0.156, 0.0},  // UMi
    };
    for (const auto &move : moves) {
        table[static_cast<std::size_t>(move.row)].AscensionDroite += move.hours;
        table[static_cast<std::size_t>(move.row)].Declinaison += move.degrees;
    }
}
