#pragma once

#include <cmath>

/// The transcendental functions of whatever a fight depends on: its geometry, turning, rotations and easing. The C
/// library's single-precision functions round differently from one processor to the next; its double-precision ones
/// agree, so these compute in double and round once. What no fight depends on, such as drawing, may call the library.
namespace vostrel::portable {

inline float Sin(float radians) { return static_cast<float>(std::sin(double{radians})); }
inline float Cos(float radians) { return static_cast<float>(std::cos(double{radians})); }
inline float Acos(float x) { return static_cast<float>(std::acos(double{x})); }
inline float Atan(float x) { return static_cast<float>(std::atan(double{x})); }
inline float Atan2(float y, float x) { return static_cast<float>(std::atan2(double{y}, double{x})); }
inline float Exp2(float x) { return static_cast<float>(std::exp2(double{x})); }
inline float Pow(float base, float exponent) { return static_cast<float>(std::pow(double{base}, double{exponent})); }

inline double Sin(double radians) { return std::sin(radians); }
inline double Cos(double radians) { return std::cos(radians); }
inline double Acos(double x) { return std::acos(x); }
inline double Atan2(double y, double x) { return std::atan2(y, x); }
/// Only basic arithmetic, which rounds alike everywhere; for lengths far from overflow, as those of rotations are.
inline double Hypot(double x, double y) { return std::sqrt(x * x + y * y); }

}  // namespace vostrel::portable
