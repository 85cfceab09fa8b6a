// Gaia tile streaming at narrow fields: every 20th call the 5 x 5 one-degree
// tiles around the view centre are checked in the cache, the visible ones
// loaded (once the zoom is steady) and the others dropped; every call drops
// one tile that drifted more than 10 degrees away and draws the stars of the
// loaded tiles as camera-facing glows in batches of at most 32 000 vertices.
#include "app/Basic.h"
#include "app/Units.h"
#include "catalogues/StarLevelPasses.h"
#include "engine3d/render3D.h"
#include "sky/GaiaTileStreaming.h"
#include "sky/StarQuads.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace
{

const QString LoadTileLine = QStringLiteral("Load Gaia_EDR3 zone %1");
const QString DestroyTileLine = QStringLiteral("Destroy of the Gaia_EDR3 %1 zone");

// True when path names a file that opens for reading and is not empty; an empty one is deleted.
bool usableFile(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    // An existing file that cannot be opened has already returned false above, so only a file
    // proved empty is deleted.
    const bool empty = file.size() == 0;
    file.close();
    if (empty)
        file.remove();
    return !empty;
}

} // namespace

QString GaiaTileName(double raDegrees, double decDegrees)
{
    const double ra = std::round(raDegrees);
    const int raMinutes = int(std::round(60.0 * (raDegrees - ra)));
    const double dec = std::round(std::abs(decDegrees));
    const int decMinutes = int(std::round(60.0 * (std::abs(decDegrees) - dec)));
    return QStringLiteral("%1%2%3%4%5")
        .arg(int(ra), 3, 10, QLatin1Char('0'))
        .arg(raMinutes, 2, 10, QLatin1Char('0'))
        .arg(decDegrees >= 0.0 ? QLatin1Char('+') : QLatin1Char('-'))
        .arg(int(dec), 2, 10, QLatin1Char('0'))
        .arg(decMinutes, 2, 10, QLatin1Char('0'));
}

std::vector<GaiaTileCandidate> GaiaTileCandidates(double centreRaDegrees, double centreDecDegrees)
{
    std::vector<GaiaTileCandidate> out;
    out.reserve(25);
    for (int i = -2; i <= 2; ++i) {
        // Wraps right ascension into [0, 360): fmod keeps the sign, so a centre at 1 with i = -2
        // gives -1, then 359.
        double a = std::fmod(centreRaDegrees + i, 360.0);
        if (a < 0.0)
            a += 360.0;
        for (int j = -2; j <= 2; ++j) {
            const double d = centreDecDegrees + j;
            out.push_back({GaiaTileName(a, d), a, d});
        }
    }
    return out;
}

bool GaiaCacheTileUsable(const QString &dataDir, const QString &tileName)
{
    const QString base = dataDir + QStringLiteral("/cache/Gaia_EDR3/") + tileName;
    // Both files are tested before the result is combined, so an empty one is deleted even when
    // the other is usable. Either one is enough.
    const bool bin = usableFile(base + QStringLiteral(".bin"));
    const bool dat = usableFile(base + QStringLiteral(".dat"));
    return bin || dat;
}

// Samples a 31 x 31 lattice over the one-degree square centred on the tile and stops at the first
// visible point; a tile out of view costs all 961 tests.
bool render3D::GaiaCacheTileInView(double raDegrees, double decDegrees)
{
    // The factors come to about 0.045 times the field of view, so the floor of 0.012 applies below
    // a field of about 0.26 radians.
    const float halfAngle =
        std::max(0.012f, 0.26f * frameState.fieldOfView * 10.0f * units::DegreesToRadiansF);
    for (int i = 0; i <= 30; ++i) {
        for (int j = 0; j <= 30; ++j) {
            double ra = (raDegrees - 0.5 + double(i) / 30.0) * units::DegreesToRadians;
            double dec = (decDegrees - 0.5 + double(j) / 30.0) * units::DegreesToRadians;
            // Converts ra and dec in place, so the scene point below must be asked for in the
            // frame of date, not in J2000.
            frameState.convert(SkyFrame::J2000, SkyFrame::EquatorialOfDate, ra, dec);
            const QVector3D p = frameState.toScene(SkyFrame::EquatorialOfDate, ra, dec, units::SkyRadiusF);
            if (IsVisible(p, halfAngle))
                return true;
        }
    }
    return false;
}

