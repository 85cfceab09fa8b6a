// Glyph quads in window space (mvp_matrix is the window ortho).
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texcoord;
uniform mat4 mvp_matrix;
uniform vec4 vect;
out vec4 v_color;
out vec2 v_texcoord;
void main()
{
    v_color = a_color;
    v_texcoord = a_texcoord;
    gl_Position = mvp_matrix * a_position;
}
