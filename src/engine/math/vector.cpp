/*
 * Normalizes and prints vectors; the 2D normalize goes through the 3D one with z at 0, so both
 * share one threshold.
 */
#include "engine/math/vector.h"

#include <cmath>

#include "engine/base/format.h"

namespace vostrel {

Vector2 Vector2::normalized() const { return WithZ(*this).normalized().xy(); }

Vector3 Vector3::normalized() const {
  const float length = magnitude();
  // A NaN length fails this test as well and gives zero.
  return length > kVectorEpsilon ? *this / length : kZero;
}

std::string ToString(Vector2 v) { return Format("({0:F2}, {1:F2})", v.x, v.y); }
std::string ToString(Vector3 v) { return Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z); }
std::string ToString(Vector4 v) { return Format("({0:F2}, {1:F2}, {2:F2}, {3:F2})", v.x, v.y, v.z, v.w); }

}  // namespace vostrel
