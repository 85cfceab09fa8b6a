// Object picking: the object under a window point, from the label glyphs of
// the frame first, then from each family of drawn objects, and a fixed set of
// rules deciding between the families. Each family is a row of pickFamilyTable
// (its kind, when it is searched, its search, what its labels and its best
// candidate count for); a new family is a row there with its search beside it.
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

// The sky families are searched while the 3D star list is empty.
bool inSky(const render3D &, const PickQuery &query)
{
    return query.noStars3D;
}

// In navigation 3D the kind's candidate within the wide tolerance decides the pick.
bool nearInNavigation(const PickQuery &query, const PickCandidates &found, TYPE kind)
{
    return !query.planetarium && found.of(kind) >= 0 && found.best(kind) < query.tolWide;
}

} // namespace

void render3D::PickObject(TYPE *kind, qint64 *star, qint64 *starLevel2, qint64 *starLevel3, qint64 *tileStar,
                          qint64 *tile, qint64 *star3D, qint64 *body, qint64 *objetSup, qint64 *nebula,
                          qint64 *nebulaBig, qint64 *comet, qint64 *asteroid, qint64 *exoplanet,
                          qint64 *galaxy, qint64 *satellite, qint64 *constellation, qint64 *spare,
                          qint64 *news, double x, double y, int mode)
{
    *spare = -1;
    pickedIndex = -1;
    if (menuShown)
        return;
    PickQuery query;
    const bool aboveGround = pickClickedPoint(query, x, y, mode);
    *kind = TYPE_NONE;
    if (!aboveGround)
        return; // nothing is picked through the opaque ground

    PickCandidates found;
    *kind = pickFamilies(query, found);
    *star = found.of(TYPE_STAR);
    *starLevel2 = found.of(TYPE_GAIA_PART2_STAR);
    *starLevel3 = found.of(TYPE_GAIA_PART3_STAR);
    *tileStar = found.of(TYPE_TILE_STAR);
    *tile = found.tile;
    *star3D = found.star3D;
    *body = found.of(TYPE_BODY);
    *objetSup = found.of(TYPE_ADDITIONAL_OBJECT);
    *nebula = found.of(TYPE_OPENNGC_OBJECT);
    *nebulaBig = found.of(TYPE_EDSC_OBJECT);
    *comet = found.of(TYPE_COMET);
    *asteroid = found.of(TYPE_ASTEROID);
    *exoplanet = found.of(TYPE_EXOPLANET);
    *galaxy = found.of(TYPE_COSMIC_FLOW_GALAXY);
    *satellite = found.of(TYPE_ARTIFICIAL_SATELLITE);
    *constellation = found.of(TYPE_CONSTELLATION);
    *news = found.of(TYPE_NEWS_ARTICLE);
    const PickFamily *family = pickFamilyOf(*kind);
    pickedIndex = family && family->pickedIn3DList && found.star3D >= 0 ? found.star3D : found.of(*kind);
}

