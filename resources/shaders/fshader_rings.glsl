// Saturn's rings, fragment stage: the ring texture lit by the scene factors
// and darkened by the analytic shadow of Saturn and its large moons.
#include "variant_flags.glslinc"
#ifdef GL_ES
precision highp float;
precision mediump int;
#endif
uniform sampler2D texturePrincipale;
uniform sampler2D textureNormal; // declared, not read
uniform vec4 v_diffuse;
uniform vec4 params;             // declared, not read
uniform vec4 params2;            // x scene luminosity L, y night-mode factor k
uniform mat4 u_ringMatPhys;      // ring mesh -> scene frame of the eclipse uniforms
in vec4 v_color;
in vec2 v_texcoord;
in vec2 v_local;
layout(location = 0) out vec4 fragColor;
#include "eclipse.glslinc"
void main()
{
    vec4 colour = texture(texturePrincipale, v_texcoord) * v_diffuse * v_color;
    if (eclipseActive())
        colour.rgb *= analyticShadowAt((u_ringMatPhys * vec4(v_local, 0.0, 1.0)).xyz);
    colour.rgb *= vec3(params2.x, params2.x * params2.y, params2.x * params2.y);
    fragColor = colour;
}
