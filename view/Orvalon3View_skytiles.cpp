// Sky-survey pictures and Gaia tiles in the time step: every fifth image,
// while the user is still and the field is 0.05 rad or less, one picture per
// idle survey channel and one Gaia tile near the window centre that are not on
// disk yet are handed to the download engine.
#include "view/Orvalon3View.h"

#include "app/Units.h"
#include "network/Internet.h"
#include "view/SkyTileRequests.h"

#include <QFile>

#include <cmath>

// Finds sky tiles of one degree near the window centre and starts downloads for those not on disk.
// SkyTileCentre must run first in each pass: it fills a record with the exact centre, which
// SkyTileVisible reads, and with the whole-degree position from which the candidates start. A
// candidate is then moved at random, tested for visibility and looked up in the cache folder
// before its request is filled in. The surveys and Gaia keep separate records, and the flags
// channelDone and gaiaIdle in the internet object decide whether a new request may start.
void QOrvalon3View::SkyTileCentre(SkyTileRecord &record)
{
    double azimuth = 0.0, altitude = 0.0;
    EcranVersCielDouble(azimuth, altitude, true, nullptr, false, width() / 2.0, height() / 2.0);
    const double a = units::FoldTwoPi(-azimuth);
    const double h = CalculRefraction(true, altitude);
    const double sinLat = std::sin(LatitudeObservateur), cosLat = std::cos(LatitudeObservateur);
    const double sinDec = sinLat * std::sin(h) + cosLat * std::cos(h) * std::cos(a);
    // Rounding can push the sine just past 1, where asin would return NaN; the acos below is
    // clamped for the same reason.
    const double dec = std::asin(std::clamp(sinDec, -1.0, 1.0));
    double hourAngle = 0.0;
    // The divisor cosLat * cos(dec) vanishes at the celestial poles and for an observer at a pole
    // of the Earth, so these cases bypass the acos.
    if (sinDec == 1.0 || sinDec == -1.0)
        hourAngle = 0.0;
    else if (sinLat == 1.0 || sinLat == -1.0)
        hourAngle = a;
    else
        hourAngle =
            std::acos(std::clamp((std::sin(h) - sinLat * sinDec) / (cosLat * std::cos(dec)), -1.0, 1.0));
    // acos gives only 0 to 180 degrees, so the sign of sin(a) picks the side of the meridian. With
    // a = 90, altitude 0 and sidereal time 100 degrees, the hour angle is 90 and ra = 100 - 270 =
    // -170, which the next step turns into 190.
    double ra =
        std::sin(a) < 0.0 ? TempsSideralLocal - hourAngle : TempsSideralLocal - (units::TwoPi - hourAngle);
    if (ra < 0.0)
        ra += units::TwoPi;
    record.centreRa = ra / units::DegreesToRadians;
    record.centreDec = dec / units::DegreesToRadians;
    double ra2000 = ra, dec2000 = dec;
    CorrectionPrecession(ra2000, dec2000, true);
    ra2000 = std::fmod(ra2000, units::TwoPi);
    // fmod keeps the sign of its argument, so a negative angle still needs one turn added.
    if (ra2000 < 0.0)
        ra2000 += units::TwoPi;
    record.roundedRa = RoundHalfAway(ra2000 / units::DegreesToRadians);
    record.roundedDec = RoundHalfAway(dec2000 / units::DegreesToRadians);
}

bool QOrvalon3View::SkyTileVisible(double raDeg, double decDeg, const SkyTileRecord &record)
{
    // Bit 0 of corner picks the side in right ascension and bit 1 the side in declination, half a
    // degree from the tile's centre; one corner inside the window is enough.
    for (int corner = 0; corner < 4; ++corner) {
        double ra = (raDeg + (corner & 1 ? 0.5 : -0.5)) * units::DegreesToRadians;
        double dec = (decDeg + (corner & 2 ? 0.5 : -0.5)) * units::DegreesToRadians;
        CorrectionPrecession(ra, dec, false);
        double azimuth = 0.0, altitude = 0.0;
        EquatorialVersHorizontal(azimuth, altitude, false, TempsSideralLocal, ra, dec);
        float window[2];
        ObjectToWindow(false, true, false, window, nullptr, 0.0, 0.0, azimuth, altitude);
        if (window[0] > 0.0f && window[0] < width() && window[1] > 0.0f && window[1] < height())
            return true;
    }
    // Below 0.015 rad (about 0.86 degrees) the field is smaller than a tile, which can fill the
    // window with all four corners outside. The centre distance then decides: 0.8 degrees is a
    // little more than the tile's half diagonal of about 0.71.
    return FieldOfView < 0.015f &&
           CentreDistance(raDeg, decDeg, record.centreRa, record.centreDec) < 0.8 * units::DegreesToRadians;
}

void QOrvalon3View::RequestSkySurveyTiles()
{
    if (!dss || FieldOfView > 0.05f || !IsQuietForBackgroundWork() || !internet || images % 5 != 0)
        return;
    SkyTileCentre(dssRecord);
    for (int channel = 1; channel <= 4; ++channel)
        if (internet->channelDone[channel])
            RequestDssTile(channel);
}

