#pragma once
// How a catalogue galaxy looks in the space view: its Hubble type cut down to
// the few disc pictures the view has, and its opacity by distance.
#include <QString>

#include <array>

// Disc pictures and meshes of the galaxy catalogue, in the order of render3D's galaxy meshes.
enum GalaxyDisc : int {
    GalaxyDiscSa = 0,
    GalaxyDiscSb,
    GalaxyDiscSc,
    GalaxyDiscSBa,
    GalaxyDiscSBb,
    GalaxyDiscSBc
};
constexpr int GalaxyDiscCount = 6;

// The first three characters of a morphological type reduced to "I", "E", "Sa", "Sb", "Sc", "SBa",
// "SBb", "SBc" (case-sensitive containment tests in a fixed order), or those characters themselves.
QString NormaliseGalaxyType(const QString &morphologicalType);
// Disc picture of a normalised type among those whose picture is loaded; -1 when it has none
// (irregulars, ellipticals, unknown types, or a missing picture).
int GalaxyDiscOf(const QString &normalisedType, const std::array<bool, GalaxyDiscCount> &pictureLoaded);
// Opacity 0.4..1 of a galaxy at distance d (million km) from the camera: 1 up to 4e12, falling as
// d^-2.8 beyond, never under 0.4. The home galaxy fades in with d / 1e11 on top of that.
float GalaxyOpacity(double distance, bool homeGalaxy);
