#pragma once
// The 68 constellation artwork pictures, loaded together while the
// constellation figures option is on; the celestial-sphere pass picks each
// figure's texture by name.
#include "engine3d/Utils3D.h"

#include <QString>

#include <array>

class QOpenGLContext;
class QOpenGLTexture;
class QSurface;

class ConstellationFigures : public Utils3D
{
  public:
    // Loads every picture "<name>.png" of the folder selector (1..3) below dataDirectory; dds as in
    // LoadTexture; maxTextureSize texels (0 no limit); context and surface of the view.
    ConstellationFigures(const QString &dataDirectory, quint8 folder, quint8 dds, int maxTextureSize,
                         QOpenGLContext *context, QSurface *surface);
    ~ConstellationFigures() override;
    ConstellationFigures(const ConstellationFigures &) = delete;
    ConstellationFigures &operator=(const ConstellationFigures &) = delete;

    // Picture names in member order ("Constellations/andromeda" ...).
    static const std::array<const char *, 68> FigureNames;
    // Texture of a figure name as listed (null when unknown or not loaded).
    QOpenGLTexture *Texture(const QString &name) const;

    std::array<QOpenGLTexture *, 68> figures{}; // owned, null when the picture did not load
    int maximumTextureSize = 0;                 // texels, as given
};
