// Ring texture sampled across the radius, faded by v_diffuse.
uniform sampler2D texturePrincipale;
uniform vec4 v_diffuse;
uniform vec4 params3;
in vec4 v_color;
in vec2 v_texcoord;
in vec2 v_texcoord2;
layout(location = 0) out vec4 fragColor;
void main()
{
    fragColor = texture(texturePrincipale, vec2(v_texcoord.x, 0.5)) * v_color * v_diffuse;
    fragColor.rgb *= vec3(params3.x, params3.y, params3.y);
}
