// Depth-only pass: position through the light matrix, optionally divided by w.
layout(location = 0) in vec4 a_position;
uniform mat4 mvp_matrix;
uniform mat4 mat;
uniform float u_warp;
void main()
{
    vec4 p = a_position;
    if (u_warp > 0.5 && p.w != 0.0)
        p = p / p.w;
    gl_Position = mvp_matrix * mat * p;
}
