// Object picking: the object under a window point, from the label glyphs of
// the frame first, then from each family of drawn objects, and a fixed set of
// rules deciding between the families.
#include "engine3d/render3D.h"
#include "ephemeris/ConstellationNameTables.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

double AngularSeparation(double a1, double a2, double d1, double d2)
{
    // Rounding can carry the cosine of two equal directions just past 1: clamped, not NaN.
    return std::acos(
        std::clamp(std::cos(d2) * std::cos(d1) * std::cos(a2 - a1) + std::sin(d2) * std::sin(d1), -1.0, 1.0));
}

namespace
{

constexpr double Unset = DBL_MAX;
constexpr float TwoPiF = float(2.0 * M_PI);
constexpr double QuarterDegree = 0.004363323129985824;

float reduceAngle(float angle)
{
    float r = std::fmod(angle, TwoPiF);
    if (r < 0.0f)
        r += TwoPiF;
    return r;
}

double clampedAcos(double cosine)
{
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

bool isSmall(double apparentDiameter)
{
    return apparentDiameter < 0.001;
}

} // namespace

void render3D::PickObject(qint32 *kind, qint64 *star, qint64 *starLevel2, qint64 *starLevel3,
                          qint64 *tileStar, qint64 *tile, qint64 *star3D, qint64 *body, qint64 *objetSup,
                          qint64 *nebula, qint64 *nebulaBig, qint64 *comet, qint64 *asteroid,
                          qint64 *exoplanet, qint64 *galaxy, qint64 *satellite, qint64 *constellation,
                          qint64 *spare, qint64 *news, double x, double y, int mode)
{
    *spare = -1;
    if (menuShown)
        return;

    // Clicked direction: azimuth/altitude in the planetarium, sky angles in navigation 3D.
    const bool planetarium = Planetarium;
    float angleA = 0.0f, angleB = 0.0f;
    QVector3D clickDirection;
    EcranVersCiel(angleA, angleB, planetarium, &clickDirection, true, x, y);
    *kind = 0;
    const double lon = planetarium ? reduceAngle(-angleA) : reduceAngle(angleA);
    const double lat = angleB;
    const float fov = FieldOfView;
    if (planetarium && angleB < 0.0f && Landscape && landscapeOpacity == 1.0f && fov > 0.1f)
        return; // nothing is picked through the opaque ground

    for (qint64 *slot : {star, starLevel2, starLevel3, tileStar, tile, star3D, body, objetSup, nebula,
                         nebulaBig, comet, asteroid, exoplanet, galaxy, satellite, constellation, news})
        *slot = -1;
    float clickWindow[2];
    {
        const QVector3D mapped = mvpMatrix.map(clickDirection);
        clickWindow[0] = mapped.x();
        clickWindow[1] = mapped.y();
        NdcToWindow(clickWindow);
    }
    const double tolNear = std::max(1e-5, 2.25 * fov / screenWidthMm);
    const double tolWide = std::max(1e-4, 4.5 * fov / screenWidthMm);
    const bool galaxySearch = skyCataloguesFlag && UseGalaxiesCatalogue;
    const bool noStars3D = Etoiles3D.empty();

    // Labels first.
    for (const LabelHitEntry &hit : labelHits) {
        if (!(std::abs(hit.x - clickWindow[0]) < 12.0f &&
              std::abs((float(HauteurVue) - hit.y) - clickWindow[1]) < 12.0f && hit.opacity > 0.3f))
            continue;
        if (hit.hitType == 11 && galaxySearch) {
            *kind = 11;
            *galaxy = hit.hitRef;
            return;
        }
        if (!noStars3D) {
            if (hit.hitType == 1) {
                *kind = 1;
                *star3D = hit.hitRef;
                return;
            }
            continue;
        }
        qint64 *target = nullptr;
        switch (hit.hitType) {
        case 1:
            target = star;
            break;
        case 5:
            target = (hit.hitRef == 16 || hit.hitRef == 17) ? nullptr : body;
            break;
        case 7:
            target = asteroid;
            break;
        case 9:
            target = comet;
            break;
        case 10:
            target = exoplanet;
            break;
        case 11:
            target = galaxy;
            break;
        case 12:
            target = objetSup;
            break;
        case 13:
            target = nebula;
            break;
        case 14:
            target = nebulaBig;
            break;
        case 15:
            target = satellite;
            break;
        case 16:
            target = constellation;
            break;
        default:
            break;
        }
        if (target) {
            *kind = hit.hitType;
            *target = hit.hitRef;
            return;
        }
    }

    // Best separation of each family.
    double best1 = Unset, best2 = Unset, best3 = Unset, best4 = Unset, best5 = Unset, best7 = Unset,
           best9 = Unset, best12 = Unset, best13 = Unset, best14 = Unset, best15 = Unset, best16 = Unset,
           best19 = Unset, bestGalaxy = Unset;
    const float halfTurn = float(M_PI / 2.0);
    // In front of the camera: scene position (x mirrored) relative to the viewpoint.
    auto inFront = [&](double px, double py, double pz) {
        const QVector3D p(-float(px - PositionObservateur[0]), float(py - PositionObservateur[1]),
                          float(pz - PositionObservateur[2]));
        return IsVisible(p, halfTurn);
    };

    if (noStars3D) {
        // Additional objects.
        double bestDistance = Unset;
        for (size_t i = 0; i < ObjetsSupDef.size(); ++i) {
            const DefObjetSup &o = ObjetsSupDef[i];
            if (planetarium) {
                const double s = AngularSeparation(lon, o.azimuth, lat, o.altitude);
                if ((s < o.apparentDiameter / 2.0 || s < tolWide) && fov <= 0.01f && s < best12) {
                    best12 = s;
                    *objetSup = qint64(i);
                }
            } else {
                if (!inFront(o.x, o.y, o.z))
                    continue;
                const double s = AngularSeparation(lon, o.raJ2000, lat, o.decJ2000);
                if (!(s < o.apparentDiameter / 2.0 || s < 0.01))
                    continue;
                if (isSmall(o.apparentDiameter) && !(o.observerDistance < 5.0))
                    continue;
                if (s < best12 && o.observerDistance < bestDistance) {
                    best12 = s;
                    bestDistance = o.observerDistance;
                    *objetSup = qint64(i);
                }
            }
        }
        if (!planetarium && *objetSup >= 0 && best12 < tolWide) {
            *kind = 12;
            return;
        }

        // Artificial satellites.
        bestDistance = Unset;
        for (size_t i = 0; i < Satellites.size(); ++i) {
            const DefSatellites &o = Satellites[i];
            const double diameter = 2.0 * o.apparentRadius;
            if (planetarium) {
                const double s = AngularSeparation(lon, o.azimuth, lat, o.altitude);
                if ((s < diameter / 2.0 || s < tolWide) && s < best15) {
                    best15 = s;
                    *satellite = qint64(i);
                }
            } else {
                if (!inFront(o.x, o.y, o.z))
                    continue;
                const double s = AngularSeparation(lon, o.rightAscension, lat, o.declination);
                if (!(s < diameter / 2.0 || s < 0.01))
                    continue;
                if (isSmall(diameter) && !(o.observerDistance < 5.0))
                    continue;
                if (s < best15 && o.observerDistance < bestDistance) {
                    best15 = s;
                    bestDistance = o.observerDistance;
                    *satellite = qint64(i);
                }
            }
        }
        if (!planetarium && *satellite >= 0 && best15 < tolWide) {
            *kind = 15;
            return;
        }

        // Bodies 0..40 but 16 and 17.
        double bestDiameter = 0.0;
        bestDistance = Unset;
        for (size_t n = 0; n < Planete.size(); ++n) {
            if (n == 16 || n == 17)
                continue;
            const DefPlanete &p = Planete[n];
            if (planetarium) {
                if (n == 3)
                    continue;
                const double s = AngularSeparation(lon, p.Azimut, lat, p.Hauteur);
                const bool near = s < p.DiametreApparent / 2.0 || (s < tolWide && fov > 0.01f);
                if (near && s < best5 && p.DiametreApparent > bestDiameter) {
                    best5 = s;
                    bestDiameter = p.DiametreApparent;
                    *body = qint64(n);
                }
            } else {
                if (!inFront(p.X, p.Y, p.Z))
                    continue;
                const double s = AngularSeparation(lon, p.AscensionDroiteCiel, lat, p.DeclinaisonCiel);
                if (!(s < p.DiametreApparent / 2.0 || s < tolNear))
                    continue;
                if (isSmall(p.DiametreApparent) && n > 10 && !(p.DistanceObservateur < 50.0))
                    continue;
                if (s < best5 && p.DistanceObservateur < bestDistance) {
                    best5 = s;
                    bestDistance = p.DistanceObservateur;
                    *body = qint64(n);
                }
            }
        }

        // Constellation label points.
        for (size_t c = 0; c < ConstellationNames.size(); ++c) {
            const DefConstellation &k = ConstellationNames[c];
            double s;
            if (planetarium) {
                s = AngularSeparation(lon, k.Azimut, lat, k.Hauteur);
                if (!(s < 0.03 || (s < tolWide && fov > 0.01f)))
                    continue;
            } else {
                QVector3D p;
                StarPosition3D(0, false, false, p, float(k.Declinaison), float(k.AscensionDroite), 1.0f);
                if (!IsVisible(p, halfTurn))
                    continue;
                s = AngularSeparation(lon, k.AscensionDroite, lat, k.Declinaison);
                if (!(s < 0.03 || s < tolNear))
                    continue;
            }
            if (s < best16) {
                best16 = s;
                *constellation = qint64(c);
            }
        }
        if (best5 < tolWide) {
            *kind = 5;
            return;
        }
        if (!planetarium && best5 > 0.02) {
            for (const DefPlanete &p : Planete) {
                if (best5 < p.DiametreApparent / 2.0) {
                    *kind = 5;
                    return;
                }
            }
        }

        // News articles placed on the sky.
        for (size_t i = 0; i < News2List.size(); ++i) {
            const News2Item &item = News2List[i];
            if (!item.shown)
                continue;
            double s;
            if (planetarium) {
                s = AngularSeparation(lon, item.markerAzimuth, lat, item.markerAltitude);
                if (!(s < 0.01 || (s < tolWide && fov > 0.01f)))
                    continue;
            } else {
                QVector3D p;
                StarPosition3D(0, false, false, p, float(item.dec), float(item.ra), 1.0f);
                if (!IsVisible(p, halfTurn))
                    continue;
                s = AngularSeparation(lon, item.ra, lat, item.dec);
                if (!(s < 0.01 || s < tolNear))
                    continue;
            }
            if (s < best19) {
                best19 = s;
                *news = qint64(i);
            }
        }

        // Comets and asteroids through the user's selection.
        auto searchSmallBodies = [&](const auto &list, const auto &indexes, double &bestSeparation,
                                     qint64 *slot) -> bool {
            double bestSize = 0.0, bestDist = Unset;
            for (size_t position = 0; position < indexes.size(); ++position) {
                const qint64 index = indexes[position];
                if (index >= 0 && size_t(index) < list.size()) {
                    const auto &o = list[size_t(index)];
                    const double halfDiameter = o.angularRadius;
                    if (planetarium) {
                        const double s = AngularSeparation(lon, o.azimuth, lat, o.altitude);
                        if ((s < halfDiameter || s < 0.01 * fov) && s < bestSeparation &&
                            2.0 * halfDiameter > bestSize) {
                            bestSeparation = s;
                            bestSize = 2.0 * halfDiameter;
                            *slot = index;
                        }
                    } else {
                        const double s = AngularSeparation(lon, o.raJ2000, lat, o.decJ2000);
                        if ((s < halfDiameter || s < 0.01) && s < bestSeparation &&
                            o.observerDistance < bestDist) {
                            bestSeparation = s;
                            bestDist = o.observerDistance;
                            *slot = index;
                        }
                    }
                }
                if (bestSeparation < tolWide)
                    return true;
            }
            return false;
        };
        if (calculer_cometes && searchSmallBodies(Cometes, IndexListeCometes, best9, comet)) {
            *kind = 9;
            return;
        }
        if (calculer_asteroides && searchSmallBodies(Asteroides, IndexListeAsteroides, best7, asteroid)) {
            *kind = 7;
            return;
        }
    }

    // Separation of a J2000 star place from the clicked point, as the part 1 search measures it.
    auto starSeparation = [&](float ra, float dec, bool windowDistance) {
        if (planetarium && !windowDistance) {
            double raDate = ra, decDate = dec;
            CorrectionPrecession(raDate, decDate, false);
            double azimuth = 0.0, altitude = 0.0;
            EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, raDate, decDate);
            return AngularSeparation(lon, azimuth, lat, altitude);
        }
        if (planetarium) {
            QVector3D p;
            StarPosition3D(0, true, false, p, dec, ra, 2.01f);
            float w[2];
            const QVector3D mapped = mvpMatrix.map(p);
            w[0] = mapped.x();
            w[1] = mapped.y();
            NdcToWindow(w);
            return 0.004 * std::hypot(double(w[0] - clickWindow[0]), double(w[1] - clickWindow[1]));
        }
        double raDate = ra, decDate = dec, lonDate = lon, latDate = lat;
        CorrectionPrecession(raDate, decDate, false);
        CorrectionPrecession(lonDate, latDate, false);
        return AngularSeparation(lonDate, raDate, latDate, decDate);
    };

