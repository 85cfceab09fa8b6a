// Depth pass of the shadow maps, fragment stage: only the depth matters.
#include "variant_flags.glslinc"
#ifdef GL_ES
precision highp float;
precision mediump int;
#endif
layout(location = 0) out vec4 fragColor;
void main()
{
    fragColor = vec4(1.0);
}