bool render3D::pickClickedPoint(PickQuery &query, double x, double y, int mode)
{
    // Clicked direction: azimuth/altitude in the planetarium, sky angles in navigation 3D.
    query.planetarium = Planetarium;
    query.mode = mode;
    double longitude = 0.0, latitude = 0.0;
    frameState.fromWindow(query.planetarium ? SkyFrame::Horizontal : SkyFrame::J2000, x, y, longitude,
                          latitude, &query.direction);
    query.lon = float(longitude);
    query.lat = float(latitude);
    const float angleB = query.lat;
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

const PickFamily render3D::pickFamilyTable[] = {
    {.kind = TYPE_ADDITIONAL_OBJECT,
     .searched = inSky,
     .search =
         [](render3D &v, const PickQuery &q, PickCandidates &f) {
             v.findAdditionalObject(q, f);
             return nearInNavigation(q, f, TYPE_ADDITIONAL_OBJECT);
         },
     .labelPicked = true,
     .competes = true,
     .nearestWins = true},
    {.kind = TYPE_ARTIFICIAL_SATELLITE,
     .searched = inSky,
     .search =
         [](render3D &v, const PickQuery &q, PickCandidates &f) {
             v.findArtificialSatellite(q, f);
             return nearInNavigation(q, f, TYPE_ARTIFICIAL_SATELLITE);
         },
     .labelPicked = true,
     .competes = true,
     .nearestWins = true},
    {.kind = TYPE_CONSTELLATION,
     .searched = inSky,
     .search =
         [](render3D &v, const PickQuery &q, PickCandidates &f) {
             v.findConstellation(q, f);
             return false;
         },
     .labelPicked = true},
    // A body within the wide tolerance decides the pick; in navigation 3D also one farther than 0.02
    // rad but within half the apparent diameter of any body.
    {.kind = TYPE_BODY,
     .searched = inSky,
     .search =
         [](render3D &v, const PickQuery &q, PickCandidates &f) {
             v.findBody(q, f);
             const double best = f.best(TYPE_BODY);
             if (best < q.tolWide)
                 return true;
             return !q.planetarium && best > 0.02 &&
                    std::any_of(v.Planete.begin(), v.Planete.end(),
                                [best](const DefPlanete &p) { return best < p.DiametreApparent / 2.0; });
         },
     .labelPicked = true,
     .competes = true,
     .nearestWins = true},
    {.kind = TYPE_NEWS_ARTICLE,
     .searched = inSky,
     .search =
         [](render3D &v, const PickQuery &q, PickCandidates &f) {
             v.findNewsMarker(q, f);
             return false;
         },
     .competes = true,
     .nearestWins = true},
    {.kind = TYPE_COMET,
     .searched = [](const render3D &v, const PickQuery &q) { return q.noStars3D && v.calculer_cometes; },
     .search =
         [](render3D &v, const PickQuery &q, PickCandidates &f) {
             return v.findSmallBody(q, v.Cometes, v.IndexListeCometes, f.best(TYPE_COMET), f.of(TYPE_COMET));
         },
     .labelPicked = true,
     .competes = true,
     .nearestWins = true},
    {.kind = TYPE_ASTEROID,
     .searched = [](const render3D &v, const PickQuery &q) { return q.noStars3D && v.calculer_asteroides; },
     .search =
         [](render3D &v, const PickQuery &q, PickCandidates &f) {
             return v.findSmallBody(q, v.Asteroides, v.IndexListeAsteroides, f.best(TYPE_ASTEROID),
                                    f.of(TYPE_ASTEROID));
         },
     .labelPicked = true,
     .competes = true,
     .nearestWins = true},
    // The Gaia part 1 stars while the 3D star list is empty, the 3D star list's entries in navigation
    // 3D while it is in use.
    {.kind = TYPE_STAR,
     .searched =
         [](const render3D &v, const PickQuery &q) {
             return q.noStars3D ? v.catalogueStarsEnabled && !v.GaiaStarsLevel1.empty() : !q.planetarium;
         },
     .search =
         [](render3D &v, const PickQuery &q, PickCandidates &f) {
             if (q.noStars3D)
                 v.findCatalogueStar(q, f);
             else
                 v.findStar3D(q, f);
             return false;
         },
     .labelPicked = true,
     .labelPicked3D = true,
     .competes = true,
     .nearestWins = true,
     .pickedIn3DList = true},
    // Gaia parts 2 and 3 and the cache tile stars: the context menu of the planetarium at narrow
    // fields, in one search under one brightness threshold.
    {.kind = TYPE_GAIA_PART2_STAR,
     .searched =
         [](const render3D &, const PickQuery &q) {
             return q.noStars3D && q.planetarium && q.mode != 0 && q.fov <= 0.17f;
         },
     .search =
         [](render3D &v, const PickQuery &q, PickCandidates &f) {
             v.findFaintStar(q, f);
             return false;
         },
     .competes = true,
     .nearestWins = true},
    {.kind = TYPE_GAIA_PART3_STAR, .competes = true, .nearestWins = true},
    {.kind = TYPE_TILE_STAR, .competes = true, .nearestWins = true},
    // The OpenNGC and EDSC lists in one search.
    {.kind = TYPE_OPENNGC_OBJECT,
     .searched = inSky,
     .search =
         [](render3D &v, const PickQuery &q, PickCandidates &f) {
             v.findDeepSkyObject(q, f);
             return false;
         },
     .labelPicked = true,
     .competes = true},
    {.kind = TYPE_EDSC_OBJECT, .labelPicked = true, .competes = true},
    // Exoplanets are picked from their labels only.
    {.kind = TYPE_EXOPLANET, .labelPicked = true},
    {.kind = TYPE_COSMIC_FLOW_GALAXY,
     .searched = [](const render3D &, const PickQuery &q) { return q.galaxySearch; },
     .search =
         [](render3D &v, const PickQuery &q, PickCandidates &f) {
             v.findGalaxy(q, f);
             return false;
         },
     .labelPicked = true,
     .labelFirstWithGalaxies = true,
     .competes = true},
};

const PickFamily *render3D::pickFamilyOf(TYPE kind)
{
    for (const PickFamily &family : pickFamilyTable)
        if (family.kind == kind)
            return &family;
    return nullptr;
}

TYPE render3D::pickFamilies(const PickQuery &query, PickCandidates &found)
{
    TYPE kind = TYPE_NONE;
    if (pickLabel(query, found, kind))
        return kind;
    // Each family in its order; objects near the observer come first, as some of them decide the pick.
    for (const PickFamily &family : pickFamilyTable)
        if (family.search && (!family.searched || family.searched(*this, query)) &&
            family.search(*this, query, found))
            return family.kind;
    return choosePickedKind(query, found);
}

bool render3D::pickLabel(const PickQuery &query, PickCandidates &found, TYPE &kind) const
{
    for (const LabelHitEntry &hit : labelHits) {
        if (!(std::abs(hit.x - query.window[0]) < 12.0f &&
              std::abs((float(HauteurVue) - hit.y) - query.window[1]) < 12.0f && hit.opacity > 0.3f))
            continue;
        const PickFamily *family = pickFamilyOf(hit.hitType);
        if (!family)
            continue;
        if (family->labelFirstWithGalaxies && query.galaxySearch) {
            kind = hit.hitType;
            found.of(kind) = hit.hitRef;
            return true;
        }
        if (!query.noStars3D) {
            if (family->labelPicked3D) {
                kind = hit.hitType;
                found.star3D = hit.hitRef;
                return true;
            }
            continue;
        }
        // Phobos and Deimos carry no label of their own.
        const ObjectRef labelled{hit.hitType, hit.hitRef};
        if (family->labelPicked && !labelled.names(TYPE_BODY, BodyPhobos) &&
            !labelled.names(TYPE_BODY, BodyDeimos)) {
            kind = hit.hitType;
            found.of(kind) = hit.hitRef;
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
                s < found.best(TYPE_ADDITIONAL_OBJECT)) {
                found.best(TYPE_ADDITIONAL_OBJECT) = s;
                found.of(TYPE_ADDITIONAL_OBJECT) = qint64(i);
            }
        } else if (pickInFront(o.x, o.y, o.z)) {
            keepNearestPlaced(query, o.raJ2000, o.decJ2000, o.apparentDiameter, o.observerDistance, i,
                              found.best(TYPE_ADDITIONAL_OBJECT), found.of(TYPE_ADDITIONAL_OBJECT),
                              bestDistance);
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
            if ((s < diameter / 2.0 || s < query.tolWide) && s < found.best(TYPE_ARTIFICIAL_SATELLITE)) {
                found.best(TYPE_ARTIFICIAL_SATELLITE) = s;
                found.of(TYPE_ARTIFICIAL_SATELLITE) = qint64(i);
            }
        } else if (pickInFront(o.x, o.y, o.z)) {
            keepNearestPlaced(query, o.rightAscension, o.declination, diameter, o.observerDistance, i,
                              found.best(TYPE_ARTIFICIAL_SATELLITE), found.of(TYPE_ARTIFICIAL_SATELLITE),
                              bestDistance);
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
            if (near && s < found.best(TYPE_BODY) && p.DiametreApparent > bestDiameter) {
                found.best(TYPE_BODY) = s;
                bestDiameter = p.DiametreApparent;
                found.of(TYPE_BODY) = qint64(n);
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
            if (s < found.best(TYPE_BODY) && p.DistanceObservateur < bestDistance) {
                found.best(TYPE_BODY) = s;
                bestDistance = p.DistanceObservateur;
                found.of(TYPE_BODY) = qint64(n);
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
    if (!view.IsVisible(view.frameState.toScene(SkyFrame::J2000, ra, dec, 1.0f), FrontHalfAngle))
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
        if (s >= 0.0 && s < found.best(TYPE_CONSTELLATION)) {
            found.best(TYPE_CONSTELLATION) = s;
            found.of(TYPE_CONSTELLATION) = qint64(c);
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
        if (s >= 0.0 && s < found.best(TYPE_NEWS_ARTICLE)) {
            found.best(TYPE_NEWS_ARTICLE) = s;
            found.of(TYPE_NEWS_ARTICLE) = qint64(i);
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
        double azimuth = ra, altitude = dec;
        frameState.convert(SkyFrame::J2000, SkyFrame::Horizontal, azimuth, altitude);
        return units::AngularSeparation({query.lon, query.lat}, {azimuth, altitude});
    }
    if (query.planetarium) {
        float w[2];
        const QVector3D mapped = mvpMatrix.map(frameState.toScene(SkyFrame::J2000, ra, dec, 2.01f));
        w[0] = mapped.x();
        w[1] = mapped.y();
        NdcToWindow(w);
        return 0.004 * std::hypot(double(w[0] - query.window[0]), double(w[1] - query.window[1]));
    }
    double raDate = ra, decDate = dec, lonDate = query.lon, latDate = query.lat;
    frameState.convert(SkyFrame::J2000, SkyFrame::EquatorialOfDate, raDate, decDate);
    frameState.convert(SkyFrame::J2000, SkyFrame::EquatorialOfDate, lonDate, latDate);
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
        const QVector3D centre = frameState.toScene(SkyFrame::J2000, zone.centreRa, zone.centreDec, 2.01f);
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
            if (separation < query.tolNear && separation < found.best(TYPE_STAR) && b > 0.2f &&
                s.magnitude < candidateMagnitude) {
                found.best(TYPE_STAR) = separation;
                candidateMagnitude = s.magnitude;
                found.of(TYPE_STAR) = qint64(i);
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
        searchLevel(GaiaStarsLevel2, true, found.best(TYPE_GAIA_PART2_STAR), found.of(TYPE_GAIA_PART2_STAR));
    if (gaiaLevel3Active)
        searchLevel(GaiaStarsLevel3, false, found.best(TYPE_GAIA_PART3_STAR), found.of(TYPE_GAIA_PART3_STAR));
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
            if (separation < found.best(TYPE_TILE_STAR)) {
                found.best(TYPE_TILE_STAR) = separation;
                found.of(TYPE_TILE_STAR) = qint64(i);
                found.tile = qint64(t);
            }
        }
    }
}

void render3D::findDeepSkyObject(const PickQuery &query, PickCandidates &found) const
{
    // The last object whose half minor axis holds the point wins.
    auto deepSkySeparation = [&](float ra, float dec) {
        double longitude = ra, latitude = dec;
        frameState.convert(SkyFrame::J2000,
                           query.planetarium ? SkyFrame::Horizontal : SkyFrame::EquatorialOfDate, longitude,
                           latitude);
        return units::AngularSeparation({query.lon, query.lat}, {longitude, latitude});
    };
    for (size_t i = 0; i < OpenNGCObjects.size(); ++i) {
        const DefNebula &o = OpenNGCObjects[i];
        if (!(o.magnitude <= workingDeepSkyLimit))
            continue;
        const double s = deepSkySeparation(o.ra, o.dec);
        if (s < o.minorAxis / 2.0) {
            found.best(TYPE_OPENNGC_OBJECT) = s;
            found.of(TYPE_OPENNGC_OBJECT) = qint64(i);
        }
    }
    for (size_t i = 0; i < EDSCObjects.size(); ++i) {
        const DefNebulaBig &o = EDSCObjects[i];
        if (!(o.blueMagnitude <= workingDeepSkyLimit || o.visualMagnitude <= workingDeepSkyLimit))
            continue;
        const double s = deepSkySeparation(o.ra, o.dec);
        if (s < o.minorAxis / 2.0) {
            found.best(TYPE_EDSC_OBJECT) = s;
            found.of(TYPE_EDSC_OBJECT) = qint64(i);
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
        if (separation < found.best(TYPE_COSMIC_FLOW_GALAXY) && size >= starBrightnessThreshold) {
            found.best(TYPE_COSMIC_FLOW_GALAXY) = separation;
            found.of(TYPE_COSMIC_FLOW_GALAXY) = qint64(i);
        }
    }
}

// The kind whose candidate lies strictly nearer than every other competitor's (of the kinds whose rows may
// win so; the deep-sky objects and galaxies have rules of their own), none when every competitor is over
// 0.03 rad.
TYPE render3D::nearestPickedKind(const PickCandidates &found) const
{
    // A kind wins only when strictly below each of the other competitors: at most one can be.
    auto strictlyNearest = [&found](const PickFamily &candidate) {
        for (const PickFamily &other : pickFamilyTable)
            if (other.competes && &other != &candidate &&
                !(found.best(candidate.kind) < found.best(other.kind)))
                return false;
        return true;
    };
    TYPE kind = TYPE_NONE;
    bool chosen = false, allFar = true;
    for (const PickFamily &family : pickFamilyTable) {
        if (!family.competes)
            continue;
        if (family.nearestWins && !chosen && strictlyNearest(family)) {
            kind = family.kind;
            chosen = true;
        }
        allFar = allFar && found.best(family.kind) > 0.03;
    }
    return allFar ? TYPE_NONE : kind;
}

// The planetarium's rules over the nearest kind: a deep-sky object larger than its distance where no
// star is under the point, the Moon within a quarter degree.
TYPE render3D::planetariumPickedKind(const PickCandidates &found, TYPE kind) const
{
    if (found.best(TYPE_STAR) > 0.0001 && found.best(TYPE_GAIA_PART2_STAR) > 0.0001 &&
        found.best(TYPE_GAIA_PART3_STAR) > 0.0001 && found.best(TYPE_TILE_STAR) > 0.0001) {
        if (found.of(TYPE_OPENNGC_OBJECT) >= 0 &&
            size_t(found.of(TYPE_OPENNGC_OBJECT)) < OpenNGCObjects.size() &&
            OpenNGCObjects[size_t(found.of(TYPE_OPENNGC_OBJECT))].majorAxis > found.best(TYPE_OPENNGC_OBJECT))
            kind = TYPE_OPENNGC_OBJECT;
        if (found.of(TYPE_EDSC_OBJECT) >= 0 && size_t(found.of(TYPE_EDSC_OBJECT)) < EDSCObjects.size() &&
            EDSCObjects[size_t(found.of(TYPE_EDSC_OBJECT))].majorAxis > found.best(TYPE_EDSC_OBJECT))
            kind = TYPE_EDSC_OBJECT;
    }
    // The Moon within a quarter degree.
    if (found.of(TYPE_BODY) == BodyMoon && found.best(TYPE_BODY) < QuarterDegree)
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
    if (found.best(TYPE_COMET) > 0.01 && anyLarger(Cometes, IndexListeCometes, found.best(TYPE_COMET)))
        kind = TYPE_COMET;
    if (found.best(TYPE_ASTEROID) > 0.01 &&
        anyLarger(Asteroides, IndexListeAsteroides, found.best(TYPE_ASTEROID)))
        kind = TYPE_ASTEROID;
    if (found.best(TYPE_BODY) > 0.01) {
        for (const DefPlanete &p : Planete) {
            if (found.best(TYPE_BODY) < p.DiametreApparent / 2.0) {
                kind = TYPE_BODY;
                break;
            }
        }
    }
    if (found.best(TYPE_ADDITIONAL_OBJECT) > 0.01 && found.of(TYPE_ADDITIONAL_OBJECT) >= 0) {
        for (const DefObjetSup &o : ObjetsSupDef) {
            if (found.best(TYPE_ADDITIONAL_OBJECT) < o.apparentDiameter / 2.0) {
                kind = TYPE_ADDITIONAL_OBJECT;
                break;
            }
        }
    }
    if (found.best(TYPE_ARTIFICIAL_SATELLITE) > 0.01 && found.of(TYPE_ARTIFICIAL_SATELLITE) >= 0) {
        for (const DefSatellites &o : Satellites) {
            if (found.best(TYPE_ARTIFICIAL_SATELLITE) < o.apparentRadius) {
                kind = TYPE_ARTIFICIAL_SATELLITE;
                break;
            }
        }
    }
    // A small additional object or satellite in front of the chosen body.
    if (choiceRule(kind).frontObjectsWin && found.of(TYPE_BODY) >= 0 &&
        size_t(found.of(TYPE_BODY)) < Planete.size()) {
        const double bodyDistance = Planete[size_t(found.of(TYPE_BODY))].DistanceObservateur;
        if (found.of(TYPE_ADDITIONAL_OBJECT) >= 0 &&
            size_t(found.of(TYPE_ADDITIONAL_OBJECT)) < ObjetsSupDef.size()) {
            const DefObjetSup &o = ObjetsSupDef[size_t(found.of(TYPE_ADDITIONAL_OBJECT))];
            if (o.apparentDiameter < 0.01 && o.observerDistance < bodyDistance)
                kind = TYPE_ADDITIONAL_OBJECT;
        }
        if (found.of(TYPE_ARTIFICIAL_SATELLITE) >= 0 &&
            size_t(found.of(TYPE_ARTIFICIAL_SATELLITE)) < Satellites.size()) {
            const DefSatellites &o = Satellites[size_t(found.of(TYPE_ARTIFICIAL_SATELLITE))];
            if (2.0 * o.apparentRadius < 0.01 && o.observerDistance < bodyDistance)
                kind = TYPE_ARTIFICIAL_SATELLITE;
        }
    }
    return kind;
}

TYPE render3D::choosePickedKind(const PickQuery &query, const PickCandidates &found) const
{
    TYPE kind = nearestPickedKind(found);
    if (choiceRule(kind).constellationTakes && found.best(TYPE_CONSTELLATION) < 0.02)
        kind = TYPE_CONSTELLATION;
    if (query.galaxySearch && found.best(TYPE_COSMIC_FLOW_GALAXY) < 0.04)
        kind = TYPE_COSMIC_FLOW_GALAXY;

    kind = query.planetarium ? planetariumPickedKind(found, kind) : navigationPickedKind(found, kind);

    if (!query.noStars3D && found.star3D >= 0)
        kind = TYPE_STAR;
    if (NewsOnMap) {
        if (found.best(TYPE_NEWS_ARTICLE) < query.tolWide)
            kind = TYPE_NEWS_ARTICLE;
        if (choiceRule(kind).droppedBeyondWide && found.best(TYPE_NEWS_ARTICLE) > query.tolWide)
            kind = TYPE_NONE;
    }
    return kind;
}
