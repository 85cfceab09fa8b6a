#pragma once
#include <QtGlobal>

#include "astro/TYPE.h"

// One object of the program's lists as a selection or a lock names it.
struct ObjectRef {
    TYPE kind = TYPE_NONE; // kind of the object, which names the list index reads
    qint64 index = -1;     // index in the kind's list (-1: no object)
    qint32 zone = -1;      // tile (index in GaiaTiles) of a star of a Gaia tile (TYPE_TILE_STAR), else -1

    // No object is named (the kind may still be the last one named).
    bool isNone() const { return index == -1; }
    // Whether it names that one object (kind and index; the zone aside): an identity check ("the lock is
    // the Sun"), not a choice by kind, which reads the kind's row.
    bool names(TYPE k, qint64 i) const { return kind == k && index == i; }
    bool operator==(const ObjectRef &) const = default;
};
