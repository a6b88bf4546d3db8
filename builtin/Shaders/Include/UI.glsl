// The stage pair of canvas graphics, all but the fragment stage's main(). UI/Default shows the least that one needs.
#pragma default _Color 1 1 1 1

VARYING vec4 v_color;
VARYING vec2 v_uv;
VARYING vec2 v_position;

#ifdef VERTEX
void main() {
  v_color = a_color;
  v_uv = a_uv0;
  v_position = a_position.xy;
#ifdef PASS_SPRITE_AREA
  v_areaMin = a_uv1;
  v_areaSize = a_uv2;
#endif
  gl_Position = u_worldToClip * u_localToWorld * vec4(a_position, 1.0);
}
#endif

#ifdef FRAGMENT
#include "Include/Clip.glsl"

uniform sampler2D _MainTex;
uniform sampler2D _AlphaTex;
uniform vec4 _Color;

vec4 TextureColor(vec2 uv) {
  vec4 texel = texture(_MainTex, uv);
  texel.a *= texture(_AlphaTex, uv).r;
  return texel;
}
#endif
