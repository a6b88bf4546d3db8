// A graphic with a hole in its middle: a circle (_SHAPETYPE_CIRCLE) or a rectangle (_SHAPETYPE_RECTANGLE). Sizes are
// fractions of the texture coordinates, and the fade lies outside the hole.
#include "Include/UI.glsl"

#ifdef FRAGMENT
uniform float _Radius;
uniform float _CircleFade;
uniform float _Width;
uniform float _Heigth;
uniform float _RectangleFade;

float Cover(vec2 fromMiddle) {
#if defined(_SHAPETYPE_CIRCLE)
  return smoothstep(0.0, max(_CircleFade, 1e-5), length(fromMiddle) - _Radius);
#elif defined(_SHAPETYPE_RECTANGLE)
  vec2 outside = max(abs(fromMiddle) - 0.5 * vec2(_Width, _Heigth), 0.0);
  return smoothstep(0.0, max(_RectangleFade, 1e-5), length(outside));
#else
  return 1.0;
#endif
}

void main() {
  vec4 color = TextureColor(v_uv) * v_color * _Color;
  color.a *= Cover(v_uv - 0.5);
  o_color = Clipped(color, v_position);
}
#endif
