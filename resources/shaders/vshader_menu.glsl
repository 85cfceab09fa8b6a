// Camera-facing quads: billboard_matrix with its fourth column replaced by vect places the quad.
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texcoord;
uniform mat4 mvp_matrix;
uniform mat4 billboard_matrix;
uniform vec4 vect;
out vec4 v_color;
out vec2 v_texcoord;
void main()
{
    v_color = a_color;
    v_texcoord = a_texcoord;
    mat4 placement = billboard_matrix;
    placement[3] = vect;
    gl_Position = mvp_matrix * placement * a_position;
}
