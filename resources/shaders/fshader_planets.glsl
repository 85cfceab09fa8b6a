// Planet surface program, fragment stage: colour map, relief lighting with
// parallax (bump level 5 and above) or normal-map lighting (level 4), night
// lights, ocean and box specular, the Earth's unified day/night lighting and
// rim, then the eclipse, ring-band and shadow-map terms and the scene factors.
// With OV_SPHERE_PASS defined (the globes of the navigation 3D view) the program is built without what
// a globe never uses: the tile mode and the tile borders, the height-map slopes, the models' material,
// the shadow map, the observer view's Earth shadow on the Moon and the shadow of Saturn's rings on its
// globe (drawn with the full program); with OV_NO_ECLIPSE as well, without the eclipse term, for the
// globes no occluder can darken (every occluder slot inactive, where the term is 1). A software renderer runs every
// branch of a program whatever its uniforms say, so what a draw cannot use costs it unless it is left
// out of the program.
#include "variant_flags.glslinc"
#ifdef GL_ES
precision highp float;
precision mediump int;
precision highp sampler2DShadow;
#endif
uniform sampler2D texturePrincipale;    // colour
uniform sampler2D textureBump;          // height map, or a normal map stored as colour
uniform sampler2D textureNormal;        // declared, not read
uniform sampler2D textureNuit;          // night lights; the ring texture with the ring-band shadow
uniform sampler2D textureReflexion;     // specular mask .b; box control map .r / .b
uniform sampler2D textureMetallicRough; // box roughness .g, metalness .b
uniform sampler2DShadow shadowMap;
uniform vec4 v_diffuse;
uniform vec3 v_light;      // light direction, body frame
uniform vec3 obs_pos;      // viewer position, scene frame
uniform vec3 obs_pos_refl; // viewer position, body frame
uniform vec4 params;       // x sunlight per vertex, y 1 night lights / 10 flare cut-out, z bump level, w 1 ocean / 2 tile
uniform vec4 params2;      // x scene luminosity L, y night-mode factor k, z box normals toward the viewer
uniform vec4 params4;      // unified Earth mode: x on, y ambient, z half width of the day ramp, w Fresnel strength
uniform float fresnelPower;
uniform float earthDayGain;
uniform float parallaxScale;
#if defined(OV_VARIANT_41)
uniform float u_parallaxEchelle; // map scale factor of the parallax offset
#endif
uniform float u_parallaxBord;    // soft bound of the offset
uniform float u_parallaxPlis;    // edge fold, texels
uniform float u_parallaxOmbre;   // self-shadow strength
uniform float u_normalePente;    // slope factor of height-map shading
uniform float u_bumpForce;       // bump amplitude code
uniform float u_bumpLimbe;       // limb floor of the bump strength
uniform float u_bumpLimbeLargeur;
uniform float u_couleurOmbree;   // colour map already carries hill shading
uniform vec2 u_couleurTaille;    // logical size of a bordered colour map (0: no border)
uniform vec2 u_reliefTaille;     // logical size of a bordered height map (0: no border)
uniform vec4 u_bordPlat;         // tile side flags (parallax fold; no effect on the result)
uniform vec4 v_specular;         // box specular colour, shininess in .a
uniform float v_specularStrength;
uniform float v_specMapMode;     // 0 none, 1 control map .r, 2 control map .b
uniform vec3 v_lightView;        // light direction for boxes without normal map
uniform vec4 v_pbr;              // box sunlight: x on, y metalness, z roughness, w use the metallic-rough map
uniform vec4 u_shadowParams;     // switch, mix, bias, step
uniform float u_shadowViz;
uniform vec2 u_ringShadow;       // (on, strength) of the ring-band shadow
uniform vec4 u_ringPlane;        // unit normal, n . centre
uniform vec2 u_ringRadii;        // inner, outer
uniform vec3 u_ringCenter;
// The Earth's shadow on the Moon of the observer view.
uniform vec4 u_moonShadow;          // xyz shadow's axis from the Moon's centre across the sight, Moon radii; w lookup steps per Moon radius (0 off)
uniform vec3 u_moonSight;           // unit line of sight to the Moon's centre
uniform vec3 u_moonShadowLight[32]; // drawn colour factor at k / w Moon radii from the axis; the last one beyond
in vec4 v_color;
in vec2 v_texcoord;
in vec2 v_texcoordTS;
in vec3 v_worldPos;
in vec3 v_worldNormal;
in vec3 v_geomNormal;
in vec3 v_objectNormal;
in vec3 v_lightTS;
in vec3 v_cameraTS;
in vec4 v_shadowCoord;
layout(location = 0) out vec4 fragColor;
#include "eclipse.glslinc"
#include "shadow_factor.glslinc"

