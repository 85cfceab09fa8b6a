// The engine's slots for the surface tiles' textures, handed to the tile pyramid that fills them.
#pragma once

#include <array>
#include <vector>

class QOpenGLTexture;
class render3D;

struct TileTextureSlots {
    std::array<std::vector<QOpenGLTexture *>, 4> *colour = nullptr;
    std::array<std::vector<QOpenGLTexture *>, 4> *relief = nullptr;
};

// The colour and relief slot grids of the engine: sized when the engine is made, their textures destroyed
// when it goes; in between the tile pyramid installs and releases the textures in them.
TileTextureSlots TileTextureSlotsOf(render3D &engine);
