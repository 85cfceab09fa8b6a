// Walking on planets: rules without widget and GL (see WalkingRules.h).
#include "view/WalkingRules.h"

#include "app/Units.h"

#include <algorithm>
#include <cmath>

namespace walking
{
namespace
{

// Picks the tile origins and pixel offsets below. None would take the Moon values here but the
// 64-column grid in ReliefColumns and TileSize, so the tile helpers need a real body.
bool earthLike(WalkBody body)
{
    return body == WalkBody::Earth || body == WalkBody::Mars;
}

} // namespace

int BodySlot(WalkBody body)
{
    switch (body) {
    case WalkBody::Earth:
        return EarthSlot;
    case WalkBody::Moon:
        return MoonSlot;
    case WalkBody::Mars:
        return MarsSlot;
    default:
        return -1;
    }
}

WalkBody ChooseWalkBody(const NearBodies &near)
{
    const double f = near.takeOff ? 1.0 : 60.0;
    // The comparison is strict, so a body with a zero diameter is never near at height 0. A
    // diameter of 12000 km gives a limit of 200 km, or 12000 km while taking off.
    const bool earth = near.earthHeight < near.earthDiameter / f;
    const bool moon = near.moonHeight < near.moonDiameter / f;
    const bool mars = near.marsHeight < near.marsDiameter / f;
    // Must precede the plain Earth test, which would otherwise win whenever both are in range.
    // Equal heights go to the Earth.
    if (near.earthHeight > near.moonHeight && moon && earth)
        return WalkBody::Moon;
    if (earth)
        return WalkBody::Earth;
    if (moon)
        return WalkBody::Moon;
    if (mars)
        return WalkBody::Mars;
    return WalkBody::None;
}

SurfaceAngles SurfaceAnglesOf(double vx, double vy, double vz)
{
    SurfaceAngles a;
    // Rounding can push a unit component just past 1, where acos would return NaN.
    a.colatitude = std::acos(std::clamp(vz, -1.0, 1.0));
    const double s = std::fabs(std::sin(a.colatitude));
    // At s == 0 the division is impossible, so the sign of vx decides unless vx is tiny; vx = 0
    // gives pi/2.
    double lambda =
        s == 0.0 ? std::acos(std::clamp(100000.0 * vx, -1.0, 1.0)) : std::acos(std::clamp(vx / s, -1.0, 1.0));
    // acos covers only half a turn, so vy supplies the other half: (0, -1, 0) gives pi/2, then
    // 3pi/2.
    if (vy < 0.0)
        lambda = units::TwoPi - lambda;
    lambda = std::fmod(lambda, units::TwoPi);
    if (lambda < 0.0)
        lambda += units::TwoPi;
    a.longitude = lambda;
    return a;
}

int ReliefLevel(WalkBody body)
{
    return body == WalkBody::Moon ? 4 : 3;
}

int ReliefColumns(WalkBody body)
{
    return body == WalkBody::Moon ? 128 : 64;
}

double TileSize(WalkBody body)
{
    return body == WalkBody::Moon ? units::Pi / 64.0 : units::Pi / 32.0;
}

TileOrigin TileOriginOf(WalkBody body, int row, int column)
{
    TileOrigin o;
    if (earthLike(body)) {
        o.longitude = units::Fold360(column * 360.0 / 64.0 + 182.676 + 0.127) * units::DegreesToRadians;
        // Measured from the equator, not the pole: row 0 gives 87.1777 degrees. GroundPixelIndex
        // subtracts HalfPi to match.
        o.colatitude = (90.0 - row * 180.0 / 32.0 - 2.8223) * units::DegreesToRadians;
    } else {
        o.longitude = units::Fold360(column * 360.0 / 128.0 + 181.376) * units::DegreesToRadians;
        o.colatitude = (90.0 - row * 180.0 / 64.0 - 1.391) * units::DegreesToRadians;
    }
    return o;
}

QString ReliefTilePath(const QString &dataDirectory, WalkBody body, int row, int column)
{
    const char *folder = body == WalkBody::Earth  ? "Earth-BlueMarble/bump2/tx_"
                         : body == WalkBody::Mars ? "Mars/bump2/tx_"
                                                  : "Moon/bump3/tx_";
    const int n = ReliefColumns(body);
    // Column 1 of 64 maps to 63 and column 0 stays 0. The second modulo keeps columns beyond n
    // non-negative: 70 gives -6, then 58.
    const int mirrored = ((n - column) % n + n) % n;
    return dataDirectory + QStringLiteral("/cache/textures2/") + QLatin1String(folder) +
           QStringLiteral("%1_").arg(mirrored) + QStringLiteral("%1.png").arg(row);
}

int GroundPixelIndex(WalkBody body, double longitude, double colatitude, const TileOrigin &origin, int width,
                     int height)
{
    if (width <= 0 || height <= 0)
        return -1;
    const double k1 = earthLike(body) ? 1.521874 : 1.546781;
    const double k2 = earthLike(body) ? 0.049258 : 0.024277;
    const double size = TileSize(body);
    // The products are bounded before the conversion so that a place far off the tile stays an int.
    const double fx = std::trunc(units::FoldHalfTurn(longitude + origin.longitude + k1) / size * width);
    const double fy = std::trunc(
        std::clamp((colatitude - origin.colatitude - units::HalfPi + k2) / size * height, -1e9, 1e9));
    // Places left of the tile are held at column 0 and those above it at the top row; only the
    // right and bottom edges give -1.
    const int x = int(std::max(0.0, fx));
    const int y = int(std::min(double(height), std::max(0.0, fy)));
    if (x >= width || y == 0)
        return -1;
    // y counts upward while image rows count downward: in a 256 x 256 image, x = 10 and y = 1 give
    // 10 + 256 * 255 = 65290.
    const qint64 index = qint64(std::min(x, width)) + qint64(width) * (height - y);
    return int(std::min<qint64>(index, qint64(width) * height - 1));
}

double GroundOffset(WalkBody body, int grey, double elevation)
{
    // Earth grey 100 at elevation 1 gives 140 * 1.1 = 154, then 7.7e-6 million km, or 7.7 km.
    const double height = (grey + (body == WalkBody::Earth ? 40.0 : 30.0)) * 1.1;
    return height * 0.05 / 1000000.0 * elevation;
}

double GroundRadius(WalkBody body, double diameterKm, const QImage &relief, double longitude,
                    double colatitude, const TileOrigin &origin, double elevation, double &lastOffset)
{
    double radius = 0.5 * diameterKm / 1000000.0;
    if (relief.isNull())
        return radius * 1.003;
    const int w = relief.width(), h = relief.height();
    const int index = GroundPixelIndex(body, longitude, colatitude, origin, w, h);
    // With no pixel, lastOffset keeps its value, so the ground does not drop to the bare radius.
    if (index >= 0) {
        const QImage grey = relief.format() == QImage::Format_Grayscale8
                                ? relief
                                : relief.convertToFormat(QImage::Format_Grayscale8);
        // Read by scan line because QImage may pad its rows; the flat index counts pixels without
        // padding.
        const int p = grey.constScanLine(index / w)[index % w];
        lastOffset = GroundOffset(body, p, elevation);
    }
    return radius + lastOffset;
}

void MoveViewpoint(WalkState &state, double position[3], const double centre[3], const double u[3],
                   double radius, double dt)
{
    // u points at the centre, so going back along it by radius lands on the viewer's side.
    const auto placeOnGround = [&] {
        for (int i = 0; i < 3; ++i)
            position[i] = centre[i] - radius * u[i];
        state.speed = WalkSpeed;
    };
    // Tested before takeOff, so the caller has to clear landed before a take-off can move the
    // viewpoint.
    if (state.landed) {
        placeOnGround();
        return;
    }
    if (state.takeOff) {
        state.descending = false;
        // Growth is geometric, so a speed of 0 would never move. From 1e-4 with dt = 0.05 it
        // becomes 1.25e-4, a step of 0.125 km.
        state.speed *= dt + 1.2;
        for (int i = 0; i < 3; ++i)
            position[i] -= u[i] * state.speed / 1000.0;
        return;
    }
    const double distance = std::sqrt((centre[0] - position[0]) * (centre[0] - position[0]) +
                                      (centre[1] - position[1]) * (centre[1] - position[1]) +
                                      (centre[2] - position[2]) * (centre[2] - position[2]));
    // Checked before moving, so a fast descent step may end below ground; the next call puts it
    // back on the surface.
    if (radius > distance) {
        state.descending = false;
        state.landed = true;
        placeOnGround();
        return;
    }
    state.descending = true;
    state.speed *= dt + 1.2;
    for (int i = 0; i < 3; ++i)
        position[i] += u[i] * state.speed / 1000.0;
}

double CameraTurnShare(bool landed, double dt)
{
    if (landed)
        return 1.0;
    if (dt > 0.0)
        return std::clamp(0.015 / dt, 0.01, 0.1);
    return 0.0;
}

} // namespace walking