const float kPi = 3.14159265358979;

// Colour factor of the Earth's shadow at the surface point of normal n (scene frame).
vec3 moonShadowAt(vec3 n)
{
    vec3 p = n - dot(n, u_moonSight) * u_moonSight;
    float s = length(p - u_moonShadow.xyz) * u_moonShadow.w;
    if (s >= 31.0)
        return u_moonShadowLight[31];
    int k = int(floor(s));
    return mix(u_moonShadowLight[k], u_moonShadowLight[k + 1], s - float(k));
}

bool tileMode()
{
#if defined(OV_SPHERE_PASS)
    return false;
#else
    return abs(params.w - 2.0) < 0.5;
#endif
}

bool unifiedMode()
{
    return params4.x > 0.5;
}

// Texture coordinate of a map uploaded with a one-texel border around size texels.
vec2 bordureCarte(vec2 uv, vec2 size)
{
#if defined(OV_SPHERE_PASS)
    return uv;
#endif
    if (size.x <= 0.0)
        return uv;
    return (uv * size + 1.0) / (size + 2.0);
}

float bumpForce()
{
    if (u_bumpForce < 0.0)
        return 0.0;
    return u_bumpForce > 0.0 ? u_bumpForce : 1.0;
}

// Half width, in N . L, of the Earth's twilight band about the terminator (about 3 degrees of arc).
const float kTwilightHalfWidth = 0.05;

// The Earth's day light, 0 to 1: the day ramp (half width params4.z) gives the day side its look,
// and the twilight band ends it at the terminator: the ground a few degrees past it is night.
float earthDayFactor()
{
    if (!unifiedMode())
        return -1.0;
    float nl = dot(normalize(v_objectNormal), normalize(v_light));
    return smoothstep(-kTwilightHalfWidth, kTwilightHalfWidth, nl) * smoothstep(-params4.z, params4.z, nl);
}

vec2 earthSphereUV(vec3 n)
{
    n = normalize(n);
    float theta = atan(-n.y, n.x);
    float u = fract(1.0 - (theta - kPi / 2.0) / (2.0 * kPi));
    float v = asin(clamp(n.z, -1.0, 1.0)) / kPi + 0.5;
    return vec2(u, v);
}

vec3 faceVersObservateur(vec3 N, vec3 V)
{
    bool lit = dot(N, V) >= 0.0;
    if (!gl_FrontFacing)
        lit = !lit;
    return lit ? N : -N;
}

vec3 boitierSpeculaire(vec2 T, vec3 N, vec3 L, vec3 V, float s)
{
    float nl = dot(N, L);
    if (nl <= 0.0)
        return vec3(0.0);
    vec3 H = normalize(L + V);
    float mask = 1.0;
    if (v_specMapMode > 1.5)
        mask = texture(textureReflexion, T).b;
    else if (v_specMapMode > 0.5)
        mask = texture(textureReflexion, T).r;
    vec3 F0 = mix(vec3(0.04), v_specular.rgb, clamp(v_specularStrength, 0.0, 1.0));
    vec3 F = F0 + (1.0 - F0) * pow(1.0 - max(dot(N, V), 0.0), 5.0);
    return clamp(F * pow(max(dot(N, H), 0.0), max(v_specular.a, 8.0)) * nl * mask * v_specularStrength * s, 0.0,
                 1.0);
}

