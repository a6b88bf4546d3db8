// Sprites, particles and trails: the texture times the vertex colour.
#include "Include/Flat.glsl"

#ifdef FRAGMENT
void main() {
  o_color = FlatColor(v_uv);
}
#endif
