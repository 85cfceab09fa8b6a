#version 320 es
precision highp float;
precision mediump int;
precision highp sampler2DShadow;
// Relief tiles, fragment stage: the unified Earth mode (terminator, ocean
// specular, city lights), the Phong mode of the Moon and Mars, the
// wireframe, cast shadows from the relief shadow map (3 x 3 comparisons) and
// the diagnostic probes chosen by u_shadowViz. The program is built with
// RELIEF_WITHOUT_PROBES defined when no probe switch is set: the probes then
// cost a software rasteriser nothing.
in wireFrameVertex {
    vec3 edgeDistance;
    vec4 worldPosition;
    vec3 worldNormal;
    vec3 objNormal;
    vec4 position;
    vec3 normal;
    vec2 texCoords;
    float tessNiveau;
    float tessNiveauInt;
    float tessHauteur;
    float tessAmpli;
    float tessFondu;
    vec2 tessExtent;
} inVertex;

layout(location = 0) out vec4 fragColor;

struct LightInfo {
    vec4 position;  // eye space, w = 0
    vec3 intensity;
};
struct LineInfo {
    float width;
    vec4 color;
};
uniform LightInfo light;
uniform LineInfo line;

uniform int shaderModel;            // 1 wireframe, otherwise shaded
uniform sampler2D surfaceTexture;   // colour tile (unit 1)
uniform vec2 u_couleurTaille;       // logical colour size (0: no border)
uniform sampler2D heightMap;        // relief tile (unit 0)
uniform vec2 u_tailleCarte;         // logical relief size, texels
uniform float u_reliefEchelle;      // 65535 (16-bit relief) or 255
uniform float u_reliefKnee;
uniform float u_reliefKneeCoef;
uniform vec4 tileGeo;
uniform float patchLift;
uniform float u_penteMax;
uniform float u_normalForce;        // 0 mesh normal, 1 per-fragment relief normal
uniform mat3 normalMatrix;
uniform mat3 worldNormalMatrix;

uniform sampler2DShadow shadowMap;  // unit 5
uniform mat4 u_lightMat;            // world -> light clip space
uniform vec4 u_shadowParams;        // x on, y strength, z bias, w texel (1 / map size)
uniform float u_shadowFloor;
uniform float u_termDoux;
uniform float u_shadowBord;
uniform vec4 u_shadowCap;           // xyz cap centre (world), w radius
uniform vec3 u_shadowLightDir;      // unit world direction towards the light
uniform float u_shadowSlope;
uniform float u_shadowTexels;
uniform float u_shadowViz;          // probe number (0 none)
uniform float u_couleurOmbree;      // the colour map carries its own shading

uniform float u_liftRef;
uniform float u_grid;               // 3 or 4
uniform vec4 u_bordPlat;
uniform float u_reliefBord;
uniform float u_vizFondu;

uniform vec4 params;                // y night map present, w = 2 Earth reflection
uniform vec4 params2;               // x luminosity, y night-mode factor
uniform vec4 params4;               // x unified Earth mode, y ambient, z terminator half-width, w limb
uniform float earthDayGain;
uniform vec4 v_diffuse;
uniform vec3 v_light;               // object space direction to the Sun
uniform vec3 obs_pos_refl;          // observer, object space
uniform sampler2D textureNuit;      // unit 3
uniform sampler2D textureReflexion; // unit 4

const float Pi = 3.14159265358979;

