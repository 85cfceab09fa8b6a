// Planetary rings: flat annulus, texture across the ring width.
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texcoord;
layout(location = 3) in vec2 a_texcoord2;
layout(location = 4) in vec3 a_normal;
layout(location = 5) in vec4 a_tangent;
uniform mat4 mvp_matrix;
uniform mat4 mat;
out vec4 v_color;
out vec2 v_texcoord;
out vec2 v_texcoord2;
void main()
{
    v_color = a_color;
    v_texcoord = a_texcoord;
    v_texcoord2 = a_texcoord2;
    gl_Position = mvp_matrix * mat * vec4(a_position.xyz, 1.0);
}
