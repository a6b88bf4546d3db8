// A graphic that is out of focus while the keyword ENGINE_UI_BLUR is on.
#include "Include/UI.glsl"

#ifdef FRAGMENT
uniform vec4 _MainTex_TexelSize;

vec4 Blurred(vec2 uv) {
  // Weighted by alpha, so that the colour of clear pixels does not seep in.
  vec4 sum = vec4(0.0);
  for (int y = -2; y <= 2; ++y) {
    for (int x = -2; x <= 2; ++x) {
      vec4 texel = TextureColor(uv + 1.5 * vec2(x, y) * _MainTex_TexelSize.xy);
      sum += vec4(texel.rgb * texel.a, texel.a) * float((3 - abs(x)) * (3 - abs(y)));
    }
  }
  return vec4(sum.rgb / max(sum.a, 0.001), sum.a / 81.0);
}

void main() {
#ifdef ENGINE_UI_BLUR
  vec4 texel = Blurred(v_uv);
#else
  vec4 texel = TextureColor(v_uv);
#endif
  o_color = Clipped(texel * v_color * _Color, v_position);
}
#endif
