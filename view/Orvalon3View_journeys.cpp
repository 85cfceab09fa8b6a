// Navigation 3D beyond the planets: the regions (solar system, Milky Way,
// galaxies) that switch the lock and the 3D star list, the galaxy catalogue,
// the journey towards the locked object and the observer's speed.
#include "view/Orvalon3View.h"

#include "app/Units.h"
#include "screens/ClassMenusQML.h"
#include "view/JourneyRules.h"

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
    if (type == TYPE_STAR && distance < 47304342.694047)
        return power * 0.080452921;
    if ((type == TYPE_BODY || type == TYPE_ASTEROID || type == TYPE_COMET || type == TYPE_ADDITIONAL_OBJECT ||
         type == TYPE_ARTIFICIAL_SATELLITE) &&
        distance < 60.0)
        return power * 0.080452921;
    if (type == TYPE_COSMIC_FLOW_GALAXY && distance < 3e13)
        return power * 0.0402264605 * (starScale ? 0.25 : 10.0);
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
        if ((journeyPending == -1 && locked.index == 0 && locked.kind == TYPE_STAR) ||
            (journeyPending == 0 && locked.kind == TYPE_STAR)) {
            locked.index = 0;
            locked.kind = TYPE_BODY;
            PositionObservateur[0] = -PositionObservateur[0];
            CalculPositions(Planetarium, images, locked.index, locked.kind, false, mvpMatrix,
                            UtiliserFichiersEphemerides);
            Trace(QStringLiteral("Entering the solar system. Lock the Sun."));
            if (journeyPending == -1)
                Etoiles3D.clear();
        }
        if (journeyPending > 0 && (locked.kind == TYPE_STAR || locked.kind == TYPE_COSMIC_FLOW_GALAXY) &&
            Etoiles3D.empty()) {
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
        if (locked.index == 0 && (locked.kind == TYPE_BODY || locked.kind == TYPE_COSMIC_FLOW_GALAXY)) {
            locked.kind = TYPE_STAR;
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
            if (locked.index == 0 && locked.kind != TYPE_COSMIC_FLOW_GALAXY && r > kGalaxies) {
                locked.kind = TYPE_COSMIC_FLOW_GALAXY;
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
                UseGalaxiesCatalogue = true;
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
    const qint64 i = journeyPending;
    const auto from = [&](double x, double y, double z, double recorded, bool measured) {
        target[0] = x;
        target[1] = y;
        target[2] = z;
        const double d[3] = {x - PositionObservateur[0], y - PositionObservateur[1],
                             z - PositionObservateur[2]};
        distance = measured ? Length(d) : recorded;
    };
    switch (locked.kind) {
    case TYPE_STAR:
        from(Etoiles3D[i].x, Etoiles3D[i].y, Etoiles3D[i].z, 0.0, true);
        break;
    case TYPE_BODY:
        from(Planete[i].X, Planete[i].Y, Planete[i].Z, Planete[i].DistanceObservateur, false);
        break;
    case TYPE_ASTEROID:
        from(Asteroides[i].x, Asteroides[i].y, Asteroides[i].z, Asteroides[i].observerDistance, false);
        break;
    case TYPE_COMET:
        from(Cometes[i].x, Cometes[i].y, Cometes[i].z, Cometes[i].observerDistance, false);
        break;
    case TYPE_COSMIC_FLOW_GALAXY:
        from(CosmicFlows[i].x, CosmicFlows[i].y, CosmicFlows[i].z, 0.0, true);
        break;
    case TYPE_ADDITIONAL_OBJECT:
        from(ObjetsSupDef[i].x, ObjetsSupDef[i].y, ObjetsSupDef[i].z, ObjetsSupDef[i].observerDistance,
             false);
        break;
    case TYPE_ARTIFICIAL_SATELLITE:
        from(Satellites[i].x, Satellites[i].y, Satellites[i].z, Satellites[i].observerDistance, false);
        break;
    default:
        break;
    }
}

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
    step = JourneyApproachStep(type, d, step, starScale);

    if (++journeyMoveCount > 5) {
        double direction[3] = {target[0] - PositionObservateur[0], target[1] - PositionObservateur[1],
                               target[2] - PositionObservateur[2]};
        const double remaining = Length(direction);
        if (remaining > 0.0)
            for (double &c : direction)
                c /= remaining;
        double v = step * 40.0 * dt;
        if (type != TYPE_STAR && type != TYPE_COSMIC_FLOW_GALAXY)
            v = std::min(1800.0, v);
        while (v > 0.0 && remaining <= v) {
            Trace(QStringLiteral("warning speed !"));
            v *= 0.1;
        }
        const bool insideStars = (type == TYPE_STAR || type == TYPE_COSMIC_FLOW_GALAXY) && r < kSolarSystem;
        PositionObservateur[0] += v * (insideStars ? -direction[0] : direction[0]);
        PositionObservateur[1] += v * direction[1];
        PositionObservateur[2] += v * direction[2];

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
            mvpMatrix = sceneCamera.projection * sceneCamera.view;
        }
    }

    // Arrival.
    const double left[3] = {target[0] - PositionObservateur[0], target[1] - PositionObservateur[1],
                            target[2] - PositionObservateur[2]};
    const double newDistance = Length(left);
    bool arrived = false;
    const qint64 i = journeyPending;
    switch (type) {
    case TYPE_STAR:
        arrived = newDistance <= Planete[39].Diametre / 422793.2187381618;
        break;
    case TYPE_BODY: {
        const double limit = Planete[i].Diametre / 422793.2187381618;
        Planete[i].DistanceObservateur = newDistance;
        Planete[i].DistanceSurface = newDistance - Planete[i].Diametre / 2000000.0;
        if ((arrived = newDistance <= limit))
            Planete[i].DistanceObservateur = limit;
        break;
    }
    case TYPE_ASTEROID:
        Asteroides[i].observerDistance = newDistance;
        arrived = newDistance <= Asteroides[i].diameter / 422793.2187381618;
        break;
    case TYPE_COMET:
        Cometes[i].observerDistance = newDistance;
        arrived = newDistance <= Cometes[i].diameter / 422793.2187381618;
        break;
    case TYPE_COSMIC_FLOW_GALAXY:
        arrived = newDistance <= CosmicFlows[i].drawnSize / 0.4227932187381618;
        break;
    case TYPE_ADDITIONAL_OBJECT: {
        const double limit = ObjetsSupDef[i].diameter / 422793.2187381618;
        ObjetsSupDef[i].observerDistance = newDistance;
        ObjetsSupDef[i].surfaceDistance = newDistance - ObjetsSupDef[i].diameter / 2000000.0;
        if ((arrived = newDistance <= limit))
            ObjetsSupDef[i].observerDistance = limit;
        break;
    }
    case TYPE_ARTIFICIAL_SATELLITE: {
        const double limit = Satellites[i].size / 422793.2187381618;
        Satellites[i].observerDistance = newDistance;
        Satellites[i].nearDistance = newDistance - Satellites[i].size / 2000000.0;
        if ((arrived = newDistance <= limit))
            Satellites[i].observerDistance = limit;
        break;
    }
    default:
        break;
    }
    if (!arrived)
        return;
    locked.index = journeyPending;
    journeyPending = -1;
    if (type == TYPE_STAR) {
        Etoiles3D.clear();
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
