/*
 * Wraps floats into a range and rounds them to ints.
 */
#include "engine/math/scalar.h"

#include <cmath>

#include "engine/base/numbers.h"

namespace vostrel {

float Repeat(float value, float length) {
  float wrapped = std::fmod(value, length);
  if (wrapped < 0) wrapped += length;
  // A tiny negative remainder plus `length` can round up to `length`, and a zero `length` makes
  // `fmod` NaN; both give 0 here.
  return wrapped > 0 && wrapped < length ? wrapped : 0;
}

// With a length of 3, a value of 4 gives 3 - |4 - 3| = 2, already on the way back.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

int FloorToInt(float value) { return SaturatingInt(std::floor(value)); }
int CeilToInt(float value) { return SaturatingInt(std::ceil(value)); }
int RoundToInt(float value) { return SaturatingInt(std::nearbyint(value)); }

}  // namespace vostrel
