#version 410 core
// One vertex per patch: its lower-left corner in tile texture coordinates.
layout(location = 0) in vec2 vertexPosition;
out vec2 tc_position;
void main()
{
    tc_position = vertexPosition;
}
