// Gaia parts 2 and 3: only the zones around a narrow planetarium view stay
// loaded. Each frame works out the wanted zones, erases the zones no longer
// wanted, reads the missing ones (at most once the user stopped moving the
// view for 300 ms) and adds the visible stars as grey quads to starStaging, as
// bright as the catalogue stars of the same brightness.
#include "app/Units.h"
#include "engine3d/render3D.h"
#include "sky/CelestialSphereLimits.h"
#include "sky/StarQuads.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace
{

// Field of view at the last paging (radians); -10000 before the first.
float gaiaPagingFov = -10000.0f;

bool zoneListed(const std::int32_t *zones, int count, std::int32_t zone)
{
    return std::find(zones, zones + count, zone) != zones + count;
}

// Erases the records of zone from list (they lie together); false when the zone has none.
bool eraseZone(std::vector<DefStarsLevel2> &list, std::int32_t zone)
{
    auto first =
        std::find_if(list.begin(), list.end(), [zone](const DefStarsLevel2 &s) { return s.zone == zone; });
    if (first == list.end())
        return false;
    auto last = std::find_if(first, list.end(), [zone](const DefStarsLevel2 &s) { return s.zone != zone; });
    list.erase(first, last);
    return true;
}

} // namespace

void render3D::PageGaiaZones(const FrameState &frame)
{
    const float F = frame.fieldOfView;
    const float Tz = std::tan(0.1f * F);
    SetStarBrightnessThreshold(Tz);
    programStars.setUniformValue("mvp_matrix", frame.mvp);
    const float V = 0.0025f / (F * F * F);
    const float gain = StarIntensityGain(F);
    const bool horizon = frame.planetarium && Landscape && landscapeOpacity == 1.0f && F > 0.1f;
    const float W = std::max(0.2f, F / (0.4f * float(std::cos(viewCentreDec))));
    if (!gaiaZonesEnabled || !GaiaPartie2)
        return;

    // Zones whose file could not be read in this paging: never recorded as loaded, so they are
    // tried again at the next paging while they stay wanted.
    std::vector<std::int32_t> failed;

    auto deleteUnwanted = [&](std::vector<DefStarsLevel2> &list, int level) {
        for (std::int32_t zone : gaiaLoadedZones) {
            if (zone == -1 || zoneListed(gaiaWantedZones.data(), gaiaWantedCount, zone))
                continue;
            if (list.empty())
                break;
            qDebug().noquote() << QStringLiteral("Delete ") + QString::number(zone) +
                                      QStringLiteral(" zone nivel %1 : ").arg(level) + QStringLiteral("   ") +
                                      QString::number(list.size());
            eraseZone(list, zone);
            if (level == 3)
                qDebug().noquote() << QString::number(list.size());
        }
    };

    // Reads into list the wanted zones not recorded as loaded, through load (false: the file could not
    // be read). A zone not recorded as loaded may still hold records from an earlier partial paging:
    // they are dropped first so a reload never duplicates stars.
    auto loadMissing = [&](std::vector<DefStarsLevel2> &list, auto &&load) {
        for (int i = 0; i < gaiaWantedCount; ++i) {
            const std::int32_t zone = gaiaWantedZones[size_t(i)];
            if (zoneListed(gaiaLoadedZones.data(), 80, zone))
                continue;
            eraseZone(list, zone);
            if (!load(zone))
                failed.push_back(zone);
        }
    };

    gaiaWantedCount = 0;
    if (gaiaLevel2Active && starPictureTexture) {
        WantGaiaZones(frame, W);
        gaiaSelectionChanged = false;
        for (int i = 0; i < gaiaWantedCount; ++i)
            if (gaiaWantedZones[size_t(i)] != gaiaLoadedZones[size_t(i)])
                gaiaSelectionChanged = true;
        if (timeAnimating && timeRate > 1.0 && !RealTime)
            gaiaSelectionChanged = true;
        if (F != gaiaPagingFov)
            gaiaSelectionChanged = true;
        if (gaiaSelectionChanged && viewClock.elapsed() - lastCameraChangeMs > 300) {
            gaiaPagedThisFrame = true;
            gaiaPagingFov = F;
            deleteUnwanted(GaiaStarsLevel2, 2);
            loadMissing(GaiaStarsLevel2, [&](std::int32_t zone) {
                const bool ok = LoadGaiaPart2Zone(RepertoireDonnees, quint32(zone));
                qDebug().noquote() << QStringLiteral("Load ") + QString::number(zone) +
                                          QStringLiteral(" zone : ") +
                                          (ok ? QStringLiteral("true") : QStringLiteral("false"));
                return ok;
            });
            if (!gaiaLevel3Active)
                RecordLoadedGaiaZones(failed);
        }
        StageGaiaZoneStars(frame, GaiaStarsLevel2, Tz, V, gain, horizon);
    }

    if (gaiaLevel3Active && starPictureTexture) {
        if (gaiaPagedThisFrame) {
            if (GaiaStarsLevel3.empty())
                gaiaLoadedZones = makeEmptyZoneList();
            deleteUnwanted(GaiaStarsLevel3, 3);
            loadMissing(GaiaStarsLevel3, [&](std::int32_t zone) {
                if (LoadGaiaPart3Zone(RepertoireDonnees, quint32(zone)))
                    return true;
                gaiaLevel3Active = false;
                return false;
            });
            RecordLoadedGaiaZones(failed);
        }
        StageGaiaZoneStars(frame, GaiaStarsLevel3, Tz, V, gain, horizon);
    }
}

