// Object picking: the object under a window point, from the label glyphs of
// the frame first, then from each family of drawn objects, and a fixed set of
// rules deciding between the families.
#include "app/Units.h"
#include "astro/KindRows.h"
#include "astro/ObjectRef.h"
#include "astro/TYPE.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/ConstellationNameTables.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

constexpr float FrontHalfAngle = units::HalfPiF; // half-angle of the cone in front of the camera, radians
constexpr double QuarterDegree = 0.004363323129985824;

bool isSmall(double apparentDiameter)
{
    return apparentDiameter < 0.001;
}

// The candidate slot of each kind whose label glyphs a pick may find; the slot while the 3D star list is in
// use (null: its labels are not picked then); and whether its label is picked first, whatever the star
// list, while the galaxy catalogue is searched.
struct LabelPickSlot {
    TYPE kind;
    qint64 PickCandidates::*target;
    qint64 PickCandidates::*target3D = nullptr;
    bool beforeAllInGalaxySearch = false;
};
constexpr LabelPickSlot labelPickSlots[] = {
    {TYPE_STAR, &PickCandidates::star, &PickCandidates::star3D},
    {TYPE_BODY, &PickCandidates::body},
    {TYPE_ASTEROID, &PickCandidates::asteroid},
    {TYPE_COMET, &PickCandidates::comet},
    {TYPE_EXOPLANET, &PickCandidates::exoplanet},
    {TYPE_COSMIC_FLOW_GALAXY, &PickCandidates::galaxy, nullptr, true},
    {TYPE_ADDITIONAL_OBJECT, &PickCandidates::objetSup},
    {TYPE_OPENNGC_OBJECT, &PickCandidates::nebula},
    {TYPE_EDSC_OBJECT, &PickCandidates::nebulaBig},
    {TYPE_ARTIFICIAL_SATELLITE, &PickCandidates::satellite},
    {TYPE_CONSTELLATION, &PickCandidates::constellation},
};

// What the kind chosen so far lets the last rules of a pick do: nothing chosen gives way to a constellation
// within 0.02 rad; in navigation 3D a small additional object or satellite in front of a chosen body wins;
// a news article chosen as the nearest is dropped when it lies beyond the wide tolerance.
struct ChoiceRule {
    TYPE kind;
    bool constellationTakes = false;
    bool frontObjectsWin = false;
    bool droppedBeyondWide = false;
};
constexpr ChoiceRule choiceRules[] = {
    {.kind = TYPE_NONE, .constellationTakes = true},
    {.kind = TYPE_BODY, .frontObjectsWin = true},
    {.kind = TYPE_NEWS_ARTICLE, .droppedBeyondWide = true},
};
constexpr ChoiceRule kNoChoiceRule{TYPE_NONE};
const ChoiceRule &choiceRule(TYPE kind)
{
    return RowOfKindOr(choiceRules, kind, kNoChoiceRule);
}

} // namespace

void render3D::PickObject(TYPE *kind, qint64 *star, qint64 *starLevel2, qint64 *starLevel3, qint64 *tileStar,
                          qint64 *tile, qint64 *star3D, qint64 *body, qint64 *objetSup, qint64 *nebula,
                          qint64 *nebulaBig, qint64 *comet, qint64 *asteroid, qint64 *exoplanet,
                          qint64 *galaxy, qint64 *satellite, qint64 *constellation, qint64 *spare,
                          qint64 *news, double x, double y, int mode)
{
    *spare = -1;
    if (menuShown)
        return;
    PickQuery query;
    const bool aboveGround = pickClickedPoint(query, x, y, mode);
    *kind = TYPE_NONE;
    if (!aboveGround)
        return; // nothing is picked through the opaque ground

    PickCandidates found;
    *kind = pickFamilies(query, found);
    *star = found.star;
    *starLevel2 = found.starLevel2;
    *starLevel3 = found.starLevel3;
    *tileStar = found.tileStar;
    *tile = found.tile;
    *star3D = found.star3D;
    *body = found.body;
    *objetSup = found.objetSup;
    *nebula = found.nebula;
    *nebulaBig = found.nebulaBig;
    *comet = found.comet;
    *asteroid = found.asteroid;
    *exoplanet = found.exoplanet;
    *galaxy = found.galaxy;
    *satellite = found.satellite;
    *constellation = found.constellation;
    *news = found.news;
}

