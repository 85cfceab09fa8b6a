#pragma once
// One entry of the per-frame list of a view pass: an object worth drawing this
// frame, its kind and its distance from the camera. The view passes sort the
// list farthest first (stable sort) and draw it in that order.
#include "astro/TYPE.h"

#include <cstdint>

struct VisibleObject {
    std::int32_t index = 0; // index in the kind's list (Planete slot, ObjetsSupDef, Asteroides, ...)
    TYPE kind = TYPE_NONE;  // kind (TYPE_SHAPED_MOON for a body drawn with its moon shape model)
    double distance = 0.0;  // million km, from the camera
};