vec4 boitierSoleil(vec4 albedo, vec2 T, vec3 N, vec3 L, vec3 V, float s)
{
    float roughness = clamp(v_pbr.z, 0.045, 1.0);
    float metalness = clamp(v_pbr.y, 0.0, 1.0);
    if (v_pbr.w > 0.5) {
        vec4 mr = texture(textureMetallicRough, T);
        roughness = clamp(mr.g, 0.045, 1.0);
        metalness = clamp(mr.b, 0.0, 1.0);
    }
    float day = sqrt(max(dot(N, L), 0.0) * clamp(s, 0.0, 1.0));
    vec3 F0 = mix(vec3(0.04), albedo.rgb, metalness);
    vec3 F = F0 + (1.0 - F0) * pow(1.0 - max(dot(N, V), 0.0001), 5.0);
    float a = roughness * roughness;
    float exponent = clamp(2.0 / (a * a) - 2.0, 8.0, 128.0);
    vec3 H = normalize(L + V);
    float nh = max(dot(N, H), 0.0);
    vec3 wide = F * pow(nh, 6.0) * 0.95;
    vec3 narrow = F * pow(nh, exponent) * (exponent * 0.0625 + 1.0) * 1.05;
    vec3 sun = (wide + narrow) * day * max(v_specularStrength, 0.0);
    vec3 colour = albedo.rgb * (1.0 - metalness) * (0.7 + day) + albedo.rgb * (F0 * 0.95 + 0.22) +
                  clamp(sun, 0.0, 1.5);
    return vec4(clamp(colour, 0.0, 1.0), albedo.a);
}

float heightAt(vec2 T)
{
    return texture(textureBump, T).r;
}

// Parallax offset for the view (or light) direction V at a height, bounded softly and folded to 0
// near the tile edges.
vec2 parallaxBorne(vec3 V, float height)
{
    vec2 delta = parallaxScale * V.xy / max(abs(V.z), 0.05) * height;
#if defined(OV_VARIANT_41)
    delta *= u_parallaxEchelle;
#endif
    if (u_parallaxBord > 0.0)
        delta *= u_parallaxBord / (u_parallaxBord + length(delta));
#if !defined(OV_SPHERE_PASS)
    if (u_parallaxPlis > 0.0 && u_reliefTaille.x > 0.0 && u_reliefTaille.y > 0.0) {
        vec2 c = v_texcoordTS;
        float e = min(min(c.x * u_reliefTaille.x, (1.0 - c.x) * u_reliefTaille.x),
                      min(c.y * u_reliefTaille.y, (1.0 - c.y) * u_reliefTaille.y));
        delta *= smoothstep(0.0, 1.0, e / u_parallaxPlis);
    }
#endif
    return delta;
}

#if defined(OV_VARIANT_30ES)
// One-step parallax.
vec2 parallaxMapping(vec3 V, vec2 T, out float height)
{
    float h0 = heightAt(T);
    height = h0;
    return T - parallaxBorne(V, h0);
}
#else
// Layered parallax: n layers (5 to 10 by the view angle) walked until the height read is under the
// layer's depth, then a linear blend between the last two. No height is above 1, so the walk ends by
// layer ceil(n) + 1. Where the colour map does not show (shown false) it ends at its first layer.
// The loop's count is not a constant: the shader compiler unrolls a loop of constant count, and the
// software renderer then runs every unrolled layer for every fragment; a loop it leaves as soon as
// every fragment of a block has ended.
vec2 parallaxMapping2(vec3 V, vec2 T, bool shown, out float height)
{
    float n = mix(10.0, 5.0, abs(V.z));
    vec2 stepUV = parallaxBorne(V, 1.0) / n;
    float d = 0.0;
    vec2 C = T;
    float hC = heightAt(C);
    // The height of the layer before the last, read by the walk itself, not read again. A walk that ends
    // at its first layer blends nothing of it (its weight is 0: the height read is 0 at depth 0), nor
    // does one where the colour map does not show (its place is not seen).
    float hP = hC;
    int layers = int(ceil(n)) + 2;
    for (int i = 0; i < layers; ++i) {
        if (hC <= d || !shown)
            break;
        d += 1.0 / n;
        C -= stepUV;
        hP = hC;
        hC = heightAt(C);
    }
    vec2 P = C + stepUV;
    float next = hC - d;
    float previous = hP - d + 1.0 / n;
    float w = next == previous ? 0.0 : next / (next - previous);
    height = d + previous * w + next * (1.0 - w);
    return P * w + C * (1.0 - w);
}
#endif

