#pragma once

namespace vostrel {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

/// Unlike `std::clamp` this is defined for any bounds (the lower is tested first), and NaN gives the lower.
template <class T>
constexpr T Clamp(T value, T low, T high) {
  return !(value >= low) ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// For numbers, vectors and colours. `Lerp` keeps `t` within 0..1.
template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

/// Where the value lies between the two, within 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// The quotient, or 0 for a divisor of 0.
constexpr float DivideOrZero(float value, float divisor) { return divisor == 0 ? 0 : value / divisor; }

/// Wraps into [0, length); 0 when there is no such range.
float Repeat(float value, float length);

/// Runs from 0 to `length` and back as the value grows.
float PingPong(float value, float length);

/// These saturate, and give 0 for NaN. `RoundToInt` takes halves to the even neighbour.
int FloorToInt(float value);
int CeilToInt(float value);
int RoundToInt(float value);

}  // namespace vostrel
