// Connections of the tile loader's answers to the tile pyramid.
#include "solarsystem/TileAnswers.h"
#include "solarsystem/ThrTileLoader.h"
#include "solarsystem/TilePyramid.h"

// Hands the loader's answers on to the pyramid. The lambdas hold the pyramid by reference and
// receiver only sets the thread and the lifetime of the connections, so the pyramid must outlive
// receiver or loader, whichever goes first.
void ConnectTileAnswers(ThrTileLoader *loader, QObject *receiver, TilePyramid &pyramid)
{
    if (!loader || !receiver)
        return;
    QObject::connect(loader, &ThrTileLoader::tileReady, receiver,
                     [&pyramid](quint64 ticket, const QImage &image, int level, int i, int j, uchar kind) {
                         pyramid.OnTileReady(ticket, image, level, i, j, kind);
                     });
    QObject::connect(loader, &ThrTileLoader::tileDropped, receiver,
                     [&pyramid](quint64 ticket, int level, int i, int j, uchar kind) {
                         pyramid.OnTileDropped(ticket, level, i, j, kind);
                     });
}
