#include "engine/math/vector.h"

#include <cmath>

#include "engine/base/format.h"

namespace vostrel {

Vector2 Vector2::normalized() const { return WithZ(*this).normalized().xy(); }

Vector3 Vector3::normalized() const {
  const float length = magnitude();
  return length > kVectorEpsilon ? *this / length : kZero;
}

float Angle(Vector3 a, Vector3 b) {
  const float lengths = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  return lengths < 1e-15f ? 0 : std::acos(Clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float step) {
  const float distance = Distance(from, to);
  return distance == 0 || distance <= step ? to : from + (to - from) / distance * step;
}

std::string ToString(Vector2 v) { return Format("({0:F2}, {1:F2})", v.x, v.y); }
std::string ToString(Vector3 v) { return Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z); }
std::string ToString(Vector4 v) { return Format("({0:F2}, {1:F2}, {2:F2}, {3:F2})", v.x, v.y, v.z, v.w); }

}  // namespace vostrel
