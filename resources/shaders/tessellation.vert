#version 410 core
// Relief tiles, vertex stage: one vertex per patch, the patch origin in tile
// coordinates [0, 1]^2, handed on unchanged.
layout(location = 0) in vec2 vertexPosition;
out vec2 controlOrigin;
void main()
{
    controlOrigin = vertexPosition;
}
