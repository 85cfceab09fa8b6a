// The two surface-tile blocks of the time step: the tile pyramid's upkeep,
// early in the step, and the download of missing tile files, after the
// positions step. Both wait while the user interacts and during a journey.
#include "view/Orvalon3View.h"

#include "app/Endpoints.h"
#include "engine3d/DebugSwitches.h"
#include "network/Internet.h"
#include "solarsystem/TilePyramid.h"
#include "view/SurfaceTileDownloads.h"

#include <algorithm>

// Lets surface-tile work run only in quiet moments, then turns the pyramid's needed flags into
// file downloads. Upkeep and downloads share one quiet test, and each adds conditions of its own.
// The download pass walks levels 1 to 4 tile by tile, asking for a colour file on one channel and
// a relief file on another.
QString QOrvalon3View::MainServerAddress() const
{
    return endpoints::Base(QStringLiteral("main"));
}

bool QOrvalon3View::IsQuietForBackgroundWork() const
{
    // Validity is tested first because elapsed() means nothing on a clock never started. At
    // exactly 300 ms the view still counts as busy.
    return !viewDragged && elapsedClock.isValid() && elapsedClock.elapsed() - lastInteractionMs > 300;
}

void QOrvalon3View::UpdateSurfaceTilePyramid()
{
    if (!TexturesHR || journeyPending != -1 || images <= 10 || !IsQuietForBackgroundWork())
        return;
    UpdateSurfaceTiles();
}

void QOrvalon3View::RequestSurfaceTileDownloads()
{
    if (!TexturesHR || journeyPending != -1 || landingDescent || landingOnGround || !internet || !tilePyramid)
        return;
    if (ticksSinceMouseMove <= 10 || ticksSinceOrbitMove <= 10 || !IsQuietForBackgroundWork())
        return;
    // No needed tile (none without a relief body): nothing to ask for.
    const auto noneNeeded = [](const auto &level) {
        return std::none_of(level.needed.begin(), level.needed.end(), [](quint8 n) { return n != 0; });
    };
    if (std::all_of(tilePyramid->levels.begin(), tilePyramid->levels.end(), noneNeeded))
        return;
    const int body = ChooseSurfaceBody(Planete[3].DistanceObservateur, Planete[4].DistanceObservateur,
                                       Planete[10].DistanceObservateur, Planetarium);
    const QString server = MainServerAddress();
    const QString earthLevel4 = DbgThrTerreNiveau4Suffix();
    for (int level = 1; level <= 4; ++level) {
        const auto &flags = tilePyramid->levels[level - 1];
        for (int row = 0; row < flags.rows; ++row) {
            for (int k = 0; k < flags.columns; ++k) {
                // Row by row: row 2, k 3 with 8 columns gives slot 19.
                const std::size_t slot = std::size_t(row) * flags.columns + k;
                // The size test comes first, so a flag list shorter than rows times columns is not
                // read past its end.
                if (slot >= flags.needed.size() || !flags.needed[slot])
                    continue;
                // The mirrored column goes only into the file requests; the flags stay indexed by
                // k.
                const int column = MirroredTileColumn(k, flags.columns);
                TileFileRequest request;
                if (internet->channelDone[5] &&
                    ColourTileRequest(body, level, row, column, geologic_moon, RepertoireDonnees, server,
                                      earthLevel4, request)) {
                    internet->DownloadFile(request.url, request.target, false);
                    // The flag is read again through the reference after the download call: a tile
                    // no longer needed by then gets no relief request.
                    if (!flags.needed[slot])
                        continue;
                }
                if (internet->channelDone[6] && ReliefTileRequest(body, level, row, column, geologic_moon,
                                                                  RepertoireDonnees, server, request))
                    internet->DownloadFile2(request.url, request.target, false);
            }
        }
    }
}
