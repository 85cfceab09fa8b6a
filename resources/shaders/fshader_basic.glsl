// Texel x v_diffuse x vertex colour, then scene luminosity on red and the night filter on green and blue.
// With OV_VERTEX_COLOUR, v_diffuse x vertex colour alone: a mesh whose picture its vertices carry.
// With OV_OVER_CLEAR, for a white mesh drawn first over the cleared colour u_under (the navigation view's
// sky sphere): the alpha blend over that colour is done here as the framebuffer's would do it (the colour
// clamped and taken in 8-bit levels first), so that the draw needs no blending (the software renderer reads back every pixel it
// blends), the alpha left as cleared (1).
uniform sampler2D texturePrincipale;
uniform vec4 v_diffuse;
uniform vec4 params3;
#if defined(OV_OVER_CLEAR)
uniform vec3 u_under;
#else
in vec4 v_color;
#endif
in vec2 v_texcoord;
layout(location = 0) out vec4 fragColor;
void main()
{
#if defined(OV_OVER_CLEAR)
    vec4 c = texture(texturePrincipale, v_texcoord) * v_diffuse;
    c.rgb *= vec3(params3.x, params3.y, params3.y);
    // In 8-bit levels, as the framebuffer's blending takes the colour.
    c = floor(clamp(c, 0.0, 1.0) * 255.0 + 0.5) / 255.0;
    fragColor = vec4(c.rgb * c.a + u_under * (1.0 - c.a), 1.0);
#elif defined(OV_VERTEX_COLOUR)
    fragColor = v_diffuse * v_color;
    fragColor.rgb *= vec3(params3.x, params3.y, params3.y);
#else
    fragColor = texture(texturePrincipale, v_texcoord) * v_diffuse * v_color;
    fragColor.rgb *= vec3(params3.x, params3.y, params3.y);
#endif
}
