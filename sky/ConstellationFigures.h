#pragma once
// The 68 constellation artwork pictures, loaded together while the
// constellation figures option is on (read on the picture workers and sent
// a slice at each graphics tick); the celestial-sphere pass picks each
// figure's texture by name, and draws a figure once its picture has arrived.
#include "engine3d/StreamedTexture.h"
#include "engine3d/Utils3D.h"

#include <QString>

#include <array>
#include <memory>

class QOpenGLContext;
class QOpenGLTexture;
class QSurface;

class ConstellationFigures : public Utils3D
{
  public:
    // Starts every picture "<name>.png" of the folder selector (1 "textures br", 2 "textures", 3 "textures
    // hr", then "textures") below dataDirectory, first as "<name>.dds" when dds is non-zero, alpha from
    // brightness, with mipmaps; maxTextureSize texels (0 no limit); context and surface of the view.
    ConstellationFigures(const QString &dataDirectory, quint8 folder, quint8 dds, int maxTextureSize,
                         QOpenGLContext *context, QSurface *surface);
    ~ConstellationFigures() override;
    ConstellationFigures(const ConstellationFigures &) = delete;
    ConstellationFigures &operator=(const ConstellationFigures &) = delete;

    // Picture names in member order ("Constellations/andromeda" ...).
    static const std::array<const char *, 68> FigureNames;
    // Texture of a figure name as listed (null when unknown or not loaded).
    QOpenGLTexture *Texture(const QString &name) const;

    // Sends the pictures read meanwhile while budget (bytes, lowered by what is sent) lasts, the context
    // current; a picture sent whole takes its figure's slot. True when one did.
    bool Send(qint64 &budget);
    // The pictures still read or sent.
    int Pending() const;

    std::array<QOpenGLTexture *, 68>
        figures{};              // owned, null until the picture has arrived (or when it cannot)
    int maximumTextureSize = 0; // texels, as given

  private:
    std::array<std::unique_ptr<StreamedTexture>, 68> loads; // the pictures being read or sent
};
