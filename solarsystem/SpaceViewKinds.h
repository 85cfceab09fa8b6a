#pragma once
// What the space view does with each kind of its draw list: one row per kind,
// read by the draw-in-3D decision (SpaceViewDrawsIn3D), the glow step, the
// label step and the model step. A kind without a row is neither drawn in 3D
// nor glows, labelled or modelled. A new kind the space view draws is a new row
// in SpaceViewKinds.cpp; the functions the rows point at stay in the
// render3D_space*.cpp file of their step.
#include "astro/TYPE.h"
#include "catalogues/ObjectFacts.h"
#include "engine3d/VisibleObject.h"
#include "engine3d/render3D.h"

#include <QtGlobal>

namespace spaceviewkinds
{

// What the glow step draws for the entry, from the facts of its record.
using GlowOf = render3D::SpaceGlowSource(const render3D &view, const VisibleObject &entry,
                                         const ObjectFacts &facts);
// The entry's own label (an empty text: none), from the facts of its record and the settings.
using LabelOf = render3D::SpaceLabelRule(const render3D &view, const VisibleObject &entry,
                                         const ObjectFacts &facts);
// Index in ObjetsSupDef of the model that stands for the entry (-1: none); see
// render3D::SpaceViewModelEntry.
using ModelOf = qint64(render3D &view, const VisibleObject &entry);
// The entry's distance from the Sun (million km) that lights its model (object: the model entry).
using SunDistanceOf = double(const render3D &view, const VisibleObject &entry, const DefObjetSup &object);
using Glow = GlowOf *;
using Label = LabelOf *;
using Model = ModelOf *;
using SunDistance = SunDistanceOf *;

struct Row {
    TYPE kind = TYPE_NONE;
    // Drawn in 3D nearer than this to the camera (million km; 0: never), when its apparent size is at
    // least the smallest drawn in 3D if sizeMatters.
    double near3D = 0.0;
    bool sizeMatters = false;
    Glow glow = nullptr;               // null: no glow
    Label label = nullptr;             // null: no label of its own
    Model model = nullptr;             // null: no model
    SunDistance sunDistance = nullptr; // null: its model is lit with no fall-off from the Sun
    // An object placed on its own path (an additional object, a satellite): its model is drawn only
    // within its tabulated trajectory, and dimmed while a body hides it from the Sun.
    bool placedObject = false;
};

// The row of a kind; an empty row for a kind the space view does not draw.
const Row &Of(TYPE kind);

// Functions the rows point at, in render3D_spaceglows.cpp, render3D_spacelabels.cpp and
// render3D_spacemodels.cpp.
GlowOf BodyGlow, SmallBodyGlow, AdditionalObjectGlow, SatelliteGlow;
LabelOf BodyLabel, AsteroidLabel, CometLabel, AdditionalObjectLabel, SatelliteLabel;
ModelOf AdditionalObjectModel, SmallBodyModel, ShapedMoonModel, SatelliteModel;
SunDistanceOf AsteroidSunDistance, CometSunDistance, ShapedMoonSunDistance, AdditionalObjectSunDistance,
    SatelliteSunDistance;

} // namespace spaceviewkinds