bool render3D::pickClickedPoint(PickQuery &query, double x, double y, int mode)
{
    // Clicked direction: azimuth/altitude in the planetarium, sky angles in navigation 3D.
    query.planetarium = Planetarium;
    query.mode = mode;
    float angleA = 0.0f, angleB = 0.0f;
    EcranVersCiel(angleA, angleB, query.planetarium, &query.direction, true, x, y);
    query.lon = query.planetarium ? units::FoldTwoPiF(-angleA) : units::FoldTwoPiF(angleA);
    query.lat = angleB;
    query.fov = frameState.fieldOfView;
    // Nothing is picked through the opaque ground, which is drawn at every field.
    if (query.planetarium && angleB < 0.0f && Landscape && landscapeOpacity == 1.0f)
        return false;
    const QVector3D mapped = mvpMatrix.map(query.direction);
    query.window[0] = mapped.x();
    query.window[1] = mapped.y();
    NdcToWindow(query.window);
    query.tolNear = std::max(1e-5, 2.25 * query.fov / screenWidthMm);
    query.tolWide = std::max(1e-4, 4.5 * query.fov / screenWidthMm);
    query.galaxySearch = skyCataloguesFlag && UseGalaxiesCatalogue;
    query.noStars3D = Etoiles3D.empty();
    return true;
}

TYPE render3D::pickFamilies(const PickQuery &query, PickCandidates &found)
{
    TYPE kind = TYPE_NONE;
    if (pickLabel(query, found, kind))
        return kind;

    // Objects near the observer first: some of them decide the pick at once.
    if (query.noStars3D) {
        findAdditionalObject(query, found);
        if (!query.planetarium && found.objetSup >= 0 && found.bestObjetSup < query.tolWide)
            return TYPE_ADDITIONAL_OBJECT;
        findArtificialSatellite(query, found);
        if (!query.planetarium && found.satellite >= 0 && found.bestSatellite < query.tolWide)
            return TYPE_ARTIFICIAL_SATELLITE;
        findBody(query, found);
        findConstellation(query, found);
        if (found.bestBody < query.tolWide)
            return TYPE_BODY;
        if (!query.planetarium && found.bestBody > 0.02) {
            for (const DefPlanete &p : Planete) {
                if (found.bestBody < p.DiametreApparent / 2.0)
                    return TYPE_BODY;
            }
        }
        findNewsMarker(query, found);
        if (calculer_cometes &&
            findSmallBody(query, Cometes, IndexListeCometes, found.bestComet, found.comet))
            return TYPE_COMET;
        if (calculer_asteroides &&
            findSmallBody(query, Asteroides, IndexListeAsteroides, found.bestAsteroid, found.asteroid))
            return TYPE_ASTEROID;
    }

    if (query.noStars3D && catalogueStarsEnabled && !GaiaStarsLevel1.empty())
        findCatalogueStar(query, found);
    // Gaia parts 2 and 3 and the cache tile stars: context menu of the planetarium at narrow fields.
    if (query.noStars3D && query.planetarium && query.mode != 0 && query.fov <= 0.17f)
        findFaintStar(query, found);
    if (query.noStars3D)
        findDeepSkyObject(query, found);
    if (!query.noStars3D && !query.planetarium)
        findStar3D(query, found);
    if (query.galaxySearch)
        findGalaxy(query, found);
    return choosePickedKind(query, found);
}

