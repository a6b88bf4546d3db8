// For the fragment stage of whatever a canvas draws.
uniform vec4 _ClipRect;
uniform vec2 _ClipSoftness;

// How much of a point, in the space of the vertices, the clip rectangle lets through.
float ClipCoverage(vec2 position) {
#ifdef CLIP_RECT
  vec2 inside = min(position - _ClipRect.xy, _ClipRect.zw - position);
  vec2 coverage = clamp(inside / max(_ClipSoftness, vec2(1e-7)), 0.0, 1.0);
  return coverage.x * coverage.y;
#else
  return 1.0;
#endif
}

// The colour to write once the clip rectangle has had its say. The clear pixels of a mask are left out of it.
vec4 Clipped(vec4 color, vec2 position) {
  color.a *= ClipCoverage(position);
#ifdef ALPHA_CLIP
  if (color.a < 0.001) discard;
#endif
  return color;
}
