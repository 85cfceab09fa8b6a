#pragma once
// The module catalogue that a view test's loopback server offers: its version page
// names the server itself as the only pack server and lists the packs.
#include "LocalFileServer.h"
#include "ViewHomeSupport.h"
#include "view/OnlineParameters.h"

#include <QByteArray>
#include <QList>

namespace viewhome
{

// One pack of the catalogue.
struct OfferedPack {
    QByteArray name;
    QByteArray dir = {}; // folder it unpacks into, empty for the data folder
    qint64 sizeKb = 1;
    int version = 1;
    bool optional = true;
    QByteArray path = {}; // address below the server; empty: "/packs/<name>", ".zip" added when missing
};

// The mandatory pack every catalogue of these tests starts with.
inline OfferedPack corePack()
{
    return {.name = "core.zip", .dir = "data", .version = 2, .optional = false};
}

// Serves the version page listing packs (in that order) from server and makes it the program's
// main web server; the second web server refuses connections.
inline void offerPacks(LocalFileServer &server, const QList<OfferedPack> &packs)
{
    QByteArray page =
        "[General]\nver_lin=3.0.316\n[server_0]\nname=local\nurl=" + server.base().toUtf8() + "\n";
    for (qsizetype i = 0; i < packs.size(); ++i) {
        const OfferedPack &pack = packs[i];
        const QByteArray path = !pack.path.isEmpty()         ? pack.path
                                : pack.name.endsWith(".zip") ? "/packs/" + pack.name
                                                             : "/packs/" + pack.name + ".zip";
        page += "[file_" + QByteArray::number(i) + "]\nname=" + pack.name + "\nurl=[server]" + path +
                "\ndir=" + pack.dir + "\nos=LWM\nversion=" + QByteArray::number(pack.version) +
                "\nsize=" + QByteArray::number(pack.sizeKb) +
                "\noptional=" + (pack.optional ? "true" : "false") + "\n";
    }
    server.setFile("/version301-qt6.htm", page);
    onlineparams::SetWebServers(server.base(), closedServerRoot());
}

} // namespace viewhome
