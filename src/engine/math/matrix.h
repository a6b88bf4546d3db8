#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace vostrel {

/// A 4 x 4 matrix stored by columns, as OpenGL takes it; the default is the identity. `a * b` applies `b` first.
struct Matrix4 {
  Vector4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  /// Scales, then turns, then moves.
  static Matrix4 Pose(Vector3 position, Quaternion rotation, Vector3 scale);

  /// From a view space that looks along +z to OpenGL's clip space. The field of view is vertical, in degrees.
  static Matrix4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
  static Matrix4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);

  /// All zeros when there is none.
  Matrix4 inverse() const;
  const float* data() const { return &columns[0].x; }

  constexpr Vector3 TransformVector(Vector3 v) const {
    return columns[0].xyz() * v.x + columns[1].xyz() * v.y + columns[2].xyz() * v.z;
  }
  constexpr Vector3 TransformPoint(Vector3 point) const { return TransformVector(point) + columns[3].xyz(); }

  friend constexpr Vector4 operator*(const Matrix4& m, Vector4 v) {
    return m.columns[0] * v.x + m.columns[1] * v.y + m.columns[2] * v.z + m.columns[3] * v.w;
  }
  friend constexpr Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    return {{a * b.columns[0], a * b.columns[1], a * b.columns[2], a * b.columns[3]}};
  }
};

}  // namespace vostrel
