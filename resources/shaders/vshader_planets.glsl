// Lit spheres: per-vertex Lambert towards v_light, shadow-map coordinate through u_lightMat.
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
uniform vec4 v_light;
out vec4 v_color;
out vec2 v_texcoord;
out vec2 v_texcoord2;
out vec3 v_normal;
out vec4 v_shadowCoord;
void main()
{
    vec4 p = a_position / (a_position.w == 0.0 ? 1.0 : a_position.w);
    v_normal = mat3(u_normal_mat) * a_normal;
    float lambert = clamp(dot(normalize(a_normal + vec3(1e-12)), v_light.xyz), 0.0, 1.0);
    v_color = vec4(a_color.rgb * lambert, a_color.a);
    v_texcoord = a_texcoord;
    v_texcoord2 = a_texcoord2;
    v_shadowCoord = u_lightMat * mat * p;
    gl_Position = mvp_matrix * mat * p;
}
