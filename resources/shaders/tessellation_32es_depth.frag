#version 320 es
precision highp float;
// Relief tiles, depth-only fragment stage of the relief shadow map: the earlier
// stages place the relief exactly as the shaded draw does, the depth test
// writes the depth and no colour is kept, so nothing is computed per fragment.
void main()
{
}
