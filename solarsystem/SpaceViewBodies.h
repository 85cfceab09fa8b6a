#pragma once
// Decisions of the space view's body drawing that need no OpenGL: which pass,
// textures, colour and eclipse receiver each body index gets, the body
// brightness, the draw-in-3D decision of a draw-list entry, the Moon's
// eclipse tint, the nearby star's colours and sprite, the ring grey level of
// Saturn and the Earth's sphere-or-tiles choice.
#include "astro/TYPE.h"

#include <QByteArray>
#include <QVector3D>
#include <QVector4D>

#include <array>

// How the body step draws one body index.
enum class SpaceBodyPass {
    Nothing,      // nothing in the body step
    SimpleSphere, // RenderSimpleSphere
    BumpMapping,  // RenderBumpMapping
    Earth,        // the Earth's own sequence (sphere or tiles, clouds)
    Mars,         // RenderBumpMapping with the normalised light, then the tiled surface when near
    Moon,         // RenderBumpMapping with the eclipse tint, then the tiled surface when near
    Saturn,       // RenderSphere and the ring pass
    Sun,          // RenderSphere with the G sprite or the Sun map
    NearbyStar    // RenderSphere with the class sprite or the tinted Sun map
};

// One row of the body table.
struct SpaceBodyRow {
    SpaceBodyPass pass = SpaceBodyPass::Nothing;
    int needFlag = -1;         // entry of the need flags tested (-1: none)
    int holder = -1;           // CelestialBodyRegistry position (-1: none)
    float colourFactor = 1.0f; // diffuse grey = factor x brightness (the Sun and stars: their own colours)
    int receiver = -1;         // body index handed to the pass for its eclipse terms (-1: none)
};

// Row of body index n (0..40); Nothing outside the table.
SpaceBodyRow SpaceViewBodyRow(int n);

// Body brightness from the sky blue level (blue byte, 20..255) and the heliocentric distance
// (million km), single precision, capped at 0.9; 0.9 for the Sun (distance 0).
float SpaceViewBodyBrightness(int skyBlue, double heliocentricDistance);

// Draw-in-3D decision of a draw-list entry by its kind's row (solarsystem/SpaceViewKinds.cpp): kind,
// index, distance from the camera (million km), apparent size (rad), flags 0 and 39 of the need flags
// (the Sun, a star in 3D).
bool SpaceViewDrawsIn3D(TYPE kind, int index, double distance, float apparentSize, bool sunNeeded,
                        bool starNeeded);

// Moon eclipse tint (0, t, t, 0): t = (2 - a) / 5 while the Earth-Moon direction is less than a = 2
// degrees from the Sun-Earth direction; zero otherwise. Heliocentric positions.
QVector4D MoonEclipseTint(const QVector3D &earth, const QVector3D &moon);

// Sprite slot of SunTextures (OStar .. MStar) for a spectral class letter of the nearby star.
int NearbyStarSprite(char spectralClass);
// Colour of the Sun map drawn for the nearby star without sprites: 3 x the class colour, (2.7, 2.7,
// 2.7, 1) for a letter outside O B A F G K M.
QVector4D NearbyStarColour(char spectralClass);

// Grey level of Saturn's rings: min(0.3, (p . q + 1) / 6 + 0.1), p the camera -> Saturn direction,
// q the Sun -> Saturn direction (any lengths), while the camera sees the face the Sun lights; 0.1 when
// the camera and the Sun stand on opposite sides of the ring plane (normal n, same axes as p and q).
float SaturnRingGrey(const QVector3D &fromCamera, const QVector3D &heliocentric, const QVector3D &ringNormal);

// The Earth is drawn as a sphere (true) or left to the tiled surface (false): a non-empty legacy switch
// decides by its integer value (non-zero: sphere); else the sphere until the tiles are ready.
bool EarthSpherePath(const QByteArray &legacySwitch, bool tilesReady);

// Atmosphere shell parameters of a body (index), false for a body without one.
struct SpaceShellParameters {
    float radiusFactor = 1.0f;  // shell radius / equatorial radius
    std::array<int, 3> limb{};  // limb colour red, green, blue (0..255) before the factor
    float limbFactor = 1.0f;    // factor applied to the limb bytes
    std::array<int, 4> outer{}; // outer colour red, green, blue, alpha
    float thickness = 0.0f;     // shell radii
};
bool SpaceShellParametersOf(int body, SpaceShellParameters &out);
