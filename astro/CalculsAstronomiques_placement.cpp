// Placing natural satellites, additional objects and artificial satellites
// relative to a parent body: heliocentric position, distances, and the sky
// place (planetarium mode) or the projected sky angles (navigation 3D).
#include "astro/CalculsAstronomiques.h"
#include "astro/ComputedKinds.h"

#include "app/Units.h"
#include "astro/PlaceFields.h"
#include "astro/SceneGeometry.h"

#include <QtGlobal>

#include <cmath>

namespace
{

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
    const float toDegrees = units::RadiansToDegreesF;
    return QQuaternion::fromEulerAngles(angles[0] * toDegrees, angles[1] * toDegrees, angles[2] * toDegrees);
}

} // namespace

namespace
{

// A record's place set at offset (million km) around Planete[parent], with its distances updated.
scene::PlaceFields placedAround(const CalculsAstronomiques &c, scene::PlaceFields place, int parent,
                                const double offset[3])
{
    place.SetAround(c.Planete.at(static_cast<std::size_t>(parent)), offset[0], offset[1], offset[2]);
    place.UpdateDistances(c.PositionObservateur, c.Planete[BodyEarth]);
    return place;
}

} // namespace

namespace computedkinds
{

void BodyAround(CalculsAstronomiques &c, std::size_t n, int parent, const double offset[3], bool planetarium,
                const QMatrix4x4 &mvp)
{
    Q_ASSERT_X(n < c.Planete.size(), "PlacerSatellitesPrecis", "NumSatellite < Planete.size()");
    scene::PlaceFields place = placedAround(c, scene::PlaceOf(c.Planete.at(n)), parent, offset);
    if (planetarium) {
        c.PlaceDepuisPosition(n, parent, TYPE_BODY);
    } else {
        place.UpdateApparentSize();
        c.PlaceParProjection(n, false, false, mvp);
        place.UpdateHeliocentricAngles();
    }
    c.CalculMagnitude(n, TYPE_BODY, planetarium);
}

void AdditionalObjectAround(CalculsAstronomiques &c, std::size_t n, int parent, const double offset[3],
                            bool planetarium, const QMatrix4x4 &mvp)
{
    Q_ASSERT_X(n < c.ObjetsSupDef.size(), "PlacerSatellitesPrecis", "NumSatellite < ObjetsSupDef.size()");
    scene::PlaceFields place = placedAround(c, scene::PlaceOf(c.ObjetsSupDef.at(n)), parent, offset);
    if (planetarium) {
        if (!c.ObjetsSupDef[n].around_earth)
            c.PlaceDepuisPosition(n, parent, TYPE_ADDITIONAL_OBJECT);
    } else {
        place.UpdateApparentSize();
        c.PlaceParProjection(n, true, false, mvp);
        place.UpdateHeliocentricAngles();
    }
}

void SatelliteAround(CalculsAstronomiques &c, std::size_t n, int parent, const double offset[3],
                     bool planetarium, const QMatrix4x4 &)
{
    Q_ASSERT_X(n < c.Satellites.size(), "PlacerSatellitesPrecis", "NumSatellite < Satellites.size()");
    scene::PlaceFields place = placedAround(c, scene::PlaceOf(c.Satellites.at(n)), parent, offset);
    if (!planetarium) {
        place.UpdateApparentSize();
        place.UpdateHeliocentricAngles();
    }
}

} // namespace computedkinds

void CalculsAstronomiques::PlacerSatellitesPrecis(std::uint64_t NumSatellite, int planetNumber, double x,
                                                  double y, double z, bool planetarium, QMatrix4x4 mvp,
                                                  TYPE type)
{
    Q_ASSERT_X(planetNumber >= 0 && planetNumber < static_cast<int>(Planete.size()), "PlacerSatellitesPrecis",
               "planetNumber < (int)Planete.size()");
    // The kind's row places the record around its parent, updating its other fields.
    const double offset[3] = {x, y, z};
    if (const computedkinds::PlaceAround placeAround = computedkinds::Of(type).placeAround)
        placeAround(*this, static_cast<std::size_t>(NumSatellite), planetNumber, offset, planetarium, mvp);
}

QMatrix4x4 CalculsAstronomiques::PoleFrameRotation(int planetNumber, bool planetarium) const
{
    Q_ASSERT_X(planetNumber >= 0 && planetNumber < static_cast<int>(PolesPlanetes.size()),
               "PoleFrameRotation", "planetNumber < PolesPlanetes.size()");
    QMatrix4x4 M = MatriceRotationVers(PolesPlanetes.at(static_cast<std::size_t>(planetNumber)),
                                       QVector3D(0.0f, 0.0f, 1.0f), 0.0f, nullptr);
    M.rotate(extraOrientation(planetNumber, planetarium));
    return M;
}

void CalculsAstronomiques::PlacerSatelliteOriente(std::uint64_t NumSatellite, int planetNumber,
                                                  bool planetarium, TYPE type, QVector3D offset,
                                                  QMatrix4x4 mvp)
{
    const QVector3D v = PoleFrameRotation(planetNumber, planetarium).map(offset);
    PlacerSatellitesPrecis(NumSatellite, planetNumber, static_cast<double>(v.x()), static_cast<double>(v.y()),
                           static_cast<double>(v.z()), planetarium, mvp, type);
}
