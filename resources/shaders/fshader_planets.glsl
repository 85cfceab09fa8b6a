// Surface map lit by the vertex Lambert, received shadow, scene filters.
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
in vec2 v_texcoord2;
in vec3 v_normal;
in vec4 v_shadowCoord;
layout(location = 0) out vec4 fragColor;
#include "shadow_factor.glslinc"
void main()
{
    vec4 day = texture(texturePrincipale, v_texcoord);
    fragColor = vec4(day.rgb * v_color.rgb, day.a * v_color.a) * v_diffuse;
    if (u_shadowParams.x > 0.5)
        fragColor.rgb *= mix(1.0, shadowFactor(v_shadowCoord), u_shadowParams.y);
    fragColor.rgb *= vec3(params3.x, params3.y, params3.y);
}
