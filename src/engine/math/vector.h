/*
 * Supplies the vector types and the arithmetic that the rest of the maths, the navigation grid and
 * the animation tracks build on. The types are plain values: operators return new vectors, and the
 * compound forms are written in terms of the binary ones, so each formula stands in one place.
 * `==` is approximate and `Identical` is exact, and the choice between them matters to callers.
 */
#pragma once

// Space is left-handed: +x right, +y up, +z forward. Vectors are equal when their squared distance is under 1e-10.

#include <string>

#include "engine/math/scalar.h"

namespace vostrel {

// Its square is the 1e-10 used by `==`, so what normalizes to zero and what equals `kZero` agree
// up to rounding at the limit.
inline constexpr float kVectorEpsilon = 1e-5f;

struct Vector2 {
  float x = 0, y = 0;

  // Only declared here, because the type is still incomplete inside its own body; the values
  // follow the struct.
  static const Vector2 kZero, kOne;

  // Nothing checks the index: 0 is x and any other number is y.
  constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
  constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

  // Enough for comparing lengths without a root. The squares overflow to infinity once a component
  // passes about 1.8e19.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return __builtin_sqrtf(sqrMagnitude()); }
  /// Zero for a vector no longer than `kVectorEpsilon`.
  Vector2 normalized() const;

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
  friend constexpr Vector2 operator*(float k, Vector2 a) { return a * k; }
  // A `k` of 0 gives infinities or NaN; `Unscale` is the form that gives 0 instead.
  friend constexpr Vector2 operator/(Vector2 a, float k) { return {a.x / k, a.y / k}; }
  // Not transitive: 0 equals 0.8e-5 and that equals 1.6e-5, but 0 does not equal 1.6e-5. A vector
  // with a NaN or infinite component does not even equal itself, as the difference is NaN.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
  constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  constexpr Vector2& operator*=(float k) { return *this = *this * k; }
};

// `inline` lets every source that includes this header share one definition.
inline constexpr Vector2 Vector2::kZero{0, 0}, Vector2::kOne{1, 1};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  static const Vector3 kZero, kOne, kRight, kUp, kForward;

  // Any index other than 0 and 1 is z, so loops over axes must stop at 2 themselves.
  constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
  constexpr Vector2 xy() const { return {x, y}; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return __builtin_sqrtf(sqrMagnitude()); }
  /// Zero for a vector no longer than `kVectorEpsilon`.
  Vector3 normalized() const;

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
  friend constexpr Vector3 operator*(float k, Vector3 a) { return a * k; }
  friend constexpr Vector3 operator/(Vector3 a, float k) { return {a.x / k, a.y / k, a.z / k}; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
  constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  constexpr Vector3& operator*=(float k) { return *this = *this * k; }
};

inline constexpr Vector3 Vector3::kZero{0, 0, 0}, Vector3::kOne{1, 1, 1}, Vector3::kRight{1, 0, 0},
    Vector3::kUp{0, 1, 0}, Vector3::kForward{0, 0, 1};

// Animation tracks keep both quaternions and three-number values in this type; the latter leave w
// at 0.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
  constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
  // Drops w without dividing by it.
  constexpr Vector3 xyz() const { return {x, y, z}; }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float k) { return {a.x * k, a.y * k, a.z * k, a.w * k}; }
  friend constexpr Vector4 operator/(Vector4 a, float k) { return {a.x / k, a.y / k, a.z / k, a.w / k}; }
  friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }
};

// The inverse of `xy()` when z is left at 0.
constexpr Vector3 WithZ(Vector2 v, float z = 0) { return {v.x, v.y, z}; }

constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters, as swapping the two flips the sign: `Cross(kUp, kForward)` is `kRight`.
// Parallel vectors give zero.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The product axis by axis.
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

/// Undoes `Scale`; an axis that was scaled by 0 gives 0.
constexpr Vector3 Unscale(Vector3 a, Vector3 b) {
  // For example `Scale` of (2, 3, 4) by (5, 0, 2) is (10, 0, 8), and this gives back (2, 0, 4):
  // the 3 is lost.
  return {DivideOrZero(a.x, b.x), DivideOrZero(a.y, b.y), DivideOrZero(a.z, b.z)};
}

/// Exact equality, for telling whether a write changes anything.
constexpr bool Identical(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
// NaN is not identical to itself, so writing NaN counts as a change each time; 0 and -0 count as
// the same.
constexpr bool Identical(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

/// "(1.00, 2.00)" and so on.
std::string ToString(Vector2 v);
std::string ToString(Vector3 v);
std::string ToString(Vector4 v);

}  // namespace vostrel
