// Navigation 3D beyond the planets: the regions (solar system, Milky Way,
// galaxies) that switch the lock and the 3D star list, the galaxy catalogue,
// the journey towards the locked object and the observer's speed.
#include "view/Orvalon3View.h"

#include "app/Units.h"
#include "astro/ObjectRef.h"
#include "screens/ClassMenusQML.h"
#include "view/JourneyRules.h"
#include "view/ObjectKindScreens.h"

#include <QFile>
#include <QVector3D>

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kSolarSystem = 1e6; // million km
constexpr double kMilkyWay = 1e10;
constexpr double kGalaxies = 1e13;

double Length(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

} // namespace

double JourneyApproachStep(TYPE type, double distance, double step, bool starScale)
{
    const double power = std::pow(distance, 0.992551548199);
    switch (kindscreens::Of(type).journey.scale) {
    case kindscreens::JourneyScale::Star:
        return distance < 47304342.694047 ? power * 0.080452921 : step;
    case kindscreens::JourneyScale::SolarSystem:
        return distance < 60.0 ? power * 0.080452921 : step;
    case kindscreens::JourneyScale::Galaxy:
        return distance < 3e13 ? power * 0.0402264605 * (starScale ? 0.25 : 10.0) : step;
    case kindscreens::JourneyScale::None:
        break;
    }
    return step;
}

void QOrvalon3View::LoadCosmicFlows()
{
    if (!LoadGalaxiesCatalogue(RepertoireDonnees)) {
        Trace(QStringLiteral("Can't load Cosmic Flow data"));
        return;
    }
    if (MenusQML && images_depuis_debut > 50)
        ShowLoadingWindow(!LancerLeCours);
    Trace(QStringLiteral("Loading Cosmic data"));
    LoadEDDGalaxies();
    PlaceGalaxies3D();
    LoadTextures();
    CalculPositions(Planetarium, images, locked.index, locked.kind, false, mvpMatrix,
                    UtiliserFichiersEphemerides);
    Trace(QStringLiteral("Activate Cosmic Flows"));
}

void QOrvalon3View::SetStarScale(bool stars)
{
    starScale = stars;
}

void QOrvalon3View::UpdateRegionsAndGalaxies()
{
    const QString catalogue = RepertoireDonnees + QStringLiteral("/cat/EDD/edd.cat");
    if (Planetarium) {
        if (UseGalaxiesCatalogue && CosmicFlows.empty() && QFile::exists(catalogue))
            LoadCosmicFlows();
        return;
    }
    double r = Length(PositionObservateur);
    if (r <= kSolarSystem) {
        starScale = true;
        // The Sun as a star of the 3D list (its entry 0), locked or the journey's target.
        const ObjectRef journeyTarget{locked.kind, journeyPending};
        if ((journeyPending == -1 && locked.names(TYPE_STAR, 0)) || journeyTarget.names(TYPE_STAR, 0)) {
            SetLock(TYPE_BODY, 0);
            SetObserverPosition(-PositionObservateur[0], PositionObservateur[1], PositionObservateur[2]);
            CalculPositions(Planetarium, images, locked.index, locked.kind, false, mvpMatrix,
                            UtiliserFichiersEphemerides);
            Trace(QStringLiteral("Entering the solar system. Lock the Sun."));
            if (journeyPending == -1)
                ClearEtoiles3d();
        }
        if (journeyPending > 0 && kindscreens::InStarFrame(locked.kind) && Etoiles3D.empty()) {
            InitEtoiles3d(-1, 0);
            qDebug() << "InitEtoiles3d";
        }
    }
    r = Length(PositionObservateur);
    if (r > kSolarSystem && r <= kMilkyWay) {
        starScale = true;
        if (Etoiles3D.empty()) {
            InitEtoiles3d(-1, 0);
            qDebug() << "InitEtoiles3d";
        }
        // The Sun as a body, or the Milky Way (galaxy 0), becomes the Sun as a star.
        if (locked.names(TYPE_BODY, BodySun) || locked.names(TYPE_COSMIC_FLOW_GALAXY, 0)) {
            SetLock(TYPE_STAR, locked.index);
            CalculPositions(Planetarium, images, locked.index, locked.kind, false, mvpMatrix,
                            UtiliserFichiersEphemerides);
            Trace(QStringLiteral("Entering the Milky Way."));
        }
    }
    const bool catalogueExists = QFile::exists(catalogue);
    if (r > kMilkyWay) {
        if (UseGalaxiesCatalogue && catalogueExists) {
            if (Etoiles3D.empty()) {
                InitEtoiles3d(-1, 0);
                qDebug() << "InitEtoiles3d";
            }
            // The Sun (entry 0 of its kind) becomes the Milky Way.
            if (locked.index == 0 && !locked.names(TYPE_COSMIC_FLOW_GALAXY, 0) && r > kGalaxies) {
                SetLock(TYPE_COSMIC_FLOW_GALAXY, locked.index);
                PlaceGalaxies3D();
                CalculPositions(Planetarium, images, locked.index, locked.kind, false, mvpMatrix,
                                UtiliserFichiersEphemerides);
                Trace(QStringLiteral("Exit the Milky Way."));
            }
        } else if (!catalogueExists && !galaxyPackAsked && !moduleRunBusy) {
            // Asked once per exit from the Milky Way: while the pack travels, and after it failed,
            // the following ticks ask nothing (a run of another caller is waited for silently).
            galaxyPackAsked = true;
            const auto useGalaxies = [this] {
                TurnOnGalaxiesCatalogue();
                galaxyScale = true;
                starScale = false;
            };
            if (InstallModule(QStringLiteral("Galactic.zip"), QString(), [useGalaxies](bool installed) {
                    if (installed)
                        useGalaxies();
                }))
                useGalaxies();
        }
    } else {
        galaxyPackAsked = false;
    }
    if (catalogueExists && UseGalaxiesCatalogue && CosmicFlows.empty())
        LoadCosmicFlows();
}

