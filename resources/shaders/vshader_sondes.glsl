// Imported models: projected position, shadow coordinate, per-vertex Lambert (params.x = 1), and for
// normal-mapped materials (params.z >= 4) the light and view directions in tangent space.
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texcoord;
layout(location = 3) in vec2 a_texcoord2;
layout(location = 4) in vec3 a_normal;
layout(location = 5) in vec4 a_tangent;
uniform mat4 mvp_matrix;
uniform mat4 mat;
uniform mat4 u_normal_mat;
uniform mat4 u_lightMat;
uniform vec3 v_light;
uniform vec3 v_light2;
uniform vec3 obs_pos;
uniform vec4 params;
uniform vec4 params4;
out vec4 v_color;
out vec2 v_texcoord;
out vec3 v_normal;
out vec3 v_tangent;
out vec3 v_worldPos;
out float v_lambert;
out vec4 v_shadowCoord;
out vec3 v_lightTS;
out vec3 v_viewTS;
void main()
{
    vec4 p = a_position / (a_position.w == 0.0 ? 1.0 : a_position.w);
    vec4 world = mat * p;
    v_worldPos = world.xyz;
    v_normal = mat3(u_normal_mat) * a_normal;
    v_tangent = mat3(u_normal_mat) * a_tangent.xyz;
    v_lambert = clamp(dot(a_normal, v_light), 0.0, 1.0);
#if __VERSION__ == 410
    if (params.x == 1.0)
#else
    if (params.x == 1.0 && params4.x <= 0.5)
#endif
        v_color = vec4(a_color.rgb * v_lambert, 1.0);
    else
        v_color = a_color;
    v_texcoord = a_texcoord;
    v_shadowCoord = u_lightMat * world;
    v_lightTS = vec3(0.0, 0.0, 1.0);
    v_viewTS = vec3(0.0, 0.0, 1.0);
    if (params.z >= 4.0) {
        vec3 n = normalize(v_normal);
        vec3 t = v_tangent;
        t = length(t) > 1e-8 ? normalize(t - n * dot(n, t)) : vec3(1.0, 0.0, 0.0);
        vec3 b = cross(n, t) * (a_tangent.w < 0.0 ? -1.0 : 1.0);
        mat3 toTangent = transpose(mat3(t, b, n));
        v_lightTS = toTangent * (v_light2 - world.xyz);
        v_viewTS = toTangent * (obs_pos - world.xyz);
    }
    gl_Position = mvp_matrix * world;
}
