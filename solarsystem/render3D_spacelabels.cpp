// Labels of the space view: the name of each draw-list entry next to it, by the
// rules of its kind, and, when the camera is close enough for a body to fill the
// view, the names of the places on its surface near the point under the camera.
#include "app/Units.h"
#include "astro/TYPE.h"
#include "catalogues/DefShape3D.h"
#include "catalogues/ObjectKinds.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/NameTables.h"
#include "solarsystem/SpaceLabelKinds.h"
#include "solarsystem/SpaceViewKinds.h"

#include <QObject>

#include <algorithm>
#include <cmath>

namespace
{

// Distances from the camera (million km) beyond which labels are dropped.
constexpr double nearLabelDistance = 5.0;
constexpr double farLabelDistance = 100000.0;

// One axis of the place-name overlap test: interval [a0, a1] of the label tested, [b0, b1] of the other.
bool placeIntervalsOverlap(float a0, float a1, float b0, float b1)
{
    return (b0 > a0 && b0 < a1) || (b1 > a0 && b1 < a1) || (a0 > b0 && b1 > a1) || b0 == a0;
}

quint32 packedColour(quint8 byte0, quint8 byte1, quint8 byte2, quint8 byte3)
{
    return quint32(byte0) | (quint32(byte1) << 8) | (quint32(byte2) << 16) | (quint32(byte3) << 24);
}

// SkyLabel keeps red, green, blue, alpha; the packed colour has alpha in its lowest byte.
void storeColour(SkyLabel &label, quint32 packed)
{
    label.colour[0] = quint8(packed >> 8);
    label.colour[1] = quint8(packed >> 16);
    label.colour[2] = quint8(packed >> 24);
    label.colour[3] = quint8(packed);
}

quint32 loadColour(const SkyLabel &label)
{
    return packedColour(label.colour[3], label.colour[0], label.colour[1], label.colour[2]);
}

} // namespace

float render3D::SurfacePlaceRangeFactor(double earthDiameter, double bodyDiameter, double height)
{
    const float f = float(earthDiameter / bodyDiameter * height) * 0.8f * 1000.0f;
    return std::min(f, 0.5f);
}

quint32 render3D::SurfacePlaceColour(int type, quint32 planetsColour, quint32 typeOneThreeColour)
{
    switch (type) {
    case 17:
    case 18:
        return packedColour(0x00, 0x5B, 0x5B, 0xE2);
    case 13:
        return packedColour(0x00, 0x33, 0x33, 0xD8);
    case 28:
        return packedColour(0x00, 0xD2, 0x28, 0x28);
    case 15:
        return packedColour(0x00, 0x2A, 0x9A, 0x34);
    case 20:
        return packedColour(0x00, 0x91, 0x88, 0x23);
    case 1:
    case 3:
        return typeOneThreeColour;
    default:
        return planetsColour;
    }
}

std::vector<std::size_t> render3D::OverlappingPlaceLabels(const std::vector<SkyLabel> &labels,
                                                          float characterSize, float fontScale)
{
    const float height = (characterSize - 2.0f) * fontScale;
    const auto width = [&](const SkyLabel &label) { return float(label.text.size()) * height; };
    // A label hidden earlier in the list is no longer a place name the later ones are tested against.
    std::vector<bool> hidden(labels.size(), false);
    std::vector<std::size_t> found;
    const auto placeName = [&](size_t n) { return IsSurfacePlaceLabel(labels[n].type) && !hidden[n]; };
    for (size_t i = 0; i < labels.size(); ++i) {
        const SkyLabel &a = labels[i];
        if (!placeName(i) || a.keepVisible)
            continue;
        const float ax1 = a.x + width(a), ay1 = a.y + height;
        for (size_t j = 0; j < labels.size(); ++j) {
            const SkyLabel &b = labels[j];
            if (j == i || !placeName(j))
                continue;
            if (placeIntervalsOverlap(a.x, ax1, b.x, b.x + width(b)) &&
                placeIntervalsOverlap(a.y, ay1, b.y, b.y + height)) {
                hidden[i] = true;
                found.push_back(i);
                break;
            }
        }
    }
    return found;
}