bool render3D::pickLabel(const PickQuery &query, PickCandidates &found, TYPE &kind) const
{
    for (const LabelHitEntry &hit : labelHits) {
        if (!(std::abs(hit.x - query.window[0]) < 12.0f &&
              std::abs((float(HauteurVue) - hit.y) - query.window[1]) < 12.0f && hit.opacity > 0.3f))
            continue;
        const LabelPickSlot *slot = RowOfKind(labelPickSlots, hit.hitType);
        if (slot && slot->beforeAllInGalaxySearch && query.galaxySearch) {
            kind = hit.hitType;
            found.*slot->target = hit.hitRef;
            return true;
        }
        if (!query.noStars3D) {
            if (slot && slot->target3D) {
                kind = hit.hitType;
                found.*slot->target3D = hit.hitRef;
                return true;
            }
            continue;
        }
        // The candidate slot the label's record index goes to; Phobos and Deimos carry no label of their
        // own.
        qint64 PickCandidates::*target = slot ? slot->target : nullptr;
        const ObjectRef labelled{hit.hitType, hit.hitRef};
        if (labelled.names(TYPE_BODY, BodyPhobos) || labelled.names(TYPE_BODY, BodyDeimos))
            target = nullptr;
        if (target) {
            kind = hit.hitType;
            found.*target = hit.hitRef;
            return true;
        }
    }
    return false;
}

bool render3D::pickInFront(double px, double py, double pz) const
{
    // Scene position (x mirrored) relative to the viewpoint.
    const QVector3D p(-float(px - PositionObservateur[0]), float(py - PositionObservateur[1]),
                      float(pz - PositionObservateur[2]));
    return IsVisible(p, FrontHalfAngle);
}

// Navigation 3D, an object in front of the camera seen at J2000 ra, dec with apparentDiameter (radians),
// distance (million km) away: entry i becomes its family's best (best, slot) when the click falls within
// its radius or 0.01 rad, when it is not a small one farther than 5 million km, and when it lies nearer
// than the best so far (bestDistance).
static void keepNearestPlaced(const PickQuery &query, double ra, double dec, double apparentDiameter,
                              double distance, size_t i, double &best, qint64 &slot, double &bestDistance)
{
    const double s = units::AngularSeparation({query.lon, query.lat}, {ra, dec});
    if (!(s < apparentDiameter / 2.0 || s < 0.01))
        return;
    if (isSmall(apparentDiameter) && !(distance < 5.0))
        return;
    if (s < best && distance < bestDistance) {
        best = s;
        bestDistance = distance;
        slot = qint64(i);
    }
}

void render3D::findAdditionalObject(const PickQuery &query, PickCandidates &found) const
{
    double bestDistance = PickCandidates::Unset;
    for (size_t i = 0; i < ObjetsSupDef.size(); ++i) {
        const DefObjetSup &o = ObjetsSupDef[i];
        if (query.planetarium) {
            const double s = units::AngularSeparation({query.lon, query.lat}, {o.azimuth, o.altitude});
            if ((s < o.apparentDiameter / 2.0 || s < query.tolWide) && query.fov <= 0.01f &&
                s < found.bestObjetSup) {
                found.bestObjetSup = s;
                found.objetSup = qint64(i);
            }
        } else if (pickInFront(o.x, o.y, o.z)) {
            keepNearestPlaced(query, o.raJ2000, o.decJ2000, o.apparentDiameter, o.observerDistance, i,
                              found.bestObjetSup, found.objetSup, bestDistance);
        }
    }
}

void render3D::findArtificialSatellite(const PickQuery &query, PickCandidates &found) const
{
    double bestDistance = PickCandidates::Unset;
    for (size_t i = 0; i < Satellites.size(); ++i) {
        const DefSatellites &o = Satellites[i];
        const double diameter = 2.0 * o.apparentRadius;
        if (query.planetarium) {
            const double s = units::AngularSeparation({query.lon, query.lat}, {o.azimuth, o.altitude});
            if ((s < diameter / 2.0 || s < query.tolWide) && s < found.bestSatellite) {
                found.bestSatellite = s;
                found.satellite = qint64(i);
            }
        } else if (pickInFront(o.x, o.y, o.z)) {
            keepNearestPlaced(query, o.rightAscension, o.declination, diameter, o.observerDistance, i,
                              found.bestSatellite, found.satellite, bestDistance);
        }
    }
}