void QOrvalon3View::JourneyTarget(double target[3], double &distance) const
{
    // The index was checked against its list by JourneyTargetValid.
    const kindscreens::Journey &journey = kindscreens::Of(locked.kind).journey;
    if (!journey.place)
        return;
    double recorded = 0.0;
    journey.place(*this, journeyPending, target, recorded);
    // The stars and the galaxies keep no observer distance: it is measured from the place.
    if (kindscreens::InStarFrame(locked.kind)) {
        const double d[3] = {target[0] - PositionObservateur[0], target[1] - PositionObservateur[1],
                             target[2] - PositionObservateur[2]};
        distance = Length(d);
    } else {
        distance = recorded;
    }
}

namespace kindscreens
{

namespace
{
template <class Record> void placeOf(const Record &r, double p[3])
{
    p[0] = r.x;
    p[1] = r.y;
    p[2] = r.z;
}
// The place of entry i of a list whose records keep their observer distance, and that distance.
template <class Record>
void recordedPlace(const std::vector<Record> &list, qint64 i, double p[3], double &recorded)
{
    const Record &r = list[size_t(i)];
    placeOf(r, p);
    recorded = r.observerDistance;
}
} // namespace

void StarJourneyPlace(const QOrvalon3View &v, qint64 i, double p[3], double &recorded)
{
    placeOf(v.Etoiles3D[size_t(i)], p);
    recorded = 0.0;
}

void BodyJourneyPlace(const QOrvalon3View &v, qint64 i, double p[3], double &recorded)
{
    const DefPlanete &body = v.Planete[size_t(i)];
    p[0] = body.X;
    p[1] = body.Y;
    p[2] = body.Z;
    recorded = body.DistanceObservateur;
}

void AsteroidJourneyPlace(const QOrvalon3View &v, qint64 i, double p[3], double &recorded)
{
    recordedPlace(v.Asteroides, i, p, recorded);
}

void CometJourneyPlace(const QOrvalon3View &v, qint64 i, double p[3], double &recorded)
{
    recordedPlace(v.Cometes, i, p, recorded);
}

void GalaxyJourneyPlace(const QOrvalon3View &v, qint64 i, double p[3], double &recorded)
{
    placeOf(v.CosmicFlows[size_t(i)], p);
    recorded = 0.0;
}

void AdditionalObjectJourneyPlace(const QOrvalon3View &v, qint64 i, double p[3], double &recorded)
{
    recordedPlace(v.ObjetsSupDef, i, p, recorded);
}

void SatelliteJourneyPlace(const QOrvalon3View &v, qint64 i, double p[3], double &recorded)
{
    recordedPlace(v.Satellites, i, p, recorded);
}

} // namespace kindscreens

