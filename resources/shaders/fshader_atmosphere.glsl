// Glow that grows towards the limb and follows the lit side.
uniform vec4 v_light;
uniform vec4 v_diffuse;
uniform vec4 params3;
in vec3 v_normal;
in vec2 v_texcoord;
layout(location = 0) out vec4 fragColor;
void main()
{
    float limb = 1.0 - abs(v_normal.z);
    float day = clamp(dot(v_normal, v_light.xyz) + 0.2, 0.0, 1.0);
    fragColor = vec4(v_diffuse.rgb * day, limb * limb * v_diffuse.a);
    fragColor.rgb *= vec3(params3.x, params3.y, params3.y);
}
