// The celestial-sphere pass, first drawing pass of every frame in both display
// modes: it waits for the star catalogues to be merged, empties the sky label
// list, works out the view centre, the working limiting magnitudes, the star
// brightness scale and the Gaia levels, then draws in a fixed order the
// backdrops, the constellation artwork, the sky-survey images, the coloured
// lines, the deep-sky objects, the stars and Gaia zones in one batch, the
// galaxy catalogue and the sky labels.
#include "app/Units.h"
#include "engine3d/GlObjects.h"
#include "engine3d/render3D.h"
#include "sky/CelestialSphereLimits.h"

#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <cmath>

bool render3D::SkyCataloguesReady() const
{
    return std::int64_t(BSC5Stars.size()) == BSC5Zones[50].endIndex &&
           std::int64_t(GaiaStarsLevel1.size()) == GaiaZonesLevel1[184].endIndex;
}

double render3D::CameraDistanceFromSun() const
{
    return Vec3dLength(PositionObservateur);
}

void render3D::UpdateSkyViewCentre(const FrameState &frame)
{
    double a = 0.0, b = 0.0;
    const double cx = double(frame.width) / 2.0, cy = double(frame.height) / 2.0;
    if (frame.planetarium) {
        frame.fromWindow(SkyFrame::Horizontal, cx, cy, a, b);
        // The view centre's azimuth is kept in the window's sense, the other way round.
        viewCentreAzimuth = units::FoldTwoPi(-a);
        viewCentreAltitude = CalculRefraction(true, b);
        double ra = a, dec = b;
        frame.convert(SkyFrame::Horizontal, SkyFrame::J2000, ra, dec);
        viewCentreRa = ra;
        viewCentreDec = dec;
    } else {
        frame.fromWindow(SkyFrame::J2000, cx, cy, a, b);
        viewCentreAzimuth = a;
        viewCentreAltitude = b;
        viewCentreRa = units::FoldTwoPi(a);
        viewCentreDec = b;
    }
}

void render3D::UpdateSkyLimitsAndGaiaLevels(const FrameState &frame)
{
    const float F = frame.fieldOfView;
    MagnitudeLimiteTravail = WorkingStarLimitForField(F);

    GaiaLevelFlags flags{gaiaLevel2Active, gaiaLevel3Active, gaiaStreamingActive, gaiaZoneReloadRequest,
                         gaiaSelectionChanged};
    const GaiaLadderActions actions = StepGaiaLadder(flags, F, frame.planetarium, GaiaPartie2, GaiaPart3);
    SetGaiaLevels(flags);
    if (actions.resetZoneSlots)
        ResetGaiaZoneSlots();
    // A level that comes on is placed in this very frame (one computation per level switched on).
    for (int i = 0; i < actions.positionRefreshes; ++i)
        RefreshPositionsForSky();
}

void render3D::RefreshPositionsForSky()
{
    CalculPositions(Planetarium, std::uint64_t(std::max<qint64>(0, images_depuis_debut)), locked.index,
                    locked.kind, false, mvpMatrix, 0);
}

void render3D::UpdateHomeGalaxyState(const FrameState &frame)
{
    catalogueStarsEnabled = homeGalaxy;
    if (!homeGalaxy) {
        SwitchGaiaLevelsOff();
        EmptyGaiaDeepStars(true, true);
    } else {
        EmptyGaiaDeepStars(!gaiaLevel2Active, !gaiaLevel3Active);
    }
    if (!(gaiaStreamingActive && frame.planetarium)) {
        // The streaming pass reloads them when it is back.
        EmptyGaiaTiles();
    }
}

void render3D::UpdateStarBrightnessAndLimits(const FrameState &frame)
{
    const float F = frame.fieldOfView;
    SkyBrightnessLimits limits =
        StarBrightnessAndLimits(F, Magnitude0, skyColor[3], frame.planetarium, cielnuageux,
                                MagnitudeLimiteTravail, MagnitudeLimiteEtoiles);
    if (frame.planetarium && F < 0.4f) {
        const DefPlanete &moon = Planete[10];
        QVector3D moonDirection;
        moonDirection = frame.toScene(SkyFrame::Horizontal, moon.Azimut, moon.Hauteur, 1.0f);
        if (IsVisible(moonDirection, 1.5f * F)) {
            const QVector3D look = (sceneCamera.centre - sceneCamera.eye).normalized();
            ApplyMoonGlare(limits,
                           MoonGlareFactor(F, QVector3D::dotProduct(look, moonDirection), moon.Phase));
        }
    }
    starBrightnessScale = limits.brightnessScale;
    MagnitudeLimiteTravail = limits.starLimit;
    workingDeepSkyLimit = limits.deepSkyLimit;
}

void render3D::ApplySkyDistanceFading(const FrameState &frame)
{
    skyDistanceRuleActive = false;
    if (frame.planetarium)
        return;
    const qint32 counter = DistanceFadeCounter(CameraDistanceFromSun());
    if (counter < 0)
        return;
    skyDistanceRuleActive = true;
    FadeByDistance(counter);
}

void render3D::DrawSkyLineElements(const FrameState &frame)
{
    if (!BeginSkyLines())
        return;
    DrawEquatorLine(frame);
    DrawEclipticLine(frame);
    DrawConstellationBorders(frame);
    DrawConstellationLines(frame);
    DrawSkyGrids(frame);
    DrawOrbits(frame);
    DrawEclipticLabels(frame);
    DrawEquatorLabels(frame);
    if (frame.planetarium) {
        DrawEyepieceOverlay(frame);
        DrawSurveyFrames(frame);
    }
}

