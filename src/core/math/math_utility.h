#pragma once

#include "engine/math/vector.h"

namespace vostrel {

/// Small formulas. Those that take pairs of floats work in a plane, in the world the ground plane XZ.
struct MathUtility {
  /// Degrees in [0, 180] between two vectors; 0 when either has no length.
  static float Angle(float fx, float fy, float tx, float ty);
  /// The angle at p0 between p1 and p2.
  static float Angle(float p1x, float p1y, float p2x, float p2y, float p0x, float p0y);
  static float Dot(float fx, float fy, float tx, float ty) { return fx * tx + fy * ty; }
  /// The yaw in [0, 360) that faces the direction, from +z towards +x.
  static float CalcRotation(float x, float z);

  static float Distance(float x0, float y0, float x1, float y1);
  static float SqrDistance(float x0, float y0, float x1, float y1) { return Dot(x0 - x1, y0 - y1, x0 - x1, y0 - y1); }
  static float Distance(Vector3 pos0, Vector3 pos1);
  static float SqrDistance(Vector3 pos0, Vector3 pos1);
  /// Whether two points lie at most that far apart, their heights aside.
  static bool IsWithinOnGround(Vector3 a, Vector3 b, float distance) {
    return SqrDistance(a.x, a.z, b.x, b.z) <= distance * distance;
  }
  static float Magnitude(float x, float y, float z);

  /// What is no longer than 1e-5 becomes zero.
  static void Normalize(float& x, float& y, float& z);
  /// The unit vector from `srcPos` to `dstPos`.
  static Vector3 Normalize(Vector3 srcPos, Vector3 dstPos);
  static void Normalize(Vector3 srcPos, Vector3 dstPos, Vector3& normal) { normal = Normalize(srcPos, dstPos); }

  /// `origin` moved along two axes, flattened onto the ground, by the offset's x and z, and up by its y.
  static Vector3 OffsetOnGround(Vector3 origin, Vector3 xAxis, Vector3 zAxis, Vector3 offset);

  /// A point of the ground plane on, never inside, the circle about the origin.
  static Vector3 RandomCirclePoint(float radius);
};

}  // namespace vostrel
