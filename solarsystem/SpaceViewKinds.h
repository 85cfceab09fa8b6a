#pragma once
// What the space view does with each kind of its draw list: one row per kind,
// read by the placement and orientation step, the draw-in-3D decision
// (SpaceViewDrawsIn3D), the 3D drawing, the glow step, the label and surface
// place step and the model step; and what the solar-system passes of the
// observer view do with a kind (its halo, whether a body hides it). A kind
// without a row is neither placed, drawn in 3D nor glows, labelled or
// modelled. A new kind the space view draws is a new row in
// SpaceViewKinds.cpp; the functions the rows point at stay in the
// render3D_*.cpp file of their step.
#include "astro/TYPE.h"
#include "catalogues/ObjectFacts.h"
#include "engine3d/SpaceViewPlacement.h"
#include "engine3d/VisibleObject.h"
#include "engine3d/render3D.h"

#include <QMatrix4x4>
#include <QtGlobal>

namespace spaceviewkinds
{

// Place and size of an entry, from its record.
struct EntryPlace {
    double position[3] = {0, 0, 0}; // million km, heliocentric scene frame
    bool positioned = true;         // false: the previous entry's position, no size
    double diameter = 0.0;          // km
    float flatten = 0.0f;           // polar flattening
};
// Takes the record's place, size and flattening into e, its label colour (and whether it is drawn as a
// large asteroid) into place.
using PlaceOf = void(const render3D &view, int index, EntryPlace &e, SpaceViewPlacement &place);
// Index in ObjetsSupDef of the model entry that carries the entry's orientation (-1: none); a satellite's
// model is moved to the satellite.
using CarrierOf = qint64(render3D &view, const VisibleObject &entry);
// The surface place names drawn over an entry that fills the view: the body slot whose places they are
// (-1: none), the reach factor, the entry's apparent size (rad) and whether a body's own rules apply (its
// large regions only when it is large enough, the places by their zoom); toScene, the entry's model
// matrix, is turned onto the place grid.
struct SurfacePlaces {
    qint64 owner = -1;
    float range = 0.0f;
    double apparent = 0.0;
    bool bodyRules = false;
};
using SurfacePlacesOf = SurfacePlaces(const render3D &view, const VisibleObject &entry, QMatrix4x4 &toScene);
// Whether no body stands between the record of index n and the Sun (the observer view: on the line
// through it and the Sun; the space view: parallel to the Sun-observer direction).
using ClearOf = bool(const render3D &view, qint64 n);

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
using Place = PlaceOf *;
using Carrier = CarrierOf *;
using Places = SurfacePlacesOf *;
using Clear = ClearOf *;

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

    Place place = nullptr; // null: not placed (it keeps the previous entry's position)
    // Oriented and lit as a body slot (its globe's axes, Saturn's ring, the atmosphere shell); else, with a
    // carrier, as the model entry that carries it (null: no orientation).
    bool bodyOrientation = false;
    Carrier carrier = nullptr;
    // A body slot drawn with its moon shape model: the shape's own axis turn, the pole always turned onto,
    // the light from the Earth's side, no model shadow, lit from the Sun as a small body but for the star
    // model of the Sun and the chosen star.
    bool moonShape = false;
    // An asteroid or a comet: turned as its shape model, its model lit with fall-off from the Sun, its
    // halo in the observer view at half size.
    bool smallBody = false;
    // Its record is its own model entry (ObjetsSupDef): a journey to it wants that model.
    bool ownModel = false;
    bool globe = false;             // drawn in 3D as a globe of the body registry
    bool galaxy = false;            // drawn as a galaxy of the catalogue (DrawSpaceViewGalaxy)
    Places surfacePlaces = nullptr; // null: no surface place names
    // The observer view's halo by the body slots' rule (the Sun's and the Moon's own, the others from
    // their magnitudes).
    bool slotHalo = false;
    // The observer view's halo is a point of light at half size, kept no narrower than a star's smallest
    // quad (asteroids, comets, satellites); a satellite's point follows its standard magnitude, which may
    // be unknown.
    bool pointHalo = false;
    bool haloOfStandardMagnitude = false;
    Clear clearOfBodies = nullptr; // null: never hidden
};

// The row of a kind; an empty row for a kind the space view does not draw.
const Row &Of(TYPE kind);

// Functions the rows point at, in render3D_spaceglows.cpp, render3D_spacelabels.cpp,
// render3D_spacemodels.cpp, render3D_spaceplacement.cpp and render3D_eclipses.cpp.
GlowOf BodyGlow, ShapedMoonGlow, SmallBodyGlow, AdditionalObjectGlow, SatelliteGlow;
LabelOf BodyLabel, AsteroidLabel, CometLabel, AdditionalObjectLabel, SatelliteLabel;
SurfacePlacesOf BodySurfacePlaces, ShapedMoonSurfacePlaces, AdditionalObjectSurfacePlaces;
PlaceOf BodyPlace, AsteroidPlace, CometPlace, AdditionalObjectPlace, SatellitePlace;
CarrierOf AdditionalObjectCarrier, SatelliteCarrier, SmallBodyCarrier;
ClearOf BodyClear, AdditionalObjectClear, SatelliteClear;
// The turn of a moon's shape model about its own axes (identity for a body slot without one).
QMatrix4x4 MoonShapeTurn(const render3D &view, int index);
ModelOf AdditionalObjectModel, SmallBodyModel, ShapedMoonModel, SatelliteModel;
SunDistanceOf AsteroidSunDistance, CometSunDistance, ShapedMoonSunDistance, AdditionalObjectSunDistance,
    SatelliteSunDistance;

} // namespace spaceviewkinds
