// Parallel brightness passes of the star levels (see StarLevelPasses.h).
#include "view/StarLevelPasses.h"

#include "engine3d/StarBrightness.h"
#include "engine3d/render3D.h"

#include <cmath>

void StarBrightnessPass(std::vector<DefStarsLevel1> &stars, const render3D &engine, float limit, int threads)
{
    DefStarsLevel1 *records = stars.data();
    ChunkedPass(std::int64_t(stars.size()), StarChunk, threads, [records, &engine, limit](std::int64_t i) {
        DefStarsLevel1 &star = records[i];
        if (star.magnitude <= limit)
            star.work = engine.StarBrightnessLookup(star.magnitude);
    });
}

void StarBrightnessPass(std::vector<DefStarsLevel2> &stars, const render3D &engine, float limit, int threads)
{
    DefStarsLevel2 *records = stars.data();
    ChunkedPass(std::int64_t(stars.size()), StarChunk, threads, [records, &engine, limit](std::int64_t i) {
        DefStarsLevel2 &star = records[i];
        if (star.magnitude <= limit)
            star.work[0] = engine.StarBrightnessLookup(star.magnitude);
    });
}

void TileStarBrightnessPass(std::vector<GaiaTileZone> &tiles, const render3D &engine, int threads)
{
    GaiaTileZone *records = tiles.data();
    ChunkedPass(std::int64_t(tiles.size()), TileChunk, threads, [records, &engine](std::int64_t i) {
        for (GaiaTileStar &star : records[i].stars)
            star.work = engine.StarBrightnessLookup(star.magnitude);
    });
}

float LevelLimitMagnitude(float fieldOfView, float scale, float contrast, float floor, float factor)
{
    const float base = StarContrastBase(contrast, fieldOfView);
    const float limit = -std::log(std::tan(factor * fieldOfView) / scale) / std::log(base);
    return std::max(floor, limit);
}
