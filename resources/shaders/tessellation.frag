#version 410 core
// Colour tile texel x v_diffuse.
uniform sampler2D surfaceTexture;
uniform vec4 v_diffuse;
in vec2 f_texcoord;
layout(location = 0) out vec4 fragColor;
void main()
{
    fragColor = texture(surfaceTexture, f_texcoord) * v_diffuse;
}
