// Model step of the space view: the imported model that stands for an entry of
// the draw list (spacecraft, artificial satellites, asteroids and comets with
// shape models, moons with shape models, the star model around the Sun or the
// chosen star), made on first use from the shape lists, its brightness and the
// light of the nearest body, its shadow into the space-view shadow map and its
// draw.
#include "app/Units.h"
#include "astro/ObjectRef.h"
#include "astro/TYPE.h"
#include "catalogues/ObjectKinds.h"
#include "engine3d/DefModelGpu.h"
#include "engine3d/ModelImport.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/NameTables.h"
#include "solarsystem/BodyNeedFlags.h"
#include "solarsystem/SpaceModelRules.h"
#include "solarsystem/SpaceViewKinds.h"

#include <QOpenGLContext>

#include <array>

namespace
{

// Template of a model entry made for an asteroid, comet or moon shape.
DefObjetSup shapeModelTemplate(const QString &name, const DefShape3D &shape)
{
    DefObjetSup object;
    object.name = name;
    object.mesh = shape.localFile;
    object.scale = double(shape.scale);
    object.luminosity_mesh = shape.albedo;
    object.spin = double(shape.rotationPeriod);
    object.axisRotation = double(ShapeModelAxisRotation);
    object.direct = true;
    object.meshWanted = true;
    return object;
}

bool isStarBody(int n)
{
    return n == BodySun || n == BodyChosenStar;
}

} // namespace

void render3D::BuildModelNameIndexes()
{
    modelNameIndex.clear();
    modelLowerNameIndex.clear();
    for (std::size_t k = 0; k < ObjetsSupDef.size(); ++k) {
        const QString &name = ObjetsSupDef[k].name;
        if (!modelNameIndex.contains(name))
            modelNameIndex.insert(name, qint64(k));
        const QString lower = name.toLower();
        if (!modelLowerNameIndex.contains(lower))
            modelLowerNameIndex.insert(lower, qint64(k));
    }
}

namespace spaceviewkinds
{

// An additional object is its own model.
qint64 AdditionalObjectModel(render3D &, const VisibleObject &entry)
{
    return entry.index;
}

// An asteroid or a comet: a model made from its shape on first use, else the generic "Asteroid" (both
// while the shape models are needed).
qint64 SmallBodyModel(render3D &view, const VisibleObject &entry)
{
    const int n = entry.index;
    if (!view.bodyNeedFlags[NeedFlag::ShapeModels])
        return -1;
    const ObjectFacts facts = view.ObjectOfKind(entry.kind, n);
    if (!facts.found)
        return -1;
    const ObjectKindRow &kind = objectKind(entry.kind);
    const QString name = kind.shapeName ? kind.shapeName(facts.name) : facts.name;
    std::vector<DefShape3D> &shapes = view.*kind.shapes;
    const qint64 s = FindShapeByName(shapes, name);
    if (s >= 0) {
        DefShape3D &shape = shapes[std::size_t(s)];
        DefObjetSup object = shapeModelTemplate(QStringLiteral("Asteroid") + name, shape);
        object.*kind.shapeModelOf = n;
        return view.FindObjectModelFile(object.name, object, shape, view.modelNameIndex,
                                        view.modelLowerNameIndex);
    }
    const qint64 generic = view.modelNameIndex.value(QStringLiteral("Asteroid"), -1);
    if (generic < 0 || std::size_t(generic) >= view.ObjetsSupDef.size())
        return -1;
    view.SetObjectMeshWanted(std::size_t(generic), true);
    return generic;
}

// A moon with its shape model, or the star model around the Sun or the chosen star.
qint64 ShapedMoonModel(render3D &view, const VisibleObject &entry)
{
    const int n = entry.index;
    if (isStarBody(n)) {
        const qint64 star = view.modelLowerNameIndex.value(QString::fromLatin1(StarModelName), -1);
        if (star < 0 || std::size_t(star) >= view.ObjetsSupDef.size())
            return -1;
        view.SetObjectMeshReady(std::size_t(star), true);
        view.SetObjectMeshSpaceViewFlag(std::size_t(star), true);
        return star;
    }
    if (n < 0 || n >= BodyCount)
        return -1;
    // The draw list made this body a TYPE_SHAPED_MOON entry by its untranslated name; the model is looked up
    // by the same name, so that it is found whatever the interface language.
    const QString &name = BodyNames[std::size_t(n)];
    const qint64 s = FindShapeByName(view.MoonShapes, name);
    if (s < 0)
        return -1;
    DefShape3D &shape = view.MoonShapes[std::size_t(s)];
    const DefObjetSup object = shapeModelTemplate(QStringLiteral("Planet") + name, shape);
    return view.FindObjectModelFile(object.name, object, shape, view.modelNameIndex,
                                    view.modelLowerNameIndex);
}

// An artificial satellite: its own model, else "amsat7" (while the satellite models are needed).
qint64 SatelliteModel(render3D &view, const VisibleObject &entry)
{
    if (!view.bodyNeedFlags[NeedFlag::SatelliteModels])
        return -1;
    const ObjectFacts facts = view.ObjectOfKind(TYPE_ARTIFICIAL_SATELLITE, entry.index);
    if (!facts.found)
        return -1;
    const qint64 own = view.modelLowerNameIndex.value(facts.name.toLower(), -1);
    if (own >= 0)
        return own;
    return view.modelLowerNameIndex.value(QStringLiteral("amsat7"), -1);
}

// Distances from the Sun of the records (the small bodies' and satellites' in AU).
double AsteroidSunDistance(const render3D &view, const VisibleObject &entry, const DefObjetSup &)
{
    const std::size_t n = std::size_t(entry.index);
    return n < view.Asteroides.size() ? view.Asteroides[n].sunDistance * units::MillionKmPerAU : 0.0;
}

double CometSunDistance(const render3D &view, const VisibleObject &entry, const DefObjetSup &)
{
    const std::size_t n = std::size_t(entry.index);
    return n < view.Cometes.size() ? view.Cometes[n].sunDistance * units::MillionKmPerAU : 0.0;
}

double ShapedMoonSunDistance(const render3D &view, const VisibleObject &entry, const DefObjetSup &)
{
    const int n = entry.index;
    return !isStarBody(n) && n >= 0 && n < BodyCount ? view.Planete[std::size_t(n)].DistanceSoleil : 0.0;
}

double AdditionalObjectSunDistance(const render3D &, const VisibleObject &, const DefObjetSup &object)
{
    return object.sunDistance;
}

double SatelliteSunDistance(const render3D &view, const VisibleObject &entry, const DefObjetSup &)
{
    const std::size_t n = std::size_t(entry.index);
    return n < view.Satellites.size() ? view.Satellites[n].sunDistance * units::MillionKmPerAU : 0.0;
}

} // namespace spaceviewkinds