void render3D::UpdateGaiaCacheTiles()
{
    // Tiles emptied while the streaming was off hold nothing: they go here.
    GaiaTiles.erase(std::remove_if(GaiaTiles.begin(), GaiaTiles.end(),
                                   [](const GaiaTileZone &tile) { return tile.name.isEmpty(); }),
                    GaiaTiles.end());
    for (const GaiaTileCandidate &candidate : GaiaTileCandidates(gaiaTileCentreRaDeg, gaiaTileCentreDecDeg)) {
        // Searched afresh for each candidate, because the push_back and erase below invalidate
        // iterators into GaiaTiles.
        auto loaded = std::find_if(GaiaTiles.begin(), GaiaTiles.end(),
                                   [&](const GaiaTileZone &tile) { return tile.name == candidate.name; });
        const bool isLoaded = loaded != GaiaTiles.end();
        // The disk is consulted only for tiles not yet in memory; a loaded tile stays even if its
        // cache files disappear.
        if (!isLoaded && !GaiaCacheTileUsable(RepertoireDonnees, candidate.name))
            continue;
        const bool visible = GaiaCacheTileInView(candidate.raDegrees, candidate.decDegrees);
        if (visible && !isLoaded) {
            // The tile is left for a later upkeep, which finds it still missing and tries again.
            if (Wire || frameState.fieldOfView != lastSkyFieldOfView)
                continue;
            std::vector<GaiaTileStar> stars;
            const bool ok = LoadGaiaCacheTile(RepertoireDonnees, stars, candidate.name);
            if (ok) {
                // Brightest first: DrawGaiaCacheTileStars leaves a tile at the first star beyond
                // its magnitude threshold and would lose stars in an unsorted list.
                std::stable_sort(
                    stars.begin(), stars.end(),
                    [](const GaiaTileStar &a, const GaiaTileStar &b) { return a.magnitude < b.magnitude; });
                GaiaTileZone tile;
                tile.name = candidate.name;
                // Tile centres are kept in degrees, while the stars' own ra and dec are in
                // radians.
                tile.centreRa = float(candidate.raDegrees);
                tile.centreDec = float(candidate.decDegrees);
                tile.stars = std::move(stars);
                GaiaTiles.push_back(std::move(tile));
                SetGaiaTilesChanged(true);
                // Forgetting the earlier failure lets a new one be logged if this tile is dropped
                // and later fails to load.
                gaiaTileFailuresLogged.remove(candidate.name);
                Basic::Trace(LoadTileLine.arg(candidate.name), 0);
            } else if (!gaiaTileFailuresLogged.contains(candidate.name)) {
                // An unreadable tile is tried again at every upkeep; its line is written once.
                gaiaTileFailuresLogged.insert(candidate.name, true);
                Basic::Trace(LoadTileLine.arg(candidate.name), 0);
            }
        } else if (!visible && isLoaded) {
            // Traced before the erase, since the name belongs to the tile being removed.
            Basic::Trace(DestroyTileLine.arg(loaded->name), 0);
            loaded->stars.clear();
            GaiaTiles.erase(loaded);
        }
    }
}

// Handles tiles that have left the 5 x 5 candidates, which UpdateGaiaCacheTiles no longer looks
// at.
void render3D::EvictFarGaiaCacheTile()
{
    for (auto tile = GaiaTiles.begin(); tile != GaiaTiles.end(); ++tile) {
        const units::SkyPoint centre{gaiaTileCentreRaDeg * units::DegreesToRadians,
                                     gaiaTileCentreDecDeg * units::DegreesToRadians};
        const units::SkyPoint place{tile->centreRa * units::DegreesToRadians,
                                    tile->centreDec * units::DegreesToRadians};
        if (units::AngularSeparation(centre, place) > GaiaTileEvictionAngle) {
            Basic::Trace(DestroyTileLine.arg(tile->name), 0);
            tile->stars.clear();
            GaiaTiles.erase(tile);
            // Leaving at once is required as well as cheap: the erase has invalidated the loop's
            // iterator. Other distant tiles wait for the following calls.
            return;
        }
    }
}