    // Gaia part 1 stars.
    if (noStars3D && catalogueStarsEnabled && !GaiaStarsLevel1.empty()) {
        const float cone = std::max(0.4f, 1.4f * fov);
        const float f = fov <= 0.8f ? 1.8f - fov : 0.99999994f;
        const float g = 2.0f * f * f * f * f;
        starBrightnessThreshold = std::tan(0.2f * fov);
        float candidateMagnitude = FLT_MAX;
        const size_t count = GaiaStarsLevel1.size();
        for (int z = 1; z <= 184; ++z) {
            const ZoneIndexEntry &zone = GaiaZonesLevel1[size_t(z)];
            QVector3D centre;
            StarPosition3D(0, planetarium, false, centre, float(zone.centreDec), float(zone.centreRa), 2.01f);
            if (!IsVisible(centre, cone))
                continue;
            const size_t first = size_t(std::max<qint64>(0, GaiaZonesLevel1[size_t(z - 1)].endIndex));
            const size_t end = std::min(count, size_t(std::max<qint64>(0, zone.endIndex)));
            for (size_t i = first; i < end; ++i) {
                const DefStarsLevel1 &s = GaiaStarsLevel1[i];
                if (!(s.magnitude <= MagnitudeLimiteTravail && s.magnitude < starMagnitudeThreshold &&
                      s.work > starBrightnessThreshold))
                    continue;
                const double separation = starSeparation(s.ra, s.dec, planetarium && fov > 0.8f);
                const float b = std::min(0.7f, (std::max(0.0f, s.work) - starBrightnessThreshold) * g);
                if (fov < 0.1f)
                    candidateMagnitude = 1000.0f;
                if (separation < tolNear && separation < best1 && b > 0.2f &&
                    s.magnitude < candidateMagnitude) {
                    best1 = separation;
                    candidateMagnitude = s.magnitude;
                    *star = qint64(i);
                }
            }
        }
    }

