#pragma once
// Border caches of the tile seams: the four one-pixel edges of a received tile,
// and a padded tile that still waits for some neighbour borders.
#include <QImage>

// Edges of a received tile image (same format as the tile).
struct TileEdges {
    QImage left;   // column x = 0, 1 x H
    QImage right;  // column x = W - 1, 1 x H
    QImage top;    // row y = 0, W x 1
    QImage bottom; // row y = H - 1, W x 1
};

// Missing-face bits of a padded tile: borders not filled from a neighbour.
enum TileFace : quint8 {
    TileFaceLeft = 1,   // left border (x = 0 of the padded image)
    TileFaceRight = 2,  // right border (x = W + 1)
    TileFaceTop = 4,    // top border (line 0), the row + 1 side
    TileFaceBottom = 8, // bottom border (line H + 1), the row - 1 side
};

// A padded tile image (W + 2 by H + 2) and its missing-face mask.
struct PaddedTile {
    QImage image;    // padded image as last uploaded
    quint8 mask = 0; // TileFace bits still missing
};
