// Navigation-3D drawing pass: the draw list of the frame, sorted farthest
// first, and for each entry its placement, atmosphere shell, 3D drawing
// (body, model or large-asteroid globe), glow sprite, galaxy disc and label,
// with the GL switches each step expects.
#include "app/Units.h"
#include "astro/TYPE.h"
#include "catalogues/ObjectKinds.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/SpaceViewBodies.h"
#include "solarsystem/SpaceViewKinds.h"

#include <QOpenGLTexture>

#include <cmath>

namespace
{

// Draw-list entries reserved per frame, so that appending never reallocates in ordinary scenes.
constexpr std::size_t DrawListReserve = 5000;

// The holder's main surface texture (the first slot), null when absent.
QOpenGLTexture *mainTexture(const CelestialBodyRegistry *registry, int position)
{
    if (!registry || position < 0)
        return nullptr;
    if (position == CelestialBodyRegistry::SunPosition)
        return registry->sun ? registry->sun->textures[SunTextures::SunMap] : nullptr;
    CelestialBody *body = registry->Body(position);
    if (!body)
        return nullptr;
    // Every holder keeps its colour map in slot 0.
    if (auto *one = dynamic_cast<CelestialBodyWithSlots<1> *>(body))
        return one->textures[0];
    if (auto *two = dynamic_cast<CelestialBodyWithSlots<2> *>(body))
        return two->textures[0];
    if (auto *three = dynamic_cast<CelestialBodyWithSlots<3> *>(body))
        return three->textures[0];
    if (auto *six = dynamic_cast<CelestialBodyWithSlots<6> *>(body))
        return six->textures[0];
    return nullptr;
}

} // namespace

void render3D::DrawNavigation3DView(const FrameState &frame)
{
    // Set-up.
    ResetShadowFrame();
    std::vector<VisibleObject> list;
    list.reserve(DrawListReserve);
    CheckOpenGLContext(glContext, glSurface);
    glDisable(GL_BLEND);
    BuildModelNameIndexes();
    QSet<QString> chosenSatellites;
    for (const QString &name : ListeSatellites)
        chosenSatellites.insert(name.toLower());

    // Draw list, farthest first.
    CollectSpaceViewObjects(frame, list, chosenSatellites, homeGalaxy, galaxyCatalogueDrawn);

    const float sunDirection[3] = {float(frame.observerPosition[0]), float(-frame.observerPosition[1]),
                                   float(-frame.observerPosition[2])};
    SpaceViewPlacement place;
    TYPE previousKind = TYPE_NONE;
    for (VisibleObject entry : list) {
        // 4.1 Labels of one kind are drawn before the objects of the next.
        if (entry.kind != previousKind)
            FlushTextQueue();
        previousKind = entry.kind;

        if (homeGalaxy) {
            // 4.3, 4.4 Placement, orientation, light.
            PlaceSpaceViewEntry(entry, place);
            SetSphereLight(QVector3D(place.light[0], place.light[1], place.light[2]));
            const spaceviewkinds::Row &row = spaceviewkinds::Of(entry.kind);

            // 4.5 Atmosphere shell.
            if (IsBodySlot(entry.kind) && Atmospheres)
                DrawSpaceViewShell(frame, entry, place, sunDirection);

            // 4.6 Draw-in-3D decision.
            const bool in3D = SpaceViewDrawsIn3D(entry.kind, entry.index, place.distance, place.apparentSize,
                                                 bodyNeedFlags[0], bodyNeedFlags[39]);
            glEnable(GL_DEPTH_TEST);

            // 4.7 The 3D drawing.
            if (in3D) {
                if (row.globe && bodyRegistry)
                    DrawSpaceViewBody(frame, entry, place);
                if (row.model)
                    DrawSpaceViewModel(frame, entry, place);
                if (place.largeAsteroid)
                    DrawSpaceViewLargeAsteroid(frame, place);
            }

            // 4.8 Glow sprite (blending set by the step).
            BindBasicProgram();
            glDisable(GL_DEPTH_TEST);
            DrawSpaceViewGlow(frame, entry, place);
        }

        // 4.9 Galaxies.
        if (galaxyCatalogueDrawn && UseGalaxiesCatalogue) {
            glEnable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            if (spaceviewkinds::Of(entry.kind).galaxy)
                DrawSpaceViewGalaxy(frame, entry, place);
            glDisable(GL_BLEND);
        }

        // 4.10 Label and surface place names (the step makes its own visibility test; the place
        // names do not depend on it).
        glDisable(GL_DEPTH_TEST);
        DrawSpaceViewLabel(frame, entry, place);
    }

    // End: depth testing off.
    glDisable(GL_DEPTH_TEST);
}

void render3D::DrawSpaceViewShell(const FrameState &frame, const VisibleObject &entry,
                                  const SpaceViewPlacement &place, const float sunDirection[3])
{
    SpaceShellParameters shell;
    if (!SpaceShellParametersOf(entry.index, shell))
        return;
    const SpaceBodyRow row = SpaceViewBodyRow(entry.index);
    if (!mainTexture(bodyRegistry, row.holder))
        return;
    const int lod = place.levelOfDetail;
    if (!(lod <= 2 || (entry.index == BodyEarth && lod <= 4)))
        return;

    const float R = place.radii[0] * shell.radiusFactor;
    if (R <= 0.0f)
        return;
    const float centre[3] = {float(place.scenePosition[0] / R), float(place.scenePosition[1] / R),
                             float(place.scenePosition[2] / R)};
    // The globe's own shape: a flattened body's shell follows its poles as well as its equator.
    const float semiAxes[3] = {1.0f, place.radii[1] / place.radii[0], place.radii[2] / place.radii[0]};
    const quint32 limb = ScaleColorBytes(255, quint8(shell.limb[0]), quint8(shell.limb[1]),
                                         quint8(shell.limb[2]), shell.limbFactor);
    const quint32 outer = quint32(shell.outer[3]) | (quint32(shell.outer[0]) << 8) |
                          (quint32(shell.outer[1]) << 16) | (quint32(shell.outer[2]) << 24);
    const float size = place.apparentSize * units::RadiansToDegreesF * 5.0f;
    // The shell's vertices are built around the centre in shell radii already: the matrix only
    // scales them back to scene units (a translation here would move the shell off the globe).
    QMatrix4x4 shellMatrix;
    shellMatrix.scale(R);
    // Turned as the globe itself is, so that the flattened shell's poles are the globe's.
    const QQuaternion globeTurn = QQuaternion::fromRotationMatrix(place.orientation.toGenericMatrix<3, 3>());
    DrawAtmosphereShell(frame, limb, outer, true, centre, globeTurn, semiAxes, sunDirection, shell.thickness,
                        R, size, shellMatrix);
}

void render3D::SetSphereLight(const QVector3D &light)
{
    sphereLight = light;
}
