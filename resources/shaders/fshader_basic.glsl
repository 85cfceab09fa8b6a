// Texel x v_diffuse x vertex colour, then scene luminosity on red and the night filter on green and blue.
uniform sampler2D texturePrincipale;
uniform vec4 v_diffuse;
uniform vec4 params3;
in vec4 v_color;
in vec2 v_texcoord;
layout(location = 0) out vec4 fragColor;
void main()
{
    fragColor = texture(texturePrincipale, v_texcoord) * v_diffuse * v_color;
    fragColor.rgb *= vec3(params3.x, params3.y, params3.y);
}
