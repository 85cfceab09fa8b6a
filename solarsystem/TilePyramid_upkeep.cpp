// Per-tick upkeep of the tile pyramid: relief body choice, the needed tiles of
// the four levels by distance with hysteresis, their requests and releases,
// complete parents dropped and parents re-activated under incomplete children.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "engine3d/DebugSwitches.h"
#include "engine3d/ReliefParameters.h"
#include "solarsystem/TilePath.h"
#include "solarsystem/TilePyramid.h"
#include "solarsystem/TileTextureFactory.h"

#include <cmath>

// Distance factors (multiples of the body distance D) and LOD scale of one relief body (outside the
// anonymous namespace: the upkeep's TileReach, a member type, holds one).
struct BodyFactors {
    // f1 to f4 times D give the reach of levels 1 to 4. f3r and f4r times D bound the relief of
    // levels 3 and 4 and do not exceed f3 and f4 in the rows below. fg times D is the least ground
    // range.
    float f1 = 0, f2 = 0, f3 = 0, f3r = 0, f4 = 0, f4r = 0, fg = 0;
    float lodScale = 0;
};

namespace
{

// The factors scale with D, so the reach grows and shrinks with the body distance. For the Moon at
// D = 0.002, level 3 reaches 0.0006 and its relief 0.0004.
BodyFactors factorsFor(int body)
{
    switch (body) {
    case TileBodyMoon:
        return {1.0f, 0.4f, 0.3f, 0.2f, 0.2f, 0.2f, 0.2f, 2.8e7f};
    case TileBodyEarth:
        return {0.8f, 0.4f, 0.15f, 0.15f, 0.2f, 0.2f, 0.2f, 2.7e6f};
    default: {
        // With the switch off p is 0, so the level 4 test becomes d < 0 and lets no tile in. fg is
        // then 0 too, which leaves the horizon term alone to set the ground range.
        const float p = DbgThrMars4() ? DbgThrMars4Portail() : 0.0f;
        return {0.8f, 0.4f, 0.25f, 0.25f, p, p, p, 3.3e6f};
    }
    }
}

// Row angle phi (degrees) and column angle a (radians) of the reference point of a tile.
void referenceAngles(int level, int row, int column, float &phiDegrees, float &a)
{
    constexpr float twoPi = units::TwoPiF;
    switch (level) {
    case 1:
        // Row 4, column 1 gives phi = -90 + 90 + 11.5 = 11.5 degrees and a = 0.3927 - 0.1963 =
        // 0.1963 rad. The column offset is half a column, so columns 0 and 1 lie on either side of
        // a = 0.
        phiDegrees = -90.0f + 22.5f * float(row) + 11.5f;
        a = float(column) * twoPi / 16.0f - 0.19634955f;
        break;
    case 2:
        phiDegrees = -90.0f + 11.25f * float(row) + 5.6f;
        a = float(column) * twoPi / 32.0f - 0.09773844f;
        break;
    case 3:
        phiDegrees = -90.0f + 5.625f * float(row) + 2.8f;
        a = float(column) * twoPi / 64.0f - 0.04886922f;
        break;
    default:
        phiDegrees = -90.0f + 2.8125f * float(row) + 1.44f;
        a = float(column) * twoPi / 128.0f + 0.05550147f;
        break;
    }
}

// |v| scaled by its largest component (0 for the zero vector), single precision.
float scaledLength(const QVector3D &v)
{
    // Dividing by the largest component keeps the squares between 0 and 1, so very small or very
    // large vectors neither underflow nor overflow. (3, 0, 4) gives m = 4, then 4 * sqrt(0.5625 +
    // 1) = 5.
    const float m = std::max({std::fabs(v.x()), std::fabs(v.y()), std::fabs(v.z())});
    // Without this return the zero vector would divide 0 by 0 and yield NaN, which fails every
    // distance comparison.
    if (m == 0.0f)
        return 0.0f;
    const float x = v.x() / m, y = v.y() / m, z = v.z() / m;
    return m * std::sqrt(x * x + y * y + z * z);
}

} // namespace

// Colour and relief are tested separately, so a tile that has one of its two images asks just for
// the other. The path depends on currentReliefBody, which must therefore be set before the call.
void TilePyramid::requestTile(int level, int row, int column, int priority)
{
    for (int kind = TileColour; kind <= TileRelief; ++kind) {
        const QString path = TilePath(int(currentReliefBody), level, row, column, kind);
        if (!path.isEmpty() && !HasTileTexture(level, row, column, kind))
            RequestTileLoad(path, level, row, column, kind, priority);
    }
}

