#pragma once
// Vertex layouts of the built-in meshes and the pure generators that fill
// their vertex and index arrays (no GL); the Utils3D builders upload them.
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <vector>

// Interleaved surface vertex of spheres, band meshes and rings: 72 bytes.
struct SurfaceVertex {
    float position[3]; // scene units (sphere radius units)
    float colour[4];   // r, g, b, a in 0..1
    float uv[2];       // texture coordinate
    float uv2[2];      // second texture coordinate
    float normal[3];   // normal, scene units (band meshes: length = radius)
    float tangent[4];  // tangent x, y, z and handedness w (offset 56: the last 16 bytes of the vertex)
};
static_assert(sizeof(SurfaceVertex) == 72, "SurfaceVertex layout");

// Interleaved simple vertex of quads, tubes, halos, hemispheres, galaxies: 36 bytes.
struct SimpleVertex {
    float position[3]; // scene units, or window pixels for text quads
    float colour[4];   // r, g, b, a in 0..1
    float uv[2];       // texture coordinate
};
static_assert(sizeof(SimpleVertex) == 36, "SimpleVertex layout");

// Vertices and 16-bit indices of one mesh, as built in memory.
template <class Vertex> struct MeshArrays {
    std::vector<Vertex> vertices; // in index order
    std::vector<quint16> indices; // 16-bit vertex numbers
};

// Packed colour 0xBBGGRRAA -> r, g, b, a in 0..1 (alpha bits 0-7, red 8-15, green 16-23, blue 24-31).
void UnpackColour(quint32 colour, float out[4]);

// Level-of-detail sphere of radius r (scene units), rings x segments; one strip.
MeshArrays<SurfaceVertex> SphereSimpleArrays(float radius, unsigned rings, unsigned segments);
// The mesh density of surface level L (1..4, other = 1): segments per tile column and rings per band.
struct PortionDensity {
    unsigned segments, rings;
};
PortionDensity SpherePortionDensity(unsigned level);
// Band a (tile row, 0 = north) of surface level L (1..4, other = 1), radius R, overlap switch (0/1),
// mirror flag (non-zero mirrors u); one serpentine strip per tile column.
MeshArrays<SurfaceVertex> SpherePortionArrays(unsigned band, unsigned level, int mirror, float radius,
                                              int overlapSwitch);
// Rings: outer radius 1, inner radius r (scene units), steps around; one strip.
MeshArrays<SurfaceVertex> RingsArrays(float innerRadius, unsigned steps);
// Halo band over 3 radians, unit radius, z from -0.5 to 0.5; colours packed 0xBBGGRRAA.
MeshArrays<SimpleVertex> HaloArrays(unsigned steps, quint32 colourA, quint32 colourB);
// Open tube of unit radius from z0 to z1 (scene units), colours packed, texture flag.
MeshArrays<SimpleVertex> TubeArrays(float z0, float z1, unsigned segments, quint32 colourA, quint32 colourB,
                                    bool textured);
// The tube of the horizon glow: from z0 to z1 (scene units, unit radius), segments around.
constexpr float HorizonGlowBottom = -0.3f, HorizonGlowTop = 0.6f;
constexpr unsigned HorizonGlowSegments = 10;
// The horizon glow's tube (unit radius, z0 to z1, segments around) carrying its picture in its vertex
// colours. The glow reads one column of its picture, from the middle (t = 1/2, at z0) to the first row
// (t = 0, at z1); column holds that column's texels as the linear filter reads them, row 0 at t = 0
// (r, g, b, a in 0..1). A ring at z0, then one at each texel's centre towards z1: between two rings the
// colours the rasteriser interpolates are those the filter gives between the two texels. The texels
// from the first row on whose channels are all at most one level (1/255) change no pixel by a level
// under the glow's blending: the tube ends at the ring of the first of them from the middle (at z1 when
// row 0 is above a level). Triangles, each band's facing that of TubeArrays' strip.
MeshArrays<SimpleVertex> HorizonGlowArrays(float z0, float z1, unsigned segments,
                                           const std::vector<std::array<float, 4>> &column);
// Unit sphere of the sky panorama in J2000 equatorial axes (x towards right ascension 0, z towards
// the north celestial pole): vertex (cos d cos a, cos d sin a, sin d) for declination d from -pi/2
// (ring 0) to pi/2 (ring rings) and right ascension a = 2 pi j / segments, texture coordinate
// (a / 2 pi, 1/2 + d / pi): an equirectangular picture with right ascension 0 at its left edge,
// growing to the right, and north at its top row (t = 1 once the loader has flipped it). One strip.
MeshArrays<SimpleVertex> CelestialVaultArrays(unsigned rings, unsigned segments);
// Hemisphere of radius r (negative: 1) from the zenith to one ring below the horizon.
MeshArrays<SimpleVertex> HemisphereArrays(float radius, unsigned rings, unsigned segments);
// The landscape sphere the view draws: rings and segments, and the indices of one ring-to-ring band
// of its strip (the strip is the bands one after the other, ring 0 first).
constexpr unsigned LandscapeRings = 20, LandscapeSegments = 40;
constexpr int LandscapeBandIndices = int(2 * (LandscapeSegments + 1));

