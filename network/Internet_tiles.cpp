// The sky-survey and Gaia tile downloads: tile names, the survey and catalogue
// addresses, the cache check, the mirror's existence check (asked at one tick,
// used at a later one) and the start of the transfer on channels 1 to 4 and 7.
#include "app/Endpoints.h"
#include "app/Units.h"
#include "catalogues/CachedDownloads.h"
#include "network/Internet.h"

#include <QDebug>
#include <QFile>
#include <QUrl>

#include <cmath>

namespace
{
constexpr int kGaiaChannel = 7;

// Brings RA into [0, 360) degrees.
double foldedRa(double raDeg)
{
    double ra = std::fmod(raDeg, 360.0);
    if (ra < 0.0)
        ra += 360.0;
    return ra;
}

// The address of a file under "/orvalon3/datas/" on the maker's second server.
QString mirrorUrl(const QString &relative)
{
    return endpoints::Base(QStringLiteral("second")) + QStringLiteral("/orvalon3/datas/") + relative;
}

// True when the file at path holds data. An empty one is removed: it is the
// rest of a transfer that wrote nothing.
bool cachedTile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > 0)
        return true;
    file.close();
    file.remove();
    return false;
}
} // namespace

QString Internet::TileStem(double raDeg, double decDeg)
{
    // The same rule as the view's scheduler uses to look for a cached tile
    // (a tiny margin keeps 0.35 * 60 from becoming 20.999...).
    const double ra = foldedRa(raDeg);
    const int raWhole = int(std::floor(ra));
    const int raMinutes = int(std::floor((ra - raWhole) * 60.0 + 1e-9));
    const double dec = std::fabs(decDeg);
    const int decWhole = int(std::floor(dec));
    const int decMinutes = int(std::floor((dec - decWhole) * 60.0 + 1e-9));
    return QStringLiteral("%1%2%3%4%5")
        .arg(raWhole, 3, 10, QLatin1Char('0'))
        .arg(raMinutes, 2, 10, QLatin1Char('0'))
        .arg(decDeg < 0.0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(decWhole, 2, 10, QLatin1Char('0'))
        .arg(decMinutes, 2, 10, QLatin1Char('0'));
}

QString Internet::SurveyTileUrl(const QString &urlTemplate, double raDeg, double decDeg)
{
    const double scale = std::fabs(std::cos((decDeg - 0.5) * units::DegreesToRadians));
    int pixels = int(std::lround(scale * 2000.0));
    if (pixels == 2000)
        pixels = 1999;
    QString url = urlTemplate;
    url.replace(QLatin1String("AR"), QStringLiteral("%1").arg(foldedRa(raDeg), 8, 'f', 5));
    url.replace(QLatin1String("DEC"), QStringLiteral("%1").arg(decDeg, 8, 'f', 5));
    url.replace(QLatin1String("SIZE_DEG"), QStringLiteral("%1").arg(scale, 5, 'f', 5));
    url.replace(QLatin1String("PIXELS"), QStringLiteral("%1").arg(pixels, 4));
    url.replace(QLatin1String("TYPE"), QString());
    return url;
}

QString Internet::GaiaCatalogueQuery(double raDeg, double decDeg)
{
    QString query =
        QStringLiteral("/viz-bin/asu-txt?-source=I/350/gaiaedr3&-corr=pos&-c=AR SIGNEDEC&1-c.eq=J2000"
                       "&-c.bd=1x1&-out=_RAJ2000 _DEJ2000 Gmag&Gmag>=13");
    query.replace(QLatin1String("AR"), QStringLiteral("%1").arg(foldedRa(raDeg), 5, 'f', 5));
    query.replace(QLatin1String("DEC"), QStringLiteral("%1").arg(std::fabs(decDeg), 5, 'f', 5));
    query.replace(QLatin1String("SIGNE"), decDeg < 0.0 ? QStringLiteral("-") : QStringLiteral("+"));
    query.replace(QLatin1String("_DEJ2000"), QLatin1String("_DECJ2000"));
    return endpoints::Base(QStringLiteral("vizier")) + query;
}

void Internet::downloadSurveyTile(int channel, const DssTileRequest &request)
{
    if (!request.pending || channels[channel].file ||
        tileChecks[std::size_t(channel)].state != TileCheck::State::None)
        return;
    const QString tilePath =
        QStringLiteral("%1-%2/").arg(request.server, request.survey) + TileStem(request.ra, request.dec);
    const QString cachePath = request.dataDirectory + QStringLiteral("/cache/DSS/") + tilePath;
    const QString target = cachePath + QStringLiteral(".tmp");
    fetchTile(channel, cachePath + QStringLiteral(".jpg"),
              SurveyTileUrl(request.url, request.ra, request.dec), target, request.cache,
              QStringLiteral("DSS/") + tilePath + QStringLiteral(".jpg"), target);
}

void Internet::fetchTile(int channel, const QString &cached, const QString &url, const QString &target,
                         bool viaMirror, const QString &mirrorPath, const QString &mirrorTarget)
{
    channelDone[channel] = false;
    // A cached tile needs neither the mirror's check nor a transfer; one whose last answer was refused
    // waits for its back-off.
    const QString mirrorFinal =
        FinalName(channel, mirrorTarget).isEmpty() ? mirrorTarget : FinalName(channel, mirrorTarget);
    if (cachedTile(cached) || !cacheddownloads::MayBeAsked(cached) ||
        (viaMirror && !cacheddownloads::MayBeAsked(mirrorFinal))) {
        channelDone[channel] = true;
        return;
    }
    if (viaMirror) {
        // The transfer waits for the mirror's answer; a later tick starts it.
        TileCheck check;
        check.mirrorUrl = mirrorUrl(mirrorPath);
        check.mirrorTarget = mirrorTarget;
        check.serviceUrl = url;
        check.serviceTarget = target;
        checkMirrorThenDownload(channel, check);
        return;
    }
    // The file slot is empty, so the channel carries nothing: PrepareChannel takes it.
    channelDone[channel] = true;
    PrepareChannel(channel, url, target, false, 0, false, true, BoundsOf(DefaultCarried(channel)));
}

void Internet::DownloadDSSTile1(DssTileRequest request)
{
    downloadSurveyTile(1, request);
}
void Internet::DownloadDSSTile2(DssTileRequest request)
{
    downloadSurveyTile(2, request);
}
void Internet::DownloadDSSTile3(DssTileRequest request)
{
    downloadSurveyTile(3, request);
}
void Internet::DownloadDSSTile4(DssTileRequest request)
{
    downloadSurveyTile(4, request);
}

void Internet::DownloadDSSTile(int channel, DssChannelRequest &request)
{
    switch (channel) {
    case 1:
        DownloadDSSTile1(request);
        break;
    case 2:
        DownloadDSSTile2(request);
        break;
    case 3:
        DownloadDSSTile3(request);
        break;
    case 4:
        DownloadDSSTile4(request);
        break;
    default:
        break;
    }
}

void Internet::DownloadGaiaTile(GaiaTileRequest &request)
{
    if (!request.pending || channels[kGaiaChannel].file ||
        tileChecks[kGaiaChannel].state != TileCheck::State::None)
        return;
    const QString stem = TileStem(request.ra, request.dec);
    const QString cachePath = request.dataDirectory + QStringLiteral("/cache/Gaia_EDR3/") + stem;
    // Only the catalogue answer counts as cached here; the scheduler also looks for a mirror tile before
    // it asks. The catalogue answer travels as ".tmp" and becomes ".dat"; a mirror tile travels as
    // ".bin-tmp" and becomes ".bin", both only when complete.
    fetchTile(kGaiaChannel, cachePath + QStringLiteral(".dat"), GaiaCatalogueQuery(request.ra, request.dec),
              cachePath + QStringLiteral(".tmp"), request.part3Cache,
              QStringLiteral("Gaia_EDR3/") + stem + QStringLiteral(".bin"),
              cachePath + QStringLiteral(".bin"));
}

void Internet::checkMirrorThenDownload(int channel, TileCheck check)
{
    TileCheck &slot = tileChecks[std::size_t(channel)];
    check.generation = slot.generation;
    check.state = TileCheck::State::Checking;
    slot = check;
    // The done flag stays cleared: the scheduler asks nothing more of the channel meanwhile.
    channelDone[std::size_t(channel)] = false;
    ExistenceCheck asked;
    asked.channel = channel;
    asked.url = QUrl(check.mirrorUrl);
    asked.answered = [this, channel, generation = check.generation](bool exists) {
        TileCheck &waiting = tileChecks[std::size_t(channel)];
        if (waiting.generation == generation && waiting.state == TileCheck::State::Checking) {
            waiting.state = TileCheck::State::Answered;
            waiting.exists = exists;
        }
        emit existenceChecked(channel, exists);
    };
    queueExistenceCheck(asked);
}

void Internet::ContinueTileDownloads()
{
    for (int channel = 1; channel < int(tileChecks.size()); ++channel) {
        TileCheck &slot = tileChecks[std::size_t(channel)];
        if (slot.state != TileCheck::State::Answered)
            continue;
        slot.state = TileCheck::State::None;
        // The file slot is empty, so the channel carries nothing: PrepareChannel takes it.
        channelDone[std::size_t(channel)] = true;
        // The channel's row: the tile it carries, from the mirror as from the service.
        const TransferBounds &row = BoundsOf(DefaultCarried(channel));
        if (slot.exists)
            PrepareChannel(channel, slot.mirrorUrl, slot.mirrorTarget, false, 0, false, true, row);
        else
            PrepareChannel(channel, slot.serviceUrl, slot.serviceTarget, false, 0, false, true, row);
    }
}

void Internet::dropTileChecks()
{
    for (std::size_t channel = 1; channel < tileChecks.size(); ++channel) {
        TileCheck &slot = tileChecks[channel];
        if (slot.state != TileCheck::State::None)
            channelDone[channel] = true;
        slot.state = TileCheck::State::None;
        ++slot.generation;
    }
}
