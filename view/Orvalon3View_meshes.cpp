// Mesh selection and creation: which solar-system bodies exist as textured 3D
// objects and which additional-object models are loaded, decided on every
// graphics tick; the constellation pictures; the release at closing.
#include "view/Orvalon3View.h"

#include "engine3d/DefModelGpu.h"
#include "engine3d/PicturePrefetch.h"
#include "engine3d/StreamedTexture.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "sky/ConstellationFigures.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "view/MeshSelectionRules.h"
#include "view/ObjectKindScreens.h"
#include "view/ResourceFailureMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QOpenGLTexture>

#include <cmath>
#include <malloc.h>
#include <utility>

void QOrvalon3View::ResetTextureLoadFlags()
{
    bodyNeedFlags = ResetBodyNeedFlags(star3dInstalled);
}

void QOrvalon3View::SelectMeshes()
{
    // The model loads run one pass of the event loop; a tick reached from there waits for this one.
    if (meshSelectionRunning)
        return;
    meshSelectionRunning = true;
    ResetTextureLoadFlags();

    BodyFlagInputs in;
    in.planetarium = Planetarium;
    in.fieldOfView = FieldOfView;
    in.lockedIndex = locked.index;
    in.lockedType = locked.kind;
    in.star3dInstalled = star3dInstalled;
    in.observerSunDistance = CameraDistanceFromSun();
    in.showMilkyWay = affichervl;

    if (Planetarium) {
        if (FieldOfView < 0.1f) {
            // Horizontal direction of each body at radius 1, placed with the scene offset at factor 0.6.
            const QVector3D offset{float(OrigineScene[0]), float(OrigineScene[1]), float(OrigineScene[2])};
            for (int i = 1; i < BodyCount; ++i) {
                if (i == 3)
                    continue;
                QVector3D v;
                SpheriqueVersVecteur(true, v, Planete[std::size_t(i)].Hauteur, Planete[std::size_t(i)].Azimut,
                                     1.0f);
                v += offset * (FacteurOrigine - 0.6f);
                in.bodyInView[std::size_t(i)] = IsVisible(v, FieldOfView + 0.1f);
            }
        }
        bodyNeedFlags = SelectBodyNeedFlags(in);
        meshSelectionRunning = false;
        return;
    }

    for (int i = 0; i < BodyCount; ++i)
        in.bodyDistance[std::size_t(i)] = Planete[std::size_t(i)].DistanceObservateur;
    // Display lists: comets at 0, asteroids at 10000, artificial satellites at 20000.
    const qint64 *lists = displayedObjectIndex.data();
    if (calculer_asteroides && !Asteroides.empty() && !ListeAsteroides.empty())
        in.asteroidClose = AnyListedCloserThan(
            lists + 10000, ListeAsteroides.size(), Asteroides.size(),
            [this](std::size_t n) { return Asteroides[n].observerDistance; }, 0.01);
    if (calculer_cometes && !Cometes.empty() && !ListeCometes.empty())
        in.cometClose = AnyListedCloserThan(
            lists, ListeCometes.size(), Cometes.size(),
            [this](std::size_t n) { return Cometes[n].observerDistance; }, 0.01);
    if (calculer_sondes && !Satellites.empty() && !ListeSatellites.empty())
        in.satelliteClose = AnyListedCloserThan(
            lists + 20000, ListeSatellites.size(), Satellites.size(),
            [this](std::size_t n) { return Satellites[n].observerDistance; }, 0.0001);
    bodyNeedFlags = SelectBodyNeedFlags(in);

    ModelSelectionInputs models;
    models.journeyRunning = journeyPending != -1;
    models.lockedIndex = locked.index;
    models.lockedType = locked.kind;
    models.firstFrameDrawn = firstFrameDrawn;
    models.shapeModelsNeeded = bodyNeedFlags[NeedFlag::ShapeModels];
    models.satelliteModelsNeeded = bodyNeedFlags[NeedFlag::SatelliteModels];
    models.modelLoadArmed = modelLoadArmed;
    std::vector<bool> wanted;
    const std::optional<qint64> delay = SelectWantedModels(ObjetsSupDef, models, wanted);
    for (std::size_t k = 0; k < wanted.size(); ++k)
        SetObjectMeshWanted(k, wanted[k]);
    if (delay)
        SetSelectionDelay(*delay);
    // Right after an object is selected the loads wait a few repaints.
    if (modelLoadDelay > 4)
        LoadWantedModels();
    bodyNeedFlags[36] = affichervl;
    meshSelectionRunning = false;
}

