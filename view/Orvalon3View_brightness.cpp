// Star brightness levels by zones, made by the calculation tick: level 1
// (Gaia part 1) zone by zone or whole, levels 2 and 3 (Gaia parts 2 and 3) and
// level 4 (Gaia tiles) whole and only when zoomed in.
#include "view/Orvalon3View.h"

#include "app/Units.h"
#include "engine3d/StarBrightness.h"
#include "view/StarLevelPasses.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace
{

// Steps of StarBrightnessLevels.

void debugLine(const QString &text);

// What the level-1 step has to do at this tick.
struct LevelOneWork {
    bool forgetHidden = false; // the zones out of view forget their scale ("NePasOptimiserCalculParZones")
    bool visibleZones = false; // the visible zones of level 1 are brought up to date
};

// The centre of Gaia part-1 zone lies within the cone (radians) of the view.
bool ZoneCentreVisible(QOrvalon3View &view, int zone, float cone)
{
    const ZoneIndexEntry &entry = view.GaiaZonesLevel1[size_t(zone)];
    QVector3D centre;
    view.StarPosition3D(0, view.Planetarium, false, centre, float(entry.centreDec), float(entry.centreRa),
                        units::SkyRadiusF);
    return view.IsVisible(centre, cone);
}

// What the inputs changed since the last tick (the zones and tiles loaded, the magnitude, contrast
// and scale s, the sky, the view centre, the field F) ask of the levels: st's requests to recompute
// everything and levels 2 to 4 are raised, and the level-1 work is returned. cone: radians of the view
// a zone's centre must lie within.
LevelOneWork ChooseLevelWork(QOrvalon3View &view, StarLevelState &st, float F, float s, float cone,
                             int zoneCount)
{
    // Zones of Gaia parts 2 and 3 or tiles that the sky pass loaded since the last tick have no
    // brightness yet: their levels are recomputed.
    if (view.starZonesChanged || view.gaiaTilesChanged) {
        view.SetStarZonesChanged(false);
        view.SetGaiaTilesChanged(false);
        st.recompute23 = true;
    }
    // A request raised between two ticks is not seen here (the full recomputation starts cleared).
    st.recomputeAll = false;
    bool O = view.Magnitude0 != st.magnitude0 || view.ContrasteEtoiles != st.contrast ||
             std::abs(st.scale - s) > 0.5f;
    bool Z = false;
    // Sky change.
    if (view.cielnuageux != st.cloudySky || view.GradientSky != st.gradientSky) {
        st.recomputeAll = true;
        st.recompute23 = true;
        O = true;
        Z = true;
    } else if (O) {
        st.recompute23 = true;
        Z = true;
    } else {
        Z = st.recompute23;
    }
    // Moved.
    bool M = false;
    if (view.Planetarium && F < 0.5f &&
        units::AngularSeparation({st.centreRa, st.centreDec}, {view.viewCentreRa, view.viewCentreDec}) >
            0.05) {
        st.centreRa = view.viewCentreRa;
        st.centreDec = view.viewCentreDec;
        st.recompute23 = true;
        debugLine(QStringLiteral("Move -> recompute levels 123"));
        O = false;
        Z = true;
        M = true;
    }
    if (F == st.fieldOfView) {
        // Zoom unchanged.
        if (F >= 0.9f && Z && !st.recomputeAll && !view.changingMode) {
            st.recomputeAll = true;
            debugLine(QStringLiteral("Calcul champ large"));
        }
        if (!st.recomputeAll && !view.changingMode) {
            // The zone's scale is compared first: once every zone is up to date (a still sky) no
            // zone centre is placed in the scene at all.
            for (int zone = 1; zone <= zoneCount; ++zone) {
                if (std::abs(st.zoneScale[size_t(zone)] - s) > 0.1 && ZoneCentreVisible(view, zone, cone)) {
                    st.recompute23 = true;
                    debugLine(QStringLiteral("Zones not updated -> recompute the visible zones of level 1"));
                    O = false;
                    Z = true;
                    break;
                }
            }
        }
    } else if (F < 0.9f && !M) {
        // Zoom changed.
        if (st.fieldOfView / F < 1.0f)
            O = true;
        st.recompute23 = true;
        debugLine(QStringLiteral("Modification de la valeur zoom -> recalculer niveaux 123. Opt = ") +
                  (O ? QStringLiteral("true") : QStringLiteral("false")));
        Z = true;
    }
    return {O, Z};
}

// Level 1 up to magnitude L1 at scale s: the whole list in the first ticks, after a mode switch or
// when everything is due; otherwise, one tick in four, the visible zones whose scale changed. The
// table is brought up to date before any thread reads it.
void UpdateLevelOne(QOrvalon3View &view, StarLevelState &st, const LevelOneWork &work, float L1, float s,
                    float cone, int zoneCount)
{
    view.UpdateStarBrightnessTable();
    if (view.images <= 4 || (view.Planetarium != st.planetarium && !view.changingMode) || st.recomputeAll) {
        st.recomputeAll = false;
        st.recompute23 = true;
        for (int zone = 1; zone <= zoneCount; ++zone)
            st.zoneScale[size_t(zone)] = s;
        view.StarBrightnessLevel1Omp(L1);
        debugLine(QStringLiteral("Toutes les magnitudes du niveau 1 recalculees"));
        return;
    }
    if (!work.visibleZones)
        return;
    debugLine(QStringLiteral("Magnitudes of level 1 (NePasOptimiserCalculParZones = ") +
              (work.forgetHidden ? QStringLiteral("ON)") : QStringLiteral("OFF)")));
    const std::int64_t listSize = std::int64_t(view.GaiaStarsLevel1.size());
    for (int zone = 1; zone <= zoneCount; ++zone) {
        if (ZoneCentreVisible(view, zone, cone)) {
            if (std::abs(st.zoneScale[size_t(zone)] - s) > 0.1 && view.tickRules.completedTicks % 4 == 0) {
                const std::int64_t begin =
                    std::min(view.GaiaZonesLevel1[size_t(zone - 1)].endIndex, listSize);
                const std::int64_t end = std::min(view.GaiaZonesLevel1[size_t(zone)].endIndex, listSize);
                view.SetGaiaPart1RangeBrightness(begin, end, view.starBrightnessTable, L1);
                st.recompute23 = true;
                st.zoneScale[size_t(zone)] = s;
            }
        } else if (work.forgetHidden) {
            st.zoneScale[size_t(zone)] = -100.0;
        }
    }
}

// Levels 2 and 3 (Gaia part 2) and 4 (Gaia tiles) when due and the field F is at most 0.17 rad.
void UpdateDeepLevels(QOrvalon3View &view, StarLevelState &st, float F, float s, float floor)
{
    if (!st.recompute23)
        return;
    st.recompute23 = false;
    if (F > 0.17f)
        return;
    if (view.GaiaPartie2) {
        debugLine(QStringLiteral("Magnitudes of levels 2 and 3"));
        const float L23 = LevelLimitMagnitude(F, s, view.ContrasteEtoiles, floor, 0.1f);
        view.StarBrightnessLevel2Omp(L23);
        view.StarBrightnessLevel3Omp(L23);
    }
    if (view.GaiaPart3) {
        debugLine(QStringLiteral("Magnitudes of level 4"));
        view.StarBrightnessLevel4Omp();
    }
}

// The inputs the next tick compares with.
void RememberLevelInputs(const QOrvalon3View &view, StarLevelState &st, float F, float s)
{
    st.fieldOfView = F;
    st.scale = s;
    st.magnitude0 = view.Magnitude0;
    st.contrast = view.ContrasteEtoiles;
    if (!view.changingMode)
        st.planetarium = view.Planetarium;
    st.gradientSky = view.GradientSky;
    st.cloudySky = view.cielnuageux;
}

} // namespace

