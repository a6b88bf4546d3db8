/*
 * Builds, compares, blends and takes apart rotations. The trigonometry runs in double through GLM
 * types and the portable functions, and FromGlm rounds the result to float once it is done.
 * Degenerate input, such as a zero axis or direction, gives the default rotation instead of NaN.
 */
#include "engine/math/quaternion.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/format.h"
#include "engine/math/portable.h"

namespace vostrel {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// GLM's constructor takes w first.
glm::dquat ToGlm(Quaternion q) { return {q.w, q.x, q.y, q.z}; }
glm::dvec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }

// The cosine of a right angle comes out as 6e-17; without this a half turn would not be exact.
float Tidied(double value) { return std::abs(value) < 1e-12 ? 0 : static_cast<float>(value); }
Quaternion FromGlm(const glm::dquat& q) { return {Tidied(q.x), Tidied(q.y), Tidied(q.z), Tidied(q.w)}; }

// A quaternion holds half the angle: a turn of 90 degrees uses the sine and cosine of 45. The axis
// must have length 1.
glm::dquat Turn(float degrees, const glm::dvec3& axis) {
  const double half = degrees * kRadiansPerDegree * 0.5;
  return {portable::Cos(half), axis * portable::Sin(half)};
}

// A stored rotation holds an angle to about 1e-5 degrees, so what lies that near a whole degree is that degree.
float WrappedDegrees(double radians) {
  const double degrees = radians / kRadiansPerDegree;
  const double whole = std::round(degrees);
  // 89.99999 becomes 90, and -90 wraps to 270.
  return Repeat(static_cast<float>(std::abs(degrees - whole) < 3e-5 ? whole : degrees), 360);
}

}  // namespace

// The rightmost turn applies first: z, then x, then y. eulerAngles relies on this order.
Quaternion Quaternion::Euler(Vector3 degrees) {
  return FromGlm(Turn(degrees.y, {0, 1, 0}) * Turn(degrees.x, {1, 0, 0}) * Turn(degrees.z, {0, 0, 1}));
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  axis = axis.normalized();
  return axis == Vector3::kZero ? Quaternion{} : FromGlm(Turn(degrees, ToGlm(axis)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  forward = forward.normalized();
  if (forward == Vector3::kZero) return {};
  const Vector3 right = Cross(up, forward).normalized();
  // `up` is parallel to `forward` or zero, so it cannot settle the roll; take the direct turn from
  // +z instead.
  if (right == Vector3::kZero) return FromTo(Vector3::kForward, forward);
  // The columns are right, true up and forward. `up` need not be perpendicular to `forward`, so it
  // is computed anew from the other two.
  return FromGlm(glm::quat_cast(glm::dmat3(ToGlm(right), ToGlm(Cross(forward, right)), ToGlm(forward)))).normalized();
}

Quaternion Quaternion::FromTo(Vector3 from, Vector3 to) {
  if (from.normalized() == Vector3::kZero || to.normalized() == Vector3::kZero) return {};
  const glm::dvec3 a = glm::normalize(ToGlm(from)), b = glm::normalize(ToGlm(to));
  const double cosine = glm::dot(a, b);
  // Normalizing (1 + cosine, cross product) halves the angle without trigonometry: at 90 degrees
  // both parts have length 1, and become 0.707, the cosine and sine of 45. For opposite directions
  // both parts vanish, hence the check.
  if (cosine > -1 + 1e-12) return FromGlm(glm::normalize(glm::dquat(1 + cosine, glm::cross(a, b))));
  // A half turn about any axis perpendicular to `a` will do. The start is an axis not nearly
  // parallel to `a`, less its part along `a`.
  const glm::dvec3 axis = std::abs(a.y) < 0.999 ? glm::dvec3(0, 1, 0) : glm::dvec3(1, 0, 0);
  return FromGlm(Turn(180, glm::normalize(axis - a * glm::dot(axis, a))));
}

Vector3 Quaternion::eulerAngles() const {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(ToGlm(*this)));
  // `m[2]` is the turned forward axis; the length of its horizontal part is the cosine of the
  // pitch, never negative.
  const double cosPitch = portable::Hypot(m[2].x, m[2].z);
  const float pitch = WrappedDegrees(portable::Atan2(-m[2].y, cosPitch));
  // Looking straight up or down, yaw and roll are one turn: it is all counted as yaw.
  if (cosPitch < 1e-5) return {pitch, WrappedDegrees(portable::Atan2(-m[0].z, m[0].x)), 0};
  return {pitch, WrappedDegrees(portable::Atan2(m[2].x, m[2].z)), WrappedDegrees(portable::Atan2(m[0].y, m[1].y))};
}

Quaternion Quaternion::normalized() const {
  const float length = std::sqrt(x * x + y * y + z * z + w * w);
  // A length of 0, or one that is infinite or NaN, gives the default rotation.
  if (!std::isnormal(length)) return {};
  return {x / length, y / length, z / length, w / length};
}

// q and -q are the same rotation, hence the absolute value. For unit quaternions the margin takes
// turns up to about 0.16 degrees apart as equal.
bool Quaternion::operator==(const Quaternion& other) const {
  return std::abs(x * other.x + y * other.y + z * other.z + w * other.w) > 1 - 1e-6f;
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
  // A `t` outside 0 to 1 stops at the nearer end.
  const double share = Clamp01(t);
  const glm::dquat start = ToGlm(from);
  glm::dquat end = ToGlm(to);
  double cosine = glm::dot(start, end);
  // The short way round.
  if (cosine < 0) {
    // Negating a quaternion keeps its rotation but makes the path to it the shorter one.
    end = -end;
    cosine = -cosine;
  }
  // So near, the sine below would be nearly 0.
  if (cosine > 1 - std::numeric_limits<double>::epsilon())
    return FromGlm(start * (1 - share) + end * share).normalized();
  const double angle = portable::Acos(cosine);
  // The weights follow the arc, so equal steps of `t` turn by equal angles; at 0.5 both are
  // sin(angle / 2).
  const glm::dquat blend = portable::Sin((1 - share) * angle) * start + portable::Sin(share * angle) * end;
  return FromGlm(blend / portable::Sin(angle)).normalized();
}

std::string ToString(Quaternion q) { return Format("({0:F5}, {1:F5}, {2:F5}, {3:F5})", q.x, q.y, q.z, q.w); }

}  // namespace vostrel
