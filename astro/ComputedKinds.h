#pragma once
// What the computation does for each kind of record it places and measures:
// one row per kind, read by CalculMagnitude, PlaceDepuisPosition and
// PlacerSatellitesPrecis, which do nothing for a kind without a function in
// its row, and by the chosen-star step (and the passes above) for the kinds
// whose index names an entry of the 3D star list. A new kind the computation serves is a new row in
// ComputedKinds.cpp; the functions the rows point at stay in the
// CalculsAstronomiques_*.cpp file named above each group below.
#include "astro/TYPE.h"

#include <QMatrix4x4>

#include <cstddef>

class CalculsAstronomiques;

namespace computedkinds
{

// Stores the magnitude (and lit fraction) of record i from its scene place and the observer's.
using Magnitude = void (*)(CalculsAstronomiques &c, std::size_t i);
// Stores the geocentric, equatorial and horizontal place and the size of record n from its scene place;
// parent: the Planete slot whose horizontal offset a body slot takes.
using SkyPlace = void (*)(CalculsAstronomiques &c, std::size_t n, int parent);
// Places record n at offset (million km, scene axes) from Planete[parent], updating its distances and,
// by the view (planetarium or navigation 3D, whose projection mvp is), its sky place or sky angles.
using PlaceAround = void (*)(CalculsAstronomiques &c, std::size_t n, int parent, const double offset[3],
                             bool planetarium, const QMatrix4x4 &mvp);

struct Row {
    TYPE kind = TYPE_NONE;
    Magnitude magnitude = nullptr;     // null: the kind keeps no computed magnitude
    SkyPlace skyPlace = nullptr;       // null: no sky place from the scene place
    PlaceAround placeAround = nullptr; // null: not placed around a parent body
    // Its index names an entry of the 3D star list (Etoiles3D) while that list is filled: a lock of it
    // is the star the chosen-star slot shows, whose spectral class the space view's nearby star glows in.
    bool stars3D = false;
};

// The row of a kind; an empty row (nothing computed) for a kind without one.
const Row &Of(TYPE kind);

// Functions the rows point at.
// CalculsAstronomiques_magnitudes.cpp
void BodyMagnitude(CalculsAstronomiques &c, std::size_t i);
void AsteroidMagnitude(CalculsAstronomiques &c, std::size_t i);
void CometMagnitude(CalculsAstronomiques &c, std::size_t i);
void AdditionalObjectMagnitude(CalculsAstronomiques &c, std::size_t i);

// CalculsAstronomiques_planets.cpp, CalculsAstronomiques_skyplaces.cpp and
// CalculsAstronomiques_artificial.cpp (the writers of the kinds' tables)
void BodySkyPlace(CalculsAstronomiques &c, std::size_t n, int parent);
void AdditionalObjectSkyPlace(CalculsAstronomiques &c, std::size_t n, int parent);
void SatelliteSkyPlace(CalculsAstronomiques &c, std::size_t n, int parent);

// CalculsAstronomiques_planets.cpp, CalculsAstronomiques_skyplaces.cpp and
// CalculsAstronomiques_artificial.cpp
void BodyAround(CalculsAstronomiques &c, std::size_t n, int parent, const double offset[3], bool planetarium,
                const QMatrix4x4 &mvp);
void AdditionalObjectAround(CalculsAstronomiques &c, std::size_t n, int parent, const double offset[3],
                            bool planetarium, const QMatrix4x4 &mvp);
void SatelliteAround(CalculsAstronomiques &c, std::size_t n, int parent, const double offset[3],
                     bool planetarium, const QMatrix4x4 &mvp);

} // namespace computedkinds
