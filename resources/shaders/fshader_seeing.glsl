// Turbulence: value-noise displacement with a slight colour spread, faded at the screen edges.
uniform sampler2D u_scene;
uniform vec2 u_resolution;
uniform float u_time;
uniform float u_intensity;
in vec2 v_texcoord;
layout(location = 0) out vec4 fragColor;
float hash(vec2 q)
{
    return fract(sin(dot(q, vec2(127.1, 311.7))) * 43758.5453);
}
float noise(vec2 p)
{
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = hash(i);
    float b = hash(i + vec2(1.0, 0.0));
    float c = hash(i + vec2(0.0, 1.0));
    float d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}
void main()
{
    vec2 uv = v_texcoord;
    float t = u_time;
    vec2 s = uv * u_resolution / max(u_resolution.y, 1.0);
    vec2 q1 = 2.0 * vec2(sin(0.45 * t), cos(0.37 * t));
    vec2 q2 = 2.0 * vec2(sin(0.9 * t + 2.1), cos(0.8 * t + 1.3));
    vec2 w1 = vec2(noise(vec2(6.0 * s.x, 4.0 * s.y) + q1), noise(vec2(5.0 * (s.x + 13.7), 4.0 * s.y) + q2)) - 0.5;
    vec2 w2 = vec2(noise(vec2(60.0 * s.x, 40.0 * s.y) + q2), noise(vec2(60.0 * (s.x + 7.3), 40.0 * s.y) + q1)) - 0.5;
    vec2 offset = (w1 + 0.33 * w2) * 3.0 * u_intensity / max(u_resolution, vec2(1.0));
    vec2 px = uv * u_resolution;
    float d = min(min(px.x, u_resolution.x - px.x), min(px.y, u_resolution.y - px.y));
    float m = clamp(d / 16.0, 0.0, 1.0);
    offset *= m * m * (3.0 - 2.0 * m);
    float r = texture(u_scene, clamp(uv + 1.15 * offset, 0.0, 1.0)).r;
    float g = texture(u_scene, clamp(uv + offset, 0.0, 1.0)).g;
    float b = texture(u_scene, clamp(uv + 0.85 * offset, 0.0, 1.0)).b;
    fragColor = vec4(r, g, b, 1.0);
}