void QOrvalon3View::LoadWantedModels()
{
    if (kindscreens::Of(locked.kind).journey.holdsModelLoads && journeyPending != -1)
        return;
    EnsureResourceFailures();
    // By index: the event pass below may let the frame append shape models to the list.
    for (std::size_t k = 0; k < ObjetsSupDef.size(); ++k) {
        if (!ObjetsSupDef[k].meshWanted)
            continue;
        const QString modelPath = RepertoireDonnees + QStringLiteral("/objects/") + ObjetsSupDef[k].mesh;
        if (!ObjetsSupDef[k].mesh.isEmpty() && QFile::exists(modelPath)) {
            SetObjectMeshWanted(k, false);
            const ModelGpuFields *gpu = FindObjectModelGpu(ObjetsSupDef[k]);
            if (gpu && gpu->m_rootNode_mesh) {
                SetObjectMeshReady(k, true);
            } else if (resourceFailures->ShouldTry(modelPath, ResourceClockMs())) {
                if (MenusQML)
                    ShowLoadingWindow(false);
                QCoreApplication::processEvents();
                ResourceContextCheck();
                const bool loaded = k < ObjetsSupDef.size() && LoadObjectModel(modelPath, int(k));
                if (loaded) {
                    resourceFailures->Succeeded(modelPath);
                    Trace(QStringLiteral("Load %1 file : SUCCESS").arg(modelPath));
                } else if (resourceFailures->Failed(modelPath, ResourceClockMs())) {
                    Trace(QStringLiteral("ERROR: Load %1 file : FAILED").arg(modelPath));
                }
                SetObjectMeshReady(k, loaded);
            }
        }
        if (k >= ObjetsSupDef.size())
            break;
        DefObjetSup &object = ObjetsSupDef[k];
        if (!object.xyz_name.isEmpty() && object.trajectory.empty()) {
            const QString trajectoryPath = RepertoireDonnees + QStringLiteral("/data/") + object.xyz_name;
            if (resourceFailures->ShouldTry(trajectoryPath, ResourceClockMs())) {
                if (LoadTrajectory(RepertoireDonnees, qint64(k), QStringLiteral("data/") + object.xyz_name)) {
                    resourceFailures->Succeeded(trajectoryPath);
                    Trace(QStringLiteral("Load %1 file : SUCCESS").arg(trajectoryPath));
                } else if (resourceFailures->Failed(trajectoryPath, ResourceClockMs())) {
                    Trace(QStringLiteral("ERROR: Load %1 file : FAILED").arg(trajectoryPath));
                }
            }
        }
    }
}

void QOrvalon3View::SizeSunAndMoonMaps()
{
    // The planetarium draws the Sun and the Moon as discs of some pixels at its usual fields: their maps
    // are read at the size of the disc, and again larger as a narrower field enlarges it. The other views
    // take the whole files.
    const float pixelsPerRadian =
        FieldOfView > 0.0f ? float(HauteurVue) / (2.0f * std::tan(FieldOfView / 2.0f)) : 0.0f;
    const bool trueSizes = SunAndMoonAtTrueSizes();
    for (const auto &[body, position] : {std::pair{BodySun, int(CelestialBodyRegistry::SunPosition)},
                                         std::pair{BodyMoon, int(CelestialBodyRegistry::MoonPosition)}}) {
        const float disc = float(Planete[size_t(body)].DiametreApparent) *
                           ObserverGlobeEnlargement(body, trueSizes) * pixelsPerRadian;
        bodyRegistry->SetMapSide(position, Planetarium && HauteurVue > 0 ? MapSideForDisc(disc) : 0);
    }
}

void QOrvalon3View::CreateMeshes(const BodyNeedFlags &flags)
{
    if (closing)
        return;
    ResourceContextCheck();
    meshesBusy = true;
    // In wireframe mode no body is created or deleted.
    if (!Wire) {
        // The pictures read meanwhile on the picture workers are sent a slice at each tick: a body is drawn
        // with the plain map of its kind until its picture has arrived, a constellation without its figure;
        // the frame after that shows it.
        qint64 budget = PictureBytesPerTick;
        if (bodyRegistry) {
            if (splashShown)
                Trace(QStringLiteral("Loading planet textures..."));
            SizeSunAndMoonMaps();
            bodyRegistry->SyncBodies(2, false, Reflection, Atmospheres,
                                     RegistryNeedFlags(flags, Planetarium, firstFrameShown), Planetarium,
                                     true, RepertoireDonnees, maxTextureSize, glContext, glSurface);
            if (bodyRegistry->SendMaps(budget))
                ForceRedraw();
        }
        if (ConstellationsFigures && !constellationFigures) {
            if (MenusQML && images_depuis_debut > 50) {
                ShowLoadingWindow(!LancerLeCours);
                ResourceContextCheck();
            }
            if (splashShown)
                Trace(QStringLiteral("Loading constellations pictures..."));
            constellationFigures =
                new ConstellationFigures(RepertoireDonnees, 2, 0, maxTextureSize, glContext, glSurface);
        } else if (!ConstellationsFigures && constellationFigures) {
            DeleteConstellationFigures();
        }
        if (constellationFigures && constellationFigures->Send(budget))
            ForceRedraw();
    }
    // The first bodies are made and their maps (which take the Sun's and the Moon's pictures decoded
    // ahead) sent: the pictures decoded ahead that nothing took are not kept, and the heap pages the
    // start-up's loads freed (catalogue buffers, decoded pictures and their mipmap levels) go back to the
    // system instead of staying resident in the allocator's free lists.
    if (startPicturesHeld && firstFrameShown && (!bodyRegistry || bodyRegistry->MapsPending() == 0)) {
        startPicturesHeld = false;
        DropPrefetchedPictures();
        malloc_trim(0);
    }
    meshesBusy = false;
}

void QOrvalon3View::ReleaseGraphics()
{
    ResourceContextCheck();
    ResetTextureLoadFlags();
    CreateMeshes(bodyNeedFlags);
    ResourceContextCheck();
    ReleaseViewTextures();
    FreeObjetsSupDef();
}

void QOrvalon3View::DeleteConstellationFigures()
{
    delete constellationFigures;
    constellationFigures = nullptr;
}

void QOrvalon3View::HoldStartPictures()
{
    startPicturesHeld = true;
}
