#pragma once
// The object found under a window point for the context menu: its kind and
// one index per object family (-1 unless that family was found).
#include "astro/TYPE.h"

#include <QtGlobal>

struct PickedObject {
    TYPE kind = TYPE_NONE; // kind of the picked object, TYPE_NONE nothing
    qint64 star = -1, star2 = -1, star3 = -1, tileStar = -1, tile = -1, star3D = -1, body = -1, objetSup = -1,
           nebula = -1, nebulaBig = -1, comet = -1, asteroid = -1, exoplanet = -1, galaxy = -1,
           satellite = -1, constellation = -1, seti = -1, news = -1;
    // Index of the picked object when its kind has none of the fields above (the pick's pickedIndex).
    qint64 otherKindIndex = -1;
    // Index of the picked kind in its list (the Etoiles3D index of a star when there is one), as the
    // kind's row in view/ObjectKindScreens.cpp names its field.
    qint64 indexOfKind() const;
};
