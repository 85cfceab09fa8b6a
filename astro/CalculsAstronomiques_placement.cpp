// Placing natural satellites, additional objects and artificial satellites
// relative to a parent body: heliocentric position, distances, and the sky
// place (planetarium mode) or the projected sky angles (navigation 3D).
#include "astro/CalculsAstronomiques.h"

#include "astro/SceneGeometry.h"

#include <QtGlobal>

#include <cmath>

namespace
{

constexpr double kPi = 3.14159265358979323846;

// Extra orientation (pitch, yaw, roll, rad) of the satellite systems of Mars to Neptune.
QQuaternion extraOrientation(int parent, bool planetarium)
{
    struct Row {
        float planetarium[3];
        float other[3];
    };
    static const Row rows[5] = {
        {{-0.117f, 0.02f, 0.0125f}, {-0.117f, 0.02f, 0.125f}},      // 4 Mars
        {{0.004f, -0.047f, -0.007f}, {0.004f, -0.047f, -0.007f}},   // 5 Jupiter
        {{0.0805f, 0.0088f, 0.1655f}, {0.0805f, 0.0088f, 0.1655f}}, // 6 Saturn
        {{3.149f, 0.0f, 2.75f}, {3.287f, 0.108f, 2.807f}},          // 7 Uranus
        {{0.01f, -0.23f, 0.6f}, {0.0f, 0.69f, 0.6f}},               // 8 Neptune
    };
    if (parent < 4 || parent > 8)
        return QQuaternion();
    const float *angles = planetarium ? rows[parent - 4].planetarium : rows[parent - 4].other;
    const float toDegrees = static_cast<float>(180.0 / kPi);
    return QQuaternion::fromEulerAngles(angles[0] * toDegrees, angles[1] * toDegrees, angles[2] * toDegrees);
}

} // namespace

void CalculsAstronomiques::PlacerSatellitesPrecis(std::uint64_t NumSatellite, int planetNumber, double x,
                                                  double y, double z, bool planetarium, QMatrix4x4 mvp,
                                                  TYPE type)
{
    Q_ASSERT_X(planetNumber >= 0 && planetNumber < static_cast<int>(Planete.size()), "PlacerSatellitesPrecis",
               "planetNumber < (int)Planete.size()");
    const DefPlanete &parent = Planete.at(static_cast<std::size_t>(planetNumber));
    const DefPlanete &earth = Planete[3];
    const std::size_t n = static_cast<std::size_t>(NumSatellite);

    switch (type) {
    case TYPE_BODY: {
        Q_ASSERT_X(n < Planete.size(), "PlacerSatellitesPrecis", "NumSatellite < Planete.size()");
        DefPlanete &body = Planete.at(n);
        body.X = parent.X + x;
        body.Y = parent.Y + y;
        body.Z = parent.Z + z;
        body.DistanceObservateur =
            scene::Length(body.X - PositionObservateur[0], body.Y - PositionObservateur[1],
                          body.Z - PositionObservateur[2]);
        body.DistanceSoleil = scene::Length(body.X, body.Y, body.Z);
        body.DistanceSurface = body.DistanceObservateur - body.Diametre / 2000000.0;
        // Satellite slots: millions of km.
        body.DistanceTerre = scene::Length(body.X - earth.X, body.Y - earth.Y, body.Z - earth.Z);
        if (planetarium) {
            PlaceDepuisPosition(n, planetNumber, TYPE_BODY);
        } else {
            body.DiametreApparent = std::atan(body.Diametre / (body.DistanceObservateur * 1000000.0));
            PlaceParProjection(n, false, false, mvp);
            scene::HeliocentricAngles(body.X, body.Y, body.Z, body.DistanceSoleil, body.LongitudeHelio,
                                      body.LatitudeHelio);
        }
        CalculMagnitude(n, TYPE_BODY, planetarium);
        break;
    }
    case TYPE_ADDITIONAL_OBJECT: {
        Q_ASSERT_X(n < ObjetsSupDef.size(), "PlacerSatellitesPrecis", "NumSatellite < ObjetsSupDef.size()");
        DefObjetSup &object = ObjetsSupDef.at(n);
        object.x = parent.X + x;
        object.y = parent.Y + y;
        object.z = parent.Z + z;
        object.observerDistance =
            scene::Length(object.x - PositionObservateur[0], object.y - PositionObservateur[1],
                          object.z - PositionObservateur[2]);
        object.sunDistance = scene::Length(object.x, object.y, object.z);
        object.surfaceDistance = object.observerDistance - object.diameter / 2000000.0;
        // Additional objects keep their distance from the Earth in AU.
        object.earthDistance =
            scene::Length(object.x - earth.X, object.y - earth.Y, object.z - earth.Z) / scene::MillionKmPerAu;
        if (planetarium) {
            if (!object.around_earth)
                PlaceDepuisPosition(n, planetNumber, TYPE_ADDITIONAL_OBJECT);
        } else {
            object.apparentDiameter = std::atan(object.diameter / (object.observerDistance * 1000000.0));
            PlaceParProjection(n, true, false, mvp);
            scene::HeliocentricAngles(object.x, object.y, object.z, object.sunDistance, object.helioLongitude,
                                      object.helioLatitude);
        }
        break;
    }
    case TYPE_ARTIFICIAL_SATELLITE: {
        Q_ASSERT_X(n < Satellites.size(), "PlacerSatellitesPrecis", "NumSatellite < Satellites.size()");
        DefSatellites &satellite = Satellites.at(n);
        satellite.x = parent.X + x;
        satellite.y = parent.Y + y;
        satellite.z = parent.Z + z;
        satellite.observerDistance =
            scene::Length(satellite.x - PositionObservateur[0], satellite.y - PositionObservateur[1],
                          satellite.z - PositionObservateur[2]);
        const double sunDistance = scene::Length(satellite.x, satellite.y, satellite.z);
        // Artificial satellites keep their distances from the Earth and the Sun in AU.
        satellite.sunDistance = sunDistance / scene::MillionKmPerAu;
        satellite.nearDistance = satellite.observerDistance - satellite.size / 2000000.0;
        satellite.earthDistance =
            scene::Length(satellite.x - earth.X, satellite.y - earth.Y, satellite.z - earth.Z) /
            scene::MillionKmPerAu;
        if (!planetarium) {
            // The record holds an apparent radius.
            satellite.apparentRadius = std::atan(satellite.size / (satellite.observerDistance * 2000000.0));
            scene::HeliocentricAngles(satellite.x, satellite.y, satellite.z, sunDistance, satellite.longitude,
                                      satellite.latitude);
        }
        break;
    }
    default:
        break;
    }
}

void CalculsAstronomiques::PlacerSatelliteOriente(std::uint64_t NumSatellite, int planetNumber,
                                                  bool planetarium, TYPE type, QVector3D offset,
                                                  QMatrix4x4 mvp)
{
    Q_ASSERT_X(planetNumber >= 0 && planetNumber < static_cast<int>(PolesPlanetes.size()),
               "PlacerSatelliteOriente", "planetNumber < PolesPlanetes.size()");
    QMatrix4x4 M = MatriceRotationVers(PolesPlanetes.at(static_cast<std::size_t>(planetNumber)),
                                       QVector3D(0.0f, 0.0f, 1.0f), 0.0f, nullptr);
    M.rotate(extraOrientation(planetNumber, planetarium));
    const QVector3D v = M.map(offset);
    PlacerSatellitesPrecis(NumSatellite, planetNumber, static_cast<double>(v.x()), static_cast<double>(v.y()),
                           static_cast<double>(v.z()), planetarium, mvp, type);
}