    // Gaia parts 2 and 3 and the cache tile stars: context menu of the planetarium at narrow fields.
    if (noStars3D && planetarium && mode != 0 && fov <= 0.17f) {
        starBrightnessThreshold = std::tan(0.1f * fov);
        const float g2 = 0.0025f / (fov * fov * fov);
        auto searchLevel = [&](const std::vector<DefStarsLevel2> &list, bool magnitudeThreshold,
                               double &bestSep, qint64 *slot) {
            for (size_t i = 0; i < list.size(); ++i) {
                const DefStarsLevel2 &s = list[i];
                if (!(s.magnitude <= MagnitudeLimiteTravail) ||
                    (magnitudeThreshold && !(s.magnitude < starMagnitudeThreshold)))
                    continue;
                const float b = std::min(0.7f, (std::max(0.0f, s.work[0]) - starBrightnessThreshold) * g2);
                if (!(b > 0.01f))
                    continue;
                const double separation = starSeparation(s.ra, s.dec, false);
                if (separation < bestSep) {
                    bestSep = separation;
                    *slot = qint64(i);
                }
            }
        };
        if (gaiaLevel2Active)
            searchLevel(GaiaStarsLevel2, true, best2, starLevel2);
        if (gaiaLevel3Active)
            searchLevel(GaiaStarsLevel3, false, best3, starLevel3);
        if (gaiaTileStarsActive && fov <= 0.05f) {
            const float g4 = 0.0005f / (fov * fov * fov);
            UpdateStarBrightnessTable();
            for (size_t t = 0; t < GaiaTiles.size(); ++t) {
                const std::vector<GaiaTileStar> &stars = GaiaTiles[t].stars;
                for (size_t i = 0; i < stars.size(); ++i) {
                    const GaiaTileStar &s = stars[i];
                    if (!(s.magnitude <= MagnitudeLimiteTravail))
                        continue;
                    // The lookup clamps a copy of the magnitude; the stored magnitude is never changed.
                    const float level = StarBrightnessLookup(s.magnitude);
                    if (level == 0.0f)
                        continue;
                    const float b = (level - starBrightnessThreshold) * g4;
                    if (!(b > 0.01f))
                        continue;
                    const double separation = starSeparation(s.ra, s.dec, false);
                    if (separation < best4) {
                        best4 = separation;
                        *tileStar = qint64(i);
                        *tile = qint64(t);
                    }
                }
            }
        }
    }

