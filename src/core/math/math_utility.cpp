/*
 * Computes angles, distances and directions from plain floats and vectors. The overloads lean on
 * one another: the angle at a point first shifts both ends to it, and each distance is the root of
 * its squared form.
 */
#include "core/math/math_utility.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/random.h"
#include "engine/math/portable.h"

namespace vostrel {

float MathUtility::Angle(float fx, float fy, float tx, float ty) {
  const float lengths = std::sqrt(Dot(fx, fy, fx, fy) * Dot(tx, ty, tx, ty));
  if (lengths < 1e-15f) return 0;
  // Rounding can push the ratio for parallel vectors just past 1, where the arc cosine is
  // undefined.
  return portable::Acos(std::clamp(Dot(fx, fy, tx, ty) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

float MathUtility::Angle(float p1x, float p1y, float p2x, float p2y, float p0x, float p0y) {
  return Angle(p1x - p0x, p1y - p0y, p2x - p0x, p2y - p0y);
}

float MathUtility::CalcRotation(float x, float z) {
  // Dividing by z here would let the sign of a zero turn the answer round.
  if (z == 0) return x == 0 ? 0 : x > 0 ? 90 : 270;
  // The quotient loses which of the two was negative, so the next line restores the half turn. For
  // (1, -1) it is -45 + 180 = 135, and for (-1, 1) it is -45 + 360 = 315.
  const float angle = portable::Atan(x / z) * kRadToDeg;
  const float yaw = angle + (z < 0 ? 180 : x < 0 ? 360 : 0);
  // A tiny negative angle plus 360 rounds to 360 itself, which must become 0.
  return yaw >= 360 ? 0 : yaw;
}

float MathUtility::Distance(float x0, float y0, float x1, float y1) { return std::sqrt(SqrDistance(x0, y0, x1, y1)); }

float MathUtility::Distance(Vector3 pos0, Vector3 pos1) { return std::sqrt(SqrDistance(pos0, pos1)); }

float MathUtility::SqrDistance(Vector3 pos0, Vector3 pos1) { return (pos0 - pos1).sqrMagnitude(); }

float MathUtility::Magnitude(float x, float y, float z) { return Vector3{x, y, z}.magnitude(); }

void MathUtility::Normalize(float& x, float& y, float& z) {
  const Vector3 unit = Vector3{x, y, z}.normalized();
  x = unit.x;
  y = unit.y;
  z = unit.z;
}

Vector3 MathUtility::Normalize(Vector3 srcPos, Vector3 dstPos) { return (dstPos - srcPos).normalized(); }

Vector3 MathUtility::OffsetOnGround(Vector3 origin, Vector3 xAxis, Vector3 zAxis, Vector3 offset) {
  if (offset == Vector3::kZero) return origin;
  const Vector3 moved = origin + xAxis * offset.x + zAxis * offset.z;
  return {moved.x, origin.y + offset.y, moved.z};
}

Vector3 MathUtility::RandomCirclePoint(float radius) {
  const float angle = Random::Range(0.0f, 2 * kPi);
  return {portable::Cos(angle) * radius, 0, portable::Sin(angle) * radius};
}

}  // namespace vostrel