void QOrvalon3View::RequestDssTile(int channel)
{
    if (!internet || skySurveyServers.empty())
        return;
    // Forgetting the names every 1000 calls makes the disk be checked again, so a picture deleted
    // meanwhile can be requested anew.
    if (++dssCallCount % 1000 == 0)
        DssRecentNames.clear();
    QString server, survey, url, colour;
    for (const DefDSS &entry : skySurveyServers) {
        if (entry.server.isEmpty())
            continue;
        for (const DefDSSImageType &type : entry.types) {
            if (type.name.isEmpty() || type.url.isEmpty())
                break;
            // The search runs on after a match, so the last matching entry wins.
            if (type.name == DssMode && entry.server == DssServer) {
                server = entry.server;
                survey = type.name;
                url = type.url;
                colour = type.color;
            }
        }
    }
    if (DssServer.isEmpty() && DssMode.isEmpty()) {
        const DefDSS &first = skySurveyServers.front();
        server = first.server;
        survey = first.types[0].name;
        url = first.types[0].url;
        colour = first.types[0].color;
    }
    double ra = dssRecord.roundedRa, dec = dssRecord.roundedDec;
    for (int attempt = 0; attempt < 10 && !viewDragged; ++attempt) {
        // ra and dec are not reset between attempts, so each move starts from the previous
        // candidate.
        MoveSurveyCandidate(*QRandomGenerator::global(), ra, dec);
        if (!SkyTileVisible(ra, dec, dssRecord)) {
            dssRecord.inUse[channel] = false;
            internet->channelDone[channel] = true;
            continue;
        }
        const QString name = QStringLiteral("%1-%2/").arg(server, survey) + SkyTileName(ra, dec);
        const QString path = RepertoireDonnees + QStringLiteral("/cache/DSS/") + name;
        // DssRecentNames is one string of names, each ended by a space, and holds pictures already
        // found on disk, which spares a file lookup. A requested picture is not added, since its
        // download may still fail.
        if (!DssRecentNames.contains(name + QLatin1Char(' '))) {
            if (!QFile::exists(path + QStringLiteral(".jpg"))) {
                // The request lives in a member with one slot per channel, so it outlasts this
                // call and the channels do not overwrite each other's.
                DssChannelRequest &request = dssRequests[channel];
                request = DssChannelRequest{ra,  dec,    server,   survey,   DssOptions,
                                            url, colour, CacheDSS, UseProxy, RepertoireDonnees,
                                            true};
                dssRecord.inUse[channel] = true;
                dssRecord.lastRa[channel] = ra;
                dssRecord.lastDec[channel] = dec;
                DownloadDSSChannel(channel, request);
                return;
            }
            DssRecentNames += name + QLatin1Char(' ');
        }
        if (DssRecentNames.size() > 10000)
            DssRecentNames.clear();
    }
}

void QOrvalon3View::RequestGaiaTiles()
{
    if (!GaiaPart3 || GaiaStarsLevel2.empty() || GaiaStarsLevel3.empty() || FieldOfView > 0.05f ||
        !IsQuietForBackgroundWork() || images % 5 != 0)
        return;
    SkyTileCentre(gaiaRecord);
    // RequestGaiaTile uses internet without a test of its own, so this check is its precondition.
    if (internet && internet->gaiaIdle)
        RequestGaiaTile();
}

void QOrvalon3View::RequestGaiaTile()
{
    double ra = gaiaRecord.roundedRa, dec = gaiaRecord.roundedDec;
    MoveGaiaCandidate(*QRandomGenerator::global(), ra, dec);
    const QString base = RepertoireDonnees + QStringLiteral("/cache/Gaia_EDR3/") + SkyTileName(ra, dec);
    // Any one of the three files rules the tile out. Unlike the survey search there is no second
    // attempt in this call; the next pass draws a new candidate.
    if (QFile::exists(base + QStringLiteral(".dat")) || QFile::exists(base + QStringLiteral(".bin")) ||
        QFile::exists(base + QStringLiteral(".tmp"))) {
        gaiaRecord.inUse[0] = false;
        return;
    }
    // The channel is claimed before the visibility test and given back if the tile is out of view.
    // Once a request goes out, this method leaves it claimed, which holds back further requests.
    internet->gaiaIdle = false;
    if (!SkyTileVisible(ra, dec, gaiaRecord)) {
        internet->gaiaIdle = true;
        gaiaRecord.inUse[0] = false;
        return;
    }
    gaiaRequest = GaiaTileRequest{ra, dec, true, UseProxy, GaiaPart3Cache, RepertoireDonnees};
    gaiaRecord.inUse[0] = true;
    gaiaRecord.lastRa[0] = ra;
    gaiaRecord.lastDec[0] = dec;
    DownloadGaiaTile(gaiaRequest);
}