void render3D::findBody(const PickQuery &query, PickCandidates &found) const
{
    // Bodies 0..40 but 16 and 17; the Earth (3) is not picked from the planetarium.
    double bestDiameter = 0.0;
    double bestDistance = PickCandidates::Unset;
    for (size_t n = 0; n < Planete.size(); ++n) {
        if (n == 16 || n == 17)
            continue;
        const DefPlanete &p = Planete[n];
        if (query.planetarium) {
            if (n == 3)
                continue;
            const double s = units::AngularSeparation({query.lon, query.lat}, {p.Azimut, p.Hauteur});
            const bool near = s < p.DiametreApparent / 2.0 || (s < query.tolWide && query.fov > 0.01f);
            if (near && s < found.bestBody && p.DiametreApparent > bestDiameter) {
                found.bestBody = s;
                bestDiameter = p.DiametreApparent;
                found.body = qint64(n);
            }
        } else {
            if (!pickInFront(p.X, p.Y, p.Z))
                continue;
            const double s =
                units::AngularSeparation({query.lon, query.lat}, {p.AscensionDroiteCiel, p.DeclinaisonCiel});
            if (!(s < p.DiametreApparent / 2.0 || s < query.tolNear))
                continue;
            if (isSmall(p.DiametreApparent) && n > 10 && !(p.DistanceObservateur < 50.0))
                continue;
            if (s < found.bestBody && p.DistanceObservateur < bestDistance) {
                found.bestBody = s;
                bestDistance = p.DistanceObservateur;
                found.body = qint64(n);
            }
        }
    }
}

// The separation (radians) of the clicked direction from a label point of the sky when the point is
// picked, -1 when it is not. Planetarium: the point at azimuth, altitude, picked within radius, or within
// the wide tolerance in a field over 0.01 rad. Navigation 3D: the point at J2000 ra, dec, in front of the
// camera and within radius or the near tolerance.
static double labelPointSeparation(render3D &view, const PickQuery &query, double azimuth, double altitude,
                                   double ra, double dec, double radius)
{
    if (query.planetarium) {
        const double s = units::AngularSeparation({query.lon, query.lat}, {azimuth, altitude});
        return s < radius || (s < query.tolWide && query.fov > 0.01f) ? s : -1.0;
    }
    QVector3D p;
    view.StarPosition3D(0, false, false, p, float(dec), float(ra), 1.0f);
    if (!view.IsVisible(p, FrontHalfAngle))
        return -1.0;
    const double s = units::AngularSeparation({query.lon, query.lat}, {ra, dec});
    return s < radius || s < query.tolNear ? s : -1.0;
}

void render3D::findConstellation(const PickQuery &query, PickCandidates &found)
{
    // Constellation label points.
    for (size_t c = 0; c < ConstellationNames.size(); ++c) {
        const DefConstellation &k = ConstellationNames[c];
        const double s =
            labelPointSeparation(*this, query, k.Azimut, k.Hauteur, k.AscensionDroite, k.Declinaison, 0.03);
        if (s >= 0.0 && s < found.bestConstellation) {
            found.bestConstellation = s;
            found.constellation = qint64(c);
        }
    }
}

void render3D::findNewsMarker(const PickQuery &query, PickCandidates &found)
{
    // News articles placed on the sky.
    for (size_t i = 0; i < News2List.size(); ++i) {
        const News2Item &item = News2List[i];
        if (!item.shown)
            continue;
        const double s = labelPointSeparation(*this, query, item.markerAzimuth, item.markerAltitude, item.ra,
                                              item.dec, 0.01);
        if (s >= 0.0 && s < found.bestNews) {
            found.bestNews = s;
            found.news = qint64(i);
        }
    }
}

