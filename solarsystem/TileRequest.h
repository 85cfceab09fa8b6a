#pragma once
// One queued request of the tile loader worker (ThrTileLoader).
#include "solarsystem/TileKey.h"

#include <QString>

struct TileRequest {
    TileTicket ticket = 0;  // request ticket (generation << 32 | sequence)
    QString path;           // full path of the tile image file
    int level = 0;          // tile level 1..4
    int i = 0;              // tile row
    int j = 0;              // tile column
    quint8 kind = 0;        // 0 colour, 1 relief
    quint8 mirror = 0;      // non-zero: the image is flipped left-right as well as top-bottom
    int maxTextureSize = 0; // texels handed to the image reader; 0 no limit
};
