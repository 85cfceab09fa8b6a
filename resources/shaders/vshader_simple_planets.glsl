// Simple spheres and the landscape path: clamped Lambert with sky and Sun tints.
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texcoord;
layout(location = 4) in vec3 a_normal;
uniform mat4 mvp_matrix;
uniform mat4 mat;
uniform mat4 u_lightMat;
uniform vec4 v_light;
uniform vec4 params3;
uniform vec4 v_tintCiel;
uniform vec4 v_tintSun;
out vec4 v_color;
out vec2 v_texcoord;
out vec4 v_shadowCoord;
void main()
{
    vec4 p = a_position / (a_position.w == 0.0 ? 1.0 : a_position.w);
    float d = dot(a_normal, v_light.xyz);
    vec3 tint = mix(vec3(1.0), mix(v_tintCiel.rgb, v_tintSun.rgb, clamp(d, 0.0, 1.0)), v_tintSun.w);
    v_color = vec4(a_color.rgb * clamp(d, params3.z, 1.0) * tint, 1.0);
    v_texcoord = a_texcoord;
    v_shadowCoord = u_lightMat * mat * p;
    gl_Position = mvp_matrix * mat * p;
}