namespace spaceviewkinds
{

// A body slot (drawn as a sphere or with its moon shape model): the planets and the Moon within
// 100 000 million km, the moons within 5 million km; the small ones under the satellites' switch.
render3D::SpaceLabelRule BodyLabel(const render3D &view, const VisibleObject &entry, const ObjectFacts &facts)
{
    QString text = facts.name;
    if ((entry.index >= BodyMoon && facts.distance > nearLabelDistance) ||
        (entry.index >= BodyMercury && entry.index <= BodyMoon && facts.distance > farLabelDistance))
        text.clear();
    if (text.isEmpty())
        return {};
    if (facts.diameterKm < 0.5) {
        if (view.afficher_sondes)
            return {text, TEXT_SATELLITES_NAMES, TYPE_BODY, true};
    } else if (view.PlanetsNames != 0) {
        return {text, TEXT_PLANETS_NAMES, TYPE_BODY, true};
    }
    return {};
}

render3D::SpaceLabelRule AsteroidLabel(const render3D &view, const VisibleObject &, const ObjectFacts &facts)
{
    if (view.afficher_asteroides && view.calculer_asteroides && facts.distance < farLabelDistance)
        return {facts.name, TEXT_ASTEROIDS_NAMES, TYPE_ASTEROID, false};
    return {};
}

render3D::SpaceLabelRule CometLabel(const render3D &view, const VisibleObject &, const ObjectFacts &facts)
{
    if (view.afficher_cometes && view.calculer_cometes && facts.distance < farLabelDistance)
        return {facts.name, TEXT_COMETS_NAMES, TYPE_COMET, false};
    return {};
}

// Within 5 million km or locked on; objects that stand for a comet or an asteroid are named by that
// entry; those under a kilometre under the satellites' switch.
render3D::SpaceLabelRule AdditionalObjectLabel(const render3D &view, const VisibleObject &entry,
                                               const ObjectFacts &facts)
{
    const DefObjetSup &object = view.ObjetsSupDef[size_t(entry.index)];
    const bool lockTarget = view.locked.names(entry.kind, entry.index);
    if ((facts.distance > nearLabelDistance && !lockTarget) || object.cometIndex != -1 ||
        object.asteroidIndex != -1 || facts.name.isEmpty())
        return {};
    if (facts.diameterKm < 1.0) {
        if (view.afficher_sondes && facts.name != QLatin1String("Amsat7"))
            return {facts.name, TEXT_SATELLITES_NAMES, TYPE_ADDITIONAL_OBJECT, true};
    } else if (view.PlanetsNames != 0) {
        return {facts.name, TEXT_PLANETS_NAMES, TYPE_ADDITIONAL_OBJECT, true};
    }
    return {};
}

render3D::SpaceLabelRule SatelliteLabel(const render3D &view, const VisibleObject &entry,
                                        const ObjectFacts &facts)
{
    const bool lockTarget = view.locked.names(entry.kind, entry.index);
    if (view.afficher_sondes && (facts.distance <= nearLabelDistance || lockTarget))
        return {facts.name, TEXT_SATELLITES_NAMES, TYPE_ARTIFICIAL_SATELLITE, true};
    return {};
}

// A body slot that fills the view (apparent size above 1 rad) shows its own places, within the range its
// height above the ground sets.
SurfacePlaces BodySurfacePlaces(const render3D &view, const VisibleObject &entry, QMatrix4x4 &)
{
    const DefPlanete &record = view.Planete.at(size_t(entry.index));
    SurfacePlaces places;
    places.apparent = record.DiametreApparent;
    if (!(places.apparent > 1.0))
        return places;
    places.owner = entry.index;
    places.range = render3D::SurfacePlaceRangeFactor(view.Planete[BodyEarth].Diametre, record.Diametre,
                                                     record.DistanceSurface);
    places.bodyRules = true;
    return places;
}

// A moon drawn with its shape model: a body's places; the shape's own turn is not part of the place grid.
SurfacePlaces ShapedMoonSurfacePlaces(const render3D &view, const VisibleObject &entry, QMatrix4x4 &toScene)
{
    const SurfacePlaces places = BodySurfacePlaces(view, entry, toScene);
    if (places.owner >= 0)
        toScene = toScene * MoonShapeTurn(view, entry.index).inverted();
    return places;
}

// An additional object that stands for a body (its body index) and fills half a radian shows that body's
// places, within its own distance from the camera.
SurfacePlaces AdditionalObjectSurfacePlaces(const render3D &view, const VisibleObject &entry, QMatrix4x4 &)
{
    const DefObjetSup &object = view.ObjetsSupDef.at(size_t(entry.index));
    SurfacePlaces places;
    places.apparent = object.apparentDiameter;
    if (!(places.apparent > 0.5) || object.bodyIndex < 0)
        return places;
    places.owner = object.bodyIndex;
    places.range = 1.0f;
    return places;
}

} // namespace spaceviewkinds

