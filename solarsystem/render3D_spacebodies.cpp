// Body step of the space view: brightness, then by body index the sphere
// pass, textures, colour and eclipse receiver of the body table, with the
// Earth's clouds, the Moon's eclipse tint, Saturn's ring pass (and the ring
// record the eclipse terms read), the Sun's and the nearby star's sprites,
// and the large asteroids drawn as globes.
#include "app/Units.h"
#include "astro/TYPE.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/OccluderTable.h"
#include "solarsystem/SpaceViewBodies.h"
#include "solarsystem/TilePyramid.h"

#include <QOpenGLBuffer>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <cmath>

namespace
{

// Million km below which the tiled surface is drawn with high-resolution textures.
constexpr double TiledSurfaceDistance = 0.1;
// Mars nearer than this (million km) is drawn without depth test (the tiles take over).
constexpr double MarsTilesDistance = 0.005;
// Ring outer radius in planet radii; inner radius in outer radii.
constexpr float RingOuterFactor = 2.27f;
// Multiplied by the outer radius, not by the planet's: 0.548 x 2.27 puts the inner edge at about
// 1.24 planet radii.
constexpr float RingInnerFactor = 0.548f;
// Turn of the ring texture (radians) against Saturn's rotation and axis angle.
constexpr float RingTextureTurn = 2.26f;
// Indices of the ring strip.
constexpr int RingIndexCount = 280;
// Earth's cloud shell above the globe.
constexpr float CloudShellScale = 1.001f;

// N is deduced from the body's slot-table base class, so one helper serves bodies with different
// slot counts. A null body gives a null texture, which lets callers test body and texture
// together; the index itself is not checked and must be below N.
template <int N> QOpenGLTexture *slot(const CelestialBodyWithSlots<N> *body, int i)
{
    return body ? body->textures[size_t(i)] : nullptr;
}

// Colour map (slot 0) of a registry position.
QOpenGLTexture *colourMap(const CelestialBodyRegistry &registry, int position)
{
    // A null body needs no test of its own: dynamic_cast of a null pointer yields null, so both
    // attempts fail and the function falls through to nullptr.
    CelestialBody *body = registry.Body(position);
    if (auto *one = dynamic_cast<CelestialBodyWithSlots<1> *>(body))
        return one->textures[0];
    if (auto *two = dynamic_cast<CelestialBodyWithSlots<2> *>(body))
        return two->textures[0];
    // A holder with neither one nor two slots also ends here, and the simple sphere pass then
    // draws nothing for it.
    return nullptr;
}

QVector3D helio(const DefPlanete &body)
{
    return QVector3D(float(body.X), float(body.Y), float(body.Z));
}

} // namespace

// True when at least one first-level tile is needed and each needed tile has both of its textures
// (last argument 0 and 1). The first gap ends the search. DrawSpaceViewEarth feeds the result into
// its choice between globe and tiles alone.
bool render3D::EarthLevel1TilesReady() const
{
    if (!tilePyramid)
        return false;
    // The pyramid's array counts from 0 while HasTileTexture is asked for level 1: both mean the
    // same first level.
    const TilePyramid::Level &level = tilePyramid->levels[0];
    bool any = false;
    for (int row = 0; row < level.rows; ++row)
        for (int column = 0; column < level.columns; ++column) {
            // Tiles are stored row by row: with 8 columns, row 2, column 3 is entry 19. A tile
            // beyond the end of the needed list counts as not needed.
            const size_t i = size_t(row * level.columns + column);
            if (i >= level.needed.size() || !level.needed[i])
                continue;
            any = true;
            if (!HasTileTexture(1, row, column, 0) || !HasTileTexture(1, row, column, 1))
                return false;
        }
    // With no tile needed the answer is false, so an empty selection is not taken for a finished
    // one.
    return any;
}