// The soft self-shadow's light never goes above this.
const float kSoftShadowCap = 0.7;

// Soft self-shadow of the relief towards L from height h0; never above kSoftShadowCap. Where the colour
// map does not show (shown false) the shadow cannot act and is not walked.
float parallaxSoftShadowMultiplier(vec3 L, vec2 T, float h0, bool shown)
{
    float value = 1.0;
    if (L.z > 0.0 && shown) {
        float n = mix(10.0, 5.0, abs(L.z));
        float dh = h0 / n;
        vec2 stepUV = parallaxBorne(L, 1.0) / n;
        float depth = h0 - dh;
        vec2 C = T + stepUV;
        float m = 0.0;
        bool counted = false;
        // The depth is spent by step ceil(n) + 1; a count the compiler cannot unroll, as the parallax's.
        int steps = int(ceil(n)) + 1;
        for (int i = 1; i <= steps; ++i) {
            if (depth <= 0.0)
                break;
            // No step from here can darken below the cap: each one's term is at most its depth (the
            // height read is not negative) times a weight that only falls, and the depth falls too.
            if (depth * (1.0 - float(i) / n) <= 1.0 - kSoftShadowCap)
                break;
            float h = heightAt(C);
            if (h < depth) {
                counted = true;
                m = max(m, (depth - h) * (1.0 - float(i) / n));
            }
            depth -= dh;
            C += stepUV;
        }
        if (counted)
            value = 1.0 - m;
    }
    return min(value, kSoftShadowCap);
}

// The lighting of colour D read from the colour map at T.
vec4 normalMappingLighting(vec3 D, vec2 T, vec3 L, vec3 V, float s, bool relief, bool ocean, float day)
{
    vec3 N = vec3(0.0, 0.0, 1.0);
    if (relief) {
#if !defined(OV_SPHERE_PASS)
        if (u_normalePente > 0.0 && u_reliefTaille.x > 0.0) {
            // Height-map tiles: the normal from the screen-space slope of the height.
            float a = heightAt(T);
            vec2 slope = vec2(0.0);
            float dx = dFdx(T.x);
            float dy = dFdy(T.y);
            float da = dFdx(a);
            float db = dFdy(a);
            if (abs(dx) > 1e-5)
                slope.x = da / dx;
            if (abs(dy) > 1e-5)
                slope.y = db / dy;
            float force = bumpForce();
            if (u_bumpLimbe > 0.0) {
                float width = u_bumpLimbeLargeur > 0.0 ? u_bumpLimbeLargeur : 1.0;
                force *= mix(u_bumpLimbe, 1.0, smoothstep(0.0, width, abs(V.z)));
            }
            slope *= u_normalePente * force;
            slope = slope / (1.0 + abs(slope));
            N = normalize(vec3(-slope.x, -slope.y, 1.0));
        } else
#endif
        {
            N = normalize(texture(textureBump, T).xyz * 2.0 - 1.0);
        }
#if !defined(OV_SPHERE_PASS)
        if (v_pbr.x > 0.5)
            return boitierSoleil(vec4(D, 1.0), T, N, L, V, s);
#endif
    }

    float ambient = 0.6;
    float light;
    vec3 n = N;
    if (day >= 0.0) {
        ambient = params4.y;
        light = day * s * earthDayGain;
    } else if (relief) {
        light = clamp(dot(N, L), 0.0, 1.0) * s;
    } else {
        n = tileMode() ? vec3(0.0, 0.0, 1.0) : normalize(v_objectNormal);
        if (params2.z > 0.5)
            n = faceVersObservateur(n, V);
        light = clamp(dot(n, L), 0.0, 1.0) * s;
    }
    vec3 rgb = D * (ambient + light);

    if (ocean || (tileMode() && unifiedMode())) {
        vec2 uv = tileMode() ? earthSphereUV(v_objectNormal) : T;
        float mask = texture(textureReflexion, uv).b;
        vec3 R = reflect(-v_light, v_objectNormal);
        vec3 H = normalize(v_light + obs_pos_refl);
        float i = 0.6 + pow(max(dot(R, H), 0.0), 10.0);
        vec3 spec = clamp(vec3(0.3, 0.43, 0.74) * 0.8 * i * mask, 0.0, 0.9);
        if (unifiedMode())
            spec *= day;
        rgb += spec;
    }
#if !defined(OV_SPHERE_PASS)
    if (v_specularStrength > 0.0)
        rgb += boitierSpeculaire(T, n, L, V, s);
#endif
    if (tileMode() && !unifiedMode()) {
        rgb *= 1.3;
        if (D.r < 0.07 && D.g < 0.12 && D.b > 0.11)
            rgb += vec3(0.3, 0.43, 0.73) * 0.8 / 1.3; // ocean lift of dark blue tiles
    }
    return vec4(rgb, 1.0);
}