    // Deep-sky objects: the last object whose half minor axis holds the point wins.
    if (noStars3D) {
        auto deepSkySeparation = [&](float ra, float dec) {
            double raDate = ra, decDate = dec;
            CorrectionPrecession(raDate, decDate, false);
            if (planetarium) {
                double azimuth = 0.0, altitude = 0.0;
                EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, raDate, decDate);
                return AngularSeparation(lon, azimuth, lat, altitude);
            }
            return AngularSeparation(lon, raDate, lat, decDate);
        };
        for (size_t i = 0; i < OpenNGCObjects.size(); ++i) {
            const DefNebula &o = OpenNGCObjects[i];
            if (!(o.magnitude <= workingDeepSkyLimit))
                continue;
            const double s = deepSkySeparation(o.ra, o.dec);
            if (s < o.minorAxis / 2.0) {
                best13 = s;
                *nebula = qint64(i);
            }
        }
        for (size_t i = 0; i < EDSCObjects.size(); ++i) {
            const DefNebulaBig &o = EDSCObjects[i];
            if (!(o.blueMagnitude <= workingDeepSkyLimit || o.visualMagnitude <= workingDeepSkyLimit))
                continue;
            const double s = deepSkySeparation(o.ra, o.dec);
            if (s < o.minorAxis / 2.0) {
                best14 = s;
                *nebulaBig = qint64(i);
            }
        }
    }

    // 3D stars (navigation 3D with the 3D star list): the brightest near star wins.
    if (!noStars3D && !planetarium) {
        UpdateStarBrightnessTable();
        const size_t last = Vec3dLength(PositionObservateur) > 1e11 ? 1 : Etoiles3D.size();
        float bestMagnitude = FLT_MAX;
        for (size_t n = 0; n < last; ++n) {
            const DefEtoile3D &e = Etoiles3D[n];
            if (n != 0 && !(e.apparentMagnitude <= MagnitudeLimiteTravail))
                continue;
            const QVector3D d =
                (QVector3D(float(e.x - PositionObservateur[0]), float(e.y - PositionObservateur[1]),
                           float(e.z - PositionObservateur[2])) -
                 sceneCamera.eye)
                    .normalized();
            const double separation = clampedAcos(double(QVector3D::dotProduct(d, clickDirection)));
            // The lookup clamps a copy of the magnitude; the record keeps its own.
            const float level =
                n == 0 ? starBrightnessThreshold + 0.01f : StarBrightnessLookup(e.apparentMagnitude);
            if (separation < tolNear && level > starBrightnessThreshold &&
                (n == 0 || e.apparentMagnitude < bestMagnitude)) {
                bestMagnitude = e.apparentMagnitude;
                *star3D = qint64(n);
            }
        }
    }

    // Galaxies of the cosmic-flows list.
    if (galaxySearch) {
        for (size_t i = 0; i < CosmicFlows.size(); ++i) {
            const DefGalaxy &g = CosmicFlows[i];
            double d[3] = {g.x - PositionObservateur[0], g.y - PositionObservateur[1],
                           g.z - PositionObservateur[2]};
            const double distance = Vec3dNormalize(d);
            const double separation = clampedAcos(d[0] * clickDirection.x() + d[1] * clickDirection.y() +
                                                  d[2] * clickDirection.z());
            const float size =
                GalaxiesFalseColors ? 0.35f : float(2.01 / distance * g.drawnSize * 0.136 * 1000.0);
            if (separation < bestGalaxy && size >= starBrightnessThreshold) {
                bestGalaxy = separation;
                *galaxy = qint64(i);
            }
        }
    }

    // Choice between families: a kind wins only when strictly below each of the twelve others.
    *kind = 0;
    struct Competitor {
        qint32 kind;
        double best;
    };
    const Competitor competitors[13] = {
        {5, best5},   {1, best1},   {2, best2},   {3, best3},   {4, best4},   {9, best9},      {7, best7},
        {12, best12}, {15, best15}, {19, best19}, {13, best13}, {14, best14}, {11, bestGalaxy}};
    for (int c = 0; c < 10; ++c) {
        bool below = true;
        for (int o = 0; o < 13 && below; ++o)
            below = o == c || competitors[c].best < competitors[o].best;
        if (below) {
            *kind = competitors[c].kind;
            break;
        }
    }
    if (std::all_of(std::begin(competitors), std::end(competitors),
                    [](const Competitor &c) { return c.best > 0.03; }))
        *kind = 0;
    if (*kind == 0 && best16 < 0.02)
        *kind = 16;
    if (galaxySearch && bestGalaxy < 0.04)
        *kind = 11;

    if (planetarium) {
        if (best1 > 0.0001 && best2 > 0.0001 && best3 > 0.0001 && best4 > 0.0001) {
            if (*nebula >= 0 && size_t(*nebula) < OpenNGCObjects.size() &&
                OpenNGCObjects[size_t(*nebula)].majorAxis > best13)
                *kind = 13;
            if (*nebulaBig >= 0 && size_t(*nebulaBig) < EDSCObjects.size() &&
                EDSCObjects[size_t(*nebulaBig)].majorAxis > best14)
                *kind = 14;
        }
        if (*kind != 5 && *body == 10 && best5 < QuarterDegree)
            *kind = 5;
    } else {
        auto anyLarger = [](const auto &list, const auto &indexes, double limit) {
            for (const qint64 index : indexes) {
                if (index >= 0 && size_t(index) < list.size() &&
                    2.0 * list[size_t(index)].angularRadius > limit)
                    return true;
            }
            return false;
        };
        if (best9 > 0.01 && anyLarger(Cometes, IndexListeCometes, best9))
            *kind = 9;
        if (best7 > 0.01 && anyLarger(Asteroides, IndexListeAsteroides, best7))
            *kind = 7;
        if (best5 > 0.01) {
            for (const DefPlanete &p : Planete) {
                if (best5 < p.DiametreApparent / 2.0) {
                    *kind = 5;
                    break;
                }
            }
        }
        if (best12 > 0.01 && *objetSup >= 0) {
            for (const DefObjetSup &o : ObjetsSupDef) {
                if (best12 < o.apparentDiameter / 2.0) {
                    *kind = 12;
                    break;
                }
            }
        }
        if (best15 > 0.01 && *satellite >= 0) {
            for (const DefSatellites &o : Satellites) {
                if (best15 < o.apparentRadius) {
                    *kind = 15;
                    break;
                }
            }
        }
        if (*kind == 5 && *body >= 0 && size_t(*body) < Planete.size()) {
            const double bodyDistance = Planete[size_t(*body)].DistanceObservateur;
            if (*objetSup >= 0 && size_t(*objetSup) < ObjetsSupDef.size()) {
                const DefObjetSup &o = ObjetsSupDef[size_t(*objetSup)];
                if (o.apparentDiameter < 0.01 && o.observerDistance < bodyDistance)
                    *kind = 12;
            }
            if (*satellite >= 0 && size_t(*satellite) < Satellites.size()) {
                const DefSatellites &o = Satellites[size_t(*satellite)];
                if (2.0 * o.apparentRadius < 0.01 && o.observerDistance < bodyDistance)
                    *kind = 15;
            }
        }
    }

    if (!noStars3D && *star3D >= 0)
        *kind = 1;
    if (NewsOnMap) {
        if (best19 < tolWide)
            *kind = 19;
        if (*kind == 19 && best19 > tolWide)
            *kind = 0;
    }
}