// Draws one body of the table: its row names the pass, the texture holder, the need flag, the
// colour factor and the eclipse receiver. A missing texture skips the body without an error.
// Passes leave the depth test in different states, so it is set again on each entry.
void render3D::DrawSpaceViewBody(const FrameState &frame, VisibleObject &entry,
                                 const SpaceViewPlacement &place)
{
    const int n = entry.index;
    const DefPlanete &body = Planete.at(size_t(n));
    const CelestialBodyRegistry *registry = bodyRegistry;
    // The Sun's own distance is passed as 0 instead of being read from its record.
    const float b = SpaceViewBodyBrightness(skyColor[3], n == BodySun ? 0.0 : body.DistanceSoleil);
    const quint8 lod = quint8(place.levelOfDetail);
    const QMatrix4x4 &model = place.model;
    const QVector3D light(place.light[0], place.light[1], place.light[2]);
    const SpaceBodyRow row = SpaceViewBodyRow(n);

    glEnable(GL_DEPTH_TEST);
    // The order of the tests matters: a negative needFlag must be caught before it is used as an
    // index into bodyNeedFlags.
    if (!registry || row.pass == SpaceBodyPass::Nothing || row.needFlag < 0 ||
        !bodyNeedFlags[size_t(row.needFlag)])
        return;
    // The same brightness in two forms: the bump-mapped passes take the scalar, the plain sphere
    // and Saturn take the opaque grey.
    const float g = row.colourFactor * b;
    const QVector4D grey(g, g, g, 1.0f);

    switch (row.pass) {
    case SpaceBodyPass::Sun:
    case SpaceBodyPass::NearbyStar:
        DrawSpaceViewStar(*registry, entry, body, row.pass == SpaceBodyPass::Sun, lod, model);
        break;
    case SpaceBodyPass::SimpleSphere:
        if (QOpenGLTexture *texture = colourMap(*registry, row.holder))
            RenderSimpleSphere(texture, lod, true, row.receiver, nullptr, grey, 0.0f, model);
        break;
    case SpaceBodyPass::BumpMapping: {
        CelestialBody *holder = registry->Body(row.holder);
        // Only a two-slot holder passes this cast. Any other gives null, both slots then read as
        // null, and the body is skipped.
        auto *two = dynamic_cast<CelestialBodyWithSlots<2> *>(holder);
        QOpenGLTexture *colour = slot(two, 0);
        QOpenGLTexture *bump = slot(two, 1);
        if (!colour || !bump)
            return;
        RenderBumpMapping(colour, bump, nullptr, nullptr, nullptr, g, BumpMapping, light, lod, model,
                          row.receiver, nullptr);
        break;
    }
    case SpaceBodyPass::Earth:
        DrawSpaceViewEarth(*registry, body, g, light, lod, model, row.receiver);
        break;
    case SpaceBodyPass::Mars: {
        Mars3D *mars = registry->mars;
        if (!mars || !slot(mars, Mars3D::ColourMap) || !slot(mars, Mars3D::NormalMap))
            return;
        // Two thresholds work together: at 0.05 million km the globe is depth-tested and the tiles
        // follow it; at 0.004 the globe is drawn with the test off before the tiles. Both need
        // TexturesHR.
        if (TexturesHR && body.DistanceObservateur < MarsTilesDistance)
            glDisable(GL_DEPTH_TEST);
        // The globe gets the light at unit length, while the tiles below get the vector as it was
        // passed in.
        const QVector3D unit = light.isNull() ? light : light.normalized();
        RenderBumpMapping(slot(mars, Mars3D::ColourMap), slot(mars, Mars3D::NormalMap), nullptr, nullptr,
                          nullptr, g, BumpMapping, unit, lod, model, row.receiver, nullptr);
        if (TexturesHR && body.DistanceObservateur < TiledSurfaceDistance)
            RenderPlanet(4, nullptr, light, g, 0.6f * BumpMapping, 0.01f * TessellationElevation, model);
        break;
    }
    case SpaceBodyPass::Moon: {
        Moon3D *moon = registry->moon;
        if (!moon || !slot(moon, Moon3D::ColourMap) || !slot(moon, Moon3D::BumpMap))
            return;
        // Computed once from the Sun-centred positions of Earth and Moon and given to both globe
        // and tiles, so the two surfaces darken alike during an eclipse.
        const QVector4D tint = MoonEclipseTint(helio(Planete[BodyEarth]), helio(body));
        glDisable(GL_DEPTH_TEST);
        RenderBumpMapping(slot(moon, Moon3D::ColourMap), slot(moon, Moon3D::BumpMap),
                          slot(moon, Moon3D::SpareMap), nullptr, nullptr, g, 0.8f * BumpMapping, light, lod,
                          model, row.receiver, &tint);
        if (TexturesHR && body.DistanceObservateur < TiledSurfaceDistance) {
            const float shade[4] = {tint.x(), tint.y(), tint.z(), tint.w()};
            RenderPlanet(10, shade, light, g, 0.8f * BumpMapping, 0.04f * TessellationElevation, model);
        }
        // Set again because the draw calls above may have changed it; the Moon step thus ends with
        // the test off.
        glDisable(GL_DEPTH_TEST);
        break;
    }
    case SpaceBodyPass::Saturn:
        DrawSpaceViewSaturn(frame, place, *registry, body, grey, lod, row.receiver);
        break;
    case SpaceBodyPass::Nothing:
        break;
    }
}

