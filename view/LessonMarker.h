#pragma once
// One marker of the guided lessons: an object, a kind and a value with two flags.
#include "astro/TYPE.h"

#include <QtGlobal>

#include <optional>

struct LessonMarker {
    qint64 index = -1;        // object index (-1 none)
    std::optional<TYPE> kind; // marker kind (none: no marker)
    float value = 0.0f;       // marker value
    bool first = false;       // first flag
    bool second = false;      // second flag
};