// What a cell of the landscape sphere (a band between two rings, a segment between two meridians)
// shows of the picture drawn on it, every linear sample of its rectangle of texture coordinates
// counted: nothing (transparent texels alone), opaque texels alone, or some of both.
enum class LandscapeCell : quint8 { Clear, Mixed, Opaque };

// The two ends of a picture, as uploaded, whose texels are all fully transparent: every linear sample
// at a texture coordinate t below `below` or above `above` is transparent, so that nothing drawn there
// with it changes a pixel under "source alpha, one minus source alpha" blending.
struct TransparentEnds {
    float below = 0.0f;
    float above = 1.0f;
    // The rows [textureFrom, textureTo) of the picture (as fractions of its height) that its texture
    // holds: the transparent ends less one row next to the opaque ones are not uploaded. A sample
    // beyond them, clamped to the edge, reads a transparent row as before.
    float textureFrom = 0.0f;
    float textureTo = 1.0f;
    // Every linear sample at a t below `opaqueBelow` reads fully opaque texels alone (the picture's
    // first rows as uploaded, a panorama's ground): drawn with it, it hides what lies under it. -1
    // when no such rows; 2 for a picture opaque everywhere (one without alpha).
    float opaqueBelow = -1.0f;
    // The cells of the LandscapeRings x LandscapeSegments landscape sphere, band by band from ring 0
    // (v = 1), segment j from u = j / LandscapeSegments: what each shows of the picture. Empty: every
    // cell Mixed.
    std::vector<LandscapeCell> cells;
    // Finer than the cells, for what the ground hides: a grid of OpaqueGridColumns x OpaqueGridRows
    // squares of the picture's (u, t) coordinates, row by row from t = 0, u = 0; true where every
    // linear sample in the square reads fully opaque texels (a texel of margin, as the cells). Empty
    // when not known (nothing counts as hidden).
    std::vector<bool> opaqueGrid;
    static constexpr int OpaqueGridColumns = 720, OpaqueGridRows = 360;
    // Whether every linear sample at picture coordinates (u, t) reads fully opaque texels, by the grid.
    bool OpaqueAt(float u, float t) const;
};
// Unit landscape sphere, u growing with the angle, v = 1 at the bottom ring; v is that of the
// picture's rows [ends.textureFrom, ends.textureTo) held by the texture.
MeshArrays<SimpleVertex> LandscapeArrays(unsigned rings, unsigned segments, const TransparentEnds &ends = {});
// First band and band count of a rings-band landscape sphere to draw with a picture of those ends:
// the bands at either end whose v range lies wholly in a transparent end are left out (v = 1 - i /
// rings at ring i). A count of 0 when the whole picture is transparent.
struct BandRange {
    int first = 0;
    int count = 0;
};
BandRange LandscapeBandsToDraw(const TransparentEnds &ends, unsigned rings);
// Bands of a rings-band landscape sphere, from the last ring (v = 0, the nadir) back, whose whole v
// range lies in the picture's opaque end (TransparentEnds::opaqueBelow): the ground they show hides
// what is drawn under it.
int LandscapeOpaqueBands(const TransparentEnds &ends, unsigned rings);
// Angle (rad, from -pi/2 at ring 0 to pi/2 at ring rings) of ring i of a rings-band landscape sphere:
// the ring is the circle z = sin(angle), radius cos(angle), of the unit sphere, whose z axis the
// view turns to the nadir.
float LandscapeRingAngle(unsigned i, unsigned rings);
// Two-sided galaxy lens (scene units, about 1 across) whose thickness follows an 800 x 800
// Grayscale8 picture; x offset x0, grid n.
MeshArrays<SimpleVertex> GalaxyArrays(const std::vector<quint8> &grey800, float x0, unsigned n);
// Quad index pattern 4k, 4k+1, 4k+2, 4k+1, 4k+3, 4k+2 for the given number of quads.
std::vector<quint16> QuadIndexPattern(int quads);

// Tessellation patch grid of a height map (logical texels W x H, density P patches per 64 texels).
struct PatchGrid {
    int across = 0;             // patches across
    int down = 0;               // patches down
    float extent[2] = {0, 0};   // patch extent in tile texture coordinates (u, v)
    std::vector<float> corners; // lower-left corner (u, v) of each patch, rows first
};
PatchGrid PatchGridArrays(int width, int height, int density);