render3D::SpaceLabelRule render3D::SpaceLabelRuleFor(const VisibleObject &entry) const
{
    // The name, distance and size of the entry's record (a shaped moon is a body slot).
    const ObjectFacts facts = ObjectOfKind(objectKind(entry.kind).recordKind, entry.index);
    const spaceviewkinds::Label label = spaceviewkinds::Of(entry.kind).label;
    if (!facts.found || !label)
        return SpaceLabelRule{};
    // The kind's row chooses the label text kind and when it shows (from the facts above and the settings).
    SpaceLabelRule rule = label(*this, entry, facts);
    if (rule.text.isEmpty())
        rule = SpaceLabelRule{};
    return rule;
}

void render3D::DrawSpaceViewLabel(const FrameState &frame, const VisibleObject &entry,
                                  const SpaceViewPlacement &place)
{
    const float W = float(frame.width), H = float(frame.height);
    const auto toWindow = [&](const QVector3D &point, float &x, float &y) {
        const QVector3D ndc = frame.mvp.map(point);
        x = (ndc.x() + 1.0f) * 0.5f * W;
        y = (1.0f - ndc.y()) * 0.5f * H;
    };

    // The entry's own label.
    const QVector3D c(float(place.scenePosition[0]), float(place.scenePosition[1]),
                      float(place.scenePosition[2]));
    if (IsVisible(c, 1.4f * frame.fieldOfView)) {
        float x = 0.0f, y = 0.0f;
        toWindow(c, x, y);
        const SpaceLabelRule rule = SpaceLabelRuleFor(entry);
        if (!rule.text.isEmpty()) {
            DrawText(rule.text, place.labelColour, rule.textKind, rule.objectKind, entry.index, x + 7.0f,
                     y + 7.0f, 0.0f, 0.0f, 0.0f, 1.0f, false);
            if (rule.flush)
                FlushTextQueue();
        }
        BindBasicProgram();
    }

    // Surface place names of a body or body-like object that fills the view.
    if (PlanetsNames != 2)
        return;
    const spaceviewkinds::Places placesOf = spaceviewkinds::Of(entry.kind).surfacePlaces;
    QMatrix4x4 toScene = place.model;
    // Per kind: the places' owner and range, from fields the facts lack (surface distance, owner).
    const spaceviewkinds::SurfacePlaces places =
        placesOf ? placesOf(*this, entry, toScene) : spaceviewkinds::SurfacePlaces{};
    if (places.owner < 0)
        return;
    const qint64 owner = places.owner;
    const double apparent = places.apparent;

    // The places near the point under the camera.
    const float reach = places.range * c.length();
    for (const DefSurfaceLocation &location : SurfaceLocations) {
        if (location.body != owner)
            continue;
        if (places.bodyRules) {
            if (location.type == 11 && apparent < 1.5)
                continue;
            if (Planete[size_t(entry.index)].Diametre > 100.0 && location.zoom != 0.0f &&
                apparent < 2.5 / double(location.zoom))
                continue;
        }
        const float lat = location.latitude, lon = location.longitude;
        const QVector3D v(std::sin(-lon) * std::cos(lat), std::cos(lon) * std::cos(lat), std::sin(lat));
        const QVector3D p = toScene.map(v);
        if (!(p.length() < reach) || !IsVisible(p, 1.4f * frame.fieldOfView))
            continue;
        SkyLabel label;
        toWindow(p, label.x, label.y);
        label.text = location.name;
        label.type = SpaceLabelPlaceKind;
        label.alpha = 1.0f;
        label.colourScale = 1.0f;
        label.objectIndex = 0;
        storeColour(label, SurfacePlaceColour(location.type, LabelStyles[LABEL_PLANETS_NAMES].color));
        label.keepVisible = location.type == 13 || location.type == 17 || location.type == 18;
        AddSkyLabel(label);
    }

    // Overlapping names hidden, the others drawn at once.
    for (const std::size_t n :
         OverlappingPlaceLabels(skyLabels, float(LabelStyles[LABEL_PLANETS_NAMES].size), float(textScale)))
        HideSkyLabel(n);
    for (const SkyLabel &label : skyLabels)
        if (IsSurfacePlaceLabel(label.type))
            DrawText(label.text, loadColour(label), SpaceLabelPlaceTextKind, TYPE_SURFACE_PLACE,
                     label.objectIndex, label.x, label.y, 0.0f, 0.0f, 0.0f, 1.0f, false);
    FlushTextQueue();
}
