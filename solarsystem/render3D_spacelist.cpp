// Space-view draw list: which bodies, additional objects, chosen asteroids,
// comets, artificial satellites and catalogue galaxies are worth drawing this
// frame, with their distance from the camera, sorted farthest first so that
// the space view draws back to front.
#include "astro/ObjectRef.h"
#include "astro/TYPE.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/NameTables.h"

#include <algorithm>
#include <cmath>

namespace
{

// Beyond this distance from the camera (million km) a body is not drawn; the same bound on the
// camera's distance from the Sun stops the small bodies of the solar system.
constexpr double FarBodyDistance = 1000000.0;
// Nearer than this (million km) an object is listed even outside the view cone.
constexpr double NearObjectDistance = 0.5;
// Additional objects and artificial satellites farther than this (million km) are not drawn.
constexpr double FarModelDistance = 5.0;
// Galaxies nearer than this (million km) are listed even outside the view cone.
constexpr double NearGalaxyDistance = 5e11;
// Satellites nearer than this (million km) are listed even outside the view cone.
constexpr double NearSatelliteDistance = 1e-5;
// Camera closer than this to Saturn (million km): its small moons are listed whatever their magnitude.
constexpr double NearSaturnDistance = 10.0;
// Bodies nearer than this (million km) may be drawn with their moon shape model.
constexpr double ShapeModelDistance = 0.1;
// Planetary satellites fainter than this magnitude are not listed.
constexpr float FaintMoonMagnitude = 6.0f;
// Slots of the chosen-object index table per kind.
constexpr std::size_t ChosenSlotsPerKind = 10000;

double length3(double x, double y, double z)
{
    return std::sqrt(x * x + y * y + z * z);
}

// The camera of a frame's draw list: its place (million km, solar-system frame) and the half angle of its
// view cone (rad).
struct ListCamera {
    const render3D &view;
    double cx, cy, cz;
    float halfAngle;