void render3D::DrawStarBatch(const FrameState &frame)
{
    if (starStagingCount <= 0 || !starStaging)
        return;
    BindStarBatchProgram();
    programStars.setUniformValue("mat", QMatrix4x4());
    glActiveTexture(GL_TEXTURE0);
    if (starPictureTexture)
        starPictureTexture->bind();
    if (!starBatchVertexBuffer || !starBatchIndexBuffer)
        return;
    starBatchVertexBuffer->bind();
    starBatchVertexBuffer->allocate(starStaging, starStagingCount * int(sizeof(SimpleVertex)));
    setSimpleAttributes(programStars);
    const QVector3D look = (sceneCamera.centre - sceneCamera.eye).normalized();
    programStars.setUniformValue("vect", QVector4D(look, 1.0f));
    glUniform1i(programStars.uniformLocation("texturePrincipale"), 0);
    starBatchIndexBuffer->bind();
    const AboveGroundRows aboveGround(frame.groundRows, frame.width, frame.height);
    glDrawElements(primitiveMode == 3 ? GL_LINE_STRIP : GL_TRIANGLES, (6 * starStagingCount) / 4,
                   GL_UNSIGNED_SHORT, nullptr);
}

// The deep-sky objects of the catalogues, within a million units of the Sun: depth test off, culling
// on, additive blending (the state the star batch is drawn in after them, at any distance).
void render3D::DrawDeepSkyObjects(const FrameState &frame, double cameraDistance)
{
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    BindBasicProgram();
    if (cameraDistance >= 1e6)
        return;
    DrawNebulaeNGC(frame);
    if (frame.planetarium && UseEDSC)
        DrawNebulaeEDSC(frame);
}

// The stars of the catalogues, the Gaia zones and the Gaia tiles staged into one batch, drawn in one call.
void render3D::DrawStarPasses(const FrameState &frame, double cameraDistance)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    BindStarsProgram();
    programStars.setUniformValue("mvp_matrix", frame.mvp);
    programStars.setUniformValue("billboard_matrix", frame.inverseView);
    if (starBatchVertexBuffer)
        starBatchVertexBuffer->bind();
    if (starBatchIndexBuffer)
        starBatchIndexBuffer->bind();
    ResetStarStaging();
    if (cameraDistance < 1e10)
        DrawStars(frame);
    if (frame.planetarium) {
        if (GaiaPartie2 && frame.fieldOfView <= 0.17f)
            PageGaiaZones(frame);
        gaiaTileStarsActive = false;
        if (GaiaPart3 && !GaiaStarsLevel2.empty() && !GaiaStarsLevel3.empty() && gaiaStreamingActive &&
            frame.fieldOfView <= 0.05f) {
            gaiaTileStarsActive = true;
            DrawGaiaCacheZones(frame);
        }
    }
    DrawStarBatch(frame);
}

void render3D::DrawCelestialSphere(const FrameState &frame)
{
    // Set-up.
    CheckOpenGLContext(glContext, glSurface);
    programBasic.bind();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    BindBasicProgram();

    // Nothing of the sky while the catalogues are still being merged.
    if (!SkyCataloguesReady()) {
        PayFrameColourClear();
        return;
    }

    // Per-frame reset.
    ClearSkyLabels();
    SetStarListPresent(!Etoiles3D.empty());
    ClearLabelHits();
    ClearGaiaFrameRequests();
    MagnitudeLimiteTravail = 7.5f;

    // View centre; working limit and Gaia levels; home galaxy; brightness and limits.
    UpdateSkyViewCentre(frame);
    UpdateSkyLimitsAndGaiaLevels(frame);
    UpdateHomeGalaxyState(frame);
    UpdateStarBrightnessAndLimits(frame);

    // Distance fading of navigation 3D.
    ApplySkyDistanceFading(frame);
    const double cameraDistance = CameraDistanceFromSun();

    // Backdrops (the frame's colour clear paid or settled by them).
    DrawSkyBackdrops(frame);

    // Constellation artwork: depth test off, culling on, additive blending.
    if (ConstellationsFigures && !skyDistanceRuleActive) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        DrawConstellationArtwork(frame);
    }

    // Sky-survey images.
    if (frame.planetarium && dss && frame.fieldOfView <= 0.05f)
        DrawSkySurveyImages(frame);

    // Coloured lines.
    DrawSkyLineElements(frame);

    // Deep sky.
    DrawDeepSkyObjects(frame, cameraDistance);

    // Stars, Gaia zones and Gaia tiles into one batch, drawn in one call.
    DrawStarPasses(frame, cameraDistance);

    // Galaxy catalogue.
    BindBasicProgram();
    programBasic.setUniformValue("mvp_matrix", frame.mvp);
    lastSkyFieldOfView = frame.fieldOfView;
    if (!frame.planetarium && UseGalaxiesCatalogue) {
        galaxyCatalogueDrawn = true;
        DrawGalaxies3D(frame);
    }

    // Labels.
    DrawSkyLabels(frame);

    // End: the planetarium pass flushes the text queue itself.
    if (frame.planetarium) {
        DrawBillboards(frame);
        return;
    }
    FlushTextQueue();
}

void render3D::SetStarListPresent(bool present)
{
    starListPresent = present;
}
