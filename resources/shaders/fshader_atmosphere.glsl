// Sky dome around the observer, fragment stage: horizon-to-zenith blend by
// elevation and the twilight band around the Sun; no tone mapping. The colour is
// dithered by less than one level of an 8-bit framebuffer, so that the slow
// gradient of a twilight sky shows no bands of single-level steps.
#include "variant_flags.glslinc"
#ifdef GL_ES
precision highp float;
precision lowp int;
#endif
uniform vec3 viewPos;      // observer
uniform vec3 sunPos;       // Sun direction
uniform vec3 colorZenith;
uniform vec3 colorHorizon;
uniform vec3 colorSunBand;
uniform float twilightT;   // 0 by day, 1 at night
uniform float lum;         // alpha of the dome
in vec3 fragPos;
layout(location = 0) out vec4 fragColor;
const float SKY_BAND_RADIANS = 0.4363323129985824; // 25 degrees
const float SKY_FADE = 3.0;
// Uniform noise in [0, 1) from the window position.
float ditherNoise(vec2 p)
{
    return fract(52.9829189 * fract(dot(p, vec2(0.06711056, 0.00583715))));
}
void main()
{
    vec3 view = normalize(fragPos - viewPos);
    vec3 up = normalize(viewPos);
    float e = asin(clamp(dot(view, up), -1.0, 1.0));
    float w = 1.0 - exp(-SKY_FADE * max(e, 0.0));
    vec3 base = mix(colorHorizon, colorZenith, w);
    float a = acos(clamp(dot(view, normalize(sunPos)), -1.0, 1.0));
    float t = a / SKY_BAND_RADIANS;
    float boost = twilightT * exp(-t * t);
    vec3 colour = mix(base, colorSunBand, boost * (1.0 - 0.5 * sin(max(e, 0.0))));
    colour += (ditherNoise(gl_FragCoord.xy) - 0.5) / 255.0;
    fragColor = vec4(clamp(colour, 0.0, 1.0), lum);
}