void QOrvalon3View::JourneyStep(float dt)
{
    if (journeyPending == -1 || meshesBusy || texturesBusy)
        return;
    // A target outside its list is told once and the journey ends (JourneyTargetValid), so that the
    // error does not repeat at every tick and the tile work waiting for the end of the journey goes on.
    if (!JourneyTargetValid()) {
        journeyMoveCount = 0;
        return;
    }
    const double r = Length(PositionObservateur);
    double step;
    if (Etoiles3D.empty()) {
        journeySpeed *= dt + 1.1;
        step = std::min(2000.0, journeySpeed);
    } else {
        journeySpeed *= dt + 3.0;
        step = std::min(r < kMilkyWay ? 1e7 : 1e11, journeySpeed);
    }
    double target[3] = {0.0, 0.0, 0.0};
    double d = 0.0;
    JourneyTarget(target, d);
    const TYPE type = locked.kind;
    // The stars and the galaxies lie in the scene's star frame, whose x axis runs the other way.
    const bool starFrame = kindscreens::InStarFrame(type);
    step = JourneyApproachStep(type, d, step, starScale);

    if (++journeyMoveCount > 5) {
        double direction[3] = {target[0] - PositionObservateur[0], target[1] - PositionObservateur[1],
                               target[2] - PositionObservateur[2]};
        const double remaining = Length(direction);
        if (remaining > 0.0)
            for (double &c : direction)
                c /= remaining;
        double v = step * 40.0 * dt;
        if (!starFrame)
            v = std::min(1800.0, v);
        while (v > 0.0 && remaining <= v) {
            Trace(QStringLiteral("warning speed !"));
            v *= 0.1;
        }
        const bool insideStars = starFrame && r < kSolarSystem;
        SetObserverPosition(PositionObservateur[0] + v * (insideStars ? -direction[0] : direction[0]),
                            PositionObservateur[1] + v * direction[1],
                            PositionObservateur[2] + v * direction[2]);

        // Turn the camera towards the direction of flight.
        const QVector3D forward = sceneCamera.forward.normalized();
        const QVector3D towards = QVector3D(float(insideStars ? direction[0] : -direction[0]),
                                            float(direction[1]), float(direction[2]))
                                      .normalized();
        double angle = std::acos(std::clamp(double(QVector3D::dotProduct(forward, towards)), -1.0, 1.0));
        if (dt > 0.0f)
            angle *= std::clamp(0.015 / dt, 0.85, 0.96);
        const QVector3D axis = QVector3D::crossProduct(forward, towards);
        if (axis.lengthSquared() > 1e-12f && angle > 0.0) {
            const QVector3D turned =
                QQuaternion::fromAxisAndAngle(axis.normalized(), float(angle * units::RadiansToDegrees))
                    .rotatedVector(forward);
            sceneCamera.LookAt(sceneCamera.eye, sceneCamera.eye + turned, sceneCamera.up);
            ComposeViewProjection();
        }
    }

    // Arrival.
    const double left[3] = {target[0] - PositionObservateur[0], target[1] - PositionObservateur[1],
                            target[2] - PositionObservateur[2]};
    const double newDistance = Length(left);
    const kindscreens::Journey &journey = kindscreens::Of(type).journey;
    const bool arrived = journey.arrive && journey.arrive(*this, journeyPending, newDistance);
    if (!arrived)
        return;
    SetLock(locked.kind, journeyPending);
    SetJourneyPending(-1);
    // The 3D star list is made again around the star arrived at.
    if (journey.scale == kindscreens::JourneyScale::Star) {
        ClearEtoiles3d();
        InitEtoiles3d(-1, 0);
    }
    EndJourney(locked.index, type, PositionObservateur);
    // The camera rotations are brought back in line with the view angles, then turned by the box offset.
    Rotations(4, false, false, false, 0.0, 0.0);
    Rotations(1, false, false, false, azimuthOffset, 0.0);
    journeySpeed = 1e-7;
}

void QOrvalon3View::UpdateObserverSpeed(float dt)
{
    if (dt > 0.0f) {
        const double moved[3] = {PositionObservateur[0] - previousViewpoint[0],
                                 PositionObservateur[1] - previousViewpoint[1],
                                 PositionObservateur[2] - previousViewpoint[2]};
        const double s = Length(moved) * 1000000.0 / dt;
        observerSpeed = s == 0.0 ? 0.0 : (s - observerSpeed) * 0.5 + observerSpeed;
    } else {
        observerSpeed = 0.0;
    }
    std::copy(PositionObservateur, PositionObservateur + 3, previousViewpoint);
}

void QOrvalon3View::RestartJourneyMoves()
{
    journeyMoveCount = 0;
}

void QOrvalon3View::TurnOnGalaxiesCatalogue()
{
    UseGalaxiesCatalogue = true;
}

void QOrvalon3View::SetGalaxyScale(bool galaxies)
{
    galaxyScale = galaxies;
}

void QOrvalon3View::SetJourneySpeed(double speed)
{
    journeySpeed = speed;
}
