#pragma once
// One marker of the guided lessons: an object, a kind and a value with two flags.
#include <QtGlobal>

struct LessonMarker {
    qint64 index = -1;   // object index (-1 none)
    qint32 kind = -1;    // marker kind (-1 none)
    float value = 0.0f;  // marker value
    bool first = false;  // first flag
    bool second = false; // second flag
};