namespace
{

void debugLine(const QString &text)
{
    qDebug().noquote() << text;
}

} // namespace

void QOrvalon3View::MarkStarLevelsStale()
{
    starLevels.recomputeAll = true;
}

void QOrvalon3View::ForgetStarLevelInputs()
{
    starLevels.planetarium = !Planetarium;
    starLevels.gradientSky = !GradientSky;
    starLevels.cloudySky = !cielnuageux;
}

void QOrvalon3View::StarBrightnessLevels()
{
    StarLevelState &st = starLevels;
    const float F = FieldOfView;
    const float s = starBrightnessScale;
    const float floor = MagnitudeLimiteTravail;
    const float L1 = LevelLimitMagnitude(F, s, ContrasteEtoiles, floor, 0.2f);
    const float r = std::max(0.4f, 1.6f * F);
    const int zoneCount = std::min<int>(184, int(GaiaZonesLevel1.size()) - 1);
    if (!st.started) {
        st.started = true;
        st.fieldOfView = F;
        st.scale = s;
        st.magnitude0 = Magnitude0;
        st.contrast = ContrasteEtoiles;
        st.zoneScale.fill(-100.0);
    }
    const LevelOneWork work = ChooseLevelWork(*this, st, F, s, r, zoneCount);
    UpdateLevelOne(*this, st, work, L1, s, r, zoneCount);
    UpdateDeepLevels(*this, st, F, s, floor);
    RememberLevelInputs(*this, st, F, s);
}

void QOrvalon3View::StarBrightnessLevel1Omp(float limit)
{
    UpdateStarBrightnessTable();
    SetGaiaLevelBrightness(1, starBrightnessTable, limit, PassThreads(Level1Threads));
}

void QOrvalon3View::StarBrightnessLevel2Omp(float limit)
{
    UpdateStarBrightnessTable();
    SetGaiaLevelBrightness(2, starBrightnessTable, limit, PassThreads(OtherLevelThreads));
}

void QOrvalon3View::StarBrightnessLevel3Omp(float limit)
{
    UpdateStarBrightnessTable();
    SetGaiaLevelBrightness(3, starBrightnessTable, limit, PassThreads(OtherLevelThreads));
}

void QOrvalon3View::StarBrightnessLevel4Omp()
{
    UpdateStarBrightnessTable();
    SetGaiaTileBrightness(PassThreads(OtherLevelThreads));
}
