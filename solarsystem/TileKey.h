#pragma once
// Keys and tickets of the surface tile pipeline. A tile texture slot is named
// by (level 1..4, row, column, kind 0 colour / 1 relief); a request in flight
// is stamped with a ticket whose upper 32 bits are the request generation.
#include <QtGlobal>

// (level << 40) | (row << 16) | (column << 1) | kind.
using TileKey = quint64;
// (generation << 32) | sequence.
using TileTicket = quint64;

// Texture kinds of a tile.
enum TileKind : int { TileColour = 0, TileRelief = 1 };

// Key of a tile slot; level 1..4, row and column in the level's grid, kind 0 colour or 1 relief.
constexpr TileKey MakeTileKey(int level, int row, int column, int kind)
{
    return (quint64(quint32(level)) << 40) | (quint64(quint32(row)) << 16) | (quint64(quint32(column)) << 1) |
           quint64(kind & 1);
}

// Ticket of a request: generation in the upper 32 bits, the sequence (masked to 32 bits) below.
constexpr TileTicket MakeTileTicket(qint64 generation, qint64 sequence)
{
    return (quint64(generation) << 32) | (quint64(sequence) & 0xFFFFFFFFull);
}

// Request generation carried by a ticket.
constexpr qint64 TicketGeneration(TileTicket ticket)
{
    return qint64(ticket >> 32);
}

// Rows and columns of tile level 1..4: 8 x 16, 16 x 32, 32 x 64, 64 x 128; both 0 for other levels.
inline void TileGridSize(int level, int &rows, int &columns)
{
    if (level < 1 || level > 4) {
        rows = 0;
        columns = 0;
        return;
    }
    columns = 16 << (level - 1);
    rows = columns / 2;
}
