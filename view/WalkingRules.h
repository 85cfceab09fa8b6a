#pragma once
// Rules of walking on the Earth, the Moon and Mars in navigation 3D that need
// no widget and no GL: which body's ground is near, the colatitude and
// longitude under the viewpoint, the relief tile under it with its origins and
// file, the ground height read from the tile's grey level, the descent and
// take-off movement, and the share of the camera turn toward the local
// vertical. Distances in km or millions of km as each says; angles radians.
#include <QImage>
#include <QString>

namespace walking
{

// Body slots in Planete.
inline constexpr int EarthSlot = 3;
inline constexpr int MarsSlot = 4;
inline constexpr int MoonSlot = 10;
inline constexpr double WalkSpeed = 1e-4; // journeySpeed on the ground and once no body is near

enum class WalkBody { None, Earth, Moon, Mars };

// Planete slot of body (-1 for None).
int BodySlot(WalkBody body);

// Surface distances (km) and diameters (km) of the three bodies and the take-off flag.
struct NearBodies {
    double earthHeight = 0.0, moonHeight = 0.0, marsHeight = 0.0;
    double earthDiameter = 0.0, moonDiameter = 0.0, marsDiameter = 0.0;
    bool takeOff = false; // limits are the diameters while taking off, diameter / 60 otherwise
};
// The Moon when it is the nearer surface and both the Earth and the Moon are within their limits;
// otherwise the first of the Earth, the Moon and Mars within its limit; None when none is.
WalkBody ChooseWalkBody(const NearBodies &near);

// Colatitude [0, pi] and longitude [0, 2pi) of the unit direction v in the body-fixed frame.
struct SurfaceAngles {
    double colatitude = 0.0;
    double longitude = 0.0;
};
SurfaceAngles SurfaceAnglesOf(double vx, double vy, double vz);

// The relief tile grid of body: the level-3 grid (32 x 64) for the Earth and Mars, the level-4 grid
// (64 x 128) for the Moon.
int ReliefLevel(WalkBody body);
int ReliefColumns(WalkBody body);
// Angular size of one tile: pi/32 for the Earth and Mars, pi/64 for the Moon.
double TileSize(WalkBody body);

// Longitude and colatitude origins (radians) of the tile (row, column) of body.
struct TileOrigin {
    double longitude = 0.0;
    double colatitude = 0.0;
};
TileOrigin TileOriginOf(WalkBody body, int row, int column);

// Relief image of the tile: dataDirectory + "/cache/textures2/" + "Earth-BlueMarble/bump2/tx_",
// "Mars/bump2/tx_" or "Moon/bump3/tx_", the mirrored column (N - column) mod N, "_", the row, ".png".
QString ReliefTilePath(const QString &dataDirectory, WalkBody body, int row, int column);

// Index of the pixel under (longitude, colatitude) in a width x height relief image of the tile with
// origin; -1 when the place falls outside the image (no new height is read then).
int GroundPixelIndex(WalkBody body, double longitude, double colatitude, const TileOrigin &origin, int width,
                     int height);
// Ground offset (millions of km) of a grey level: (grey + 40) x 1.1 for the Earth, (grey + 30) x 1.1 for
// the Moon and Mars, times 0.05 / 1 000 000 x the relief elevation setting.
double GroundOffset(WalkBody body, int grey, double elevation);

// Ground radius (millions of km) under the viewpoint: half the diameter (km) / 1e6, times 1.003 when no
// relief image is loaded, else plus the ground offset read at the place (lastOffset, which it updates,
// when no pixel is read).
double GroundRadius(WalkBody body, double diameterKm, const QImage &relief, double longitude,
                    double colatitude, const TileOrigin &origin, double elevation, double &lastOffset);

// One movement step. position: viewpoint (millions of km), changed in place; centre: body centre;
// u: unit vector from the viewpoint to the centre; radius: ground radius (millions of km).
struct WalkState {
    bool descending = false;
    bool takeOff = false;
    bool landed = false;
    double speed = 0.0; // journeySpeed
};
void MoveViewpoint(WalkState &state, double position[3], const double centre[3], const double u[3],
                   double radius, double dt);

// Share of the angle between the camera's up direction and the local vertical turned in one step:
// 1 when landed, else clamp(0.015 / dt, 0.01, 0.1) when dt > 0, and 0 when dt is 0.
double CameraTurnShare(bool landed, double dt);

} // namespace walking
