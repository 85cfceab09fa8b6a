/*
 * Records an accepted tile request, then clears the caller's pending mark and flags the request's
 * channel idle at once.
 */
#include "network/Internet.h"

void Internet::DownloadDSSTile(int channel, DssChannelRequest &request)
{
    if (channel < 1 || channel > 4)
        return;
    lastDssRequests[channel] = request;
    request.pending = false;
    channelDone[channel] = true;
}

void Internet::DownloadGaiaTile(GaiaTileRequest &request)
{
    lastGaiaRequest = request;
    request.pending = false;
    gaiaIdle = true;
}
