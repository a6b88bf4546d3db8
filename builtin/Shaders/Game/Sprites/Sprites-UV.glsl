// A sprite whose picture scrolls and wraps within its own part of the atlas. A speed of 10 is one turn a second.
#define PASS_SPRITE_AREA
VARYING vec2 v_areaMin;
VARYING vec2 v_areaSize;
#include "Include/Flat.glsl"

#ifdef FRAGMENT
uniform float _SpeedX;
uniform float _SpeedY;

void main() {
  vec2 place = (v_uv - v_areaMin) / v_areaSize + vec2(_SpeedX, _SpeedY) * 0.1 * u_time;
  o_color = FlatColor(v_areaMin + fract(place) * v_areaSize);
}
#endif
