// Simple spheres, cloud shells and the landscape, fragment stage: one colour
// map, plain lit or as a cloud shell (soft terminator, relief of the cloud
// layer from its density and its cloud-top height, micro-detail, forward
// scattering), then the eclipse and shadow-map terms and the scene factors.
#include "variant_flags.glslinc"
#ifdef GL_ES
precision highp float;
precision mediump int;
precision highp sampler2DShadow;
#endif
uniform sampler2D texturePrincipale; // colour; cloud density in alpha
uniform sampler2D textureHauteur;    // cloud-top height, red 0..1 for 0..13 km
uniform sampler2DShadow shadowMap;
uniform vec4 v_diffuse;
uniform vec3 v_light;
uniform vec4 params3;
uniform vec4 cloudParams;
uniform vec4 u_cloudDetail; // x micro-detail gain, y height-map gain
uniform vec4 u_shadowParams;
in vec4 v_color;
in vec2 v_texcoord;
in vec3 v_geomNormal;
in vec3 v_objectPos;
in vec4 v_shadowCoord;
in float v_daylight;
layout(location = 0) out vec4 fragColor;
#include "eclipse.glslinc"
#include "shadow_factor.glslinc"

const float kCloudMaxTilt = 0.7;
const float kCloudHeightTilt = 0.0022;

float cloudHash(vec3 p)
{
    p = fract(p * vec3(443.897, 441.423, 397.297));
    p += dot(p, p.yzx + 19.19);
    return fract((p.x + p.y) * p.z);
}

float cloudNoise(vec3 p)
{
    vec3 i = floor(p);
    vec3 f = fract(p);
    vec3 w = f * f * (3.0 - 2.0 * f);
    float x00 = mix(cloudHash(i), cloudHash(i + vec3(1.0, 0.0, 0.0)), w.x);
    float x10 = mix(cloudHash(i + vec3(0.0, 1.0, 0.0)), cloudHash(i + vec3(1.0, 1.0, 0.0)), w.x);
    float x01 = mix(cloudHash(i + vec3(0.0, 0.0, 1.0)), cloudHash(i + vec3(1.0, 0.0, 1.0)), w.x);
    float x11 = mix(cloudHash(i + vec3(0.0, 1.0, 1.0)), cloudHash(i + vec3(1.0, 1.0, 1.0)), w.x);
    return mix(mix(x00, x10, w.y), mix(x01, x11, w.y), w.z);
}

float cloudFbm(vec3 p)
{
    float sum = 0.0;
    float amplitude = 0.5;
    for (int i = 0; i < 4; ++i) {
        sum += amplitude * cloudNoise(p);
        amplitude *= 0.5;
        p *= 2.02;
    }
    return sum * 1.0667;
}

// Screen-space gradient on the sphere of a value v, without a tangent frame.
vec3 surfaceGradient(vec3 dP, vec3 dQ, vec3 Nc, float D, float v)
{
    return (cross(dQ, Nc) * dFdx(v) + cross(Nc, dP) * dFdy(v)) / D;
}

vec4 cloudShell()
{
    float d = clamp(v_daylight, 0.0, 1.0);
    vec3 Nc = normalize(v_objectPos);
    vec3 dP = dFdx(v_objectPos);
    vec3 dQ = dFdy(v_objectPos);
    vec2 mapSize = vec2(textureSize(texturePrincipale, 0));

    float texelArc = 6.2831853 / max(mapSize.x, 1.0);
    float magnification = texelArc / max(length(dP), 1e-7);
    float detail = clamp(u_cloudDetail.x * (magnification - 2.0) * 0.12, 0.0, 1.0);

    vec2 uvE = v_texcoord;
    float h;
    if (detail > 0.0) {
        vec2 jitter = vec2(cloudFbm(9.0 * Nc), cloudFbm(9.0 * Nc + vec3(17.3, 41.7, 29.1))) - 0.5;
        uvE += jitter * detail * (6.0 / mapSize);
        h = texture(texturePrincipale, uvE).a + detail * 0.35 * (cloudFbm(420.0 * Nc) - 0.5);
    } else {
        h = texture(texturePrincipale, v_texcoord).a;
    }

    float hn = texture(textureHauteur, uvE).r * min(u_cloudDetail.y, 1.0) * texture(texturePrincipale, uvE).a;
    float hh = hn * u_cloudDetail.y;

    float D = dot(cross(dP, dQ), Nc);
    D = D < 0.0 ? min(D, -1e-9) : max(D, 1e-9);
    vec3 grad = surfaceGradient(dP, dQ, Nc, D, h);
    vec3 gradT = surfaceGradient(dP, dQ, Nc, D, hh);

    vec3 Nb = Nc;
    float g = length(grad);
    if (g > 1e-7)
        Nb -= grad / g * min(cloudParams.w * g, kCloudMaxTilt);
    float gT = length(gradT);
    if (gT > 1e-7)
        Nb -= gradT / gT * min(kCloudHeightTilt * gT, 0.35);
    Nb = normalize(Nb);

    float dLocal = smoothstep(-cloudParams.x, 1.6 * cloudParams.x, dot(Nb, v_light) + 0.10 * hn);

    vec4 cloud = texture(texturePrincipale, uvE);
    vec4 colour = cloud;
    colour.rgb *= cloudParams.z + dLocal;

    vec3 Lt = v_light - Nc * dot(Nc, v_light);
    float lt2 = dot(Lt, Lt);
    float slopeL = lt2 > 1e-8 ? dot(gradT, Lt) / sqrt(lt2) : 0.0;
    float shade = clamp(0.0018 * slopeL, -0.12, 0.55);
    if (hn > 0.01)
        colour.rgb *= 1.0 - shade * smoothstep(0.04, 0.30, dLocal);

    float edge = 1.0 - abs(2.0 * dLocal - 1.0);
    colour.rgb += vec3(1.0, 0.86, 0.72) * edge * edge * edge * cloudParams.y * cloud.rgb;
    colour.a *= 0.15 + 0.85 * d;
    return colour;
}

void main()
{
    vec4 colour;
    if (params3.w > 0.5)
        colour = cloudShell();
    else
        colour = texture(texturePrincipale, v_texcoord) * v_diffuse * v_color;

    if (eclipseActive())
        colour.rgb *= analyticShadowAt(receiverPoint(normalize(v_geomNormal)));
    if (u_shadowParams.x > 0.5)
        colour.rgb *= mix(1.0, ShadowFactor(v_shadowCoord), u_shadowParams.y);
    colour.rgb *= vec3(params3.x, params3.y, params3.y);
    // Plain mode thus applies v_diffuse twice, as the landscape's colours expect.
    fragColor = colour * v_diffuse;
}
