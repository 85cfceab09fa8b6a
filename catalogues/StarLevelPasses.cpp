// Parallel brightness passes of the star levels (see StarLevelPasses.h).
#include "catalogues/StarLevelPasses.h"

// A star fainter than limit keeps its earlier work value: with limit 8, magnitude 8.0 is refreshed
// and 8.1 is left as it was.
void StarBrightnessPass(std::vector<DefStarsLevel1> &stars, const StarBrightnessTable &table, float limit,
                        int threads)
{
    DefStarsLevel1 *records = stars.data();
    // Each call writes only record i and reads the shared table, so calls for different indices
    // need no lock; the vector must not be resized meanwhile, since records points into it.
    ChunkedPass(std::int64_t(stars.size()), StarChunk, threads, [records, &table, limit](std::int64_t i) {
        DefStarsLevel1 &star = records[i];
        if (star.magnitude <= limit)
            star.work = StarBrightnessFromTable(table, star.magnitude);
    });
}

void StarBrightnessPass(std::vector<DefStarsLevel2> &stars, const StarBrightnessTable &table, float limit,
                        int threads)
{
    DefStarsLevel2 *records = stars.data();
    ChunkedPass(std::int64_t(stars.size()), StarChunk, threads, [records, &table, limit](std::int64_t i) {
        DefStarsLevel2 &star = records[i];
        // Only element 0 of work is written here.
        if (star.magnitude <= limit)
            star.work[0] = StarBrightnessFromTable(table, star.magnitude);
    });
}

// Takes no magnitude limit, so every star of each tile is refreshed.
void TileStarBrightnessPass(std::vector<GaiaTileZone> &tiles, const StarBrightnessTable &table, int threads)
{
    GaiaTileZone *records = tiles.data();
    // The index counts tiles, not stars: one call handles a tile's whole list, and an empty tile
    // does nothing.
    ChunkedPass(std::int64_t(tiles.size()), TileChunk, threads, [records, &table](std::int64_t i) {
        for (GaiaTileStar &star : records[i].stars)
            star.work = StarBrightnessFromTable(table, star.magnitude);
    });
}
