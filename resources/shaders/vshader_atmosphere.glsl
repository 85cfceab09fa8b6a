// Sky dome around the observer, vertex stage.
#include "variant_flags.glslinc"
#ifdef GL_ES
precision highp float;
precision mediump int;
#endif
layout(location = 0) in vec4 position;
uniform mat4 M;   // model
uniform mat4 MVP; // model-view-projection
out vec3 fragPos; // dome point, scene frame
void main()
{
    fragPos = (M * position).xyz;
    gl_Position = MVP * position;
}