void render3D::DrawGaiaCacheTileStars(const FrameState &frame)
{
    if (!zoneStaging)
        return;
    const float F = frame.fieldOfView;
    const float threshold = std::tan(0.1f * F);
    // Half-width of the window around the view centre, about 1.055 F / cos(declination). The
    // cosine widens it towards the poles, where a given angle on the sky spans more right
    // ascension: at 60 degrees it is twice that at the equator.
    const float r = std::max(0.0002f, 0.422f * F / (0.4f * float(std::cos(viewCentreDec))));
    // Grows as the inverse cube of the field, so zooming in reveals fainter stars: 0.5 at F = 0.1,
    // 4 at F = 0.05.
    const float k = std::pow(1.0f / F, 3.0f) * 0.0005f;
    const QVector3D right = sceneCamera.inverseView.column(0).toVector3D();
    const QVector3D up = sceneCamera.inverseView.column(1).toVector3D();
    const StarQuadFrame quadFrame = StarQuadFrameOf(sceneCamera.eye, sceneCamera.forward, sceneCamera.fov,
                                                    frame.height, starBrightnessScale);
    for (const GaiaTileZone &tile : GaiaTiles) {
        zoneStagingCount = 0;
        for (const GaiaTileStar &star : tile.stars) {
            if (ReplierAngle(double(star.ra) - viewCentreRa) > r ||
                std::abs(double(star.dec) - viewCentreDec) > r)
                continue;
            if (star.magnitude > MagnitudeLimiteTravail)
                continue;
            // Ends the whole tile, relying on the ascending magnitude order set at loading.
            if (star.magnitude > starMagnitudeThreshold)
                break;
            const float b = star.work;
            // Written as a negated test so that a NaN brightness is rejected too.
            if (!(b > threshold))
                continue;
            QVector3D p;
            p = frame.toScene(SkyFrame::J2000, star.ra, star.dec, units::SkyRadiusF);
            if (!IsVisible(p, 0.0f))
                continue;
            float e = (b - threshold) * k;
            if (e < 0.0f)
                continue;
            // At F = 0.1 the threshold is about 0.01 and k is 0.5, so a star appears once b passes
            // about 0.03 and stops brightening at about 1.21.
            e = std::min(e, 0.6f);
            if (e <= 0.01f)
                continue;
            if (zoneStagingCount > 32689)
                continue;
            float kept = 1.0f;
            const float half = StarQuadHalfWidth(quadFrame, p, b, &kept);
            const float colour[4] = {0.7f * e * kept, 0.7f * e * kept, 0.7f * e * kept, 1.0f};
            WriteStarQuad(zoneStaging + zoneStagingCount, p, half, right, up, colour);
            zoneStagingCount += 4;
            // Four vertices a star, so the batch goes out at exactly 32000, after 8000 stars.
            if (zoneStagingCount > 31999) {
                DrawBillboardQuads(zoneStaging, zoneStagingCount);
                zoneStagingCount = 0;
            }
        }
        // Sends the tile's remainder before the next tile resets the count.
        DrawBillboardQuads(zoneStaging, zoneStagingCount);
        zoneStagingCount = 0;
    }
}

// The order matters: the magnitude limit is set before the stars are tested against it, and upkeep
// comes before drawing so that a tile just loaded is drawn in the same call.
void render3D::DrawGaiaCacheZones(const FrameState &frame)
{
    ++gaiaTileCallCount;
    const float F = frame.fieldOfView;
    gaiaTileBrightnessThreshold = std::tan(0.1f * F);
    LimitStarMagnitudeThreshold(MagnitudeLimiteTravail);
    // Upkeep may test 25 tiles at up to 961 points each and read files, hence the spacing.
    if (gaiaTileCallCount % 20 == 0)
        UpdateGaiaCacheTiles();
    EvictFarGaiaCacheTile();
    DrawGaiaCacheTileStars(frame);
}

void render3D::SetGaiaTilesChanged(bool changed)
{
    gaiaTilesChanged = changed;
}

// Keeps the entries but blanks them: without stars they draw nothing, and the empty name marks
// them for removal at the next UpdateGaiaCacheTiles.
void render3D::EmptyGaiaTiles()
{
    for (GaiaTileZone &tile : GaiaTiles) {
        tile.stars.clear();
        tile.name.clear();
    }
}

void render3D::SetGaiaTileBrightness(int threads)
{
    TileStarBrightnessPass(GaiaTiles, starBrightnessTable, threads);
}
