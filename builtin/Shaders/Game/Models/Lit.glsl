// Models under the scene's light. Besides the picture it has two passes: SHADOW_CASTER draws the model as the light
// sees it, and GROUND_SHADOW flattens it along the light onto the plane at _GroundHeight, in _ShadowColor.
// Keywords: DISSOLVE_ON eats the model away as _DissolveValue goes from 0 to 1; UNLIT ignores the light; ALPHA_CLIP
// drops what is clearer than _Cutoff; TRANSPARENT blends; DOUBLE_SIDED shows back faces.
#pragma default _Color 1 1 1 1
#pragma default _Cutoff 0.5
#pragma default _DissolveColor 1 0.55 0.15 1
#pragma blend off
#pragma depth write
#pragma cull back
#pragma blend alpha if TRANSPARENT
#pragma depth test if TRANSPARENT
#pragma cull off if DOUBLE_SIDED
#pragma cull off if SHADOW_CASTER
#pragma blend alpha if GROUND_SHADOW
#pragma depth test if GROUND_SHADOW
#pragma cull off if GROUND_SHADOW
#include "Include/Skin.glsl"

VARYING vec4 v_color;
VARYING vec2 v_uv;
VARYING vec3 v_normal;
VARYING vec3 v_modelPosition;
VARYING vec3 v_worldPosition;

uniform vec3 u_towardLight;

#ifdef VERTEX
uniform float _GroundHeight;

void main() {
  mat4 toWorld = VertexToWorld();
  vec3 world = (toWorld * vec4(a_position, 1.0)).xyz;
#ifdef GROUND_SHADOW
  // A light near the horizon would stretch the shadow without end; the lift keeps it clear of the ground's own depth.
  world.xz -= u_towardLight.xz * max(world.y - _GroundHeight, 0.0) / max(u_towardLight.y, 0.3);
  world.y = _GroundHeight + 0.01;
#endif
  v_color = a_color;
  v_uv = a_uv0;
  v_normal = mat3(toWorld) * a_normal;
  v_modelPosition = a_position;
  v_worldPosition = world;
  gl_Position = u_worldToClip * vec4(world, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Cutoff;
uniform float _DissolveValue;
uniform vec4 _DissolveColor;
uniform vec4 _ShadowColor;

uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform mat4 u_worldToShadow;
uniform float u_shadowTexel;
uniform sampler2D u_shadowMap;

float Hash(vec3 cell) {
  return fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}

float Noise(vec3 p) {
  vec3 cell = floor(p);
  vec3 t = smoothstep(0.0, 1.0, fract(p));
  vec2 o = vec2(0.0, 1.0);
  vec4 low = vec4(Hash(cell + o.xxx), Hash(cell + o.yxx), Hash(cell + o.xyx), Hash(cell + o.yyx));
  vec4 high = vec4(Hash(cell + o.xxy), Hash(cell + o.yxy), Hash(cell + o.xyy), Hash(cell + o.yyy));
  vec4 face = mix(low, high, t.z);
  vec2 edge = mix(face.xy, face.zw, t.y);
  return mix(edge.x, edge.y, t.x);
}

float Sunlit(vec3 normal) {
#ifdef RECEIVE_SHADOWS
  // Stepping off the surface keeps it from shadowing itself.
  vec3 lifted = v_worldPosition + (normal + u_towardLight) * u_shadowTexel * 1.5;
  vec3 place = (u_worldToShadow * vec4(lifted, 1.0)).xyz * 0.5 + 0.5;
  if (place == clamp(place, 0.0, 1.0) && texture(u_shadowMap, place.xy).r < place.z) return 0.0;
#endif
  return max(dot(normal, u_towardLight), 0.0);
}

void main() {
  vec4 color = texture(_MainTex, v_uv) * v_color * _Color;
#ifdef ALPHA_CLIP
  if (color.a < _Cutoff) discard;
#endif
#ifndef TRANSPARENT
  color.a = 1.0;
#endif
#if !defined(UNLIT) && !defined(SHADOW_CASTER) && !defined(GROUND_SHADOW)
  vec3 normal = normalize(gl_FrontFacing ? v_normal : -v_normal);
  color.rgb *= u_ambient + u_lightColor * Sunlit(normal);
#endif
#ifdef DISSOLVE_ON
  float left = Noise(v_modelPosition * 8.0) - _DissolveValue;
  if (left <= 0.0) discard;
  color.rgb = mix(_DissolveColor.rgb, color.rgb, smoothstep(0.0, 0.08, left));
#endif
#ifdef GROUND_SHADOW
  color = _ShadowColor;
#endif
  o_color = color;
}
#endif
