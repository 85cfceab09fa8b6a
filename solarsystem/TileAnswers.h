#pragma once
// The GUI-thread side of the tile loader's answers: ThrTileLoader::tileReady
// and ThrTileLoader::tileDropped delivered (queued) to a TilePyramid, which keeps
// at most 16 results waiting and tells stale answers apart by their ticket.
class QObject;
class ThrTileLoader;
class TilePyramid;

// Connects the loader's two signals to pyramid.OnTileReady / OnTileDropped, run in the thread of receiver
// (the view, on the GUI thread); the connections end with receiver or loader.
void ConnectTileAnswers(ThrTileLoader *loader, QObject *receiver, TilePyramid &pyramid);