    // Cone test of a relative position; the solar-system frame has its first axis negated.
    bool visible(double dx, double dy, double dz, bool negateX) const
    {
        return view.IsVisible(QVector3D(float(negateX ? -dx : dx), float(dy), float(dz)), halfAngle);
    }
    // The place (million km) is outside the Earth's globe.
    bool outsideEarth(double x, double y, double z) const
    {
        const DefPlanete &earth = view.Planete[BodyEarth];
        return length3(x - earth.X, y - earth.Y, z - earth.Z) >= earth.Diametre / 2.0 * 1e-6;
    }
};

// The bodies worth drawing, with the shape index of each (IndexOrientation, -1 none).
void listBodies(render3D &view, const ListCamera &camera, std::vector<VisibleObject> &list)
{
    const double cx = camera.cx, cy = camera.cy, cz = camera.cz;
    const DefPlanete &saturn = view.Planete[BodySaturn];
    const bool nearSaturn = length3(saturn.X - cx, saturn.Y - cy, saturn.Z - cz) < NearSaturnDistance;
    bool sunListed = false;
    for (int i = 0; i < BodyCount; ++i) {
        const DefPlanete &body = view.Planete[size_t(i)];
        const double dx = body.X - cx, dy = body.Y - cy, dz = body.Z - cz;
        const double distance = length3(dx, dy, dz);
        if (distance >= FarBodyDistance)
            continue;
        const bool moonLike = (i >= BodyIo && i <= BodyTelesto) || i == BodyNotComputed;
        const bool smallSaturnMoon = i >= BodyCalypso && i <= BodyTelesto;
        if (moonLike && body.Magnitude > FaintMoonMagnitude && !(smallSaturnMoon && nearSaturn))
            continue;
        if (!camera.visible(dx, dy, dz, i != BodyChosenStar) && distance >= NearObjectDistance)
            continue;
        if (i == BodyChosenStar && sunListed)
            continue;
        TYPE kind = TYPE_BODY;
        std::int32_t shape = -1;
        if (distance < ShapeModelDistance) {
            for (size_t s = 0; s < view.MoonShapes.size(); ++s) {
                if (view.MoonShapes[s].enabled &&
                    view.MoonShapes[s].name.compare(BodyNames[size_t(i)], Qt::CaseInsensitive) == 0) {
                    kind = TYPE_SHAPED_MOON;
                    shape = std::int32_t(s);
                    break;
                }
            }
        }
        view.SetPlanetShapeIndex(size_t(i), shape);
        if (ObjectRef{kind, i}.names(TYPE_BODY, BodySun))
            sunListed = true;
        list.push_back({i, kind, distance});
    }
}

// The additional objects worth drawing; the Hubble telescope and the space station only when chosen
// (chosenSatellites: lower-case names).
void listAdditionalObjects(const render3D &view, const ListCamera &camera,
                           const QSet<QString> &chosenSatellites, std::vector<VisibleObject> &list)
{
    const double cx = camera.cx, cy = camera.cy, cz = camera.cz;
    for (size_t k = 0; k < view.ObjetsSupDef.size(); ++k) {
        const DefObjetSup &object = view.ObjetsSupDef[k];
        const double dx = object.x - cx, dy = object.y - cy, dz = object.z - cz;
        const double distance = length3(dx, dy, dz);
        if (object.x == 0.0 || distance >= FarModelDistance)
            continue;
        bool present = true;
        if (object.diameter < 1.0 && !object.trajectory.empty() && object.trajectory.front().t == 0.0)
            present = false;
        if (object.around_earth)
            present = camera.outsideEarth(object.x, object.y, object.z);
        const QString lower = object.name.toLower();
        if ((lower == QLatin1String("iss") || lower == QLatin1String("hubble")) &&
            !chosenSatellites.contains(lower))
            continue;
        if (present && (camera.visible(dx, dy, dz, true) || distance < NearObjectDistance))
            list.push_back({std::int32_t(k), TYPE_ADDITIONAL_OBJECT, distance});
    }
}

// The chosen asteroids, comets and artificial satellites worth drawing.
void listSmallBodiesAndSatellites(const render3D &view, const ListCamera &camera,
                                  std::vector<VisibleObject> &list)
{
    const double cx = camera.cx, cy = camera.cy, cz = camera.cz;
    // The chosen entries of records (their indices in slotTable, the first chosen of them) that
    // shown keeps, given the record, its offset from the camera and its distance.
    auto addChosen = [&](const auto &records, const auto &slotTable, size_t chosen, TYPE kind, auto shown) {
        chosen = std::min(chosen, ChosenSlotsPerKind);
        for (size_t j = 0; j < chosen && j < slotTable.size(); ++j) {
            const std::int64_t index = slotTable[j];
            if (index < 0 || index >= std::int64_t(records.size()))
                continue;
            const auto &record = records[size_t(index)];
            const double dx = record.x - cx, dy = record.y - cy, dz = record.z - cz;
            const double distance = length3(dx, dy, dz);
            if (shown(record, dx, dy, dz, distance))
                list.push_back({std::int32_t(index), kind, distance});
        }
    };
    const auto inViewOrNear = [&](const auto &, double dx, double dy, double dz, double distance) {
        return camera.visible(dx, dy, dz, true) || distance < NearObjectDistance;
    };
    if (view.calculer_asteroides && !view.Asteroides.empty())
        addChosen(view.Asteroides, view.IndexListeAsteroides, view.ListeAsteroides.size(), TYPE_ASTEROID,
                  inViewOrNear);
    if (view.calculer_cometes && !view.Cometes.empty())
        addChosen(view.Cometes, view.IndexListeCometes, view.ListeCometes.size(), TYPE_COMET, inViewOrNear);
    if (view.calculer_sondes && !view.Satellites.empty() && !view.ListeSatellites.empty()) {
        addChosen(view.Satellites, view.IndexListeSatellites, view.ListeSatellites.size(),
                  TYPE_ARTIFICIAL_SATELLITE,
                  [&](const DefSatellites &satellite, double dx, double dy, double dz, double distance) {
                      if (satellite.x == 0.0 || distance >= FarModelDistance)
                          return false;
                      // The Hubble telescope and the space station are drawn as additional objects.
                      if (satellite.name.compare(QLatin1String("Hubble"), Qt::CaseInsensitive) == 0 ||
                          satellite.name.compare(QLatin1String("ISS"), Qt::CaseInsensitive) == 0)
                          return false;
                      return camera.outsideEarth(satellite.x, satellite.y, satellite.z) &&
                             (camera.visible(dx, dy, dz, true) || distance < NearSatelliteDistance);
                  });
    }
}

} // namespace

void render3D::CollectSpaceViewObjects(const FrameState &frame, std::vector<VisibleObject> &list,
                                       const QSet<QString> &chosenSatellites, bool homeGalaxy,
                                       bool galaxyCatalogueDrawn)
{
    const double cx = frame.observerPosition[0], cy = frame.observerPosition[1],
                 cz = frame.observerPosition[2];
    const ListCamera camera{*this, cx, cy, cz, 1.4f * frame.fieldOfView};

    if (homeGalaxy) {
        listBodies(*this, camera, list);
        listAdditionalObjects(*this, camera, chosenSatellites, list);
        // Small bodies and artificial satellites, while the camera is within the solar system.
        if (length3(cx, cy, cz) < FarBodyDistance)
            listSmallBodiesAndSatellites(*this, camera, list);
    }

    // Catalogue galaxies, wherever the camera is.
    if (UseGalaxiesCatalogue && galaxyCatalogueDrawn) {
        for (size_t g = 0; g < CosmicFlows.size(); ++g) {
            const DefGalaxy &galaxy = CosmicFlows[g];
            const double dx = galaxy.x - cx, dy = galaxy.y - cy, dz = galaxy.z - cz;
            const double distance = length3(dx, dy, dz);
            if (camera.visible(dx, dy, dz, false) || distance < NearGalaxyDistance)
                list.push_back({std::int32_t(g), TYPE_COSMIC_FLOW_GALAXY, distance});
        }
    }

    // Farthest first; equal distances keep the order in which the groups were added.
    std::stable_sort(list.begin(), list.end(),
                     [](const VisibleObject &a, const VisibleObject &b) { return a.distance > b.distance; });
}