template <class Records, class Indexes>
bool render3D::findSmallBody(const PickQuery &query, const Records &list, const Indexes &indexes,
                             double &best, qint64 &slot) const
{
    double bestSize = 0.0, bestDistance = PickCandidates::Unset;
    for (size_t position = 0; position < indexes.size(); ++position) {
        const qint64 index = indexes[position];
        if (index >= 0 && size_t(index) < list.size()) {
            const auto &o = list[size_t(index)];
            const double halfDiameter = o.angularRadius;
            if (query.planetarium) {
                const double s = units::AngularSeparation({query.lon, query.lat}, {o.azimuth, o.altitude});
                if ((s < halfDiameter || s < 0.01 * query.fov) && s < best && 2.0 * halfDiameter > bestSize) {
                    best = s;
                    bestSize = 2.0 * halfDiameter;
                    slot = index;
                }
            } else {
                const double s = units::AngularSeparation({query.lon, query.lat}, {o.raJ2000, o.decJ2000});
                if ((s < halfDiameter || s < 0.01) && s < best && o.observerDistance < bestDistance) {
                    best = s;
                    bestDistance = o.observerDistance;
                    slot = index;
                }
            }
        }
        if (best < query.tolWide)
            return true;
    }
    return false;
}

double render3D::pickStarSeparation(const PickQuery &query, float ra, float dec, bool windowDistance)
{
    if (query.planetarium && !windowDistance) {
        double raDate = ra, decDate = dec;
        CorrectionPrecession(raDate, decDate, false);
        double azimuth = 0.0, altitude = 0.0;
        EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, raDate, decDate);
        return units::AngularSeparation({query.lon, query.lat}, {azimuth, altitude});
    }
    if (query.planetarium) {
        QVector3D p;
        StarPosition3D(0, true, false, p, dec, ra, 2.01f);
        float w[2];
        const QVector3D mapped = mvpMatrix.map(p);
        w[0] = mapped.x();
        w[1] = mapped.y();
        NdcToWindow(w);
        return 0.004 * std::hypot(double(w[0] - query.window[0]), double(w[1] - query.window[1]));
    }
    double raDate = ra, decDate = dec, lonDate = query.lon, latDate = query.lat;
    CorrectionPrecession(raDate, decDate, false);
    CorrectionPrecession(lonDate, latDate, false);
    return units::AngularSeparation({lonDate, latDate}, {raDate, decDate});
}

void render3D::findCatalogueStar(const PickQuery &query, PickCandidates &found)
{
    // Gaia part 1 stars of the zones in view: at wide fields the brightest near star wins.
    const float fov = query.fov;
    const float cone = std::max(0.4f, 1.4f * fov);
    const float f = fov <= 0.8f ? 1.8f - fov : 0.99999994f;
    const float g = 2.0f * f * f * f * f;
    SetStarBrightnessThreshold(std::tan(0.2f * fov));
    float candidateMagnitude = FLT_MAX;
    const size_t count = GaiaStarsLevel1.size();
    for (int z = 1; z <= 184; ++z) {
        const ZoneIndexEntry &zone = GaiaZonesLevel1[size_t(z)];
        QVector3D centre;
        StarPosition3D(0, query.planetarium, false, centre, float(zone.centreDec), float(zone.centreRa),
                       2.01f);
        if (!IsVisible(centre, cone))
            continue;
        const size_t first = size_t(std::max<qint64>(0, GaiaZonesLevel1[size_t(z - 1)].endIndex));
        const size_t end = std::min(count, size_t(std::max<qint64>(0, zone.endIndex)));
        for (size_t i = first; i < end; ++i) {
            const DefStarsLevel1 &s = GaiaStarsLevel1[i];
            if (!(s.magnitude <= MagnitudeLimiteTravail && s.magnitude < starMagnitudeThreshold &&
                  s.work > starBrightnessThreshold))
                continue;
            const double separation = pickStarSeparation(query, s.ra, s.dec, query.planetarium && fov > 0.8f);
            const float b = std::min(0.7f, (std::max(0.0f, s.work) - starBrightnessThreshold) * g);
            if (fov < 0.1f)
                candidateMagnitude = 1000.0f;
            if (separation < query.tolNear && separation < found.bestStar && b > 0.2f &&
                s.magnitude < candidateMagnitude) {
                found.bestStar = separation;
                candidateMagnitude = s.magnitude;
                found.star = qint64(i);
            }
        }
    }
}

