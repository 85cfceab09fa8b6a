// One triangle covering the screen, made from gl_VertexID.
out vec2 v_texcoord;
void main()
{
    vec2 c = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_texcoord = c;
    gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}
