#pragma once

#include "engine/math/vector.h"

namespace vostrel {

/// A rotation; the default is none. Angles are degrees, and `a * b` turns by `b` first.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  /// Turns about z, then x, then y.
  static Quaternion Euler(Vector3 degrees);
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// Points +z along `forward`, with +y as near to `up` as can be. A zero `forward` gives no rotation.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::kUp);
  /// The shortest turn from one direction to another. Opposites turn about y where they can.
  static Quaternion FromTo(Vector3 from, Vector3 to);

  /// Each angle within [0, 360).
  Vector3 eulerAngles() const;
  constexpr Quaternion inverse() const { return {-x, -y, -z, w}; }
  /// No rotation for a quaternion that is zero or not finite.
  Quaternion normalized() const;

  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }

  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 twice = 2 * Cross(axis, v);
    return v + q.w * twice + Cross(axis, twice);
  }

  /// Whether the two turn alike, to within rounding.
  bool operator==(const Quaternion& other) const;
};

/// Turns evenly along the shorter way; `t` is kept within 0..1.
Quaternion Slerp(Quaternion from, Quaternion to, float t);

std::string ToString(Quaternion q);

}  // namespace vostrel
