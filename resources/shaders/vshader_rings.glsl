// Saturn's rings, vertex stage: placement of the ring mesh (local radius
// 0.548 to 1, z = 0) and its local coordinate for the eclipse term.
#include "variant_flags.glslinc"
#ifdef GL_ES
precision highp float;
precision highp int;
#endif
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texcoord;
layout(location = 3) in vec2 a_texcoord2; // declared, not read
layout(location = 4) in vec3 a_normal;    // declared, not read
layout(location = 5) in vec4 a_tangent;   // declared, not read
uniform mat4 mvp_matrix;
uniform mat4 mat;
out vec4 v_color;
out vec2 v_texcoord;
out vec2 v_local; // ring mesh coordinate
void main()
{
    gl_Position = mvp_matrix * mat * a_position;
    v_local = a_position.xy;
    v_color = a_color;
    v_texcoord = a_texcoord;
}
