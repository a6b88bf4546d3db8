// Glyphs from distance fields. An outlined text has each quad twice, the outlines before the faces.
//   a_uv1: the field's change over one canvas unit; 1 for an outline, 0 for a face
//   a_uv2: the outline's width in canvas units; its colour as r + 256 g + 65536 b

VARYING vec4 v_color;
VARYING vec2 v_uv;
VARYING vec2 v_position;
VARYING float v_outline;

#ifdef VERTEX
// Beyond this the field has run out, and the whole quad would show.
const float kWidestOutline = 0.43;

void main() {
  bool isOutline = a_uv1.y > 0.5;
  ivec3 channels = (ivec3(a_uv2.y) >> ivec3(0, 8, 16)) & 255;
  v_color = vec4(isOutline ? vec3(channels) / 255.0 : a_color.rgb, a_color.a);
  v_outline = isOutline ? min(a_uv2.x * a_uv1.x, kWidestOutline) : 0.0;
  v_uv = a_uv0;
  v_position = a_position.xy;
  gl_Position = u_worldToClip * u_localToWorld * vec4(a_position, 1.0);
}
#endif

#ifdef FRAGMENT
#include "Include/Clip.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;

const float kEdge = 128.0 / 255.0;
const float kFieldPerTexel = 1.0 / 16.0;

void main() {
  float depth = texture(_MainTex, v_uv).a - kEdge;
  float texelsPerPixel = length(vec4(dFdx(v_uv), dFdy(v_uv))) * inversesqrt(2.0) * _MainTex_TexelSize.z;
  float pixel = clamp(texelsPerPixel * kFieldPerTexel, 1e-4, 0.5);
  float reach = min(v_outline, kEdge - 0.5 * pixel);
  float coverage = clamp((depth + reach) / pixel + 0.5, 0.0, 1.0);
  // An outline is hollow, so that it does not show through a fading face.
  if (v_outline > 0.0) coverage *= clamp(1.5 - depth / pixel, 0.0, 1.0);
  o_color = Clipped(vec4(v_color.rgb, v_color.a * coverage), v_position);
}
#endif
