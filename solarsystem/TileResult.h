#pragma once
// One tile image delivered by the loader, waiting on the GUI thread for its upload.
#include "solarsystem/TileKey.h"

#include <QImage>

struct TileResult {
    TileTicket ticket = 0; // ticket of the request it answers
    QImage image;          // decoded image, flipped top-bottom (and left-right for levels 3 and 4)
    int level = 0;         // tile level 1..4
    int row = 0;           // tile row
    int column = 0;        // tile column
    int kind = 0;          // 0 colour, 1 relief
};