void render3D::findFaintStar(const PickQuery &query, PickCandidates &found)
{
    const float fov = query.fov;
    SetStarBrightnessThreshold(std::tan(0.1f * fov));
    const float g2 = 0.0025f / (fov * fov * fov);
    auto searchLevel = [&](const std::vector<DefStarsLevel2> &list, bool magnitudeThreshold, double &best,
                           qint64 &slot) {
        for (size_t i = 0; i < list.size(); ++i) {
            const DefStarsLevel2 &s = list[i];
            if (!(s.magnitude <= MagnitudeLimiteTravail) ||
                (magnitudeThreshold && !(s.magnitude < starMagnitudeThreshold)))
                continue;
            const float b = std::min(0.7f, (std::max(0.0f, s.work[0]) - starBrightnessThreshold) * g2);
            if (!(b > 0.01f))
                continue;
            const double separation = pickStarSeparation(query, s.ra, s.dec, false);
            if (separation < best) {
                best = separation;
                slot = qint64(i);
            }
        }
    };
    if (gaiaLevel2Active)
        searchLevel(GaiaStarsLevel2, true, found.bestStarLevel2, found.starLevel2);
    if (gaiaLevel3Active)
        searchLevel(GaiaStarsLevel3, false, found.bestStarLevel3, found.starLevel3);
    if (!(gaiaTileStarsActive && fov <= 0.05f))
        return;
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
            const double separation = pickStarSeparation(query, s.ra, s.dec, false);
            if (separation < found.bestTileStar) {
                found.bestTileStar = separation;
                found.tileStar = qint64(i);
                found.tile = qint64(t);
            }
        }
    }
}

void render3D::findDeepSkyObject(const PickQuery &query, PickCandidates &found) const
{
    // The last object whose half minor axis holds the point wins.
    auto deepSkySeparation = [&](float ra, float dec) {
        double raDate = ra, decDate = dec;
        CorrectionPrecession(raDate, decDate, false);
        if (query.planetarium) {
            double azimuth = 0.0, altitude = 0.0;
            EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, raDate, decDate);
            return units::AngularSeparation({query.lon, query.lat}, {azimuth, altitude});
        }
        return units::AngularSeparation({query.lon, query.lat}, {raDate, decDate});
    };
    for (size_t i = 0; i < OpenNGCObjects.size(); ++i) {
        const DefNebula &o = OpenNGCObjects[i];
        if (!(o.magnitude <= workingDeepSkyLimit))
            continue;
        const double s = deepSkySeparation(o.ra, o.dec);
        if (s < o.minorAxis / 2.0) {
            found.bestNebula = s;
            found.nebula = qint64(i);
        }
    }
    for (size_t i = 0; i < EDSCObjects.size(); ++i) {
        const DefNebulaBig &o = EDSCObjects[i];
        if (!(o.blueMagnitude <= workingDeepSkyLimit || o.visualMagnitude <= workingDeepSkyLimit))
            continue;
        const double s = deepSkySeparation(o.ra, o.dec);
        if (s < o.minorAxis / 2.0) {
            found.bestNebulaBig = s;
            found.nebulaBig = qint64(i);
        }
    }
}

