// The name under which images with split alpha ask for it; the shader itself serves both kinds.
#include "Game/UI/UIGrayColor.glsl"
