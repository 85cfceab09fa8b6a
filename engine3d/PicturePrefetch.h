#pragma once
// Pictures decoded ahead of their upload on worker threads, by file path: Utils3D::ReadImage takes
// the decoded picture instead of reading the file again (once). DDS files are not decoded ahead.
#include <QStringList>

class QThreadPool;

// The form a picture decoded ahead is kept in.
enum class PrefetchForm {
    Decoded,              // as the file decodes
    TextureRows,          // ARGB32 with its rows turned bottom-up, as Utils3D::LoadTexture uploads a picture
    TextureRowsAndLevels, // the same, with the mipmap chain Utils3D::CreateTexture would average for it
    TextureLevels,        // ARGB32 in the file's row order, with that mipmap chain
};

// Starts the decoding of each existing picture file not already pending. The pictures of a higher
// priority are decoded before those of a lower one still waiting for a worker (the first sky's
// landscape before the icons and the panoramas asked for ahead of it).
void PrefetchPictures(const QStringList &paths, PrefetchForm form = PrefetchForm::Decoded, int priority = 0);
// True while a decoding of that picture file, started by PrefetchPictures, has not ended: a caller that
// must not wait on the disk loads the picture at a later turn.
bool PictureStillDecoding(const QString &path);
// Forgets the pictures not taken (their memory is freed once their decoding ends).
void DropPrefetchedPictures();
// The picture workers: the threads that decode the pictures ahead and those the streamed textures read
// (engine3d/StreamedTexture.h).
QThreadPool &PictureWorkers();
