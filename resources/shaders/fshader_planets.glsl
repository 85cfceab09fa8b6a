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
float shadowFactor(vec4 coord)
{
    vec3 p = coord.xyz / coord.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
#if __VERSION__ == 410
    if (p.z > 1.0) return 1.0;
#endif
    float sum = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
#ifdef GL_ES
            sum += texture(shadowMap, vec3(p.xy + vec2(float(i), float(j)) * u_shadowParams.w, p.z));
#else
            sum += texture(shadowMap, vec3(p.xy + vec2(float(i), float(j)) * u_shadowParams.w, p.z - u_shadowParams.z));
#endif
    return sum / 9.0;
}
void main()
{
    vec4 day = texture(texturePrincipale, v_texcoord);
    fragColor = vec4(day.rgb * v_color.rgb, day.a * v_color.a) * v_diffuse;
    if (u_shadowParams.x > 0.5)
        fragColor.rgb *= mix(1.0, shadowFactor(v_shadowCoord), u_shadowParams.y);
    fragColor.rgb *= vec3(params3.x, params3.y, params3.y);
}