void TilePyramid::releaseTile(int level, int row, int column)
{
    // The upkeep calls this on every tick for each tile out of reach, so the context is made
    // current just when there is a texture to delete.
    if (HasTileTexture(level, row, column, TileColour) || HasTileTexture(level, row, column, TileRelief))
        textureFactory.MakeContextCurrent();
    Level &grid = levels[size_t(level - 1)];
    const size_t i = size_t(index(level, row, column));
    grid.needed[i] = 0;
    if (level >= 3)
        grid.relief3D[i] = 0;
    // A zero count also ends the hysteresis: to come back, the tile must pass the plain threshold,
    // not the one multiplied by keep.
    grid.activeTicks[i] = 0;
    ReleaseTileTexture(level, row, column, TileColour);
    ReleaseTileTexture(level, row, column, TileRelief);
}

// Marks a parent as in use and asks for its images with priority 1, where the regular upkeep
// passes 0. The mark is not lasting: the next tick releases the tile again if it is out of reach,
// and repairParents has to renew it.
void TilePyramid::ActivateTile(int level, int row, int column)
{
    if (level < 1 || level > 3 || !validTile(level, row, column))
        return;
    Level &grid = levels[size_t(level - 1)];
    const size_t i = size_t(index(level, row, column));
    grid.needed[i] = 1;
    // A count of 3 skips the waiting ticks of level 1 and makes the next tick apply the hysteresis
    // factor on levels 2 and 3.
    grid.activeTicks[i] = 3;
    if (level == 3)
        grid.relief3D[i] = 1;
    requestTile(level, row, column, 1);
}

// What the upkeep of one call measures the tiles with.
struct TilePyramid::TileReach {
    // Refers into the TileUpkeepInputs of the call, so a TileReach must not outlive them.
    const TileBodyFrame &frame; // the relief body's place and axes
    BodyFactors factors;
    float D = 0.0f;                                  // body distance
    float R = 0.0f;                                  // body radius
    float range = 1e30f;                             // ground range of levels 1 and 2
    float keep = 1.0f;                               // hysteresis factor of a tile already in
    bool planetarium = false;                        // the view is the planetarium
    float fov = 0.0f;                                // field of view
    float viewLongitude = 0.0f, viewLatitude = 0.0f; // rad, window centre on the body (planetarium)

    // Distance from the camera to the tile's reference point; its angles in phiDegrees and a.
    float distance(int level, int row, int column, float &phiDegrees, float &a) const
    {
        constexpr float degreesToRadians = float(units::DegreesToRadians);
        referenceAngles(level, row, column, phiDegrees, a);
        const float phi = phiDegrees * degreesToRadians;
        // p has length R: the reference point lies on the smooth sphere, and terrain height plays
        // no part in the distance.
        const QVector3D p(-std::cos(phi) * std::sin(a) * R, std::cos(phi) * std::cos(a) * R,
                          std::sin(phi) * R);
        return scaledLength(frame.relativePosition - frame.matrix.map(p));
    }
};

// Returns 0 when quitting or landing cuts the upkeep short, and 1 otherwise, even without a relief
// body.
int TilePyramid::UpdateSurfaceTiles(const TileUpkeepInputs &inputs)
{
    if (inputs.quitting)
        return 0;
    onGround = inputs.onGround;
    geologicMoon = inputs.geologicMoon;
    if (inputs.landingDescent || inputs.landingClimb) {
        ResetTilePipeline();
        return 0;
    }
    earthDiameter = inputs.earthDiameter;
    marsDiameter = inputs.marsDiameter;
    moonDiameter = inputs.moonDiameter;

    // Uploading first lets the texture tests of this tick see the new images. If the body changes
    // just after, switchReliefBody releases them with the rest.
    UploadReadyTiles();
    switchReliefBody(inputs);
    if (currentReliefBody == -1) {
        // Without a relief body the pyramid is emptied; once empty, the ticks that follow find nothing
        // to release and leave it as it is.
        if (!Empty())
            releaseAllLevels();
        return 1;
    }

    const TileReach reach = tileReach(inputs);
    upkeepLevel1(reach);
    // The geologic map mode stops after level 1; from here on levels 2 to 4 are neither requested
    // nor released.
    if (inputs.geologicMoon)
        return 1;
    upkeepLevel2(reach);
    for (int level = 3; level <= 4; ++level)
        upkeepFineLevel(reach, level);
    // This reads the needed and relief3D flags that both fine levels have just set, so it must
    // follow them. A parent dropped here is not brought back by repairParents, because a complete
    // group passes the tests there too.
    releaseCoveredParents();
    if (DbgThrRepair())
        repairParents();
    return 1;
}

