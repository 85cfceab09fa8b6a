// Atmosphere shell: normal and view direction passed on for the limb glow.
layout(location = 0) in vec4 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
uniform mat4 mvp_matrix;
uniform mat4 mat;
uniform mat4 u_normal_mat;
out vec3 v_normal;
out vec2 v_texcoord;
void main()
{
    v_normal = normalize(mat3(u_normal_mat) * normal + vec3(1e-12));
    v_texcoord = texCoord;
    gl_Position = mvp_matrix * mat * vec4(position.xyz, 1.0);
}
