#ifdef GL_ES
precision highp sampler2DShadow;
#endif
// Imported models: base texture x occlusion x diffuse x vertex colour with a Blinn-Phong/Schlick lobe and
// an optional relief from the colour map; normal-mapped materials add parallax occlusion mapping and
// either the classic lighting or the sun-only metallic lighting with an environment reflection. The
// received shadow and the scene factors are applied once, at the end.
uniform sampler2D texturePrincipale;
uniform sampler2D textureBump;
uniform sampler2D textureNormal;
uniform sampler2D textureOcclusion;
uniform sampler2D textureMetallicRough;
uniform sampler2D textureReflexion;
uniform sampler2DShadow shadowMap;
uniform vec4 v_diffuse;
uniform vec4 v_specular;
uniform float v_specularStrength;
uniform float v_specMapMode;
uniform vec4 v_pbr;
uniform float v_occlusion;
uniform float v_normalEchelle;
uniform float u_normalViz;
uniform float v_envActif;
uniform vec4 u_envPhys;
uniform float u_envEclat;
uniform float u_envFond;
uniform vec3 v_lightView;
uniform vec3 obs_pos;
uniform float parallaxScale;
uniform float u_parallaxBord;
uniform float u_reliefAlbedo;
uniform vec2 u_reliefPas;
uniform vec4 params;
uniform vec4 params2;
uniform float u_shadowViz;
uniform vec4 u_shadowParams;
in vec4 v_color;
in vec2 v_texcoord;
in vec3 v_normal;
in vec3 v_tangent;
in vec3 v_worldPos;
in float v_lambert;
in vec4 v_shadowCoord;
in vec3 v_lightTS;
in vec3 v_viewTS;
layout(location = 0) out vec4 fragColor;

#include "shadow_factor.glslinc"

float luminance(vec2 uv)
{
    return dot(texture(texturePrincipale, uv).rgb, vec3(0.299, 0.587, 0.114));
}

// Blinn-Phong lobe with Schlick Fresnel, modulated by the specular map, times N.L and the strength.
vec3 specularLobe(vec3 n, vec3 l, vec3 v, vec2 uv)
{
    vec3 h = normalize(l + v);
    float nl = clamp(dot(n, l), 0.0, 1.0);
    float lobe = pow(max(dot(n, h), 0.0), max(v_specular.a, 8.0));
    vec3 f0 = mix(vec3(0.04), v_specular.rgb, v_specularStrength);
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - max(dot(h, v), 0.0), 5.0);
    float mapValue = 1.0;
    if (v_specMapMode > 1.5)
        mapValue = texture(textureReflexion, uv).b;
    else if (v_specMapMode > 0.5)
        mapValue = texture(textureReflexion, uv).r;
    return clamp(fresnel * lobe * mapValue * nl * v_specularStrength, 0.0, 1.0);
}

// Parallax occlusion mapping on the red channel of the bump map; selfShadow gets the soft factor.
vec2 parallaxTexcoord(vec3 viewTS, vec3 lightTS, out float selfShadow)
{
    vec3 v = normalize(viewTS);
    float layers = clamp(mix(10.0, 5.0, abs(v.z)), 5.0, 10.0);
    float layerStep = 1.0 / layers;
    vec2 delta = v.xy / max(abs(v.z), 0.1) * parallaxScale / layers;
    vec2 uv = v_texcoord;
    float depth = 0.0;
    float height = 1.0 - texture(textureBump, uv).r;
    for (int i = 0; i < 20 && depth < height; ++i) {
        uv -= delta;
        depth += layerStep;
        height = 1.0 - texture(textureBump, uv).r;
    }
    selfShadow = 1.0;
    vec3 l = normalize(lightTS);
    if (l.z > 0.0) {
        float surface = texture(textureBump, uv).r;
        vec2 towards = l.xy / l.z * parallaxScale / layers;
        float blocked = 0.0;
        for (int i = 1; i <= 5; ++i) {
            float h = texture(textureBump, uv + towards * float(i)).r;
            blocked = max(blocked, (h - surface - float(i) * layerStep * 0.2) * 4.0);
        }
        selfShadow = 1.0 - clamp(blocked, 0.0, 0.7);
    }
    return uv;
}