void TilePyramid::switchReliefBody(const TileUpkeepInputs &inputs)
{
    // Later tests override earlier ones: when several bodies qualify, the Moon wins over Mars and
    // Mars over the Earth.
    int body = -1;
    if (ReliefActiveByDiameter(TileBodyEarth, inputs.earthDiameter))
        body = TileBodyEarth;
    if (ReliefActiveByDiameter(TileBodyMars, inputs.marsDiameter))
        body = TileBodyMars;
    if (ReliefActiveByDiameter(TileBodyMoon, inputs.moonDiameter))
        body = TileBodyMoon;

    diagnostics.StabilityBlock(*this, body);

    // The planetarium override comes after the diagnostics call, which therefore receives the body
    // chosen by diameter alone.
    if (inputs.planetarium && inputs.moonInTelescope)
        body = TileBodyMoon;

    if (body != currentReliefBody) {
        ResetTilePipeline();
        // The slots still hold the previous body's pictures: they go with it, so that the new body's
        // tiles are requested and never drawn with the old images.
        ReleaseAllTileTextures();
        currentReliefBody = body;
        if (body != -1)
            RequestBaseLevel(body);
    }
}

void TilePyramid::releaseAllLevels()
{
    // One call serves the whole loop, since no texture may be deleted without a current context.
    textureFactory.MakeContextCurrent();
    for (int level = 1; level <= 4; ++level) {
        Level &grid = levels[size_t(level - 1)];
        std::fill(grid.needed.begin(), grid.needed.end(), quint8(0));
        std::fill(grid.activeTicks.begin(), grid.activeTicks.end(), 0);
        if (level >= 3)
            std::fill(grid.relief3D.begin(), grid.relief3D.end(), quint8(0));
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column) {
                ReleaseTileTexture(level, row, column, TileColour);
                ReleaseTileTexture(level, row, column, TileRelief);
            }
    }
}

TilePyramid::TileReach TilePyramid::tileReach(const TileUpkeepInputs &inputs)
{
    const TileBodyFrame &frame = currentReliefBody == TileBodyEarth  ? inputs.earth
                                 : currentReliefBody == TileBodyMars ? inputs.mars
                                                                     : inputs.moon;
    TileReach reach{.frame = frame, .factors = factorsFor(int(currentReliefBody))};
    reach.D = float(frame.distance);
    reach.R = float(frame.radius);
    const float D = reach.D, R = reach.R;
    if (inputs.onGround && !inputs.planetarium) {
        const float s = DbgThrSolPortee();
        if (s > 0.0f) {
            // h is the length of the tangent from the viewpoint to the sphere, that is the
            // distance to the horizon. A viewpoint at or below the radius gives 0 instead of the
            // root of a negative number.
            const float h = D * D > R * R ? std::sqrt(D * D - R * R) : 0.0f;
            // The 0.05 R margin keeps some ground in range even when h is 0. With R = 1, D =
            // 1.005, s = 2 and fg = 0.2, h is about 0.1, so the range is max(0.201, 0.25) = 0.25.
            reach.range = std::max(reach.factors.fg * D, h * s + 0.05f * R);
            groundRangeKm = reach.range * 1000000.0f;
        }
    }
    reach.keep = DbgThrHysterese() * DbgThrColler();
    reach.planetarium = inputs.planetarium;
    reach.fov = inputs.fieldOfView;
    if (inputs.planetarium) {
        reach.viewLongitude = inputs.viewLongitude;
        reach.viewLatitude = inputs.viewLatitude;
    }
    return reach;
}