// Hermite ramp between e0 and e1 that also accepts e0 >= e1 (a step when they are equal).
float ramp(float e0, float e1, float x)
{
    if (e0 == e1)
        return x < e0 ? 0.0 : 1.0;
    float t = clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

float kneeCompressed(float x)
{
    if (u_reliefKnee <= 0.0 || x <= u_reliefKnee)
        return x;
    return u_reliefKnee + (x - u_reliefKnee) * u_reliefKneeCoef;
}

// Per-fragment relief normal (object space) and the slope it keeps.
vec3 reliefNormal(out float slopeKept)
{
    slopeKept = 0.0;
    vec3 nb = normalize(inVertex.objNormal);
    vec2 size = u_tailleCarte;
    if (size.x <= 0.0 || size.y <= 0.0)
        return nb;
    float sinPhi = max(length(nb.xy), 0.05);
    vec3 eTheta = vec3(-nb.y, nb.x, 0.0) / sinPhi;
    vec3 ePhi = cross(eTheta, nb);
    vec2 pad = (inVertex.texCoords * size + 1.0) / (size + 2.0);
    vec2 stepTexels = clamp(max(inVertex.tessExtent, vec2(1e-4)) * size, vec2(1.0), size);
    vec2 texel = 1.0 / (size + 2.0);
    float left = kneeCompressed(texture(heightMap, pad - vec2(texel.x, 0.0)).r * u_reliefEchelle);
    float right = kneeCompressed(texture(heightMap, pad + vec2(texel.x, 0.0)).r * u_reliefEchelle);
    float down = kneeCompressed(texture(heightMap, pad - vec2(0.0, texel.y)).r * u_reliefEchelle);
    float up = kneeCompressed(texture(heightMap, pad + vec2(0.0, texel.y)).r * u_reliefEchelle);
    float dhdu = inVertex.tessAmpli * (right - left) * 0.5 * stepTexels.x;
    float dhdv = inVertex.tessAmpli * (up - down) * 0.5 * stepTexels.y;
    float rho = 1.0001 + patchLift;
    float a = dhdu / (rho * sinPhi * tileGeo.z);
    float b = dhdv / (rho * tileGeo.w);
    float largest = max(abs(a), abs(b));
    if (u_penteMax > 0.0 && largest > u_penteMax) {
        a *= u_penteMax / largest;
        b *= u_penteMax / largest;
        largest = u_penteMax;
    }
    slopeKept = largest;
    return normalize(nb + eTheta * a + ePhi * b);
}

vec2 sphereUV(vec3 n)
{
    float theta = atan(-n.y, n.x);
    return vec2(fract(1.0 - (theta - Pi / 2.0) / (2.0 * Pi)), asin(clamp(n.z, -1.0, 1.0)) / Pi + 0.5);
}

bool lightSpaceInvalid(vec3 c)
{
    return any(isnan(c)) || c.x < 0.0 || c.y < 0.0 || c.z < 0.0;
}

vec3 lightSpace()
{
    vec4 l = u_lightMat * vec4(inVertex.worldPosition.xyz, 1.0);
    return l.xyz / l.w * 0.5 + 0.5;
}

float compareAt(vec2 xy, float depth)
{
    return textureGrad(shadowMap, vec3(xy, depth), vec2(0.0), vec2(0.0));
}

// Cast-shadow factor (1 lit) of the fragment with world normal n; fade: the cap edge fade.
float shadowFactor(vec3 n, out float fade)
{
    vec3 c = lightSpace();
    vec3 L = u_shadowLightDir;
    float edge;
    if (u_shadowCap.w > 0.0) {
        vec3 r = inVertex.worldPosition.xyz - u_shadowCap.xyz;
        edge = u_shadowCap.w - length(r - dot(r, L) * L);
    } else {
        edge = min(min(c.x, 1.0 - c.x), min(c.y, 1.0 - c.y));
    }
    fade = clamp(edge / max(u_shadowBord, 1e-4), 0.0, 1.0);
    if (lightSpaceInvalid(c))
        return 1.0;
    if (c.x > 1.0 || c.y > 1.0 || c.z > 1.0)
        return 1.0;
    float threshold = max(u_shadowTexels, 0.25);
    float facing = dot(n, L);
    if (facing <= 0.0)
        return 1.0;
    float k = clamp(facing, 0.0, 1.0);
    float slope = sqrt(max(1.0 - k * k, 0.0)) / max(k, 0.25);
    vec3 o = normalize((u_lightMat * vec4(n, 0.0)).xyz);
    float g = min(u_shadowSlope, 0.5);
    o.xy *= g / max(u_shadowSlope, 1e-4);
    float texel = u_shadowParams.w;
    float reference = c.z - texel * (0.5 + min(u_shadowSlope * slope, threshold));
    float sum = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            sum += compareAt(c.xy + (vec2(float(i), float(j)) + o.xy * g) * texel, reference);
    return sum / 9.0;
}

float shadowResult(float factor, float fade)
{
    return max(mix(1.0, factor, clamp(u_shadowParams.y, 0.0, 1.0) * fade), clamp(u_shadowFloor, 0.0, 1.0));
}

vec3 oceanSpecular(vec3 N, vec3 uvNormal)
{
    float specu = texture(textureReflexion, sphereUV(uvNormal)).b;
    vec3 R = reflect(-v_light, N);
    vec3 H = normalize(v_light + obs_pos_refl);
    float i = 0.6 + pow(max(dot(R, H), 0.0), 10.0);
    return clamp(vec3(0.3, 0.43, 0.74) * 0.8 * i * specu, 0.0, 0.9);
}

void main()
{
    bool level4 = u_grid > 3.5;
    bool shadowsOn = u_shadowParams.x > 0.5;

    // 1-2. Normals.
    float slopeKept = 0.0;
    vec3 objectNormal, eyeNormal, worldNormal;
    if (u_normalForce > 0.001) {
        vec3 relief = reliefNormal(slopeKept);
        vec3 n = normalize(mix(normalize(inVertex.objNormal), relief, clamp(u_normalForce, 0.0, 1.0)));
        objectNormal = n;
        eyeNormal = normalMatrix * n;
        worldNormal = worldNormalMatrix * n;
    } else {
        objectNormal = normalize(inVertex.objNormal);
        eyeNormal = normalize(inVertex.normal);
        worldNormal = normalize(inVertex.worldNormal);
    }

    // 3. Probes.
    float viz = u_shadowViz;
    float edgeTrace = 0.0;
    // The cast-shadow factor is worked out once and shared by every use below: a software
    // rasteriser runs each call site of a branch for every fragment, taken or not.
    float shadowFade = 0.0;
    float shadowValue = 1.0;
    if (shadowsOn || abs(viz - 13.0) < 0.5)
        shadowValue = shadowFactor(worldNormal, shadowFade);
#ifndef RELIEF_WITHOUT_PROBES
    if (viz > 5.5 && viz < 7.5) {
        float n = clamp(viz < 6.5 ? inVertex.tessNiveau : inVertex.tessNiveauInt, 0.0, 64.0);
        if (n < 0.999) {
            fragColor = vec4(1.0, 0.0, 0.0, 1.0);
        } else {
            float r = n > 16.0 ? clamp((n - 16.0) / 32.0, 0.0, 1.0) : 0.0;
            float g = clamp(1.0 - abs(n - 16.0) / 16.0, 0.0, 1.0);
            float b = n < 16.0 ? clamp((16.0 - n) / 12.0, 0.0, 1.0) : 0.0;
            fragColor = vec4(r, g, b, 1.0);
        }
        return;
    }
    if (abs(viz - 8.0) < 0.5) {
        float e = (inVertex.tessHauteur - 0.5) * 2.0;
        fragColor = vec4(clamp(e, 0.0, 1.0), 0.15, clamp(-e, 0.0, 1.0), 1.0);
        return;
    }
    if (abs(viz - 9.0) < 0.5) {
        float v = clamp(inVertex.tessAmpli / max(u_liftRef, 1e-6), 0.0, 1.0);
        fragColor = vec4(v, 0.0, v, 1.0);
        return;
    }
    if (abs(viz - 10.0) < 0.5) {
        float s = clamp(inVertex.tessHauteur, 0.0, 1.0);
        fragColor = level4 ? vec4(s, 0.18, 0.0, 1.0) : vec4(0.0, 0.18, s, 1.0);
        return;
    }
    if (abs(viz - 11.0) < 0.5) {
        float p = clamp(slopeKept / max(u_penteMax, 0.001), 0.0, 1.0);
        fragColor = vec4(p, level4 ? 1.0 : 0.45 * p, 0.0, 1.0);
        return;
    }
#endif
    // The triangle-edge probe stays in every build: a few operations.
    if (abs(viz - 12.0) < 0.5) {
        float d = min(inVertex.edgeDistance.x, min(inVertex.edgeDistance.y, inVertex.edgeDistance.z));
        edgeTrace = 1.0 - ramp(1.0, 2.5, d);
    }
#ifndef RELIEF_WITHOUT_PROBES
    if (abs(viz - 13.0) < 0.5) {
        float f = clamp(shadowFade, 0.0, 1.0);
        fragColor = vec4(f, f, level4 ? 1.0 : f, 1.0);
        return;
    }
    if (abs(viz - 14.0) < 0.5) {
        vec2 size = vec2(textureSize(heightMap, 0)) - 2.0;
        vec2 t = clamp(inVertex.texCoords, 0.0, 1.0);
        float d = min(min(t.x * size.x, (1.0 - t.x) * size.x), min(t.y * size.y, (1.0 - t.y) * size.y));
        float fold = clamp(inVertex.tessAmpli / max(u_liftRef, 1e-6), 0.0, 1.0);
        float mask = max(max(u_bordPlat.x, u_bordPlat.y), max(u_bordPlat.z, u_bordPlat.w));
        if (d < 1.0)
            fragColor = vec4(1.0);
        else if (d < 1.0 + u_reliefBord)
            fragColor = vec4(0.0, 1.0, 0.5, 1.0);
        else
            fragColor = vec4(1.0 - fold, fold, 0.25 * mask, 1.0);
        return;
    }
    if (shadowsOn && viz > 0.5) {
        vec3 c = lightSpace();
        bool invalid = lightSpaceInvalid(c);
        float texel = u_shadowParams.w;
        if (abs(viz - 15.0) < 0.5) {
            float s = clamp(shadowValue, 0.0, 1.0);
            fragColor = level4 ? vec4(s, s, s, 1.0) : vec4(s, 0.0, s, 1.0);
            return;
        }
        if (abs(viz - 2.0) < 0.5) {
            if (invalid)
                fragColor = vec4(0.0, 0.0, 0.0, 1.0);
            else if (c.x > 1.0 || c.y > 1.0 || c.z > 1.0)
                fragColor = vec4(1.0, 0.0, 0.0, 1.0);
            else
                fragColor = vec4(c.z, compareAt(c.xy, 0.9999), shadowValue, 1.0);
            return;
        }
        if (abs(viz - 4.0) < 0.5) {
            if (invalid) {
                fragColor = vec4(1.0, 0.0, 1.0, 1.0);
            } else {
                vec2 xy = vec2(c.x + gl_FragCoord.x * texel, c.y);
                float nearEdge = min(min(c.x, 1.0 - c.x), min(c.y, 1.0 - c.y)) < 0.02 ? 1.0 : 0.0;
                fragColor = vec4(compareAt(xy, 0.999), c.z, nearEdge, 1.0);
            }
            return;
        }
        if (abs(viz - 3.0) < 0.5) {
            if (invalid)
                fragColor = vec4(0.0, 0.0, 0.0, 1.0);
            else if (c.x > 1.0 || c.y > 1.0)
                fragColor = vec4(1.0, 1.0, 0.0, 1.0);
            else if (c.z > 1.0)
                fragColor = vec4(0.0, 0.0, 1.0, 1.0);
            else {
                float lit = compareAt(c.xy, c.z - 0.25 * texel);
                fragColor = vec4(1.0 - lit, lit, compareAt(c.xy, 0.9999), 1.0);
            }
            return;
        }
        if (abs(viz - 5.0) < 0.5) {
            if (invalid || c.x > 1.0 || c.y > 1.0 || c.z > 1.0) {
                fragColor = vec4(0.55, 0.55, 0.55, 1.0);
            } else {
                vec3 colour = vec3(1.0, 0.0, 0.0);
                if (compareAt(c.xy, c.z - 0.5 * texel) > 0.5)
                    colour = vec3(1.0, 0.5, 0.0);
                if (compareAt(c.xy, c.z - 4.0 * texel) > 0.5)
                    colour = vec3(1.0, 0.0, 1.0);
                if (compareAt(c.xy, c.z - 16.0 * texel) > 0.5)
                    colour = vec3(0.0, 0.0, 1.0);
                fragColor = vec4(colour, 1.0);
            }
            return;
        }
        if (invalid || c.x > 1.0 || c.y > 1.0 || c.z > 1.0) {
            fragColor = vec4(1.0, 0.0, 0.0, 1.0);
        } else {
            fragColor = vec4(shadowValue, shadowValue, shadowValue, 1.0);
        }
        return;
    }
#endif

    // 4. Base colour.
    bool wireframe = shaderModel == 1;
    vec4 base;
    if (wireframe) {
        float d = min(inVertex.edgeDistance.x, min(inVertex.edgeDistance.y, inVertex.edgeDistance.z));
        float m;
        if (d < line.width - 0.00005)
            m = 1.0;
        else if (d > line.width + 0.00005)
            m = 0.0;
        else {
            float x = d - (line.width - 0.0001);
            m = exp2(-2.0 * x * x);
        }
        base = mix(vec4(0.2, 0.2, 0.2, 1.0), vec4(1.0), m);
    } else {
        vec2 uv = inVertex.texCoords;
        if (u_couleurTaille.x > 0.0)
            uv = (uv * u_couleurTaille + 1.0) / (u_couleurTaille + 2.0);
        base = texture(surfaceTexture, uv);
    }

    // 5. Sphere normal.
    vec3 sphere = normalize(inVertex.objNormal);
    bool preShaded = u_couleurOmbree > 0.5;
    bool reflection = abs(params.w - 2.0) < 0.5;

    // 6. Unified Earth mode.
    if (params4.x > 0.5 && !wireframe) {
        vec3 N = preShaded ? sphere : objectNormal;
        float day = ramp(-params4.z, params4.z, dot(N, normalize(v_light)));
        float shade = 1.0;
        if (shadowsOn && !preShaded)
            shade = shadowResult(shadowValue, shadowFade);
        vec3 colour = base.rgb * (params4.y + day * earthDayGain) * shade;
        if (reflection)
            colour += oceanSpecular(N, N) * day;
        colour *= v_diffuse.rgb;
        if (params.y >= 1.0)
            colour += 0.5 * (1.0 - clamp(day, 0.0, 1.0)) * texture(textureNuit, sphereUV(N)).rgb;
        colour *= params2.x;
        colour.gb *= params2.y;
        fragColor = vec4(colour, 1.0);
        return;
    }

    // 8. Phong mode.
    vec3 s = normalize(light.position.xyz);
    float d = dot(eyeNormal, s);
    vec3 diffuse = light.intensity * clamp((d + u_termDoux) / (1.0 + u_termDoux), 0.0, 1.0);
    vec4 colour = vec4(diffuse, 1.0) * base;
    if (reflection && base.r < 0.07 && base.g < 0.12 && base.b > 0.11)
        colour.rgb *= 3.5;
    if (shadowsOn)
        colour.rgb *= shadowResult(shadowValue, shadowFade);
    colour.gb *= params2.y;
    if (edgeTrace > 0.0)
        colour.rgb = mix(colour.rgb, level4 ? vec3(1.0) : vec3(1.0, 1.0, 0.0), edgeTrace);
#ifndef RELIEF_WITHOUT_PROBES
    if (u_vizFondu > 0.5)
        colour.rgb = mix(vec3(1.0, 0.12, 0.05), vec3(0.04, 0.65, 0.2), clamp(inVertex.tessFondu, 0.0, 1.0));
#endif
    fragColor = colour;
}
