#pragma once
// The vertex attributes of a SurfaceVertex (spheres, rings and surface tiles), in vertex order.
#include "engine3d/GlObjects.h"
#include "engine3d/MeshGeometry.h"

// The tangent starts at byte 56, the last 16 bytes of the 72-byte vertex.
inline constexpr VertexAttribute SurfaceVertexAttributes[6] = {{"a_position", 0, 3},  {"a_color", 12, 4},
                                                               {"a_texcoord", 28, 2}, {"a_texcoord2", 36, 2},
                                                               {"a_normal", 44, 3},   {"a_tangent", 56, 4}};

// Feeds the first count SurfaceVertex attributes that the bound program has from the bound vertex buffer.
inline void SetSurfaceAttributes(QOpenGLShaderProgram &program, int count)
{
    SetVertexAttributes(program, SurfaceVertexAttributes, count, int(sizeof(SurfaceVertex)));
}