void TilePyramid::upkeepLevel1(const TileReach &reach)
{
    constexpr float degreesToRadians = float(units::DegreesToRadians);
    Level &grid = levels[0];
    // Off the ground range stays at 1e30, and the minimum is simply f1 * D. This level has no
    // hysteresis.
    const float t = std::min(reach.factors.f1 * reach.D, reach.range);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            float phiDegrees = 0, a = 0;
            const float d = reach.distance(1, row, column, phiDegrees, a);
            const bool in =
                d < t || (reach.planetarium && reach.fov < 0.02f &&
                          CalculsAstronomiques::ReplierAngleF(a - reach.viewLongitude + 0.022f) < 1.2f &&
                          CalculsAstronomiques::ReplierAngleF(phiDegrees * degreesToRadians -
                                                              reach.viewLatitude) < 1.2f);
            const size_t i = size_t(index(1, row, column));
            if (!in) {
                releaseTile(1, row, column);
                continue;
            }
            // The first two ticks in reach only count, and the third marks and requests the tile.
            // A tile that leaves reach starts again from 0, so brief passages cause no loading.
            if (++grid.activeTicks[i] > 2) {
                grid.needed[i] = 1;
                requestTile(1, row, column, 0);
            }
        }
}

void TilePyramid::upkeepLevel2(const TileReach &reach)
{
    constexpr float degreesToRadians = float(units::DegreesToRadians);
    Level &grid = levels[1];
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            const size_t i = size_t(index(2, row, column));
            float t = reach.factors.f2 * reach.D;
            // For a keep of 1.1 and f2 = 0.4, a tile enters below 0.40 D and stays until 0.44 D,
            // which prevents flicker at the limit. The ground range is applied afterwards and is
            // not widened.
            if (grid.activeTicks[i] > 0)
                t *= reach.keep;
            t = std::min(t, reach.range);
            float phiDegrees = 0, a = 0;
            const float d = reach.distance(2, row, column, phiDegrees, a);
            const bool in =
                d < t ||
                (reach.planetarium && reach.fov < 0.007f &&
                 CalculsAstronomiques::ReplierAngleF(a - reach.viewLongitude + 0.062f) < 0.46666667f &&
                 CalculsAstronomiques::ReplierAngleF(phiDegrees * degreesToRadians - reach.viewLatitude) <
                     0.46666667f);
            if (!in) {
                releaseTile(2, row, column);
                continue;
            }
            const int n = ++grid.activeTicks[i];
            // The tile is needed at once but its request may wait for its turn, so needed does not
            // imply that textures exist. childrenComplete and repairParents test both.
            grid.needed[i] = 1;
            if (TileRequestTurn(2, n, row, column))
                requestTile(2, row, column, 0);
        }
}

void TilePyramid::upkeepFineLevel(const TileReach &reach, int level)
{
    constexpr float degreesToRadians = float(units::DegreesToRadians);
    const float D = reach.D;
    Level &grid = levels[size_t(level - 1)];
    const float f = level == 3 ? reach.factors.f3 : reach.factors.f4;
    const float fr = level == 3 ? reach.factors.f3r : reach.factors.f4r;
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            const size_t i = size_t(index(level, row, column));
            float t = f * D;
            if (grid.activeTicks[i] > 0)
                t *= reach.keep;
            float phiDegrees = 0, a = 0;
            const float d = reach.distance(level, row, column, phiDegrees, a);
            bool in = d < t;
            if (level == 3 && !in)
                in = reach.planetarium && reach.fov < 0.003f &&
                     CalculsAstronomiques::ReplierAngleF(a - reach.viewLongitude + 0.16f) < 0.26666668f &&
                     CalculsAstronomiques::ReplierAngleF(phiDegrees * degreesToRadians - reach.viewLatitude -
                                                         0.1f) < 0.26666668f;
            if (!in) {
                releaseTile(level, row, column);
                continue;
            }
            const int n = ++grid.activeTicks[i];
            const bool settled = HasTileTexture(level, row, column, TileColour) && n > DbgThrEntretien();
            // This limit is not widened by keep. A tile held beyond fr * D loses its relief,
            // childrenComplete then fails for its group, and the parent is not dropped.
            bool relief = d < fr * D;
            if (level == 4 && currentReliefBody == TileBodyMars && DbgThrMars4Tess())
                relief = false;
            // A new tile waits for its neighbours when the switch asks for it; a settled one skips
            // that test, so a neighbour leaving later does not take its relief away.
            relief = relief &&
                     (!DbgThrVoisinsPret() || settled || TileAndNeighboursReady(level, row, column, true));
            grid.relief3D[i] = relief ? 1 : 0;
            // releaseTile does not clear these two values, so they are current only while the tile
            // is in reach.
            grid.lodMetric[i] = D * d * reach.factors.lodScale;
            grid.nearness[i] = D * d;
            if (level == 3) {
                grid.needed[i] = 1;
                if (TileRequestTurn(3, n, row, column))
                    requestTile(3, row, column, 0);
            } else {
                grid.needed[i] = currentReliefBody == TileBodyMars ? (DbgThrMars4() ? 1 : 0) : 1;
                // For the Earth with DbgThrEarthTess3 on, level 4 tiles are marked needed but not
                // requested here.
                if (TileRequestTurn(4, n, row, column) &&
                    (currentReliefBody != TileBodyEarth || !DbgThrEarthTess3()))
                    requestTile(4, row, column, 0);
            }
        }
}

