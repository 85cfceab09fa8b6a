// Textured quads: position through mvp_matrix x mat, colour and texture coordinate passed on.
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texcoord;
uniform mat4 mvp_matrix;
uniform mat4 mat;
uniform vec4 v_diffuse;
out vec4 v_color;
out vec2 v_texcoord;
void main()
{
    v_color = a_color;
    v_texcoord = a_texcoord;
    gl_Position = mvp_matrix * mat * vec4(a_position.xyz, 1.0);
}
