#pragma once
// One sky-survey server of dss.ini with its image types.
#include <QString>

#include <array>

struct DefDSSImageType {
    QString name;                  // image type name shown in the type list; empty ends the types
    QString url;                   // address text of the image type; empty ends the types
    QString color = QStringLiteral("false"); // colour text as stored in the file ("false" when never read)
};

struct DefDSS {
    QString server;                          // server name shown in the server list
    std::array<DefDSSImageType, 100> types;  // image types: slots up to the first empty name or url
};