// Draws the Sun or the nearby star, either from the star sprites or, when those are absent, from
// the Sun map with a colour. The sprite path also changes the entry's kind, so steps that run
// later see a different kind than the caller passed in.
void render3D::DrawSpaceViewStar(const CelestialBodyRegistry &registry, VisibleObject &entry,
                                 const DefPlanete &body, bool ofTheSun, quint8 lod, const QMatrix4x4 &model)
{
    const SunTextures *sun = registry.sun;
    if (!sun)
        return;
    // The G sprite stands for the whole set. If it is loaded but the sprite for another class is
    // not, nothing is drawn; the Sun map is not tried.
    const bool sprites = sun->textures[SunTextures::GStar] != nullptr;
    const char letter = char(body.Classe);
    if (sprites) {
        const int sprite = ofTheSun ? int(SunTextures::GStar) : NearbyStarSprite(letter);
        QOpenGLTexture *texture = sun->textures[size_t(sprite)];
        if (!texture)
            return;
        RenderSphere(texture, lod, nullptr, nullptr, -1, QVector4D(0.6f, 0.6f, 0.6f, 1.0f), model, nullptr,
                     false);
        // The star model is drawn over the sprite by the model step.
        entry.kind = TYPE_SHAPED_MOON;
        glEnable(GL_DEPTH_TEST);
    } else if (QOpenGLTexture *texture = sun->textures[SunTextures::SunMap]) {
        const QVector4D colour = ofTheSun ? QVector4D(1.5f, 1.5f, 1.5f, 1.0f) : NearbyStarColour(letter);
        RenderSphere(texture, lod, nullptr, nullptr, -1, colour, model, nullptr, false);
    }
}

// Order matters: globe, then tiles, then clouds, because the depth test is switched off first and
// later surfaces must cover earlier ones. Without the colour map nothing is drawn, not even tiles
// or clouds.
void render3D::DrawSpaceViewEarth(const CelestialBodyRegistry &registry, const DefPlanete &body, float g,
                                  const QVector3D &light, quint8 lod, const QMatrix4x4 &model, int receiver)
{
    Earth3D *earth = registry.earth;
    if (!earth || !slot(earth, Earth3D::ColourMap))
        return;
    glDisable(GL_DEPTH_TEST);
    const bool near = TexturesHR && body.DistanceObservateur < TiledSurfaceDistance;
    // The tile search runs only when the camera is near; farther away the result is false at once.
    const bool tilesReady = near && EarthLevel1TilesReady();
    // The environment variable is read on each call, so it takes part in the choice at every draw.
    const bool sphere = EarthSpherePath(qgetenv("OVDBG_THR_LEGACY"), tilesReady);
    if (sphere)
        RenderBumpMapping(slot(earth, Earth3D::ColourMap), slot(earth, Earth3D::NormalMap), nullptr,
                          slot(earth, Earth3D::NightMap), slot(earth, Earth3D::SpecularMap), g, BumpMapping,
                          light, lod, model, receiver, nullptr);
    // Close to the Earth the tiled surface is drawn whatever the path: over the globe, or alone
    // once the first tile level is ready.
    if (near)
        RenderPlanet(BodyEarth, nullptr, light, g, 0.8f * BumpMapping, 0.005f * TessellationElevation, model);
    // Clouds.
    glEnable(GL_BLEND);
    if (Atmospheres && slot(earth, Earth3D::CloudHighMap)) {
        // A copy is scaled, leaving the globe's matrix as it was. For an Earth radius of about
        // 6371 km the factor 1.001 lifts the shell some 6 km.
        QMatrix4x4 clouds = model;
        clouds.scale(CloudShellScale);
        RenderSimpleSphere(slot(earth, Earth3D::CloudHighMap), lod, true, -1,
                           CloudShadows ? slot(earth, Earth3D::CloudTopMap) : nullptr,
                           QVector4D(0.6f, 0.6f, 0.6f, 1.0f), 1.0f, clouds);
    }
    glDisable(GL_BLEND);
}