void render3D::findStar3D(const PickQuery &query, PickCandidates &found)
{
    // Navigation 3D with the 3D star list: the brightest near star wins.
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
        const double separation = units::ClampedAcos(double(QVector3D::dotProduct(d, query.direction)));
        // The lookup clamps a copy of the magnitude; the record keeps its own.
        const float level =
            n == 0 ? starBrightnessThreshold + 0.01f : StarBrightnessLookup(e.apparentMagnitude);
        if (separation < query.tolNear && level > starBrightnessThreshold &&
            (n == 0 || e.apparentMagnitude < bestMagnitude)) {
            bestMagnitude = e.apparentMagnitude;
            found.star3D = qint64(n);
        }
    }
}

void render3D::findGalaxy(const PickQuery &query, PickCandidates &found) const
{
    // Galaxies of the cosmic-flows list drawn large enough.
    for (size_t i = 0; i < CosmicFlows.size(); ++i) {
        const DefGalaxy &g = CosmicFlows[i];
        double d[3] = {g.x - PositionObservateur[0], g.y - PositionObservateur[1],
                       g.z - PositionObservateur[2]};
        const double distance = Vec3dNormalize(d);
        const double separation = units::ClampedAcos(d[0] * query.direction.x() + d[1] * query.direction.y() +
                                                     d[2] * query.direction.z());
        const float size =
            GalaxiesFalseColors ? 0.35f : float(2.01 / distance * g.drawnSize * 0.136 * 1000.0);
        if (separation < found.bestGalaxy && size >= starBrightnessThreshold) {
            found.bestGalaxy = separation;
            found.galaxy = qint64(i);
        }
    }
}

// The kind whose candidate lies strictly nearer than every other's (of the first ten kinds; the
// deep-sky objects and galaxies have rules of their own), none when every candidate is over 0.03 rad.
TYPE render3D::nearestPickedKind(const PickCandidates &found) const
{
    // A kind wins only when strictly below each of the twelve others.
    TYPE kind = TYPE_NONE;
    struct Competitor {
        TYPE kind;
        double best;
    };
    const Competitor competitors[13] = {{TYPE_BODY, found.bestBody},
                                        {TYPE_STAR, found.bestStar},
                                        {TYPE_GAIA_PART2_STAR, found.bestStarLevel2},
                                        {TYPE_GAIA_PART3_STAR, found.bestStarLevel3},
                                        {TYPE_TILE_STAR, found.bestTileStar},
                                        {TYPE_COMET, found.bestComet},
                                        {TYPE_ASTEROID, found.bestAsteroid},
                                        {TYPE_ADDITIONAL_OBJECT, found.bestObjetSup},
                                        {TYPE_ARTIFICIAL_SATELLITE, found.bestSatellite},
                                        {TYPE_NEWS_ARTICLE, found.bestNews},
                                        {TYPE_OPENNGC_OBJECT, found.bestNebula},
                                        {TYPE_EDSC_OBJECT, found.bestNebulaBig},
                                        {TYPE_COSMIC_FLOW_GALAXY, found.bestGalaxy}};
    // Only the first ten may win this way; the deep-sky objects and galaxies have rules of their own.
    for (int c = 0; c < 10; ++c) {
        bool below = true;
        for (int o = 0; o < 13 && below; ++o)
            below = o == c || competitors[c].best < competitors[o].best;
        if (below) {
            kind = competitors[c].kind;
            break;
        }
    }
    if (std::all_of(std::begin(competitors), std::end(competitors),
                    [](const Competitor &c) { return c.best > 0.03; }))
        kind = TYPE_NONE;
    return kind;
}

// The planetarium's rules over the nearest kind: a deep-sky object larger than its distance where no
// star is under the point, the Moon within a quarter degree.
TYPE render3D::planetariumPickedKind(const PickCandidates &found, TYPE kind) const
{
    if (found.bestStar > 0.0001 && found.bestStarLevel2 > 0.0001 && found.bestStarLevel3 > 0.0001 &&
        found.bestTileStar > 0.0001) {
        if (found.nebula >= 0 && size_t(found.nebula) < OpenNGCObjects.size() &&
            OpenNGCObjects[size_t(found.nebula)].majorAxis > found.bestNebula)
            kind = TYPE_OPENNGC_OBJECT;
        if (found.nebulaBig >= 0 && size_t(found.nebulaBig) < EDSCObjects.size() &&
            EDSCObjects[size_t(found.nebulaBig)].majorAxis > found.bestNebulaBig)
            kind = TYPE_EDSC_OBJECT;
    }
    // The Moon within a quarter degree.
    if (found.body == BodyMoon && found.bestBody < QuarterDegree)
        kind = TYPE_BODY;
    return kind;
}