// The visible stars of a zone list as grey quads into starStaging: those within the paged field of
// the view's centre, brighter than the threshold Tz (the drawing factor V, the intensity gain, and
// whether the opaque horizon hides them given by the caller).
void render3D::StageGaiaZoneStars(const FrameState &frame, const std::vector<DefStarsLevel2> &list, float Tz,
                                  float V, float gain, bool horizon)
{
    const float F = frame.fieldOfView;
    const QVector3D right = frame.inverseView.column(0).toVector3D();
    const QVector3D up = frame.inverseView.column(1).toVector3D();
    const StarQuadFrame quadFrame = StarQuadFrameOf(sceneCamera.eye, sceneCamera.forward, sceneCamera.fov,
                                                    frame.height, starBrightnessScale);
    const float W2 = std::max(0.0002f, 0.48f * F / (0.4f * float(std::cos(viewCentreDec))));
    for (const DefStarsLevel2 &star : list) {
        const float b = star.work[0];
        if (ReplierAngle(double(star.ra) - viewCentreRa) > W2 ||
            std::abs(double(star.dec) - viewCentreDec) > W2 || star.magnitude > MagnitudeLimiteTravail ||
            b <= Tz)
            continue;
        QVector3D p;
        p = frame.toScene(SkyFrame::J2000, star.ra, star.dec, units::SkyRadiusF);
        if (horizon && F <= 1.04f && p.y() > 0.05f)
            continue;
        if (!IsVisible(p, 0.0f))
            continue;
        // Which stars are drawn: (b - Tz) x V above 0.01. How bright: the catalogue stars' law, so
        // that the faintest of part 1 and the brightest of the zones look alike.
        if ((b - Tz) * V <= 0.01f || !starStaging || starStagingCount > 32689)
            continue;
        float kept = 1.0f;
        const float half = StarQuadHalfWidth(quadFrame, p, b, &kept);
        const float H = StarIntensity(b, gain) * kept;
        if (H < kStarFaintestDrawn)
            continue;
        const float colour[4] = {0.8f * H, 0.8f * H, 0.8f * H, 1.0f};
        StageStarQuad(p, half, right, up, colour);
    }
}

// The zones of part 2 wanted around the view (within W of its centre, in a cone of the field), into
// gaiaWantedZones.
void render3D::WantGaiaZones(const FrameState &frame, float W)
{
    const float F = frame.fieldOfView;
    const float cone = std::max(0.075f, 1.4f * F);
    for (int k = 1; k <= 3160 && gaiaWantedCount < 80; ++k) {
        const ZoneIndexEntry &entry = GaiaZonesLevel2[size_t(k)];
        if (ReplierAngle(entry.centreRa - viewCentreRa) > W || std::abs(entry.centreDec - viewCentreDec) > W)
            continue;
        QVector3D centre;
        centre =
            frame.toScene(SkyFrame::J2000, float(entry.centreRa), float(entry.centreDec), units::SkyRadiusF);
        if (IsVisible(centre, cone))
            gaiaWantedZones[size_t(gaiaWantedCount++)] = k;
    }
}

// The wanted zones recorded as loaded, but those whose file could not be read in this paging (failed),
// which the next paging tries again while they stay wanted.
void render3D::RecordLoadedGaiaZones(const std::vector<std::int32_t> &failed)
{
    int slot = 0;
    for (int i = 0; i < gaiaWantedCount; ++i)
        if (std::find(failed.begin(), failed.end(), gaiaWantedZones[size_t(i)]) == failed.end())
            gaiaLoadedZones[size_t(slot++)] = gaiaWantedZones[size_t(i)];
    for (; slot < 80; ++slot)
        gaiaLoadedZones[size_t(slot)] = -1;
    SetStarZonesChanged(true);
}

// --- The paging's state set by the celestial sphere's frame steps

void render3D::SetGaiaLevels(const GaiaLevelFlags &flags)
{
    gaiaLevel2Active = flags.level2;
    gaiaLevel3Active = flags.level3;
    gaiaStreamingActive = flags.streaming;
    gaiaZoneReloadRequest = flags.reloadRequest;
    gaiaSelectionChanged = flags.zoneSetChanged;
}

void render3D::SwitchGaiaLevelsOff()
{
    gaiaLevel2Active = gaiaLevel3Active = gaiaStreamingActive = false;
}

void render3D::ResetGaiaZoneSlots()
{
    gaiaWantedZones.fill(-1);
    gaiaWantedCount = 0;
    gaiaLoadedZones = makeEmptyZoneList();
}

void render3D::ClearGaiaFrameRequests()
{
    gaiaSelectionChanged = false;
    gaiaZoneReloadRequest = false;
}

void render3D::SetStarZonesChanged(bool changed)
{
    starZonesChanged = changed;
}
