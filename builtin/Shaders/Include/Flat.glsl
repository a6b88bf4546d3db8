// The unlit stage pair of things that are hidden by solid models but hide nothing themselves. It builds on the
// canvas's, because particles that a canvas draws are clipped like its other graphics.
#include "Include/UI.glsl"
#pragma depth test

#ifdef FRAGMENT
vec4 FlatColor(vec2 uv) {
  return Clipped(TextureColor(uv) * v_color * _Color, v_position);
}
#endif
