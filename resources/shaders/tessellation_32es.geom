#version 320 es
precision highp float;
precision mediump int;
// Pass-through of the tessellated triangles.
layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;
in vec2 g_texcoord[];
out vec2 f_texcoord;
void main()
{
    for (int i = 0; i < 3; ++i) {
        f_texcoord = g_texcoord[i];
        gl_Position = gl_in[i].gl_Position;
        EmitVertex();
    }
    EndPrimitive();
}