// Darkening by the band of Saturn's rings between point P and the Sun (direction L, distance lSun).
float ringBandsShadow(vec3 P, vec3 L, float lSun)
{
    float dn = dot(u_ringPlane.xyz, L);
    if (abs(dn) < 1e-6)
        return 1.0;
    float t = (u_ringPlane.w - dot(u_ringPlane.xyz, P)) / dn;
    if (t <= 0.0 || t >= lSun)
        return 1.0;
    float r = length(P + t * L - u_ringCenter);
    if (r < u_ringRadii.x || r > u_ringRadii.y)
        return 1.0;
    float u = (u_ringRadii.y - r) / max(u_ringRadii.y - u_ringRadii.x, 1e-6);
    vec3 rt = textureLod(textureNuit, vec2(0.5, u), 0.0).rgb;
    float lum = clamp(dot(rt, vec3(0.299, 0.587, 0.114)), 0.0, 1.0);
    float a = clamp(1.8 * lum, 0.0, 1.0);
    return clamp(1.0 - a * u_ringShadow.y, 0.12, 1.0);
}

#if defined(OV_NIGHT_SIDE)
// The Earth's night side in its unified lighting without ambient light (params4.x on, params4.y 0), where its
// day light is 0: the colour map, the relief and the eclipse term leave nothing there, only the night lights
// and the rim are drawn, as the whole program draws them.
void main()
{
    vec4 colour = vec4(0.0, 0.0, 0.0, v_diffuse.a);
    if (abs(params.y - 1.0) < 0.5)
        colour += 0.5 * texture(textureNuit, v_texcoord);
    float f = pow(1.0 - clamp(dot(normalize(v_worldNormal), normalize(obs_pos - v_worldPos)), 0.0, 1.0),
                  fresnelPower);
    colour.rgb += vec3(0.35, 0.55, 0.95) * f * params4.w * 0.25;
    colour.rgb *= vec3(params2.x, params2.x * params2.y, params2.x * params2.y);
    if (abs(params.y - 10.0) < 0.5 && colour.a < 0.15)
        discard;
    fragColor = colour;
}
#else
void main()
{
    vec2 uvColour = bordureCarte(v_texcoord, u_couleurTaille);
    vec2 uvRelief = bordureCarte(v_texcoordTS, u_reliefTaille);
    bool ocean = abs(params.w - 1.0) < 0.5;
    float day = earthDayFactor();

    // Bump level 5 and above: the relief's place (parallax), its self-shadow and its lighting; level 4:
    // the normal-map lighting at the map's own place; below, the colour map alone. One read of the
    // colour map and one lighting call serve them all (a software renderer runs both sides of a
    // branch).
    vec3 V = normalize(v_cameraTS);
    vec3 L = normalize(v_lightTS);
    // The Earth's night side without ambient light shows nothing of the colour map (its light is the day
    // factor times the self-shadow, its reflection the day factor times the mask): the relief's place and
    // self-shadow cannot change a fragment there, so their walks end at once. The software renderer runs a
    // block's fragments together and leaves a loop once all of them have, which saves most of the walk
    // on the night side.
    bool shown = !(unifiedMode() && day <= 0.0 && params4.y <= 0.0);
    vec2 T = uvColour;
    float s = 1.0;
    bool relief = false;
    if (params.z >= 4.0) {
        T = uvRelief;
        if (params.z >= 5.0) {
            T = uvColour;
            float h = 0.0;
            if (u_couleurOmbree <= 0.5) {
#if defined(OV_VARIANT_30ES)
                T = parallaxMapping(V, uvRelief, h);
#else
                T = parallaxMapping2(V, uvRelief, shown, h);
#endif
            }
            s = parallaxSoftShadowMultiplier(L, T, h - 0.05, shown);
            s = mix(1.0, s, min(bumpForce(), 1.0) * u_parallaxOmbre * (1.0 - min(u_couleurOmbree, 1.0)));
            relief = u_couleurOmbree < 0.5;
        }
    }
    vec4 colour = texture(texturePrincipale, T);
    if (params.z >= 4.0)
        colour = normalMappingLighting(colour.rgb, T, L, V, s, relief, ocean, day);

    if (unifiedMode())
        colour *= v_diffuse;
    else
        colour *= v_diffuse * v_color;

#if !defined(OV_SPHERE_PASS)
    if (params.z < 4.0 && v_specularStrength > 0.0) {
        vec3 N = normalize(v_geomNormal);
        vec3 L = normalize(v_lightView);
        vec3 V = normalize(obs_pos - v_worldPos);
        if (params2.z > 0.5)
            N = faceVersObservateur(N, V);
        colour.rgb += boitierSpeculaire(v_texcoord, N, L, V, 1.0);
    }
#endif

    vec3 P = receiverPoint(normalize(v_geomNormal));
#if !defined(OV_SPHERE_PASS)
    if (u_moonShadow.w > 0.0)
        colour.rgb *= moonShadowAt(normalize(v_geomNormal));
#endif
#if !defined(OV_NO_ECLIPSE)
    if (eclipseActive())
        colour.rgb *= analyticShadowAt(P);
#endif
#if !defined(OV_SPHERE_PASS)
    if (u_ringShadow.x > 0.5) {
        vec3 L;
        float lSun;
        sunLineFrom(P, L, lSun);
        colour.rgb *= ringBandsShadow(P, L, lSun);
    }
#endif

    if (abs(params.y - 1.0) < 0.5) {
        float mask = unifiedMode() ? 1.0 - clamp(day, 0.0, 1.0) : 1.0 - sqrt(v_color.r);
        vec2 nightUV = tileMode() && params.z >= 4.0 ? earthSphereUV(v_objectNormal) : v_texcoord;
        colour += 0.5 * mask * texture(textureNuit, nightUV);
    }

    if (unifiedMode()) {
        float f = pow(1.0 - clamp(dot(normalize(v_worldNormal), normalize(obs_pos - v_worldPos)), 0.0, 1.0),
                      fresnelPower);
        colour.rgb += vec3(0.35, 0.55, 0.95) * f * params4.w * (0.25 + 0.75 * clamp(day, 0.0, 1.0));
    }

#if !defined(OV_SPHERE_PASS)
    if (u_shadowParams.x > 0.5)
        colour.rgb *= mix(1.0, ShadowFactor(v_shadowCoord), u_shadowParams.y);
    if (u_shadowViz > 0.5)
        colour.rgb = vec3(ShadowFactor(v_shadowCoord));
#endif

    colour.rgb *= vec3(params2.x, params2.x * params2.y, params2.x * params2.y);
    if (abs(params.y - 10.0) < 0.5 && colour.a < 0.15)
        discard;
    fragColor = colour;
}
#endif
