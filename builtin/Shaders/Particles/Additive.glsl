// Particles and trails that glow: they add their colour to what lies behind.
#pragma blend additive
#include "Sprites/Default.glsl"
