#pragma once
// One sky-survey server of dss.ini with its image types.
#include <QString>

#include <array>

struct DefDSSImageType {
    QString name;                            // image type name shown in the type list; empty ends the types
    QString url;                             // address text of the image type; empty ends the types
    QString color = QStringLiteral("false"); // colour text as stored in the file ("false" when never read)
};

struct DefDSS {
    QString server;                         // server name shown in the server list
    std::array<DefDSSImageType, 100> types; // image types: slots up to the first empty name or url
};

// The view's current sky-survey settings, as the sky-survey page starts from them.
struct DefDssDynamic {
    bool dss = false;          // "DSS Settings/On"
    double transparence = 0.0; // "DSS Settings/Transparence"
    QString server;            // "DSS Settings/Server"
    QString mode;              // "DSS Settings/Mode": the image type
    QString options;           // "DSS Settings/Options"
    bool cache = false;        // "DSS Settings/Cache"
};

// The sky-survey page's start values from the settings in use (the view or the
// settings holder: both carry these members). Kept in the header so that the
// screens layer needs no catalogue library for it.
template <typename Settings> DefDssDynamic CurrentDssSettings(const Settings &settings)
{
    DefDssDynamic current;
    current.dss = settings.dss;
    current.transparence = settings.TransparenceDSS;
    current.server = settings.DssServer;
    current.mode = settings.DssMode;
    current.options = settings.DssOptions;
    current.cache = settings.CacheDSS;
    return current;
}