// row and column must be the even first child of a 2 x 2 group: (6, 10) covers rows 6 and 7,
// columns 10 and 11, under parent (3, 5). The child level must be 3 or 4, the levels whose
// relief3D is maintained.
bool TilePyramid::childrenComplete(int childLevel, int row, int column) const
{
    const Level &grid = levels[size_t(childLevel - 1)];
    for (int r = row; r <= row + 1; ++r)
        for (int c = column; c <= column + 1; ++c) {
            const size_t i = size_t(index(childLevel, r, c));
            if (!grid.needed[i] || !grid.relief3D[i] || !HasTileTexture(childLevel, r, c, TileColour) ||
                !HasTileTexture(childLevel, r, c, TileRelief))
                return false;
        }
    return true;
}

void TilePyramid::releaseCoveredParents()
{
    // Going from fine to coarse matters: a level 3 tile dropped on the first pass is no longer
    // needed, so its level 2 parent does not count as covered and stays.
    for (int parentLevel = 3; parentLevel >= 2; --parentLevel) {
        if (parentLevel == 3 && currentReliefBody != TileBodyMoon)
            continue;
        // levels is indexed from 0, so index parentLevel holds the level below the parent.
        const Level &children = levels[size_t(parentLevel)];
        for (int row = 0; row < children.rows; row += 2)
            for (int column = 0; column < children.columns; column += 2)
                if (childrenComplete(parentLevel + 1, row, column) && DbgThrDedup() != 0)
                    releaseTile(parentLevel, row / 2, column / 2);
    }
}

void TilePyramid::repairParents()
{
    const Level &grid4 = levels[3];
    for (int row = 0; row < grid4.rows; row += 2)
        for (int column = 0; column < grid4.columns; column += 2) {
            bool anyActive = false, allComplete = true;
            for (int r = row; r <= row + 1; ++r)
                for (int c = column; c <= column + 1; ++c) {
                    const size_t i = size_t(index(4, r, c));
                    anyActive = anyActive || grid4.activeTicks[i] > 2;
                    // A child that is not needed also makes the group incomplete: with three
                    // children loaded and the fourth out of reach, the parent must still cover the
                    // missing quarter.
                    allComplete = allComplete && grid4.needed[i] && HasTileTexture(4, r, c, TileColour) &&
                                  HasTileTexture(4, r, c, TileRelief);
                }
            if (anyActive && !allComplete)
                ActivateTile(3, row / 2, column / 2);
        }
    // Runs after the level 4 pass and downwards in level, so one call can cascade: a level 3 tile
    // just activated without images activates its level 2 parent, and that one its level 1 parent.
    // Here children that are not needed are ignored.
    for (int childLevel = 3; childLevel >= 2; --childLevel) {
        const Level &grid = levels[size_t(childLevel - 1)];
        for (int row = 0; row < grid.rows; row += 2)
            for (int column = 0; column < grid.columns; column += 2) {
                bool incomplete = false;
                for (int r = row; r <= row + 1; ++r)
                    for (int c = column; c <= column + 1; ++c)
                        incomplete = incomplete || (grid.needed[size_t(index(childLevel, r, c))] &&
                                                    (!HasTileTexture(childLevel, r, c, TileColour) ||
                                                     !HasTileTexture(childLevel, r, c, TileRelief)));
                if (incomplete)
                    ActivateTile(childLevel - 1, row / 2, column / 2);
            }
    }
}
