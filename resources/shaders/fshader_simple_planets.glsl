// Texel x v_diffuse x vertex colour, received shadow, scene filters, then v_diffuse once more.
#ifdef GL_ES
precision highp sampler2DShadow;
#endif
uniform sampler2D texturePrincipale;
uniform vec4 v_diffuse;
uniform vec4 params3;
uniform sampler2DShadow shadowMap;
uniform vec4 u_shadowParams;
in vec4 v_color;
in vec2 v_texcoord;
in vec4 v_shadowCoord;
layout(location = 0) out vec4 fragColor;
#include "shadow_factor.glslinc"
void main()
{
    fragColor = texture(texturePrincipale, v_texcoord) * v_diffuse * v_color;
    if (u_shadowParams.x > 0.5)
        fragColor.rgb *= mix(1.0, shadowFactor(v_shadowCoord), u_shadowParams.y);
    fragColor.rgb *= vec3(params3.x, params3.y, params3.y);
    fragColor *= v_diffuse;
}
