// Canvas graphics without a material of their own, with or without split alpha.
#include "Include/UI.glsl"

#ifdef FRAGMENT
void main() {
  o_color = Clipped(TextureColor(v_uv) * v_color * _Color, v_position);
}
#endif