qint64 render3D::SpaceViewModelEntry(const VisibleObject &entry)
{
    // The kind's row finds or makes the model entry standing for the record.
    const spaceviewkinds::Model model = spaceviewkinds::Of(entry.kind).model;
    return model ? model(*this, entry) : -1;
}

void render3D::LightModelByNearestBody(const QVector3D &centre, double sunDistance, bool occulted,
                                       bool environment)
{
    std::array<QVector3D, BodyCount> bodyCentres;
    std::array<float, BodyCount> bodyRadii{};
    for (int i = 0; i < BodyCount; ++i) {
        bodyCentres[std::size_t(i)] = BodyScenePosition(i);
        bodyRadii[std::size_t(i)] = BodyRadius(i);
    }
    const PlanetLight planetLight =
        ComputePlanetLight(centre, BodyScenePosition(BodySun), bodyCentres.data(), bodyRadii.data(),
                           BodyCount, SolarIrradianceFactor(sunDistance, occulted), environment);
    modelEnvironmentOn = planetLight.active;
    modelEnvironmentBody[0] = planetLight.centre.x();
    modelEnvironmentBody[1] = planetLight.centre.y();
    modelEnvironmentBody[2] = planetLight.centre.z();
    modelEnvironmentBody[3] = planetLight.radius;
    modelEnvironmentGlow = planetLight.intensity;
    modelSunGain = planetLight.irradiance;
}

void render3D::CastModelShadow(const FrameState &frame, qint32 m, const ModelGpuFields *gpu,
                               const QMatrix4x4 &model, const QVector3D &centre, const QVector3D &lightTravel)
{
    const ModelNode *root = gpu ? gpu->m_rootNode_mesh.get() : nullptr;
    const float radius = (gpu ? gpu->m_radius_mesh : 0.0f) * MatrixMaxAxisScale(model);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (ModelPixelSize(frame.mvp, radius, centre.length(), viewport[3]) < MinShadowCasterPixels)
        return;
    EnsureShadowFramebuffers();
    if (!ShadowSlotReady(1))
        return;
    const QVector3D towardsLight = (-lightTravel).normalized();
    lightMatrix = LightMatrix(towardsLight, centre, radius, -1.0f);
    SetShadowCaster(m);
    ShadowPass(shadowFramebuffers[1], shadowMapSize, lightMatrix, root, model, false, true);
    CountModelShadowPass();
}

