// Placing natural satellites, additional objects and artificial satellites
// relative to a parent body: the offset turned into the parent's pole frame
// and handed to the kind's row, which places the record (in the file of its
// table) with its distances and its sky place or projected sky angles.
#include "astro/CalculsAstronomiques.h"
#include "astro/ComputedKinds.h"

#include "app/Units.h"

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