// Fills the ring record first, then draws the globe, then the rings. DrawSaturnRingPass reads the
// centre and plane stored here, so it must not run before them.
void render3D::DrawSpaceViewSaturn(const FrameState &frame, const SpaceViewPlacement &place,
                                   const CelestialBodyRegistry &registry, const DefPlanete &body,
                                   const QVector4D &grey, quint8 lod, int receiver)
{
    const QMatrix4x4 &model = place.model;
    Saturn3D *saturn = registry.saturn;
    // Globe and rings stand or fall together: if a ring texture or buffer is missing, the planet
    // is not drawn either.
    if (!saturn || !slot(saturn, Saturn3D::ColourMap) || !slot(saturn, Saturn3D::RingMap) ||
        !ringsMesh.vertexBuffer || !ringsMesh.indexBuffer || !ringsMesh.vertexBuffer->isCreated() ||
        !ringsMesh.indexBuffer->isCreated())
        return;
    glEnable(GL_DEPTH_TEST);
    // Ring record of the eclipse terms: unclamped centre and radius.
    const QVector3D centre = BodyScenePosition(BodySaturn);
    // Half the diameter, from km to million km: 120000 km gives 0.06, so the outer radius is
    // 0.1362 and the inner about 0.0746.
    const float outer = RingOuterFactor * float(body.Diametre / 2.0e6);
    ringGeometry.centre = centre;
    ringGeometry.radii = QVector2D(RingInnerFactor * outer, outer);
    // mapVector ignores the translation and normalising removes the scale, leaving the ring axis
    // alone. A point p lies in the ring plane when its dot product with the normal equals the
    // plane's fourth component.
    const QVector3D normal = model.mapVector(QVector3D(0, 0, 1)).normalized();
    ringGeometry.plane = QVector4D(normal, QVector3D::dotProduct(normal, centre));
    RenderSphere(slot(saturn, Saturn3D::ColourMap), lod, nullptr, slot(saturn, Saturn3D::RingMap), receiver,
                 grey, model, nullptr, false);
    DrawSaturnRingPass(frame, place);
}

