// Simple spheres, cloud shells and the landscape, vertex stage: placement,
// clamped per-vertex light with the landscape's sky and sun tints, and the
// cloud shell's daylight ramp.
#include "variant_flags.glslinc"
#ifdef GL_ES
precision highp float;
precision highp int;
#endif
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texcoord;
layout(location = 4) in vec3 a_normal;
uniform mat4 mvp_matrix;
uniform mat4 mat;
uniform mat4 u_normal_mat;
uniform mat4 u_lightMat;
uniform vec3 v_light;     // light direction, body frame
uniform vec4 params3;     // x, y screen factors, z lower clamp of the light, w cloud-shell mode
uniform vec4 cloudParams; // x half width of the terminator ramp, y forward scattering, z base light, w tilt
uniform vec4 v_tintCiel;  // sky tint of landscapes
uniform vec4 v_tintSun;   // sun tint, w the amount (0 for every other draw)
out vec4 v_color;
out vec2 v_texcoord;
out vec3 v_geomNormal;
out vec3 v_objectPos;
out vec4 v_shadowCoord;
out float v_daylight;
void main()
{
    gl_Position = mvp_matrix * mat * a_position;
    v_shadowCoord = u_lightMat * mat * a_position;
    v_geomNormal = normalize(mat3(u_normal_mat) * a_normal);
    v_objectPos = a_position.xyz;
    v_texcoord = a_texcoord;
    float nl = dot(a_normal, v_light);
    vec3 tint = mix(vec3(1.0), mix(v_tintCiel.rgb, v_tintSun.rgb, clamp(nl, 0.0, 1.0)), v_tintSun.w);
    v_color = vec4(a_color.rgb * clamp(nl, params3.z, 1.0) * tint, 1.0);
    v_daylight = params3.w > 0.5 ? smoothstep(-cloudParams.x, 1.6 * cloudParams.x, nl) : 1.0;
}
