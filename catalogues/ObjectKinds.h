#pragma once
// What the data layer knows of each object kind: one row per kind, with the
// name of the kind and the function that reads an object of that kind from its
// record list. FileManager::ObjectOfKind answers through the rows; the passes
// of the scene read the record kind and the label class of a kind here. A new
// kind is a new row in ObjectKinds.cpp (a test fails for a kind without one);
// the functions the rows point at stay in FileManager_kinds.cpp.
#include "astro/TYPE.h"
#include "catalogues/LabelCategories.h"
#include "catalogues/ObjectFacts.h"

#include <QtGlobal>

class FileManager;

// The place, size, magnitude and name of the record of that index (tile: the GaiaTiles entry of a tile
// star) copied into facts; false, facts untouched, when the index (or tile) is outside its list.
using FactsOf = bool (*)(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);

struct ObjectKindRow {
    TYPE kind = TYPE_NONE;
    const char *name = "";       // the kind in words (English, for logs and test names)
    FactsOf facts = nullptr;     // null: the kind has no record list of its own
    TYPE recordKind = TYPE_NONE; // the kind whose list holds its records (the kind itself, or TYPE_BODY for
                                 // a moon drawn with its shape model); TYPE_NONE: no records
    // Class whose colour its label takes in the observer view; the second under one km of diameter.
    LabelClass labelClass = LABEL_PLANETS_NAMES;
    LabelClass smallLabelClass = LABEL_PLANETS_NAMES;
};

// The row of a kind; the row of TYPE_NONE (no records, no name) for a kind without one.
const ObjectKindRow &objectKind(TYPE kind);
// Whether the kind has a row of its own.
bool hasObjectKindRow(TYPE kind);

// Functions the rows point at (FileManager_kinds.cpp).
namespace objectkinds
{
bool StarFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool GaiaPart2StarFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool GaiaPart3StarFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool TileStarFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool BodyFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool AsteroidFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool CometFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool ExoplanetFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool GalaxyFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool AdditionalObjectFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool OpenNGCFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool EDSCFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool SatelliteFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
bool ConstellationFacts(const FileManager &files, qint64 index, qint64 tile, ObjectFacts &facts);
} // namespace objectkinds
