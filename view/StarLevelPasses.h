#pragma once
// Star brightness levels kept by the calculation tick: the parallel passes that
// write the brightness of the Gaia part-1, part-2, part-3 and tile stars from
// the shared brightness table, the limiting magnitudes of the levels and the
// values the level step keeps from one tick to the next.
#include "app/ChunkedPass.h"
#include "astro/DefStarsLevel1.h"
#include "astro/GaiaTileStar.h"

#include <cstdint>
#include <vector>

class render3D;

// Threads and chunk sizes of the level passes.
inline constexpr int Level1Threads = 3;
inline constexpr int OtherLevelThreads = 2;
inline constexpr std::int64_t StarChunk = 1000; // stars per chunk
inline constexpr std::int64_t TileChunk = 10;   // tiles per chunk

// The passes read the brightness table of engine (StarBrightnessLookup), which must be up to date
// before the call (UpdateStarBrightnessTable on the calling thread). A star whose magnitude (mag)
// is above limit keeps its brightness; the record's magnitude is never changed (a magnitude at or
// below 0 takes the table's first entry).
// Gaia part 1: brightness in work.
void StarBrightnessPass(std::vector<DefStarsLevel1> &stars, const render3D &engine, float limit, int threads);
// Gaia parts 2 and 3: brightness in work[0].
void StarBrightnessPass(std::vector<DefStarsLevel2> &stars, const render3D &engine, float limit, int threads);
// Gaia tiles: every star of every tile, brightness in work; chunks of TileChunk tiles.
void TileStarBrightnessPass(std::vector<GaiaTileZone> &tiles, const render3D &engine, int threads);

// Limiting magnitude (mag) of a level: max(floor, -ln(tan(factor x fov) / scale) / ln(base)), with
// base = (fov / 0.8)^0.3 x (1 - contrast) / 3 + 1.4; factor 0.2 for level 1, 0.1 for levels 2 and 3
// (fov radians, scale the brightness of a magnitude-0 star). Single precision.
float LevelLimitMagnitude(float fieldOfView, float scale, float contrast, float floor, float factor);