void render3D::DrawSpaceViewModel(const FrameState &frame, const VisibleObject &entry,
                                  SpaceViewPlacement &place)
{
    const TYPE kind = entry.kind;
    const int n = entry.index;
    const spaceviewkinds::Row &row = spaceviewkinds::Of(kind);
    const bool objectKind = row.placedObject;

    // The model entry; only a loaded model is drawn, a tabulated object only within its samples.
    const qint64 m = SpaceViewModelEntry(entry);
    const bool drawable =
        m >= 0 && std::size_t(m) < ObjetsSupDef.size() && ObjetsSupDef[std::size_t(m)].meshReady;
    if (!CheckOpenGLContext(glContext, glSurface) || !QOpenGLContext::currentContext())
        return;
    if (!drawable) {
        glDisable(GL_DEPTH_TEST);
        return;
    }
    DefObjetSup &object = ObjetsSupDef[std::size_t(m)];
    if (objectKind && !object.xyz_name.isEmpty() && !object.trajectory.empty() &&
        !TrajectoireCouvreDate(long(m))) {
        glDisable(GL_DEPTH_TEST);
        return;
    }
    const bool starModel = object.name.compare(QLatin1String(StarModelName), Qt::CaseInsensitive) == 0;

    // Brightness: the model's luminosity at 1 AU with its fall-off from the Sun.
    const bool occulted = objectKind && !IsNotOcculted(n, kind);
    // The distance from the Sun (million km), which the facts lack: the kind's row reads its record.
    const double distance = row.sunDistance ? row.sunDistance(*this, entry, object) : 0.0;
    const ObjectRef record{::objectKind(kind).recordKind, n};
    const bool starBody = record.names(TYPE_BODY, BodySun) || record.names(TYPE_BODY, BodyChosenStar);
    const float brightness =
        SpaceModelBrightness(kind, starBody, object.luminosity_mesh, object.mesh_attenuation_distance,
                             distance, occulted, object.mesh_luminosite_libre);

    // Light of the nearest body, read by the model drawing.
    QMatrix4x4 model = place.model;
    model.scale(float(object.scale));
    const QVector3D centre = model.map(QVector3D(0, 0, 0));
    LightModelByNearestBody(centre, distance, occulted, object.mesh_environnement);

    // Opacity and GL state of the model draw.
    FlushTextQueue();
    glEnable(GL_BLEND);
    float opacity = 1.0f;
    if (starModel) {
        glDisable(GL_CULL_FACE);
        if (n >= 0 && n < BodyCount)
            opacity = StarModelOpacity(Planete[std::size_t(n)].DiametreApparent);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    const bool probes = programSondes.isLinked();
    ShaderProgram &program = probes ? programSondes : programPlanets;
    program.bind();
    BindShadowMap(program, 0);
    glEnable(GL_DEPTH_TEST);
    SetShadowCaster(-1);

    // The light vector of the entry (place.light): the direction in which the Sun's light travels.
    // The model drawing maps -lightVector as a point through the inverse model matrix; offsetting
    // the direction by the model's scene centre makes that mapping give the direction itself,
    // wherever the model stands in the scene.
    const QVector3D lightTravel(place.light[0], place.light[1], place.light[2]);
    lightVector = lightTravel - centre;

    const ModelGpuFields *gpu = FindObjectModelGpu(object);
    const ModelNode *root = gpu ? gpu->m_rootNode_mesh.get() : nullptr;

    // Shadow of the model into the space-view shadow map (slot 1), at most 8 per frame.
    if (CastShadows && !Wire && !row.moonShape && !starModel && !object.meshSpaceViewFlag &&
        modelShadowPassCount < MaxModelShadowsPerFrame)
        CastModelShadow(frame, qint32(m), gpu, model, centre, lightTravel);

    // The model, then the basic state back.
    if (root)
        DrawModelNode(frame, root, qint32(m), primitiveMode == GL_LINE_STRIP, brightness, opacity, model);
    if (probes) {
        programPlanets.bind();
        BindShadowMap(programPlanets, 0);
    }
    BindBasicProgram();
    if (starModel)
        glEnable(GL_CULL_FACE);

    glDisable(GL_DEPTH_TEST);
}
