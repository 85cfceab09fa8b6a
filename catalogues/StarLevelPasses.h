#pragma once
// Star brightness levels kept by the calculation tick: the parallel passes that
// write the brightness of the Gaia part-1, part-2, part-3 and tile stars from
// a brightness table (the brightness of each half magnitude), and the threads
// and chunks they run with. The catalogue lists are written by their own files
// through these passes (FileManager_stars.cpp, sky/render3D_gaiatiles.cpp).
#include "app/ChunkedPass.h"
#include "astro/DefStarsLevel1.h"
#include "astro/GaiaTileStar.h"

#include <array>
#include <cstdint>
#include <vector>

// Threads and chunk sizes of the level passes.
inline constexpr int Level1Threads = 3;
inline constexpr int OtherLevelThreads = 2;
inline constexpr std::int64_t StarChunk = 1000; // stars per chunk
inline constexpr std::int64_t TileChunk = 10;   // tiles per chunk

// Brightness of magnitude i / 2 at entry i (the engine's starBrightnessTable).
using StarBrightnessTable = std::array<float, 60>;

// Brightness of magnitude m (mag) from table: the first entry at or below 0, the nearest half magnitude
// up to 29.5, 0 beyond the table.
inline float StarBrightnessFromTable(const StarBrightnessTable &table, float magnitude)
{
    if (magnitude <= 0.0f)
        return table[0];
    const int i = int(2.0f * magnitude + 0.5f);
    return i <= 59 ? table[size_t(i)] : 0.0f;
}

// The table must be up to date before the call (UpdateStarBrightnessTable on the calling thread). A star
// whose magnitude (mag) is above limit keeps its brightness; the record's magnitude is never changed.
// Gaia part 1: brightness in work.
void StarBrightnessPass(std::vector<DefStarsLevel1> &stars, const StarBrightnessTable &table, float limit,
                        int threads);
// Gaia parts 2 and 3: brightness in work[0].
void StarBrightnessPass(std::vector<DefStarsLevel2> &stars, const StarBrightnessTable &table, float limit,
                        int threads);
// Gaia tiles: every star of every tile, brightness in work; chunks of TileChunk tiles.
void TileStarBrightnessPass(std::vector<GaiaTileZone> &tiles, const StarBrightnessTable &table, int threads);