void render3D::DrawSaturnRingPass(const FrameState &frame, const SpaceViewPlacement &place)
{
    const DefPlanete &body = Planete[BodySaturn];
    Saturn3D *saturn = bodyRegistry ? bodyRegistry->saturn : nullptr;
    QOpenGLTexture *ring = saturn ? saturn->textures[Saturn3D::RingMap] : nullptr;

    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // Colours mix by the ring's alpha, while the alpha already in the framebuffer is kept
    // unchanged.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    programRings.bind();
    if (ringsMesh.vertexArray)
        ringsMesh.vertexArray->bind();

    // Ring mesh -> scene: at the planet, 2.27 planet radii, turned like the globe (its orientation
    // alone: the globe's model matrix already holds the translation and the radii), then the ring
    // texture turned by the planet's rotation plus its axis angle.
    const float turn =
        (float(body.MeridienOrigine) + place.saturnAxisAngle - RingTextureTurn) * units::RadiansToDegreesF;
    // Applied to a vertex from last to first: texture turn, planet orientation, scale,
    // translation. Called twice, for the placement actually drawn and for the unclamped one kept
    // in the ring record.
    auto ringMatrix = [&](const QVector3D &at, float radius) {
        QMatrix4x4 m;
        m.translate(at);
        m.scale(RingOuterFactor * radius);
        m *= place.orientation;
        // The axis points along negative z, so a positive turn runs clockwise seen from positive
        // z. Meridian plus axis angle of 3.26 rad leaves 1 rad, about 57.3 degrees.
        m.rotate(turn, -0.0f, -0.0f, -1.0f);
        return m;
    };
    const QVector3D scenePosition(float(place.scenePosition[0]), float(place.scenePosition[1]),
                                  float(place.scenePosition[2]));
    const QMatrix4x4 drawMatrix = ringMatrix(scenePosition, place.radii[0]);
    ringGeometry.matrix = ringMatrix(ringGeometry.centre, float(body.Diametre / 2.0e6));

    // The vertex array is bound before the buffers because it records the index buffer binding. If
    // either buffer fails to bind, only the drawing is skipped; the state reset below still runs.
    const bool bound = ringsMesh.vertexBuffer && ringsMesh.vertexBuffer->bind() && ringsMesh.indexBuffer &&
                       ringsMesh.indexBuffer->bind();
    if (bound) {
        SetRingVertexAttributes();
        glActiveTexture(GL_TEXTURE0);
        if (ring)
            ring->bind();
        // Subtracted before narrowing to float: near a coordinate of 1400, neighbouring floats are
        // about 0.0001 apart, which would coarsen a close view.
        const QVector3D p(float(body.X - frame.observerPosition[0]),
                          float(body.Y - frame.observerPosition[1]),
                          float(body.Z - frame.observerPosition[2]));
        // The ring plane's normal back in heliocentric axes (the scene frame negates the first axis).
        const QVector3D normal = ringGeometry.plane.toVector3D();
        // Position and normal must share the same axes, hence the sign change: a scene normal
        // (0.1, 0.4, 0.9) becomes (-0.1, 0.4, 0.9).
        const float k = SaturnRingGrey(p, helio(body), QVector3D(-normal.x(), normal.y(), normal.z()));
        programRings.setUniformValue("texturePrincipale", 0);
        programRings.setUniformValue("mvp_matrix", mvpMatrix);
        programRings.setUniformValue("mat", drawMatrix);
        programRings.setUniformValue("v_diffuse", QVector4D(k, k, k, 1.0f));
        programRings.setUniformValue("v_light", QVector3D(0, 0, 0));
        programRings.setUniformValue("params", QVector4D(0, 0, 0, 0));
        programRings.setUniformValue("params2", QVector4D(sceneLuminosity, nightModeFactor, 0, 0));
        SetOccluderUniforms(programRings, BodySaturn, OccluderModeRings);
        // The rings are a flat strip seen from above or below, so culling would hide one face. It
        // is switched on again right after the draw.
        glDisable(GL_CULL_FACE);
        glDrawElements(GLenum(primitiveMode), RingIndexCount, GL_UNSIGNED_SHORT, nullptr);
        glEnable(GL_CULL_FACE);
    }

    glDisable(GL_DEPTH_TEST);
    if (ringsMesh.vertexArray)
        ringsMesh.vertexArray->release();
    // The ring program replaced the planets' one; this puts it back with shadow slot 0, ready for
    // bodies drawn next.
    programPlanets.bind();
    BindShadowMap(programPlanets, 0);
    glDisable(GL_BLEND);
}

// Draws a large asteroid as a globe wearing the Mimas colour map, so that texture must be flagged
// as needed and loaded. Its grey is a fixed 0.5, independent of distance from the Sun, and it has
// no eclipse receiver (-1).
void render3D::DrawSpaceViewLargeAsteroid(const FrameState &frame, const SpaceViewPlacement &place)
{
    if (!bodyRegistry || !bodyNeedFlags[size_t(NeedFlag::Mimas)] || !bodyRegistry->mimas)
        return;
    QOpenGLTexture *texture = bodyRegistry->mimas->textures[Mimas3D::ColourMap];
    if (!texture)
        return;
    RenderSimpleSphere(texture, quint8(place.levelOfDetail), true, -1, nullptr,
                       QVector4D(0.5f, 0.5f, 0.5f, 1.0f), 0.0f, place.model);
}
