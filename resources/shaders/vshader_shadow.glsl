// Depth pass of the shadow maps, vertex stage: the drawn node through the
// light's view-projection.
#include "variant_flags.glslinc"
#ifdef GL_ES
precision highp float;
precision highp int;
#endif
layout(location = 0) in vec4 a_position;
uniform mat4 mvp_matrix; // light view-projection
uniform mat4 mat;        // model matrix of the drawn node
uniform float u_warp;    // switch kept by the callers; both settings place the vertex alike
void main()
{
    vec4 clip = mvp_matrix * mat * a_position;
    gl_Position = u_warp > 0.5 ? clip : clip;
}
