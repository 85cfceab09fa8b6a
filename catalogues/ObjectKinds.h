#pragma once
// What the data layer knows of each object kind: one row per kind, with the
// name of the kind and the function that reads an object of that kind from its
// record list. FileManager::ObjectOfKind answers through the rows; the passes
// of the scene, the object pages and the news markers read here the record
// kind, the label class, the notes' key, the page's identifier, the shape
// models and the news rules of a kind. A new kind is a new row in
// ObjectKinds.cpp (the build fails for a kind without one), with the facts
// function it points at defined there beside the rows.
#include "astro/DefObjetSup.h"
#include "astro/TYPE.h"
#include "catalogues/DefShape3D.h"
#include "catalogues/LabelCategories.h"
#include "catalogues/ObjectFacts.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <vector>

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
    // The user's notes (notes.ini) key an object of the kind by its name; else by its index.
    bool notesByName = false;
    // The page marker its object page writes the object's identifier into (null: none).
    const char *pageIdMarker = nullptr;
    // Its planetarium page gives the rise, culmination and set of its next pass above the observer's
    // horizon, propagated from its two-line elements (the page's place lines from its own record).
    bool pageGivesNextPass = false;

    // Shape models: the list its shapes are in (null: none), the name its shape is listed under (null: the
    // record's own name), and the field of a model entry made from its shape that names the record.
    std::vector<DefShape3D> FileManager::*shapes = nullptr;
    QString (*shapeName)(const QString &name) = nullptr;
    std::int64_t DefObjetSup::*shapeModelOf = nullptr;

    // News articles placed on the sky with an object of the kind (render3D's news markers): the article
    // names it by its record's name, found in its list (any case); the marker is placed beside it, from
    // its record's place and size; the planetarium hides the marker while the object looks smaller than
    // 1e-4 of the field factor.
    bool newsByName = false;
    bool newsBeside = false;
    bool newsHiddenSmall = false;

    // A lock of it farther than the far-galaxy distance (its record's distance) draws the galaxies of the
    // catalogue in false colours.
    bool falseColoursWhenFar = false;
};

// The row of a kind; the row of TYPE_NONE (no records, no name) for a kind without one.
const ObjectKindRow &objectKind(TYPE kind);
// Whether the kind has a row of its own.
bool hasObjectKindRow(TYPE kind);
// Whether the index of an object of the kind is a Planete slot (its records are the bodies').
bool IsBodySlot(TYPE kind);
