#pragma once
// The bodies that the current scene needs in 3D: 40 flags filled by the view's
// scene selection on every graphics tick. Not indexed by body index: the
// positions that the body registry reads are named below.
#include <array>

using BodyNeedFlags = std::array<bool, 40>;

// Flag positions read by CelestialBodyRegistry::SyncBodies.
namespace NeedFlag
{
inline constexpr int Sun = 0;
inline constexpr int Mercury = 1;
inline constexpr int Venus = 2;
inline constexpr int Earth = 3;
inline constexpr int Mars = 4;
inline constexpr int Jupiter = 5;
inline constexpr int Saturn = 6;
inline constexpr int Uranus = 7;
inline constexpr int Neptune = 8;
inline constexpr int Pluto = 9;
inline constexpr int Moon = 10;
inline constexpr int Io = 13;
inline constexpr int Europa = 14;
inline constexpr int Ganymede = 15;
inline constexpr int Callisto = 16;
inline constexpr int Mimas = 19; // also the satellites drawn with the Mimas texture
inline constexpr int Titan = 23;
inline constexpr int Enceladus = 24;
inline constexpr int Ariel = 25;
inline constexpr int Dione = 26;
inline constexpr int Iapetus = 27;
inline constexpr int Miranda = 28;
inline constexpr int Oberon = 29;
inline constexpr int Rhea = 30;
inline constexpr int Tethys = 31;
inline constexpr int Titania = 32;
inline constexpr int Triton = 33;
inline constexpr int Umbriel = 34;
inline constexpr int ShapeModels = 37;     // asteroid and comet shape models (not a registry object)
inline constexpr int SatelliteModels = 38; // artificial-satellite models (not a registry object)
inline constexpr int Star3D = 39;          // a star drawn as a 3D object: keeps the star sprites
} // namespace NeedFlag
