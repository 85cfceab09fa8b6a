#version 300 es
precision highp float;
precision mediump int;
// Base texture x occlusion x v_diffuse x vertex colour, received shadow, scene filters.
precision highp sampler2DShadow;
uniform sampler2D texturePrincipale;
uniform sampler2D textureOcclusion;
uniform vec4 v_diffuse;
uniform float v_occlusion;
uniform vec4 params;
uniform vec4 params2;
uniform float u_shadowViz;
uniform sampler2DShadow shadowMap;
uniform vec4 u_shadowParams;
in vec4 v_color;
in vec2 v_texcoord;
in vec3 v_normal;
in vec4 v_shadowCoord;
layout(location = 0) out vec4 fragColor;
float shadowFactor(vec4 coord)
{
    vec3 p = coord.xyz / coord.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    float sum = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            sum += texture(shadowMap, vec3(p.xy + vec2(float(i), float(j)) * u_shadowParams.w, p.z));
    return sum / 9.0;
}
void main()
{
    float occlusion = v_occlusion <= 0.0 ? 1.0 : mix(1.0, texture(textureOcclusion, v_texcoord).r, v_occlusion);
    fragColor = texture(texturePrincipale, v_texcoord) * occlusion * v_diffuse * v_color;
    float shadow = 1.0;
    if (u_shadowParams.x > 0.5) {
        shadow = shadowFactor(v_shadowCoord);
        fragColor.rgb *= mix(1.0, shadow, u_shadowParams.y);
    }
    if (u_shadowViz > 0.5)
        fragColor.rgb = vec3(shadow);
    fragColor.rgb *= params2.x;
    fragColor.gb *= params2.y;
    if (params.y == 10.0 && fragColor.a < 0.15)
        discard;
}