// Navigation 3D's rules over the nearest kind: a body or minor body whose disc holds the point, a small
// additional object or satellite in front of the chosen body.
TYPE render3D::navigationPickedKind(const PickCandidates &found, TYPE kind) const
{
    auto anyLarger = [](const auto &list, const auto &indexes, double limit) {
        for (const qint64 index : indexes) {
            if (index >= 0 && size_t(index) < list.size() && 2.0 * list[size_t(index)].angularRadius > limit)
                return true;
        }
        return false;
    };
    if (found.bestComet > 0.01 && anyLarger(Cometes, IndexListeCometes, found.bestComet))
        kind = TYPE_COMET;
    if (found.bestAsteroid > 0.01 && anyLarger(Asteroides, IndexListeAsteroides, found.bestAsteroid))
        kind = TYPE_ASTEROID;
    if (found.bestBody > 0.01) {
        for (const DefPlanete &p : Planete) {
            if (found.bestBody < p.DiametreApparent / 2.0) {
                kind = TYPE_BODY;
                break;
            }
        }
    }
    if (found.bestObjetSup > 0.01 && found.objetSup >= 0) {
        for (const DefObjetSup &o : ObjetsSupDef) {
            if (found.bestObjetSup < o.apparentDiameter / 2.0) {
                kind = TYPE_ADDITIONAL_OBJECT;
                break;
            }
        }
    }
    if (found.bestSatellite > 0.01 && found.satellite >= 0) {
        for (const DefSatellites &o : Satellites) {
            if (found.bestSatellite < o.apparentRadius) {
                kind = TYPE_ARTIFICIAL_SATELLITE;
                break;
            }
        }
    }
    // A small additional object or satellite in front of the chosen body.
    if (choiceRule(kind).frontObjectsWin && found.body >= 0 && size_t(found.body) < Planete.size()) {
        const double bodyDistance = Planete[size_t(found.body)].DistanceObservateur;
        if (found.objetSup >= 0 && size_t(found.objetSup) < ObjetsSupDef.size()) {
            const DefObjetSup &o = ObjetsSupDef[size_t(found.objetSup)];
            if (o.apparentDiameter < 0.01 && o.observerDistance < bodyDistance)
                kind = TYPE_ADDITIONAL_OBJECT;
        }
        if (found.satellite >= 0 && size_t(found.satellite) < Satellites.size()) {
            const DefSatellites &o = Satellites[size_t(found.satellite)];
            if (2.0 * o.apparentRadius < 0.01 && o.observerDistance < bodyDistance)
                kind = TYPE_ARTIFICIAL_SATELLITE;
        }
    }
    return kind;
}

TYPE render3D::choosePickedKind(const PickQuery &query, const PickCandidates &found) const
{
    TYPE kind = nearestPickedKind(found);
    if (choiceRule(kind).constellationTakes && found.bestConstellation < 0.02)
        kind = TYPE_CONSTELLATION;
    if (query.galaxySearch && found.bestGalaxy < 0.04)
        kind = TYPE_COSMIC_FLOW_GALAXY;

    kind = query.planetarium ? planetariumPickedKind(found, kind) : navigationPickedKind(found, kind);

    if (!query.noStars3D && found.star3D >= 0)
        kind = TYPE_STAR;
    if (NewsOnMap) {
        if (found.bestNews < query.tolWide)
            kind = TYPE_NEWS_ARTICLE;
        if (choiceRule(kind).droppedBeyondWide && found.bestNews > query.tolWide)
            kind = TYPE_NONE;
    }
    return kind;
}
