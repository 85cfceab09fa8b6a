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

void debugLine(const QString &text)
{
    qDebug().noquote() << text;
}

} // namespace

void QOrvalon3View::MarkStarLevelsStale()
{
    starLevels.recomputeAll = true;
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

    // Zones of Gaia parts 2 and 3 or tiles that the sky pass loaded since the last tick have no
    // brightness yet: their levels are recomputed.
    if (starZonesChanged || gaiaTilesChanged) {
        starZonesChanged = false;
        gaiaTilesChanged = false;
        st.recompute23 = true;
    }
    // A request raised between two ticks is not seen here (the full recomputation starts cleared).
    st.recomputeAll = false;
    bool O = Magnitude0 != st.magnitude0 || ContrasteEtoiles != st.contrast || std::abs(st.scale - s) > 0.5f;
    bool Z = false;
    // Sky change.
    if (cielnuageux != st.cloudySky || GradientSky != st.gradientSky) {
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
    if (Planetarium && F < 0.5f &&
        units::AngularSeparation({st.centreRa, st.centreDec}, {viewCentreRa, viewCentreDec}) > 0.05) {
        st.centreRa = viewCentreRa;
        st.centreDec = viewCentreDec;
        st.recompute23 = true;
        debugLine(QStringLiteral("Move -> recompute levels 123"));
        O = false;
        Z = true;
        M = true;
    }
    const auto zoneVisible = [this, r](int zone) {
        const ZoneIndexEntry &entry = GaiaZonesLevel1[size_t(zone)];
        QVector3D centre;
        StarPosition3D(0, Planetarium, false, centre, float(entry.centreDec), float(entry.centreRa),
                       units::SkyRadiusF);
        return IsVisible(centre, r);
    };
    if (F == st.fieldOfView) {
        // Zoom unchanged.
        if (F >= 0.9f && Z && !st.recomputeAll && !changingMode) {
            st.recomputeAll = true;
            debugLine(QStringLiteral("Calcul champ large"));
        }
        if (!st.recomputeAll && !changingMode) {
            // The zone's scale is compared first: once every zone is up to date (a still sky) no
            // zone centre is placed in the scene at all.
            for (int zone = 1; zone <= zoneCount; ++zone) {
                if (std::abs(st.zoneScale[size_t(zone)] - s) > 0.1 && zoneVisible(zone)) {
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

    // Level 1. The table is brought up to date before any thread reads it.
    UpdateStarBrightnessTable();
    if (images <= 4 || (Planetarium != st.planetarium && !changingMode) || st.recomputeAll) {
        st.recomputeAll = false;
        st.recompute23 = true;
        for (int zone = 1; zone <= zoneCount; ++zone)
            st.zoneScale[size_t(zone)] = s;
        StarBrightnessLevel1Omp(L1);
        debugLine(QStringLiteral("Toutes les magnitudes du niveau 1 recalculees"));
    } else if (Z) {
        debugLine(QStringLiteral("Magnitudes of level 1 (NePasOptimiserCalculParZones = ") +
                  (O ? QStringLiteral("ON)") : QStringLiteral("OFF)")));
        const std::int64_t listSize = std::int64_t(GaiaStarsLevel1.size());
        for (int zone = 1; zone <= zoneCount; ++zone) {
            if (zoneVisible(zone)) {
                if (std::abs(st.zoneScale[size_t(zone)] - s) > 0.1 && tickRules.completedTicks % 4 == 0) {
                    const std::int64_t begin = std::min(GaiaZonesLevel1[size_t(zone - 1)].endIndex, listSize);
                    const std::int64_t end = std::min(GaiaZonesLevel1[size_t(zone)].endIndex, listSize);
                    for (std::int64_t i = begin; i < end; ++i) {
                        DefStarsLevel1 &star = GaiaStarsLevel1[size_t(i)];
                        if (star.magnitude <= L1)
                            star.work = StarBrightnessLookup(star.magnitude);
                    }
                    st.recompute23 = true;
                    st.zoneScale[size_t(zone)] = s;
                }
            } else if (O) {
                st.zoneScale[size_t(zone)] = -100.0;
            }
        }
    }

    // Levels 2 to 4.
    if (st.recompute23) {
        st.recompute23 = false;
        if (F <= 0.17f) {
            if (GaiaPartie2) {
                debugLine(QStringLiteral("Magnitudes of levels 2 and 3"));
                const float L23 = LevelLimitMagnitude(F, s, ContrasteEtoiles, floor, 0.1f);
                StarBrightnessLevel2Omp(L23);
                StarBrightnessLevel3Omp(L23);
            }
            if (GaiaPart3) {
                debugLine(QStringLiteral("Magnitudes of level 4"));
                StarBrightnessLevel4Omp();
            }
        }
    }

    // Previous values.
    st.fieldOfView = F;
    st.scale = s;
    st.magnitude0 = Magnitude0;
    st.contrast = ContrasteEtoiles;
    if (!changingMode)
        st.planetarium = Planetarium;
    st.gradientSky = GradientSky;
    st.cloudySky = cielnuageux;
}

void QOrvalon3View::StarBrightnessLevel1Omp(float limit)
{
    UpdateStarBrightnessTable();
    StarBrightnessPass(GaiaStarsLevel1, *this, limit, PassThreads(Level1Threads));
}

void QOrvalon3View::StarBrightnessLevel2Omp(float limit)
{
    UpdateStarBrightnessTable();
    StarBrightnessPass(GaiaStarsLevel2, *this, limit, PassThreads(OtherLevelThreads));
}

void QOrvalon3View::StarBrightnessLevel3Omp(float limit)
{
    UpdateStarBrightnessTable();
    StarBrightnessPass(GaiaStarsLevel3, *this, limit, PassThreads(OtherLevelThreads));
}

void QOrvalon3View::StarBrightnessLevel4Omp()
{
    UpdateStarBrightnessTable();
    TileStarBrightnessPass(GaiaTiles, *this, PassThreads(OtherLevelThreads));
}
