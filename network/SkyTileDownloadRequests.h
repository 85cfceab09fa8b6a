#pragma once
// Requests handed to the download engine for one sky-survey picture (one per
// survey channel 1..4) and for one Gaia tile.
#include <QString>

struct DssChannelRequest {
    double ra = 0.0;  // J2000 degrees, whole
    double dec = 0.0; // J2000 degrees, whole
    QString server, survey, options, url, colour;
    bool cache = false;    // "DSS Settings/Cache": the tile may come from the maker's mirror
    bool proxy = false;    // "Internet/Use proxy"
    QString dataDirectory; // main data directory
    bool pending = false;  // the request is valid: the engine ignores it when false
};

// The engine's name for one sky-survey tile request.
using DssTileRequest = DssChannelRequest;

struct GaiaTileRequest {
    double ra = 0.0;         // J2000 degrees, whole
    double dec = 0.0;        // J2000 degrees, whole
    bool pending = false;    // the request is valid: the engine ignores it when false
    bool proxy = false;      // "Internet/Use proxy"
    bool part3Cache = false; // "Application Settings/Gaia part 3 cache": the tile may come from the mirror
    QString dataDirectory;
};