void main()
{
    float shadow = u_shadowParams.x > 0.5 ? shadowFactor(v_shadowCoord) : 1.0;
    vec3 geometric = normalize(v_normal);
    if (params2.z > 0.5 && !gl_FrontFacing)
        geometric = -geometric;
    vec3 l = normalize(v_lightView);
    vec3 v = normalize(obs_pos - v_worldPos);

    if (params.z < 4.0) {
        float occlusion = v_occlusion <= 0.0 ? 1.0 : mix(1.0, texture(textureOcclusion, v_texcoord).r, v_occlusion);
        fragColor = texture(texturePrincipale, v_texcoord) * occlusion * v_diffuse * v_color;
        if (u_reliefAlbedo != 0.0 && params2.z > 0.5) {
            float dx = luminance(v_texcoord + vec2(u_reliefPas.x, 0.0)) - luminance(v_texcoord - vec2(u_reliefPas.x, 0.0));
            float dy = luminance(v_texcoord + vec2(0.0, u_reliefPas.y)) - luminance(v_texcoord - vec2(0.0, u_reliefPas.y));
            vec3 t = v_tangent - geometric * dot(geometric, v_tangent);
            t = length(t) > 1e-8 ? normalize(t) : vec3(1.0, 0.0, 0.0);
            vec3 b = cross(geometric, t);
            vec3 tilted = normalize(geometric - u_reliefAlbedo * 0.5 * (dx * t + dy * b));
            float ratio = clamp(clamp(dot(tilted, l), 0.0, 1.0) / max(v_lambert, 0.2), 0.0, 2.5);
            fragColor.rgb *= mix(1.0, ratio, min(abs(u_reliefAlbedo) / 4.0, 1.0));
        }
        if (v_specularStrength > 0.0)
            fragColor.rgb += specularLobe(geometric, l, v, v_texcoord);
    } else {
        float selfShadow = 1.0;
        vec2 uv = params.z >= 5.0 ? parallaxTexcoord(v_viewTS, v_lightTS, selfShadow) : v_texcoord;
        vec3 mapped = texture(textureNormal, uv).rgb * 2.0 - 1.0;
        mapped.xy *= v_normalEchelle;
        vec3 n = normalize(mapped);
        vec3 lt = normalize(v_lightTS);
        vec3 vt = normalize(v_viewTS);
        vec4 albedo = texture(texturePrincipale, uv) * v_diffuse;
        float nl = clamp(dot(n, lt), 0.0, 1.0) * selfShadow;
        if (u_normalViz > 0.5) {
            float deviation = degrees(acos(clamp(n.z, -1.0, 1.0))) / 45.0;
            fragColor = vec4(vec3(deviation), 1.0);
        } else if (v_pbr.x > 0.5) {
            float roughness = v_pbr.z;
            float metallic = v_pbr.y;
            if (v_pbr.w > 0.5) {
                vec4 mr = texture(textureMetallicRough, uv);
                roughness = mr.g;
                metallic = mr.b;
            }
            roughness = max(roughness, 0.045);
            vec3 f0 = mix(vec3(0.04), albedo.rgb, metallic);
            vec3 h = normalize(lt + vt);
            float nh = max(dot(n, h), 0.0);
            float tight = clamp(2.0 / pow(roughness, 4.0) - 2.0, 8.0, 128.0);
            float day = sqrt(nl * shadow);
            vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - max(dot(h, vt), 0.0), 5.0);
            vec3 sun = fresnel * (pow(nh, 6.0) * 0.95 + pow(nh, tight) * (tight * 0.0625 + 1.0) * 1.05) * day *
                       v_specularStrength;
            vec3 diffuse = albedo.rgb * (1.0 - metallic) * (0.7 + day);
            vec3 base = albedo.rgb * (f0 * 0.95 + 0.22);
            if (v_envActif > 0.5 && u_envPhys.w > 0.0) {
                vec3 r = reflect(-v, geometric);
                vec3 toBody = u_envPhys.xyz - v_worldPos;
                float d = length(toBody);
                vec3 dir = toBody / max(d, 1e-6);
                float sinL = clamp(u_envPhys.w / max(d, 1e-6), 0.0, 1.0);
                float cosL = sqrt(1.0 - sinL * sinL);
                float k = max(dot(r, dir), 0.0);
                float g = u_envEclat * mix(pow(k, 1.0 / max(roughness, 0.045)) * sinL * sinL, 1.0,
                                           smoothstep(cosL - 0.03, cosL + 0.03, k));
                base = fresnel * (u_envFond + g);
            }
            fragColor = vec4(clamp(diffuse + base + clamp(sun, 0.0, 1.5), 0.0, 1.0), albedo.a);
        } else {
            fragColor = vec4(albedo.rgb * (0.6 + nl * shadow), albedo.a);
            if (v_specularStrength > 0.0)
                fragColor.rgb += specularLobe(n, lt, vt, uv);
        }
    }

    if (u_shadowParams.x > 0.5)
        fragColor.rgb *= mix(1.0, shadow, u_shadowParams.y);
    if (u_shadowViz > 0.5)
        fragColor.rgb = vec3(shadow);
    fragColor.rgb *= params2.x;
    fragColor.gb *= params2.y;
    if (params.y == 10.0 && fragColor.a < 0.15)
        discard;
}
