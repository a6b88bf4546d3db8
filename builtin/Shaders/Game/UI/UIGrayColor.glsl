// A graphic in grey. _Saturation gives the colour back (0 none, 1 all); _Brightness is added to a gain of 1.
#include "Include/UI.glsl"

#ifdef FRAGMENT
uniform float _Saturation;
uniform float _Brightness;

void main() {
  vec4 color = TextureColor(v_uv) * v_color;
  float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  color.rgb = mix(vec3(grey), color.rgb, _Saturation) * (1.0 + _Brightness);
  o_color = Clipped(color * _Color, v_position);
}
#endif
